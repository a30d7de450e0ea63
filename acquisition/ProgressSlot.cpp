/*
 * Keeps this process's entry in the shared progress slots. claim scans the slots and takes the
 * first one whose pid is zero, this process, or a dead process; it takes the slot by
 * compare-and-swap on pid, then resets the slot's counters and marks it idle. begin claims again
 * when the pid no longer matches; filled and setState write into the held slot; release zeroes the
 * pid. While index_ is -1, every write is skipped.
 */
#include "acquisition/ProgressSlot.h"

#include "core/SharedAccess.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace zr90 {

bool processAlive(std::int32_t pid) {
    // Signal 0 only probes whether the process exists. EPERM means the process exists but may not
    // be signalled, so it counts as alive; ids of zero or below never count.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

ProgressSlot::ProgressSlot(SharedSettings& settings, int firstChannel, int channels)
    : settings_(settings), firstChannel_(firstChannel), channels_(channels) {
    claim();
}

void ProgressSlot::claim() {
    index_ = -1;
    const auto self = static_cast<std::int32_t>(::getpid());
    for (int i = 0; i < kProgressSlots && index_ < 0; ++i) {
        AcquisitionSlot& slot = settings_.progress.systems[i];
        // holder is the expected value for the swap: if another process writes pid between this
        // load and the swap, the swap fails and the loop goes on to the next slot.
        std::int32_t holder = sharedLoad(slot.pid);
        if (holder != 0 && holder != self && processAlive(holder))
            continue;
        // Two processes starting together may both see the slot free: only one wins the swap.
        if (__atomic_compare_exchange_n(&slot.pid, &holder, self, false, __ATOMIC_ACQ_REL,
                                        __ATOMIC_ACQUIRE))
            index_ = i;
    }
    if (index_ < 0)
        return;
    AcquisitionSlot& slot = settings_.progress.systems[index_];
    sharedStore(slot.firstChannel, static_cast<std::int32_t>(firstChannel_));
    sharedStore(slot.channels, static_cast<std::int32_t>(channels_));
    sharedStore(slot.framesFilled, std::int64_t{0});
    sharedStore(slot.framesLost, std::int64_t{0});
    // A serial of -1 marks a slot that is in no measurement yet; begin overwrites it with the
    // current measurementSerial.
    sharedStore(settings_.progress.slotSerial[index_], std::int32_t{-1});
    sharedStore(slot.state, static_cast<std::int32_t>(kAcquisitionIdle));
}

ProgressSlot::~ProgressSlot() { release(); }

void ProgressSlot::begin() {
    // A peer that cleared the block took the slot away: take one again.
    if (index_ < 0 || sharedLoad(settings_.progress.systems[index_].pid) != ::getpid())
        claim();
    if (index_ < 0)
        return;
    AcquisitionSlot& slot = settings_.progress.systems[index_];
    sharedStore(slot.framesFilled, std::int64_t{0});
    sharedStore(slot.framesLost, std::int64_t{0});
    // The slot is tagged with the measurement it is filling, so a reader can tell its frame counts
    // apart from a slot still showing an earlier measurement.
    sharedStore(settings_.progress.slotSerial[index_],
                sharedLoad(settings_.progress.measurementSerial));
    sharedStore(slot.state, static_cast<std::int32_t>(kAcquisitionMeasuring));
}

void ProgressSlot::filled(std::int64_t frames, std::int64_t lost) {
    if (index_ < 0)
        return;
    AcquisitionSlot& slot = settings_.progress.systems[index_];
    sharedStore(slot.framesLost, lost);
    sharedStore(slot.framesFilled, frames);
}

void ProgressSlot::setState(AcquisitionState state) {
    if (index_ >= 0)
        sharedStore(settings_.progress.systems[index_].state, static_cast<std::int32_t>(state));
}

void ProgressSlot::release() {
    if (index_ < 0)
        return;
    // Only pid is cleared; the other fields keep their last values until the next claimer resets
    // them.
    sharedStore(settings_.progress.systems[index_].pid, std::int32_t{0});
    index_ = -1;
}

} // namespace zr90
