/*
 * Exports the visible part of the chart as text lines. Each line holds a point's time label,
 * followed by every active slot's value at that point with four decimals.
 */
#include "main/charts/ChartTextExport.h"

#include "core/NumberFormat.h"

#include <algorithm>

namespace zr90 {

int referenceSlot(const std::array<std::int32_t, kChartSlots>& chartChannel) {
    // The last slot that has a channel is the reference, and its point count limits the export;
    // with all slots off, slot 0 is used.
    for (int s = kChartSlots - 1; s >= 0; --s)
        if (chartChannel[static_cast<std::size_t>(s)] != 0)
            return s;
    return 0;
}

std::vector<std::string> ZapiszJakoTekstExecute(const ChartTextSource& source) {
    std::vector<std::string> lines;
    const int reference = referenceSlot(source.chartChannel);
    const std::int64_t points = std::ssize(source.values[static_cast<std::size_t>(reference)]);
    // The visible range is clipped to the reference slot's points. Visible 5..200 with 120 points
    // exports points 5 to 119, and a reference slot without points exports nothing.
    const std::int64_t first = std::max<std::int64_t>(source.visible.first, 0);
    const std::int64_t last = std::min<std::int64_t>(source.visible.last, points - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const auto index = static_cast<std::size_t>(i);
        std::string line = source.label ? source.label(index) : std::string();
        for (int s = 0; s < kChartSlots; ++s) {
            const auto u = static_cast<std::size_t>(s);
            // A slot with fewer points than the reference is left out of the lines it does not
            // reach, so lines can have different numbers of columns.
            if (source.chartChannel[u] == 0 || index >= source.values[u].size())
                continue;
            line += ' ';
            line += formatPattern(source.values[u][index], "#0.0000");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace zr90
