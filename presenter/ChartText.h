#pragma once
// "Save chart as a text": the points the chart shows, one line per visible point, for the
// active channels with "Add graph".
//
// The first line is the file's signature followed by " k<ch> " for each of those channels. Each
// further line is the label of point i of the reference series, then for each channel in
// ascending order one space and the y of point i of its series as "#0.0000". The reference is
// the one among these channels' series that reaches the furthest (the largest last visible
// index; the first one on a tie), and i runs over its visible points. A series that has no
// point i leaves its value empty after the space, so the columns stay in place. Without any
// such channel the file holds the first line only.

#include "core/TextFile1250.h"
#include "presenter/ChartSource.h"
#include "presenter/MojPresenterOptions.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

std::vector<std::string> chartTextLines(const ChartSource& chart,
                                        const MojPresenterOptions& options,
                                        std::string_view signature);

// After the dialog (in saveDir, file name "txtFile.txt") was confirmed with `file`: the save
// directory becomes the file's directory, and the lines replace the file (code page 1250, CR
// LF). The window refreshes the file list and shows a failure in the status bar.
FileStatus saveChartAsText(const std::filesystem::path& file, const ChartSource& chart,
                           MojPresenterOptions& options, std::string_view signature);

} // namespace zr90
