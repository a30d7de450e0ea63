#include "main/measurement/TaringSequence.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zr90 {

int taringWaitMs(int staticFrequency, int staticBufferSize) {
    const std::int64_t f = std::max(staticFrequency, 1);
    const std::int64_t wait = (15000 / f) * std::int64_t{staticBufferSize} / 10;
    return static_cast<int>(std::clamp<std::int64_t>(wait, 0, std::numeric_limits<int>::max()));
}

void TaringSequence::start(int measuringWaitMs) {
    counter_ = 0;
    waitMs_ = measuringWaitMs;
}

TaringStep TaringSequence::tick(bool notConnected) {
    TaringStep s;
    switch (counter_) {
    case 0:
        s.connect = notConnected;
        s.status = "Connected.";
        if (notConnected)
            s.nextPeriodMs = 4000;
        break;
    case 1:
        s.status = "Start measurement.";
        s.zeroOffsets = true;
        s.measure = true;
        s.measureOn = false;
        s.nextPeriodMs = 2000;
        break;
    case 2:
        s.measureOn = true;
        s.status = "Measurement..";
        s.nextPeriodMs = waitMs_;
        break;
    case 3:
        s.status = "Measurement...";
        s.measure = true;
        s.nextPeriodMs = 2000;
        break;
    case 4:
        s.tare = true;
        s.status = "Save new settings.";
        s.copyCalibration = true;
        s.measureOn = false;
        s.nextPeriodMs = 2000;
        break;
    case 5:
        s.measureOn = true;
        s.status = "Finish of taring.";
        s.finish = true;
        s.nextPeriodMs = 300;
        break;
    default:
        return s;
    }
    ++counter_;
    return s;
}

} // namespace zr90
