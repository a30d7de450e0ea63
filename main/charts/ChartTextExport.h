#pragma once
// "Save chart as text..": the slot curves as the chart shows them, one line per point of the
// visible range: the point's label, then for every slot with a channel one value "#0.0000".

#include "main/charts/ChartSlots.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zr90 {

// The slot whose points and labels give the lines: the highest-numbered slot with a channel,
// or slot 0 (the first) when none has one.
int referenceSlot(const std::array<std::int32_t, kChartSlots>& chartChannel);

struct ChartTextSource {
    std::array<std::int32_t, kChartSlots> chartChannel{};
    std::array<std::span<const double>, kChartSlots> values{};
    std::function<std::string(std::size_t)> label; // label of point i of the reference slot
    IndexRange visible;                            // visible points of the reference slot
};

// ZapiszJakoTekstExecute: the lines for the file. A slot that has no point i (its channel lay
// beyond the records, or it was switched on after the drawing) adds nothing to that line;
// nothing is read outside a series.
std::vector<std::string> ZapiszJakoTekstExecute(const ChartTextSource& source);

} // namespace zr90
