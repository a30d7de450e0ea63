/*
 * Formats and parses numbers without locale-dependent library calls. formatPattern and
 * formatDecimals share formatRounded, which takes decimal digits from to_chars in scientific form
 * and rounds them as text, while the C-style formatters call to_chars in fixed form and pad the
 * result. The parsers trim blanks, drop a leading plus and require from_chars to consume the whole
 * text.
 */
#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zr90 {

namespace {

// 15 significant digits: all a double holds reliably, so noise from arithmetic in the 16th and
// 17th digits never decides which way a displayed value rounds.
constexpr int kSignificantDigits = 15;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Strips one leading "+" that precedes a digit or "."; from_chars knows only "-".
std::string_view withoutPlus(std::string_view text) {
    // The second character is checked so that "+-5" and "++5" keep their plus and fail in
    // from_chars instead of parsing.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

std::string nonFinite(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// |value| rounded half away from zero to `decimals` places, as the decimal digits of the whole
// number of 10^-decimals units (no leading zeros, "0" for zero).
std::string roundedUnits(double magnitude, int decimals) {
    char buf[32];
    // Scientific form with 14 decimals gives 15 significant digits; digits collects them without
    // the point, and exponent is the power of ten of the first.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             kSignificantDigits - 1);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    // "d.dddddddddddddde±XX"
    std::string digits;
    digits += sci[0];
    std::size_t e = sci.find('e');
    digits.append(sci.substr(2, e - 2));
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    // Digit i has the place value 10^(exponent - i); keep those worth at least 10^-decimals.
    long long keep = static_cast<long long>(exponent) + 1 + decimals;
    // A negative keep means the value is below a tenth of one unit, so it rounds to zero; 0.0004
    // with 2 decimals has exponent -4 and keep -1.
    if (keep < 0)
        return "0";
    bool roundUp = keep < static_cast<long long>(digits.size()) &&
                   digits[static_cast<std::size_t>(keep)] >= '5';
    std::string units;
    // When keep exceeds the 15 digits, the missing low places are zeros, as for 1e20 with 0
    // decimals.
    if (keep <= static_cast<long long>(digits.size()))
        units = digits.substr(0, static_cast<std::size_t>(keep));
    else
        units = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    // The carry runs through trailing 9s; "999" becomes "1000", which lengthens units.
    if (roundUp) {
        std::size_t i = units.size();
        while (i > 0 && units[i - 1] == '9')
            units[--i] = '0';
        if (i == 0)
            units.insert(units.begin(), '1');
        else
            ++units[i - 1];
    }
    std::size_t first = units.find_first_not_of('0');
    return first == std::string::npos ? "0" : units.substr(first);
}

std::string formatRounded(double value, int decimals, int minIntegerDigits) {
    if (!std::isfinite(value))
        return nonFinite(value);
    if (decimals < 0)
        decimals = 0;
    if (minIntegerDigits < 1)
        minIntegerDigits = 1;
    std::string units = roundedUnits(std::fabs(value), decimals);
    // Zero is tested after rounding, so -0.0004 with 3 decimals shows "0.000" without a minus.
    bool zero = units == "0";
    // Padding to decimals + minIntegerDigits turns 5 units at 3 decimals into "0005", printed as
    // 0.005.
    std::size_t width = static_cast<std::size_t>(decimals + minIntegerDigits);
    if (units.size() < width)
        units.insert(0, width - units.size(), '0');
    std::size_t point = units.size() - static_cast<std::size_t>(decimals);
    std::string out;
    if (value < 0 && !zero)
        out += '-';
    out.append(units, 0, point);
    if (decimals > 0) {
        out += '.';
        out.append(units, point, std::string::npos);
    }
    return out;
}

} // namespace

std::string formatPattern(double value, std::string_view pattern) {
    int decimals = 0;
    int zeros = 0;
    bool afterPoint = false;
    // Only one "." is allowed; a second falls to the else branch and invalidates the pattern. A
    // "#" after the point counts as a decimal.
    for (char c : pattern) {
        if (c == '.' && !afterPoint)
            afterPoint = true;
        else if (c == '#' || c == '0') {
            if (afterPoint)
                ++decimals;
            else if (c == '0')
                ++zeros;
        } else
            return {};
    }
    return formatRounded(value, decimals, zeros);
}

std::string formatDecimals(double value, int decimals) {
    return formatRounded(value, decimals, 1);
}

void appendCFixed(std::string& out, double value, int decimals, int width) {
    if (decimals < 0)
        decimals = 0;
    // Room for the 309 integer digits of the largest double, sign, point and the decimals.
    constexpr std::size_t kIntegerRoom = 320;
    char local[kIntegerRoom + 32];
    std::string wide;
    char* buf = local;
    std::size_t room = sizeof local;
    // Fixed notation can need up to 309 integer digits plus every decimal, so a large decimals
    // count switches to a heap buffer.
    if (static_cast<std::size_t>(decimals) + kIntegerRoom > room) {
        wide.resize(static_cast<std::size_t>(decimals) + kIntegerRoom);
        buf = wide.data();
        room = wide.size();
    }
    auto res = std::to_chars(buf, buf + room, value, std::chars_format::fixed, decimals);
    const auto length = static_cast<std::size_t>(res.ptr - buf);
    // The leading space is always written, even when the number is wider than width, as in the C
    // format.
    out += ' ';
    if (static_cast<int>(length) < width)
        out.append(static_cast<std::size_t>(width) - length, ' ');
    out.append(buf, length);
}

std::string formatCFixed(double value, int decimals, int width) {
    std::string out;
    appendCFixed(out, value, decimals, width);
    return out;
}

std::string formatCInteger(std::int64_t value, int width) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string out(" ");
    if (static_cast<int>(text.size()) < width)
        out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    return out.append(text);
}

std::optional<double> parseDouble(std::string_view text) {
    text = withoutPlus(trimmed(text));
    if (text.empty())
        return std::nullopt;
    double value = 0;
    auto res =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Rejects partial parses such as "12abc", out-of-range values and the nan and inf spellings
    // that from_chars accepts.
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseInt(std::string_view text) {
    text = withoutPlus(trimmed(text));
    if (text.empty())
        return std::nullopt;
    int value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string invalidFloatText(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

std::string invalidIntegerText(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

} // namespace zr90
