#pragma once
// The live chart: every tick redraws the four slots from the records of the running
// measurement in the shared data table, oldest first (see LiveRecords: before the ring has
// wrapped, only the records written so far; nothing left from an earlier measurement). The
// records are read without a lock while the acquisition writes them; a record being rewritten
// during the drawing may show part old and part new values, for one tick.

#include "core/LiveRecords.h"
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

// Rysuj6Execute. `table` is the mapped data table; `live` the measurement's records in it, read
// once from the settings block at the start of the tick (only records the table holds). The
// measurement's records j = 0 .. n-1, oldest first, are drawn from the first j above
// warmUpCount on (all of them with alwaysFromBeginning); the filters see every record.
// `curves` is rebuilt; its buffers are reused from tick to tick.
LiveDrawing Rysuj6Execute(std::span<const Tabela> table, const LiveRecords& live,
                          const ChartSettings& settings,
                          SlotFilterParameters& params, ChartFilters& filters, ChartCurves& curves);

} // namespace zr90
