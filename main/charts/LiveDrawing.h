#pragma once
// The live chart: every tick redraws the four slots from the whole shared data table, oldest
// record first. The table is a ring whose writeIndex is both the next record the acquisition
// writes and the oldest one, so the drawing starts there and wraps at tabSize. The records are
// read without a lock while the acquisition writes them; a record being rewritten during the
// drawing may show part old and part new values, for one tick.

#include "core/Tabela.h"
#include "main/charts/ChartFilters.h"
#include "main/charts/ChartSlots.h"

#include <cstdint>
#include <span>

namespace zr90 {

struct LiveDrawing {
    FilterSetup filterSetup;
    std::int32_t records = 0; // records of the table taken (drawn or warming the filters up)
};

// Rysuj6Execute. `table` is the mapped data table; tabSize and writeIndex are the values read
// once from the settings block at the start of the tick. Only the records the table really
// holds are read: tabSize is cut to the table's length and a writeIndex outside the ring
// starts at record 0. Records j = 0 .. n-1 in ring order are drawn from the first j above
// warmUpCount on (all of them with alwaysFromBeginning); the filters see every record.
// `curves` is rebuilt; its buffers are reused from tick to tick.
LiveDrawing Rysuj6Execute(std::span<const Tabela> table, std::int32_t tabSize,
                          std::int32_t writeIndex, const ChartSettings& settings,
                          SlotFilterParameters& params, ChartFilters& filters, ChartCurves& curves);

} // namespace zr90
