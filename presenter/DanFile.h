#pragma once
// Writing the logged .dan files: the file is opened, written and closed at every write, and its
// header line is written only when the write creates it, so a later change of the channels
// leaves the first line describing the old columns. Code page 1250 with CR LF.

#include "core/TextFile1250.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zr90 {

// Measurements variant: appends the data line; a missing file is created with the header line
// before it.
FileStatus writeMeasurementToDan(const std::filesystem::path& file, const std::string& header,
                                 const std::string& line);

// Reports variant: appends the report's lines and one empty line; a missing file is created
// with the header line before them.
FileStatus writeReportToDan(const std::filesystem::path& file, const std::string& header,
                            const std::vector<std::string>& lines);

// Writes every line of the memo, replacing the file ("Save as a text").
FileStatus writeMemoText(const std::filesystem::path& file, const std::vector<std::string>& lines);

} // namespace zr90
