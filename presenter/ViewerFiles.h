#pragma once
// The viewer's file commands around loading: "Open", "Save as...", and what a double click on
// the file list does to the axes once the file is loaded.

#include "core/TextFile1250.h"
#include "presenter/ChartScaling.h"
#include "presenter/ChartSource.h"
#include "presenter/DialogStart.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/MonitoringLoop.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zr90 {

inline constexpr const char* kViewerOpenFilter = "*.dan file|*.dan|*.txt file|*.txt";
inline constexpr const char* kViewerOpenFileName = "*.dan";
inline constexpr const char* kViewerOpenSuffix = "dan";

// "Open" (Open1): in saveDir when it exists, else in the start directory.
DialogStart viewerOpenDialog(const MojPresenterOptions& options,
                             const std::filesystem::path& startDir);

inline constexpr const char* kTextSaveFilter = "*.txt file|*.txt|All file *.*|*.*";

// The one dialog of "Save as..." (Saveas1), "Save chart as a text" and "Save as a text": in
// saveDir, file name "txtFile.txt", text files by default.
DialogStart viewerSaveDialog(const MojPresenterOptions& options,
                             const std::filesystem::path& startDir);

struct OpenedFile {
    std::filesystem::path directory; // the file browser shows it now (refreshed)
    std::string edit1;               // the bare file name
};

// "Open" confirmed with `chosen`: the window loads it (whole, with the memo); its directory
// becomes browseDir and saveDir.
OpenedFile viewerFileOpened(MojPresenterOptions& options, const std::filesystem::path& chosen);

// "Save as..." confirmed with `file`: the directory becomes saveDir and the memo's lines
// replace the file.
FileStatus saveMemoAs(const std::filesystem::path& file, const std::vector<std::string>& memo,
                      MojPresenterOptions& options);

struct LimitsAfterLoad {
    std::optional<AxisLimits> limits;        // set on both axes (nullopt: leave them)
    std::optional<PresenterMessage> refusal; // a stored fixed limit that is not a number
    std::optional<bool> scalingPressed;      // ToolButton22's new state, when flipped
};

// A double click has loaded a file: with "Automatically set limit:" the fixed limits are set;
// otherwise scaling is flipped, as ToolButton22 does, and the chart rescaled.
LimitsAfterLoad limitsAfterLoad(const ChartSource& chart, const MojPresenterOptions& options,
                                MonitoringLoop& loop, bool barView);

} // namespace zr90
