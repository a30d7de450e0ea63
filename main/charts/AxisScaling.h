#pragma once
// The range of the chart's two vertical axes, which always show the same values: automatic
// scaling to the slot curves with a margin of 2 % of their span, or the fixed limits typed in
// the Options window.

#include "main/charts/ChartSlots.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zr90 {

struct AxisRange {
    double minimum = 0.0;
    double maximum = 0.0;
    bool operator==(const AxisRange&) const = default;
};

// Largest and smallest value of a series as the chart reports them: 0 and 0 for no points.
AxisRange seriesExtent(std::span<const double> values);

// Automatic scaling (Scaling1Click). When all four slots are off, slot 1 is set to channel 1
// first (its title stays). Every slot whose channel is not 0 widens the range by its extent.
AxisRange autoScale(std::array<std::int32_t, kChartSlots>& chartChannel,
                    const std::array<std::span<const double>, kChartSlots>& slotValues);

struct FixedLimits {
    std::optional<AxisRange> range; // none: the axes stay as they are
    std::string error;              // conversion error text of a limit that is not a number
};

// Fixed limits (Setalimit1Click) from the "Upper." and "Lower." texts. Nothing changes when a
// text is not a number (the error says which) or when upper is not above lower.
FixedLimits fixedLimits(std::string_view upperText, std::string_view lowerText);

} // namespace zr90
