/*
 * Compares each pass's position with the previous pass and times how long it has stood still, so a
 * table that stops advancing is noticed after two periods.
 */
#include "presenter/TableAdvance.h"

namespace zr90 {

TableAdvance::Verdict TableAdvance::look(const SharedSettings& copy, std::int32_t writeIndex,
                                         std::int64_t nowMs, std::int64_t periodMs) {
    const Position now{copy.progress.measurementSerial, copy.progress.recordsPublished,
                       writeIndex};
    // The first pass always counts as moved. last_ is updated even while stopped, so after a
    // restart the comparison is with the stopped position.
    const bool moved = !last_ || !(*last_ == now);
    last_ = now;
    if (copy.measureOn == 0)
        return Verdict::Stopped;
    if (moved) {
        lastAdvanceMs_ = nowMs;
        return Verdict::Advancing;
    }
    // With a period of 1000 ms, a pass 2001 ms after the last advance is Stalled; at exactly 2000
    // ms it is still Advancing.
    if (periodMs > 0 && nowMs - lastAdvanceMs_ > 2 * periodMs)
        return Verdict::Stalled;
    return Verdict::Advancing;
}

std::string TableAdvance::text(Verdict verdict) {
    switch (verdict) {
    case Verdict::Stopped:
        return std::string(kTableStoppedText);
    case Verdict::Stalled:
        return std::string(kTableStalledText);
    case Verdict::Advancing:
        break;
    }
    return {};
}

} // namespace zr90
