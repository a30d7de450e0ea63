#pragma once
// The sampling frequency shown on the "System properties.." page and refreshed by every
// measurement line: 1 / (deltaT × 86400) as "##0.00" followed by "Hz" ("2000.00Hz"), or
// "---.--" when there is no sample period. deltaT is in days.

#include <string>

namespace zr90 {

inline constexpr const char* kNoFrequencyText = "---.--";

// A period of 0, and one that is negative or not a number (a block nobody has filled in
// properly), have no frequency.
std::string samplingFrequencyText(double deltaT);

} // namespace zr90
