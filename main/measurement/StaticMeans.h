#pragma once
// The static measurement's value of a channel: the mean of that channel over the records of the
// running measurement (oldest first), never over records left from an earlier one.

#include "core/LiveRecords.h"
#include "core/Tabela.h"

#include <array>
#include <span>

namespace zr90 {

using StaticValues = std::array<double, kChannelsPerRecord>;

// The channels measured: the grid's channel rows, but never beyond the 32 values of a record.
int staticChannelCount(int channelTotal);

// Means of channels 0 .. channels - 1 (at most 32) into `values`; the other entries keep what
// they held. A table without records gives 0 for every channel.
void staticChannelMeans(std::span<const Tabela> table, int channels, StaticValues& values);

// The same over the measurement's records `live` of the data table: no record of the
// measurement gives 0 for every channel measured.
void staticChannelMeans(std::span<const Tabela> table, const LiveRecords& live, int channels,
                        StaticValues& values);

} // namespace zr90
