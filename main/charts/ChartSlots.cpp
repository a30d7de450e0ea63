/*
 * Empties the chart curves between drawings and formats point times as labels, in the hours form
 * once hours is set.
 */
#include "main/charts/ChartSlots.h"

#include "core/DateTime.h"

namespace zr90 {

void ChartCurves::clear() {
    times.clear();
    hours = false;
    firstRecord = 0;
    // The slots are emptied but kept, so four slot curves remain after clear.
    for (auto& slot : slotCurves) {
        slot.active = false;
        slot.channel = 0;
        slot.values.clear();
    }
}

std::string ChartCurves::label(std::size_t i) const {
    if (i >= times.size())
        return {};
    return timeLabel(times[i]);
}

std::string ChartCurves::timeLabel(double days) const {
    return formatDays(days, hours ? DateTimeForm::ElapsedHoursMs : DateTimeForm::MinSecMs);
}

} // namespace zr90
