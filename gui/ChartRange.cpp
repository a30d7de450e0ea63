/*
 * Pure arithmetic on axis spans, used by the chart's wheel, key and drag handling.
 */
#include "gui/ChartRange.h"

#include <algorithm>
#include <cmath>

namespace zr90 {

namespace {
constexpr double kNotch = 120.0;
constexpr double kZoomPerNotch = 0.8;
} // namespace

double wheelZoomFactor(int angleDelta) {
    // A delta of 120 gives 0.8, -120 gives 1.25 and 60 gives about 0.894.
    return std::pow(kZoomPerNotch, angleDelta / kNotch);
}

ChartRange zoomAround(ChartRange range, double anchor, double factor) {
    // A zero, negative, NaN or infinite factor leaves the span unchanged.
    if (!(factor > 0.0) || !std::isfinite(factor))
        return range;
    // Example: span 0..100, anchor 25 and factor 0.8 give 5..85.
    return {anchor - (anchor - range.lower) * factor, anchor + (range.upper - anchor) * factor};
}

ChartRange panBy(ChartRange range, double delta) {
    return {range.lower + delta, range.upper + delta};
}

ChartRange keepWithin(ChartRange range, ChartRange bounds, double minimumWidth) {
    if (range.width() < minimumWidth) {
        const double centre = (range.lower + range.upper) / 2.0;
        range = {centre - minimumWidth / 2.0, centre + minimumWidth / 2.0};
    }
    // Without usable bounds, only the minimum width applies.
    if (bounds.width() <= 0.0)
        return range;
    if (range.width() >= bounds.width())
        return bounds;
    if (range.lower < bounds.lower)
        range = panBy(range, bounds.lower - range.lower);
    if (range.upper > bounds.upper)
        range = panBy(range, bounds.upper - range.upper);
    return range;
}

} // namespace zr90
