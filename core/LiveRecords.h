#pragma once
// Which records of the data table belong to the running measurement. The master counts the
// records it has published since the measurement started (SharedSettings::progress), and
// record k of the measurement sits at index k % ring size; so the measurement's records are the
// last min(published, ring size) ones, ending at the newest. Everything else in the table is
// left over from an earlier measurement (or zero-filled) and is never shown as live.

#include "core/SharedSettings.h"
#include "core/Tabela.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zr90 {

struct LiveRecords {
    std::int32_t ringSize = 0; // records of the ring: tabSize cut to the table mapped
    std::int32_t oldest = 0;   // index of the oldest record of the measurement
    std::int32_t count = 0;    // records of the measurement in the table, oldest first
    std::int64_t published = 0;

    // Table index of the measurement's j-th record in the table (0 = oldest).
    std::int32_t at(std::int32_t j) const {
        return static_cast<std::int32_t>((static_cast<std::int64_t>(oldest) + j) % ringSize);
    }
    bool empty() const { return count == 0; }
};

// `published` records of the measurement so far, `tabSize` from the settings block and the
// number of records the table view holds. A negative count or size counts as 0.
LiveRecords liveRecords(std::int64_t published, std::int32_t tabSize, std::size_t tableRecords);

// The same from the settings block, read once.
LiveRecords liveRecords(const SharedSettings& settings, std::size_t tableRecords);

// The measurement's records in order, oldest first, copied out of the table.
void copyLiveRecords(std::span<const Tabela> table, const LiveRecords& live,
                     std::vector<Tabela>& out);

} // namespace zr90
