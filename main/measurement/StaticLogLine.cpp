#include "main/measurement/StaticLogLine.h"

#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace zr90 {

std::string staticValueText(double value, int decimals) {
    if (decimals == 0) {
        const double whole = std::trunc(value);
        // Outside the integer range (or not a number) the integer conversion has no value to
        // print: the whole number is printed as it is instead.
        if (std::isfinite(whole) && std::fabs(whole) < 9.0e18)
            return formatCInteger(static_cast<std::int64_t>(whole));
        return formatCFixed(whole, 0);
    }
    if (decimals >= 1 && decimals <= 6)
        return formatCFixed(value, decimals);
    return formatCFixed(value, 2);
}

std::string staticLogLine(std::string_view clock, std::span<const std::string> valueTexts) {
    std::string line(clock);
    line += ' ';
    for (const std::string& text : valueTexts) {
        line += ' ';
        line += text;
    }
    return line;
}

std::string recordTimeText(double days) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, days, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

} // namespace zr90
