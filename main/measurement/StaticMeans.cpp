/*
 * Averages each measured channel over the records of the data table. Both staticChannelMeans
 * overloads feed the shared means template, which sums in one pass and divides by the record
 * count. The first walks the whole table in order; the second walks the live records through
 * live.at.
 */
#include "main/measurement/StaticMeans.h"

#include <algorithm>

namespace zr90 {

int staticChannelCount(int channelTotal) {
    // One grid row is not counted as a channel: 5 rows give 4 channels, 0 rows give 0, and 40 rows
    // give 32.
    return std::clamp(channelTotal - 1, 0, kChannelsPerRecord);
}

namespace {

template <typename RecordAt>
void means(std::int64_t count, RecordAt recordAt, int channels, StaticValues& values) {
    const auto n = static_cast<std::size_t>(std::clamp(channels, 0, kChannelsPerRecord));
    // One pass over the records: each channel's sum still runs in record order.
    StaticValues sums{};
    for (std::int64_t j = 0; j < count; ++j) {
        const Tabela& record = recordAt(j);
        for (std::size_t k = 0; k < n; ++k)
            sums[k] += static_cast<double>(record.values[k]);
    }
    for (std::size_t k = 0; k < n; ++k)
        values[k] = count <= 0 ? 0.0 : sums[k] / static_cast<double>(count);
}

} // namespace

void staticChannelMeans(std::span<const Tabela> table, int channels, StaticValues& values) {
    means(
        std::ssize(table),
        [&](std::int64_t j) -> const Tabela& { return table[static_cast<std::size_t>(j)]; },
        channels, values);
}

void staticChannelMeans(std::span<const Tabela> table, const LiveRecords& live, int channels,
                        StaticValues& values) {
    // A table smaller than the live ring counts as having no records of this measurement, so every
    // measured mean becomes 0.
    const std::int64_t count = std::ssize(table) < live.ringSize ? 0 : live.count;
    means(
        count,
        [&](std::int64_t j) -> const Tabela& {
            return table[static_cast<std::size_t>(live.at(static_cast<std::int32_t>(j)))];
        },
        channels, values);
}

} // namespace zr90
