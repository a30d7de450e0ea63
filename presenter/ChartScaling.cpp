/*
 * Works out the limits of the vertical axes in one of two ways. scaledLimits folds the finite y
 * values of the series that count into one running range and pads it. presenterLimits parses the
 * two texts into fixed limits. Both only return a result and leave applying it to the caller.
 */
#include "presenter/ChartScaling.h"

#include "core/NumberFormat.h"
#include "presenter/ConversionError.h"

#include <cmath>

namespace zr90 {

namespace {

// A running minimum and maximum shared by every widened series. While any is false, the first
// finite point sets both bounds instead of being compared with the zero defaults.
struct Range {
    double min = 0.0;
    double max = 0.0;
    bool any = false;

    void widen(const ChartSource& chart, int series) {
        const int n = chart.pointCount(series);
        for (int i = 0; i < n; ++i) {
            const double v = chart.y(series, i);
            if (!std::isfinite(v))
                continue;
            if (!any || v < min)
                min = v;
            if (!any || v > max)
                max = v;
            any = true;
        }
    }
};

} // namespace

std::optional<AxisLimits> scaledLimits(const ChartSource& chart, const MojPresenterOptions& o,
                                       bool monitoring, bool barView) {
    Range range;
    for (int s = 0; s < kChartLineSeries; ++s) {
        // While monitoring, the stored channel flags decide, not what the chart currently shows,
        // so a hidden but active channel still scales the axes.
        const bool counts = monitoring ? o.channelActive[s] != 0 : chart.active(s);
        if (counts)
            range.widen(chart, s);
    }
    if (barView && chart.active(kBarSeries))
        range.widen(chart, kBarSeries);
    if (!range.any)
        return std::nullopt;
    // Example: points that all lie at 5 give limits 4 to 6.
    if (range.max == range.min)
        return AxisLimits{range.min - 1.0, range.max + 1.0};
    // Example: points from 10 to 60 give a margin of 1, so the limits are 9 to 61.
    const double margin = (range.max - range.min) * 0.02;
    return AxisLimits{range.min - margin, range.max + margin};
}

PresenterLimits presenterLimits(std::string_view lowerText, std::string_view upperText) {
    PresenterLimits result;
    // The upper text is parsed first, so when both texts are bad the refusal names the upper one.
    const std::optional<double> upper = parseDouble(upperText);
    if (!upper) {
        result.refusal = notAFloat(upperText);
        return result;
    }
    const std::optional<double> lower = parseDouble(lowerText);
    if (!lower) {
        result.refusal = notAFloat(lowerText);
        return result;
    }
    // Written as a negation so that equal limits are refused along with reversed ones.
    if (!(*lower < *upper)) {
        result.refusal = PresenterMessage{kLimitOrderText, kPresenterApplicationTitle};
        return result;
    }
    result.limits = AxisLimits{*lower, *upper};
    return result;
}

} // namespace zr90
