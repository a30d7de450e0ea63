/*
 * Computes the vertical axis range for the chart. seriesExtent gives one series' minimum and
 * maximum. autoScale combines the extents of all active slots and adds a 2 % margin. fixedLimits
 * turns the two typed limits into a range or an error text.
 */
#include "main/charts/AxisScaling.h"

#include "core/NumberFormat.h"

#include <algorithm>

namespace zr90 {

AxisRange seriesExtent(std::span<const double> values) {
    if (values.empty())
        return {};
    auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return {*lo, *hi};
}

AxisRange autoScale(std::array<std::int32_t, kChartSlots>& chartChannel,
                    const std::array<std::span<const double>, kChartSlots>& slotValues) {
    // Writes into the caller's array: when every slot is off, slot 0 gets channel 1, so there is
    // always a series to scale to.
    if (std::all_of(chartChannel.begin(), chartChannel.end(),
                    [](std::int32_t c) { return c == 0; }))
        chartChannel[0] = 1;
    // Start values that any real extent replaces. An active slot without points reports 0 and 0,
    // which pulls the range to include 0.
    double max = -999999999.0;
    double min = 99999999.0;
    for (int s = 0; s < kChartSlots; ++s) {
        if (chartChannel[static_cast<std::size_t>(s)] == 0)
            continue;
        const AxisRange extent = seriesExtent(slotValues[static_cast<std::size_t>(s)]);
        if (extent.maximum > max)
            max = extent.maximum;
        if (extent.minimum < min)
            min = extent.minimum;
    }
    // For example, values from 10 to 60 give a span of 50, a margin of 1 and a range of 9 to 61.
    const double margin = 0.02 * (max - min);
    return {min - margin, max + margin};
}

FixedLimits fixedLimits(std::string_view upperText, std::string_view lowerText) {
    FixedLimits result;
    const std::optional<double> upper = parseDouble(upperText);
    if (!upper) {
        result.error = invalidFloatText(upperText);
        return result;
    }
    const std::optional<double> lower = parseDouble(lowerText);
    if (!lower) {
        result.error = invalidFloatText(lowerText);
        return result;
    }
    // Equal or reversed limits leave both range and error empty, so the axes stay as they were.
    if (*upper - *lower > 0)
        result.range = AxisRange{*lower, *upper};
    return result;
}

} // namespace zr90
