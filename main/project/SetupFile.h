#pragma once
// The set-up file of a system ("<name>.cs", code page 1250, CR LF): one line per channel, channel
// 1 first, written as input + two blanks + sensor reference + TAB + note. The number of lines is
// the system's channel count.

#include "core/TextFile1250.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

inline constexpr std::size_t kMaxSetupNoteLength = 250;

struct SetupLine {
    std::string input;  // "W:" column, e.g. "3" or "01"
    std::string sensor; // sensor reference, e.g. "test.s001,X"
    std::string note;   // "  Note:" column
    friend bool operator==(const SetupLine&, const SetupLine&) = default;
};

// A line as written (input, two blanks, sensor, TAB, note) is read back cell for cell, also when
// the input or the sensor cell was empty. Any other line is read by words: the first two words
// (blank or TAB separated) are input and sensor, and the note starts at the character after
// both words and two separators. Notes lose their leading white space and are cut to 250
// characters.
SetupLine parseSetupLine(std::string_view line);
std::string formatSetupLine(const SetupLine& line);

struct SetupFileRead {
    FileStatus status;
    std::vector<SetupLine> lines;
};

SetupFileRead readSetupFile(const std::filesystem::path& file);

// Replaces the file in one step (a failed write leaves the previous set-up).
FileStatus writeSetupFile(const std::filesystem::path& file, const std::vector<SetupLine>& lines);

} // namespace zr90
