/*
 * Takes per-pass private copies of the shared settings block and the ring table, unrolled so the
 * oldest record comes first; the index helpers then work on the copy alone.
 */
#include "presenter/MeasurementCopies.h"

#include "core/SharedAccess.h"

#include <algorithm>
#include <cstring>

namespace zr90 {

MeasurementCopies::MeasurementCopies() { std::memset(&settings_, 0, sizeof settings_); }

void MeasurementCopies::take(const SharedSettings& settings,
                             std::optional<std::span<const Tabela>> table) {
    const LiveRecords live = liveRecords(settings, table ? table->size() : 0);
    sharedWriteIndex_ = sharedLoad(settings.writeIndex);
    std::memcpy(&settings_, &settings, sizeof settings_);
    // The copy is unrolled with its oldest record at 0, so its writeIndex is 0 and its published
    // count is what this pass read.
    settings_.writeIndex = 0;
    settings_.progress.recordsPublished = live.published;
    if (!table) {
        hasTable_ = false;
        table_.clear();
        return;
    }
    hasTable_ = true;
    table_.resize(static_cast<std::size_t>(live.count));
    // At most two runs: from the oldest to the end of the ring, then from its start.
    const std::size_t first = static_cast<std::size_t>(std::min(live.count, live.ringSize - live.oldest));
    if (first > 0)
        std::memcpy(table_.data(), table->data() + live.oldest, first * sizeof(Tabela));
    const std::size_t rest = static_cast<std::size_t>(live.count) - first;
    if (rest > 0)
        std::memcpy(table_.data() + first, table->data(), rest * sizeof(Tabela));
}

void MeasurementCopies::releaseTable() {
    hasTable_ = false;
    // Swapping with an empty vector frees the capacity that clear() would keep.
    std::vector<Tabela>().swap(table_);
}

int MeasurementCopies::oldestIndex() const {
    int w = settings_.writeIndex;
    return w >= 0 && w < recordCount() ? w : 0;
}

int MeasurementCopies::newestIndex() const {
    if (table_.empty())
        return -1;
    int w = oldestIndex();
    return w == 0 ? recordCount() - 1 : w - 1;
}

} // namespace zr90
