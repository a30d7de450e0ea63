#include "presenter/MeasurementCopies.h"

#include "core/SharedAccess.h"

#include <cstring>

namespace zr90 {

MeasurementCopies::MeasurementCopies() { std::memset(&settings_, 0, sizeof settings_); }

void MeasurementCopies::take(const SharedSettings& settings,
                             std::optional<std::span<const Tabela>> table) {
    std::int32_t writeIndex = sharedLoad(settings.writeIndex);
    std::memcpy(&settings_, &settings, sizeof settings_);
    settings_.writeIndex = writeIndex;
    if (!table) {
        hasTable_ = false;
        table_.clear();
        return;
    }
    hasTable_ = true;
    if (table_.size() != table->size())
        table_.resize(table->size());
    if (!table->empty())
        std::memcpy(table_.data(), table->data(), table->size_bytes());
}

void MeasurementCopies::releaseTable() {
    hasTable_ = false;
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
