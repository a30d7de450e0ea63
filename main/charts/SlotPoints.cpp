/*
 * Prepares SlotPoints for a drawing. The constructor clears the curves and decides for each slot
 * whether it reads a value and at which index. useFilters marks the slots whose filters are
 * checked, and reserve sizes the buffers of the slots that read.
 */
#include "main/charts/SlotPoints.h"

#include "main/charts/RecordingWindow.h"

namespace zr90 {

SlotPoints::SlotPoints(const ChartSettings& settings, std::uint32_t recordLength,
                       ChartCurves& curves)
    : settings_(settings), curves_(curves) {
    curves.clear();
    for (int s = 0; s < kChartSlots; ++s) {
        const auto u = static_cast<std::size_t>(s);
        SlotCurve& slot = curves.slotCurves[u];
        slot.channel = settings.chartChannel[u];
        slot.active = slot.channel != 0;
        reads_[u] = channelInRecord(slot.channel, recordLength);
        // The index is 0-based; slots that do not read get 0, which add never uses.
        index_[u] = reads_[u] ? slot.channel - 1 : 0;
    }
}

void SlotPoints::useFilters(ChartFilters& filters, const SlotFilterParameters& params) {
    filters_ = &filters;
    params_ = &params;
    for (int s = 0; s < kChartSlots; ++s) {
        const auto u = static_cast<std::size_t>(s);
        // A slot is filtered when either its online filter or its peak reducer is checked.
        filtered_[u] = settings_.filters[u].onlineFilter || settings_.filters[u].peakReducer;
    }
}

void SlotPoints::reserve(std::size_t points) {
    curves_.times.reserve(points);
    // Slots that read no value get no points, so they get no room.
    for (int s = 0; s < kChartSlots; ++s)
        if (reads_[static_cast<std::size_t>(s)])
            curves_.slotCurves[static_cast<std::size_t>(s)].values.reserve(points);
}

} // namespace zr90
