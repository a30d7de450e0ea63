/*
 * Turns a period text into a timer interval in milliseconds, or into a refusal box when the text
 * does not parse or the interval is too large.
 */
#include "presenter/MeasurementPeriod.h"

#include "core/DateTime.h"

#include <cmath>
#include <limits>

namespace zr90 {

MeasurementPeriod parseMeasurementPeriod(std::string_view text) {
    MeasurementPeriod result;
    std::optional<double> days = parsePeriod(text);
    if (days) {
        double ms = std::round(*days * kMillisecondsPerDay);
        // A text that does not parse falls through to the same refusal as an interval above
        // INT_MAX.
        if (ms <= static_cast<double>(std::numeric_limits<int>::max())) {
            result.intervalMs = static_cast<int>(ms);
            return result;
        }
    }
    result.refusal = PresenterMessage{kSetPeriodText, kSetPeriodCaption};
    return result;
}

} // namespace zr90
