/*
 * Counts ticks on which neither the write index nor the record time changed, and signals when that
 * count passes 6.
 */
#include "main/measurement/StallWatchdog.h"

namespace zr90 {

bool StallWatchdog::tick(int writeIndex, double recordTime) {
    bool complain = false;
    if (writeIndex == lastWriteIndex_ && recordTime == lastRecordTime_) {
        const int before = stallCount_++;
        if (before > 5) {
            complain = true;
            // Starting again from -5, the count needs 12 more silent ticks before the next
            // complaint.
            stallCount_ = -5;
        }
    } else {
        stallCount_ = 0;
    }
    lastWriteIndex_ = writeIndex;
    lastRecordTime_ = recordTime;
    return complain;
}

} // namespace zr90
