/*
 * Converts set-up lines between file text and SetupLine cells. parseSetupLine first tries the
 * exact form that formatSetupLine produces, through parseWritten, and falls back to reading by
 * words. readSetupFile and writeSetupFile apply the two functions line by line over code page 1250
 * files.
 */
#include "main/project/SetupFile.h"

#include "main/project/MojSensors.h"
#include "main/project/ReplaceFile.h"
#include "main/project/Utf8Text.h"

namespace zr90 {

namespace {

// The same characters as isspace in the C locale, without depending on the current locale.
bool space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string noteFrom(std::string_view text) {
    return utf8Substr(trimLeftBlanks(text), 0, kMaxSetupNoteLength);
}

// The form the program writes. Reading it by words would take an empty input's sensor for the
// input and the note for the sensor, and the grid would come back shifted.
bool parseWritten(std::string_view line, SetupLine& out) {
    // The input runs to the first white space and may be empty: "  s.s001\tn" gives input "",
    // sensor "s.s001" and note "n".
    std::size_t i = 0;
    while (i < line.size() && !space(line[i]))
        ++i;
    if (line.substr(i, 2) != "  ")
        return false;
    // The TAB is searched only after the two blanks; a line without one is not in the written
    // form.
    const std::size_t tab = line.find('\t', i + 2);
    if (tab == std::string_view::npos)
        return false;
    out.input = std::string(line.substr(0, i));
    out.sensor = std::string(trimBlanks(line.substr(i + 2, tab - i - 2)));
    out.note = noteFrom(line.substr(tab + 1));
    return true;
}

} // namespace

SetupLine parseSetupLine(std::string_view line) {
    SetupLine result;
    if (parseWritten(line, result))
        return result;
    const LineWords w = firstThreeWords(line);
    result.input = w.w1;
    result.sensor = w.w2;
    // Each separator is counted as one character. In "3 a.s001 hello", 1 + 6 + 2 = 9, so the note
    // starts at "hello".
    const std::size_t noteStart = utf8Length(w.w1) + utf8Length(w.w2) + 2;
    result.note = noteFrom(utf8Substr(line, noteStart));
    return result;
}

std::string formatSetupLine(const SetupLine& line) {
    return line.input + "  " + line.sensor + "\t" + line.note;
}

SetupFileRead readSetupFile(const std::filesystem::path& file) {
    SetupFileRead result;
    FileLines read = readLines1250(file);
    result.status = read.status;
    for (const std::string& line : read.lines)
        result.lines.push_back(parseSetupLine(line));
    return result;
}

FileStatus writeSetupFile(const std::filesystem::path& file, const std::vector<SetupLine>& lines) {
    std::vector<std::string> text;
    text.reserve(lines.size());
    for (const SetupLine& line : lines)
        text.push_back(formatSetupLine(line));
    return replaceLines1250(file, text);
}

} // namespace zr90
