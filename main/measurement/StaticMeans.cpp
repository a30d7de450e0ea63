#include "main/measurement/StaticMeans.h"

#include <algorithm>

namespace zr90 {

int staticChannelCount(int channelTotal) {
    return std::clamp(channelTotal - 1, 0, kChannelsPerRecord);
}

void staticChannelMeans(std::span<const Tabela> table, int channels, StaticValues& values) {
    const auto n = static_cast<std::size_t>(std::clamp(channels, 0, kChannelsPerRecord));
    // One pass over the table: each channel's sum still runs in record order.
    StaticValues sums{};
    for (const Tabela& record : table)
        for (std::size_t k = 0; k < n; ++k)
            sums[k] += static_cast<double>(record.values[k]);
    for (std::size_t k = 0; k < n; ++k)
        values[k] = table.empty() ? 0.0 : sums[k] / static_cast<double>(table.size());
}

} // namespace zr90
