#include "main/charts/LiveDrawing.h"

#include <algorithm>

namespace zr90 {

LiveDrawing Rysuj6Execute(std::span<const Tabela> table, std::int32_t tabSize,
                          std::int32_t writeIndex, const ChartSettings& settings,
                          SlotFilterParameters& params, ChartFilters& filters,
                          ChartCurves& curves) {
    LiveDrawing result;
    curves.times.clear();
    std::array<bool, kChartSlots> shown{};
    std::array<bool, kChartSlots> filtered{};
    std::array<int, kChartSlots> index{};
    for (int s = 0; s < kChartSlots; ++s) {
        const auto u = static_cast<std::size_t>(s);
        SlotCurve& slot = curves.slotCurves[u];
        slot.values.clear();
        slot.channel = settings.chartChannel[u];
        slot.active = slot.channel != 0;
        shown[u] = slot.channel >= 1 && slot.channel <= kChannelsPerRecord;
        filtered[u] = settings.filters[u].onlineFilter || settings.filters[u].peakReducer;
        index[u] = slot.channel - 1;
    }

    result.filterSetup = filters.setUp(settings, params);
    const std::int64_t n =
        std::min<std::int64_t>(std::max<std::int32_t>(tabSize, 0), std::ssize(table));
    if (n <= 0)
        return result;
    std::int64_t i = writeIndex >= 0 && writeIndex < n ? writeIndex : 0;
    const std::int64_t drawFrom =
        settings.alwaysFromBeginning ? 0 : std::int64_t{result.filterSetup.warmUpCount} + 1;

    const std::size_t drawn = n > drawFrom ? static_cast<std::size_t>(n - drawFrom) : 0;
    curves.times.reserve(drawn);
    for (int s = 0; s < kChartSlots; ++s)
        if (shown[static_cast<std::size_t>(s)])
            curves.slotCurves[static_cast<std::size_t>(s)].values.reserve(drawn);

    for (std::int64_t j = 0; j < n; ++j) {
        const Tabela& record = table[static_cast<std::size_t>(i)];
        const bool draw = j >= drawFrom;
        if (draw)
            curves.times.push_back(record.time);
        for (int s = 0; s < kChartSlots; ++s) {
            const auto u = static_cast<std::size_t>(s);
            if (!shown[u])
                continue;
            float value = record.values[index[u]];
            if (filtered[u])
                value = filters.process(s, value, settings.filters[u], params[u]);
            if (draw)
                curves.slotCurves[u].values.push_back(value);
        }
        if (++i >= n)
            i = 0;
    }
    result.records = static_cast<std::int32_t>(n);
    return result;
}

} // namespace zr90
