#pragma once
// The period of periodic static logging: "Measurement sample." read as a time of day.

#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

// "hh:mm" or "hh:mm:ss" (hours 0..23, minutes and seconds 0..59, one or two digits each, blanks
// around the text allowed) in whole milliseconds: "00:01" is 60000, "00:00:05" 5000, "00:00" 0.
// Anything else is not a time.
std::optional<int> staticSamplePeriodMs(std::string_view text);

// The standard conversion error for a text that is not a time: "'abc' is not a valid time".
std::string invalidTimeText(std::string_view text);

} // namespace zr90
