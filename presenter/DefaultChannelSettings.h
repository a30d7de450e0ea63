#pragma once
// "Default settings" of the channel settings page.

#include "presenter/MojPresenterOptions.h"

namespace zr90 {

// Channels 1..channelCount (the channel count of the running measurement): MEAN of their own
// input over the whole table with 1 decimal and calibration 1, active and on the chart; the
// remaining channels up to 64 the same, inactive and off the chart. Labels, notes, colours and
// operands stay. Without a settings block (read-only mode) the window passes 0, so every
// channel gets the defaults and none is switched on. Counts outside 0..64 are clamped.
void applyDefaultChannelSettings(MojPresenterOptions& options, int channelCount);

} // namespace zr90
