#pragma once
// The measurement period typed as "hh:mm:ss.zzz" and the timer interval it gives.
//
// The text is read with parsePeriod: "hh:mm:ss" or "hh:mm:ss.zzz" with ":" and "." as
// separators, minutes and seconds below 60. Every period the program has ever written has this
// form; a text that does not is refused, with the same box as an empty one, instead of being
// read by character positions into an interval it was never meant to give.

#include "presenter/PresenterMessage.h"

#include <optional>
#include <string_view>

namespace zr90 {

inline constexpr const char* kSetPeriodText = "Set measurement period";
inline constexpr const char* kSetPeriodCaption = "ERROR";

struct MeasurementPeriod {
    std::optional<int> intervalMs;          // period × 1000 rounded; 0 = no measurement fires
    std::optional<PresenterMessage> refusal; // set when intervalMs is not
};

// An interval beyond the largest the timer takes (about 24.8 days) is refused as well.
MeasurementPeriod parseMeasurementPeriod(std::string_view text);

} // namespace zr90
