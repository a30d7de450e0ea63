/*
 * Turns the published-record count and the ring size into where the running measurement's records
 * start and how many there are, then copies them out oldest first using that result.
 */
#include "core/LiveRecords.h"

#include "core/SharedAccess.h"

#include <algorithm>

namespace zr90 {

LiveRecords liveRecords(std::int64_t published, std::int32_t tabSize, std::size_t tableRecords) {
    LiveRecords live;
    // The ring is tabSize clamped to at least 0 and to the records actually mapped, so at() stays
    // inside the table; tabSize 1000 with 800 mapped records gives 800.
    const std::int64_t ring =
        std::min<std::int64_t>(std::max<std::int32_t>(tabSize, 0),
                               static_cast<std::int64_t>(std::min<std::size_t>(tableRecords, INT32_MAX)));
    live.ringSize = static_cast<std::int32_t>(ring);
    live.published = std::max<std::int64_t>(published, 0);
    if (ring <= 0)
        return live;
    live.count = static_cast<std::int32_t>(std::min(live.published, ring));
    // Published 1250 with ring 1000 gives count 1000 and oldest 250, the slot after the newest
    // record 1249 % 1000 = 249.
    live.oldest = static_cast<std::int32_t>((live.published - live.count) % ring);
    return live;
}

LiveRecords liveRecords(const SharedSettings& settings, std::size_t tableRecords) {
    // The count first: the records it covers were written before it was raised.
    const std::int64_t published = sharedLoad(settings.progress.recordsPublished);
    return liveRecords(published, sharedLoad(settings.tabSize), tableRecords);
}

void copyLiveRecords(std::span<const Tabela> table, const LiveRecords& live,
                     std::vector<Tabela>& out) {
    out.clear();
    // A table shorter than the ring would let at() index past its end, so nothing is copied then.
    if (live.count <= 0 || std::ssize(table) < live.ringSize)
        return;
    out.reserve(static_cast<std::size_t>(live.count));
    for (std::int32_t j = 0; j < live.count; ++j)
        out.push_back(table[static_cast<std::size_t>(live.at(j))]);
}

} // namespace zr90
