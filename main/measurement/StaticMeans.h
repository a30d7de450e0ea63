#pragma once
// The static measurement's value of a channel: the mean of that channel over every record of the
// data table, written or not (a new table is zero-filled), summed in record order.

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

} // namespace zr90
