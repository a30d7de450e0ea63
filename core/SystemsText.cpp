/*
 * Splits a systems text into lines and remembers the trimmed line just before each "Sensors:"
 * heading as the current system name. Each channel row that holds a tab becomes a row carrying
 * that name. Rows seen before any heading get an empty name.
 */
#include "core/SystemsText.h"

#include <cctype>

namespace zr90 {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// " k12 " at the start of a line: the row number of a channel row.
bool isRowStart(std::string_view line, std::size_t& after) {
    // Needs at least one digit, then a space: in " k12 U1" the digits end at index 4, so after is
    // 5.
    if (!line.starts_with(" k"))
        return false;
    std::size_t k = 2;
    while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k])))
        ++k;
    if (k == 2 || k >= line.size() || line[k] != ' ')
        return false;
    after = k + 1;
    return true;
}

} // namespace

std::vector<SystemsTextRow> parseSystemsText(std::string_view text) {
    std::vector<SystemsTextRow> rows;
    std::string system;
    std::string_view previous;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without LF is still read, and a trailing LF ends the loop without adding an
        // empty line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::size_t after = 0;
        if (line == "Sensors:") {
            system = std::string(trim(previous));
        } else if (isRowStart(line, after) && line.find('\t') != std::string_view::npos) {
            std::string_view rest = line.substr(after);
            const std::size_t tab1 = rest.find('\t');
            const std::string_view cells = rest.substr(0, tab1);
            std::string_view tail = rest.substr(tab1 + 1);
            const std::size_t tab2 = tail.find('\t');
            SystemsTextRow row;
            row.system = system;
            // Input and sensor are split at the first double space, so cells "U1  PT100 " give
            // input U1 and sensor PT100. Without a double space the whole cell is the input.
            const std::size_t gap = cells.find("  ");
            row.input = std::string(trim(cells.substr(0, gap)));
            if (gap != std::string_view::npos)
                row.sensor = std::string(trim(cells.substr(gap + 2)));
            // Without a second tab the calibration date stays empty.
            row.note = std::string(trim(tail.substr(0, tab2)));
            if (tab2 != std::string_view::npos)
                row.calibrationDate = std::string(trim(tail.substr(tab2 + 1)));
            rows.push_back(std::move(row));
        }
        previous = line;
    }
    return rows;
}

} // namespace zr90
