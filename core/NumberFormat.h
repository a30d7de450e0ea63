#pragma once
// Numbers in displays and files always use "." and never a thousands separator, whatever locale
// a program has set: the windowed programs call setlocale, so nothing here goes through printf,
// strtod or streams.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

// Display patterns in the classic "#0.000" notation: the digits after "." give the number of
// decimals (all of them shown), the "0"s before it the minimum number of integer digits (at least
// one); "#" only marks an optional digit. Supported are patterns made of "#", "0" and at most one
// ".", such as "#0.000", "##0.0", "##0" and "#0.0000"; any other character makes the pattern
// invalid and gives an empty text.
//
// Rounding is half away from zero on the value's decimal digits as a person would read them
// (15 significant digits, so 2.675 gives "2.68" and sums such as 0.1 + 0.2 show as 0.3),
// unlike printf, which rounds the exact binary value. A value that rounds to zero is shown
// without a minus sign. NaN gives "NAN", infinities "INF" and "-INF".
std::string formatPattern(double value, std::string_view pattern);

// The same rules with the decimals given directly: formatDecimals(v, 3) equals "##0.000".
// A negative count is taken as 0.
std::string formatDecimals(double value, int decimals);

// The C format " %<width>.<decimals>f": one literal space, then the value right-aligned in at
// least `width` characters, rounded as printf rounds (exact binary value, ties to even) and with
// printf's texts for non-finite values ("nan", "inf", "-inf"). formatCFixed(x, 2) is " %6.2f".
std::string formatCFixed(double value, int decimals, int width = 6);
// The same text appended to `out`, for writers of many values per line.
void appendCFixed(std::string& out, double value, int decimals, int width = 6);

// The C format " %6d" of an integer.
std::string formatCInteger(std::int64_t value, int width = 6);

// C-locale parsing of a whole text. Blanks (white space) before and after the number are
// accepted, anything else is a failure: an empty text, "1,5", "12abc", "1 2". A leading "+" is
// accepted. parseDouble refuses non-finite results ("nan", "inf", values beyond the double
// range); parseInt refuses values outside the int range.
std::optional<double> parseDouble(std::string_view text);
std::optional<int> parseInt(std::string_view text);

// The texts of the standard conversion error box for a failed parse, e.g.
// "'abc' is not a valid floating point value" and "'abc' is not a valid integer value".
std::string invalidFloatText(std::string_view text);
std::string invalidIntegerText(std::string_view text);

} // namespace zr90
