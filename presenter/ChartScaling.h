#pragma once
// The limits of the chart's two vertical axes, which always show the same range: scaled to the
// points ("Scaling of diagram."), or fixed from the "Lower" and "Upper" edits ("Set limit of
// diagram.").

#include "presenter/ChartSource.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/PresenterMessage.h"

#include <optional>
#include <string_view>

namespace zr90 {

// Set on both the left and the right axis.
struct AxisLimits {
    double minimum = 0.0;
    double maximum = 0.0;

    bool operator==(const AxisLimits&) const = default;
};

// The range of the points of the series that count, widened by 2 % of it on either side.
// While monitoring runs, the series of every active channel count; otherwise every series that
// is shown; in the bar view also the bar series when it is shown.
//
// Without a single point there is nothing to scale to: nullopt, and the axes keep their limits
// (rather than being turned upside down by the start values of the search). When all points lie
// on one value the range is that value ± 1, so the line shows in the middle of the plot instead
// of on an axis of no height. Points that are not finite numbers are passed over.
std::optional<AxisLimits> scaledLimits(const ChartSource& chart, const MojPresenterOptions& options,
                                       bool monitoring, bool barView);

struct PresenterLimits {
    std::optional<AxisLimits> limits;        // set both axes to these
    std::optional<PresenterMessage> refusal; // or show this and leave the axes alone
};

// "Set limit of diagram.": minimum from the "Lower" text, maximum from the "Upper" text, read in
// the C locale. A text that is not a number is refused with the standard conversion error, and
// so is a lower limit that is not below the upper one (an axis of no or negative height cannot
// show anything); the axes then keep their limits.
PresenterLimits presenterLimits(std::string_view lowerText, std::string_view upperText);

inline constexpr const char* kLimitOrderText = "The lower limit must be below the upper limit";

} // namespace zr90
