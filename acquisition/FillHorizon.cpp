/*
 * Computes for the master how many records of the current measurement every other counted
 * acquisition process has filled. begin stores the own slot, the measurement serial and the
 * hold-back, and restarts every slot's observation clock. filledByAll then scans the shared
 * progress slots, notes when each slot last changed and lowers the horizon to the smallest fill
 * still counted. begin must run at the start of each measurement, before filledByAll.
 */
#include "acquisition/FillHorizon.h"

#include "acquisition/ProgressSlot.h"
#include "core/SharedAccess.h"

#include <algorithm>

namespace zr90 {

// For example, 300 gives 2000 and 4000 gives 5000.
int FillHorizon::holdBackFor(int readTimeoutMs) {
    return std::max(readTimeoutMs, 1000) + 1000;
}

void FillHorizon::begin(const SharedSettings& settings, int ownSlot, int holdBackMs,
                        Clock::time_point now) {
    own_ = ownSlot;
    serial_ = sharedLoad(settings.progress.measurementSerial);
    // A negative hold-back is treated as 0.
    holdBack_ = std::chrono::milliseconds(std::max(holdBackMs, 0));
    // Every process's hold-back runs from the start of the measurement at the latest.
    for (auto& s : seen_) {
        s = Seen{};
        s.changed = now;
    }
}

std::int64_t FillHorizon::filledByAll(const SharedSettings& settings, std::int64_t ownFilled,
                                      Clock::time_point now) {
    std::int64_t horizon = ownFilled;
    for (int i = 0; i < kProgressSlots; ++i) {
        if (i == own_)
            continue;
        const AcquisitionSlot& slot = settings.progress.systems[i];
        const std::int32_t pid = sharedLoad(slot.pid);
        // Empty slots, slots without channels and slots whose firstChannel is not above 0 are
        // never counted.
        if (pid == 0 || sharedLoad(slot.channels) <= 0 || sharedLoad(slot.firstChannel) <= 0)
            continue;
        const std::int32_t state = sharedLoad(slot.state);
        const std::int32_t serial = sharedLoad(settings.progress.slotSerial[i]);
        const bool ofThisMeasurement = serial == serial_;
        // A slot of another serial, or an idle one, counts as having filled 0 records and so holds
        // the horizon at 0 while it is counted.
        const std::int64_t filled = ofThisMeasurement && state != kAcquisitionIdle
                                        ? sharedLoad(slot.framesFilled)
                                        : 0;
        Seen& seen = seen_[static_cast<std::size_t>(i)];
        // Any change of pid, state, serial or fill restarts that slot's hold-back clock.
        if (seen.pid != pid || seen.state != state || seen.serial != serial ||
            seen.filled != filled) {
            seen.pid = pid;
            seen.state = state;
            seen.serial = serial;
            seen.filled = filled;
            seen.changed = now;
        }
        if (state == kAcquisitionFailed || (ofThisMeasurement && state == kAcquisitionEnded))
            continue; // it fills no more of this measurement
        // The horizon starts at ownFilled and only falls, so the result never exceeds it.
        if (filled >= horizon)
            continue;
        if (now - seen.changed > holdBack_)
            continue; // silent for longer than it may hold the recording back
        if (!processAlive(pid))
            continue;
        horizon = filled;
    }
    // Clamped so a negative shared count never yields a negative horizon.
    return std::max<std::int64_t>(horizon, 0);
}

} // namespace zr90
