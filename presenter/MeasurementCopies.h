#pragma once
// The private copies a measurement computes from. The acquisition processes keep writing the
// shared blocks without any lock, so every pass first copies the settings block and the data
// table once; all functions of that pass then see the same records and the same writeIndex.

#include "core/LiveRecords.h"
#include "core/SharedSettings.h"
#include "core/Tabela.h"

#include <optional>
#include <span>
#include <vector>

namespace zr90 {

class MeasurementCopies {
public:
    MeasurementCopies();

    // Copies the settings block, then the records of the running measurement, oldest first
    // (nullopt: no data table is attached). Records left in the table by an earlier
    // measurement are not copied: before the ring has wrapped the copy holds only the records
    // written so far, and none right after a START. The count of published records is read
    // first: every record it covers is complete in the shared table then. In the copy the
    // oldest record is at index 0 (its writeIndex is 0). The copy keeps its storage between
    // passes.
    void take(const SharedSettings& settings, std::optional<std::span<const Tabela>> table);

    // Forgets the table copy and frees its storage (a new attachment is coming).
    void releaseTable();

    const SharedSettings& settings() const { return settings_; }
    // The shared table's write position as the last take() read it.
    std::int32_t sharedWriteIndex() const { return sharedWriteIndex_; }
    bool hasTable() const { return hasTable_; }
    std::span<const Tabela> table() const { return table_; }
    int recordCount() const { return static_cast<int>(table_.size()); }

    // The oldest record, where the ring continues after the newest. The table size of the copy
    // governs, not the settings field: an index outside the copied table is taken as 0.
    int oldestIndex() const;
    // The newest record: the one before oldestIndex(), wrapping to the last record. -1 for an
    // empty table.
    int newestIndex() const;

    // For tests and benchmarks: fill the copies directly.
    SharedSettings& editSettings() { return settings_; }
    std::vector<Tabela>& editTable() {
        hasTable_ = true;
        return table_;
    }

private:
    SharedSettings settings_;
    std::vector<Tabela> table_;
    bool hasTable_ = false;
    std::int32_t sharedWriteIndex_ = 0;
};

} // namespace zr90
