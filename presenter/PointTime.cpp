/*
 * Turns a chart label back into seconds. Trailing blanks are trimmed. The last word is read by
 * parsePeriod as a time in days, and the word before it is tried as a yyyy-mm-dd date and added
 * when it parses. The sum is scaled by kSecondsPerDay.
 */
#include "presenter/PointTime.h"

#include "core/DateTime.h"

#include <cctype>

namespace zr90 {

namespace {

// Every one of count characters must be a digit, and running past the end fails: "0042" from 0
// with 4 gives 42.
bool digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "yyyy-mm-dd" in days.
std::optional<double> dateDays(std::string_view word) {
    int y = 0, m = 0, d = 0;
    if (word.size() != 10 || word[4] != '-' || word[7] != '-' || !digits(word, 0, 4, y) ||
        !digits(word, 5, 2, m) || !digits(word, 8, 2, d))
        return std::nullopt;
    return toDays({y, m, d, 0, 0, 0, 0});
}

} // namespace

std::optional<double> pointSeconds(std::string_view label) {
    while (!label.empty() && label.back() == ' ')
        label.remove_suffix(1);
    // Without a blank the whole trimmed label is taken as the time word.
    const std::size_t blank = label.rfind(' ');
    const std::string_view time = blank == std::string_view::npos ? label : label.substr(blank + 1);
    const std::optional<double> period = parsePeriod(time);
    if (!period)
        return std::nullopt;
    double days = *period;
    if (blank != std::string_view::npos) {
        std::string_view before = label.substr(0, blank);
        while (!before.empty() && before.back() == ' ')
            before.remove_suffix(1);
        const std::size_t start = before.rfind(' ');
        const std::string_view date =
            start == std::string_view::npos ? before : before.substr(start + 1);
        // A word that is not a date adds nothing, and the result is then the time of day alone.
        if (const std::optional<double> d = dateDays(date))
            days += *d;
    }
    return days * kSecondsPerDay;
}

} // namespace zr90
