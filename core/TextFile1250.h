#pragma once
// Text files of the system (sensor and system files, logged data, column lists) are 8-bit code
// page 1250 with CR LF line ends, as the measurement PCs have always written them; inside the
// programs every text is UTF-8. The conversion is done here and nowhere else.
//
// Failures are returned, never thrown: the callers show their own fixed messages and carry on.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

// The outcome of a file operation: ok, or the reason it failed ("<file>: <system error text>").
struct FileStatus {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
};

struct FileLines {
    FileStatus status;
    std::vector<std::string> lines; // UTF-8, without line ends; empty when status fails
};

// Code page 1250 to UTF-8. Bytes that the code page leaves unassigned (0x81, 0x83, 0x88, 0x90,
// 0x98) become U+FFFD.
std::string cp1250ToUtf8(std::string_view text);

// UTF-8 to code page 1250. Characters the code page cannot hold, and bytes that are not valid
// UTF-8, are written as "?".
std::string utf8ToCp1250(std::string_view text);

// All lines of a file. A line ends at CR LF, at a lone LF or at a lone CR; a last line without
// a line end is a line; a file that ends in a line end has no empty line after it.
FileLines readLines1250(const std::filesystem::path& file);

// Creates or truncates the file and writes every line followed by CR LF. Lines are expected not
// to hold line ends themselves; any they hold are written as they are.
FileStatus writeLines1250(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Appends one line and CR LF, creating the file when it is missing.
FileStatus appendLine1250(const std::filesystem::path& file, std::string_view line);

} // namespace zr90
