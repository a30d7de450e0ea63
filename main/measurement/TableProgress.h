#pragma once
// How far a restarted acquisition has got in the data table, read from the table itself: the
// newest record (the one before writeIndex) carries the time of its sample since the start of
// the measurement, so its sample number is that time in sample periods. Until the table moves
// after the restart, the newest record is still one of the previous measurement's.

#include "core/Tabela.h"

#include <cstdint>
#include <span>

namespace zr90 {

struct TableMark {
    std::int32_t writeIndex = 0;
    double newestTime = 0.0;
    friend bool operator==(const TableMark&, const TableMark&) = default;
};

// The mark of the table now; an empty table or an index outside it gives {writeIndex, 0}.
TableMark tableMark(std::span<const Tabela> table, std::int32_t writeIndex);

// Samples the measurement started at `restart` has delivered by `now`: 0 while the table has not
// moved, else the newest record's sample number plus one. 0 without a sample period.
long long samplesSince(const TableMark& restart, const TableMark& now, double deltaT);

} // namespace zr90
