/*
 * Parses a blank-trimmed time text into milliseconds. The text is split at every colon, and field
 * checks each piece for one or two digits within its limit.
 */
#include "main/measurement/StaticSamplePeriod.h"

#include "main/project/Utf8Text.h"

#include <vector>

namespace zr90 {

namespace {

std::optional<int> field(std::string_view digits, int limit) {
    if (digits.empty() || digits.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > limit)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> staticSamplePeriodMs(std::string_view text) {
    text = trimBlanks(text);
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const auto colon = text.find(':', from);
        // Each piece runs to the next colon or to the end; "1::2" gives an empty middle piece,
        // which field rejects.
        parts.push_back(text.substr(from, colon == std::string_view::npos ? colon : colon - from));
        if (colon == std::string_view::npos)
            break;
        from = colon + 1;
    }
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const auto hours = field(parts[0], 23);
    const auto minutes = field(parts[1], 59);
    const auto seconds = parts.size() == 3 ? field(parts[2], 59) : std::optional<int>(0);
    if (!hours || !minutes || !seconds)
        return std::nullopt;
    // "01:30:05" gives ((1 * 60 + 30) * 60 + 5) * 1000 = 5405000. The largest result, 86399000,
    // fits in an int.
    return ((*hours * 60 + *minutes) * 60 + *seconds) * 1000;
}

std::string invalidTimeText(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid time";
}

} // namespace zr90
