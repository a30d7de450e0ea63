#pragma once
// The texts of one static measurement: the value text of a channel (its "Measurement" grid cell)
// and the log line written to the log memo and the static log file.

#include <span>
#include <string>
#include <string_view>

namespace zr90 {

// The value in the C format of its decimal places: 0 gives " %6d" of the value truncated
// towards zero, 1 to 6 give " %6.<d>f", any other count " %6.2f". Always the C locale.
std::string staticValueText(double value, int decimals);

// The clock time, one space, then for each channel one space and its value text:
// "14:03:27    12.35  -0.500      7".
std::string staticLogLine(std::string_view clock, std::span<const std::string> valueTexts);

// A record time (days) as the service memo lists it: general format, 15 significant digits.
std::string recordTimeText(double days);

} // namespace zr90
