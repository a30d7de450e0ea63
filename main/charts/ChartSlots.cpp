#include "main/charts/ChartSlots.h"

#include "core/DateTime.h"

namespace zr90 {

void ChartCurves::clear() {
    times.clear();
    for (auto& slot : slotCurves) {
        slot.active = false;
        slot.channel = 0;
        slot.values.clear();
    }
}

std::string ChartCurves::label(std::size_t i) const {
    if (i >= times.size())
        return {};
    return formatDays(times[i], DateTimeForm::MinSecMs);
}

} // namespace zr90
