/*
 * Resets each of the kPresenterChannels slots to the same function, buffer, decimals, calibration
 * and its own input, and switches on only the first channelCount slots after clamping.
 */
#include "presenter/DefaultChannelSettings.h"

#include "presenter/ChannelFunction.h"

#include <algorithm>

namespace zr90 {

void applyDefaultChannelSettings(MojPresenterOptions& o, int channelCount) {
    const int active = std::clamp(channelCount, 0, kPresenterChannels);
    for (int ch = 1; ch <= kPresenterChannels; ++ch) {
        const std::size_t s = static_cast<std::size_t>(ch - 1);
        o.functionIndex[s] = static_cast<int>(ChannelFunction::Mean);
        o.bufferLength[s] = 0;
        o.decimalPlaces[s] = 1;
        o.calibration[s] = 1;
        o.inputNumber[s] = ch;
        // With channelCount 3, channels 1 to 3 are active and on the chart, and channels 4 onward
        // are off.
        o.channelActive[s] = ch <= active ? 1 : 0;
        o.channelOnChart[s] = ch <= active ? 1 : 0;
    }
}

} // namespace zr90
