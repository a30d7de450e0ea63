/*
 * Rebuilds the slot curves from the live ring of records. The filters are set up first, then every
 * record of the running measurement goes oldest first through SlotPoints, which filters each one
 * and draws it only from drawFrom on.
 */
#include "main/charts/LiveDrawing.h"

#include "core/DateTime.h"
#include "main/charts/SlotPoints.h"

#include <algorithm>

namespace zr90 {

LiveDrawing Rysuj6Execute(std::span<const Tabela> table, const LiveRecords& live,
                          const ChartSettings& settings,
                          SlotFilterParameters& params, ChartFilters& filters,
                          ChartCurves& curves) {
    LiveDrawing result;
    SlotPoints points(settings, sizeof(Tabela), curves);

    result.filterSetup = filters.setUp(settings, params);
    points.useFilters(filters, params);
    const std::int64_t ring = std::min<std::int64_t>(live.ringSize, std::ssize(table));
    // If the table holds fewer records than the ring size, n is 0 and the drawing is left empty
    // with only the filter set-up reported.
    const std::int64_t n = ring < live.ringSize ? 0 : live.count;
    if (n <= 0)
        return result;
    std::int64_t i = live.oldest;
    const std::int64_t drawFrom =
        settings.alwaysFromBeginning ? 0 : std::int64_t{result.filterSetup.warmUpCount} + 1;
    // Reserves room only for the drawn points, e.g. 100 records with warmUpCount 9 reserve 90.
    points.reserve(n > drawFrom ? static_cast<std::size_t>(n - drawFrom) : 0);

    for (std::int64_t j = 0; j < n; ++j) {
        points.add(table[static_cast<std::size_t>(i)], j >= drawFrom);
        // The index wraps to the start of the ring after its last record.
        if (++i >= ring)
            i = 0;
    }
    result.records = static_cast<std::int32_t>(n);
    // The newest record tells whether the run has passed one hour.
    curves.hours = std::any_of(curves.times.begin(), curves.times.end(),
                               [](double t) { return t >= kOneHourDays; });
    return result;
}

} // namespace zr90
