/*
 * Reads and writes sensor files. readSensorSheet splits the lines at the first line beginning with
 * "Note" into grid rows, the note, the line after it and the care text. writeSensorFile writes
 * those parts back in the same order through replaceLines1250. carePage picks a notebook page from
 * the care text.
 */
#include "main/project/SensorSheet.h"

#include "core/TextFile1250.h"
#include "main/project/MojSensors.h"
#include "main/project/ProjectPaths.h"
#include "main/project/ReplaceFile.h"
#include "main/project/SensorRef.h"
#include "main/project/Utf8Text.h"

namespace zr90 {

SensorSheet readSensorSheet(std::string_view sensorRef, const std::filesystem::path& dir) {
    SensorSheet sheet;
    const SensorRef ref = splitSensorRef(sensorRef);
    // An empty file part, as in "" or ",X", or a missing file leaves `found` false.
    if (ref.fileName.empty() || !isExistingFile(dir / ref.fileName))
        return sheet;
    FileLines read = readLines1250(dir / ref.fileName);
    if (!read.status)
        return sheet;
    sheet.found = true;

    const std::vector<std::string>& lines = read.lines;
    std::size_t n = 0;
    // Any line starting with "Note" matches, "Notes" too. When no line matches, `n` ends at
    // lines.size() and every line becomes a property row.
    while (n < lines.size() && lines[n].compare(0, 4, "Note") != 0)
        ++n;
    for (std::size_t r = 0; r < n; ++r) {
        LineWords w = firstThreeWords(lines[r]);
        // Each "Chanel" line overwrites the previous one, so the last one wins.
        if (w.w1 == "Chanel") {
            sheet.chanelRow = r;
            sheet.firstDesignator = w.w2;
            sheet.secondDesignator = w.w3;
        }
        sheet.rows.push_back({std::move(w.w1), std::move(w.w2), std::move(w.w3)});
    }
    // Character 4 onward, up to 500 characters: "Note: abc" gives ": abc".
    if (n < lines.size())
        sheet.note = utf8Substr(lines[n], 4, kMaxNoteLength);
    if (n + 1 < lines.size()) {
        sheet.afterNote = lines[n + 1];
        // Care text exists only when the line right after the note is exactly "Care". Because n +
        // 1 < size, the start n + 2 is at most end.
        if (lines[n + 1] == "Care")
            sheet.care.assign(lines.begin() + static_cast<std::ptrdiff_t>(n + 2), lines.end());
    }
    return sheet;
}

FileStatus writeSensorFile(const std::filesystem::path& file, const SensorSheet& sheet) {
    std::vector<std::string> lines;
    // Empty words add nothing, so a row holding only its first word is written as that word alone.
    for (const auto& row : sheet.rows) {
        std::string line = row[0];
        for (std::size_t i = 1; i < row.size(); ++i)
            if (!row[i].empty())
                line += ' ' + row[i];
        lines.push_back(std::move(line));
    }
    // The note line is written even when the note is empty, so a later read finds the split point.
    lines.push_back("Note" + sheet.note);
    if (!sheet.care.empty()) {
        lines.emplace_back("Care");
        lines.insert(lines.end(), sheet.care.begin(), sheet.care.end());
    }
    return replaceLines1250(file, lines);
}

std::optional<int> carePage(const std::vector<std::string>& care) {
    std::size_t length = 0;
    bool warning = false;
    for (const std::string& line : care) {
        // The + 2 counts each line's CR LF. One line "abc" gives 5, which is below 6 and so page
        // 0, while "abcd" gives 6. An empty care text also gives page 0.
        length += utf8Length(line) + 2;
        if (line.find("Warning") != std::string::npos)
            warning = true;
    }
    if (length < 6)
        return 0;
    // "Warning" counts only once the text reaches 6 characters.
    if (warning)
        return 2;
    return std::nullopt;
}

} // namespace zr90
