#pragma once
// A logged text file (the presenter's .dan files, static logs) as CSV with a header row:
// "date,time," + the series names the file's header line gives (k1, k2, ... where it gives
// none), then one row per data line. Lines are read with the same parser the viewer uses, so the
// CSV holds what the viewer draws. The file is read twice (the widest data line sets the number
// of columns), line by line, and the CSV appears under its name only when it is complete.

#include <cstdint>
#include <filesystem>
#include <string>

namespace zr90 {

struct LoggedCsvResult {
    bool ok = false;
    std::string error; // one line when not ok
    std::int64_t rows = 0;
};

LoggedCsvResult exportLoggedFileCsv(const std::filesystem::path& logged,
                                    const std::filesystem::path& output);

} // namespace zr90
