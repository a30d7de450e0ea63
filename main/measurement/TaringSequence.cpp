/*
 * Runs the taring as a counter of steps 0 to 5. Each tick() returns a TaringStep telling the
 * window what to do and which period to set for the next tick. cancel() moves the counter to idle
 * or to restart, depending on how far the sequence got and on whether the acquisition ran before.
 * Free functions compute the measuring wait, the samples it collects, and the texts of the
 * progress line and of the long-wait question.
 */
#include "main/measurement/TaringSequence.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace zr90 {

int taringWaitMs(int staticFrequency, int staticBufferSize) {
    const std::int64_t f = std::max(staticFrequency, 1);
    // Dividing first follows the formula: at 7 Hz and 1000 samples, 15000 / 7 = 2142, times 1000 =
    // 2142000, div 10 = 214200 ms. The 64-bit product cannot overflow before the clamp, and a
    // negative size clamps to 0.
    const std::int64_t wait = (15000 / f) * std::int64_t{staticBufferSize} / 10;
    return static_cast<int>(std::clamp<std::int64_t>(wait, 0, std::numeric_limits<int>::max()));
}

void TaringSequence::start(int measuringWaitMs, bool measureOnBefore) {
    counter_ = 0;
    waitMs_ = measuringWaitMs;
    measureOnBefore_ = measureOnBefore;
}

TaringStep TaringSequence::cancel() {
    TaringStep s;
    // Counter 0 or 1 means step 1 has not yet zeroed offsets or stopped the acquisition, so the
    // sequence just ends. At kIdle or kRestart an empty step comes back.
    if (counter_ <= 1) {
        s.status = kTaringCancelled;
        s.restoreOffsets = true; // the files a connect of step 0 changed
        s.finish = true;
        counter_ = kIdle;
    } else if (counter_ <= 5) {
        s.status = kTaringCancelled;
        s.restoreOffsets = true;
        s.measureOn = false;
        if (measureOnBefore_) {
            s.nextPeriodMs = kTaringShortcutPeriodMs;
            counter_ = kRestart;
        } else {
            s.finish = true;
            counter_ = kIdle;
        }
    }
    return s;
}

int TaringSequence::laterPeriodsMs() const {
    // The period each step sets for the one after it (step 0's when it connects).
    const int after[] = {4000, 2000, waitMs_, 2000, 2000};
    long long sum = 0;
    if (counter_ == kRestart)
        return 0;
    // Sums from the next step on. At counter 2 with a 30000 ms wait, the sum is 30000 + 2000 +
    // 2000 = 34000; from counter 5 on it is 0.
    for (int step = std::max(counter_, 0); step < 5; ++step)
        sum += after[step];
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

long long taringSamplesNeeded(int measuringWaitMs, int frequencyHz) {
    return static_cast<long long>(measuringWaitMs) * std::max(frequencyHz, 1) / 1000;
}

std::string waitText(long long ms) {
    // Rounds up to whole seconds: 1 ms shows as "1 s", and 59001 ms shows as "1 min 00 s".
    const long long s = (std::max(ms, 0LL) + 999) / 1000;
    char text[64];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, (s % 3600) / 60);
    else if (s >= 60)
        std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld s", s);
    return text;
}

std::string taringProgressText(const TaringProgress& p) {
    // The step is clamped to 0..5 and shown 1-based. Samples appear only when some are needed, and
    // are never shown above that count.
    std::string text = "Step " + std::to_string(std::clamp(p.step, 0, kTaringSteps - 1) + 1) +
                       " of " + std::to_string(kTaringSteps);
    if (p.samplesNeeded > 0)
        text += ": " + std::to_string(std::min(p.samplesCollected, p.samplesNeeded)) + " of " +
                std::to_string(p.samplesNeeded) + " samples";
    return text + ", " + waitText(p.msLeft) + " left";
}

std::string longTaringQuestion(int measuringWaitMs, long long samplesNeeded, int frequencyHz) {
    return "The taring measures for " + waitText(measuringWaitMs) + " (" +
           std::to_string(samplesNeeded) + " samples at " + std::to_string(std::max(frequencyHz, 1)) +
           " Hz). It can be cancelled at any time. Start it?";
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
        s.measureOn = false;
        s.nextPeriodMs = 2000;
        break;
    case 5:
        s.commit = true;
        s.measureOn = true;
        s.status = "Finish of taring.";
        s.finish = true;
        s.nextPeriodMs = 300;
        break;
    // The tick after a cancel from counter 2 to 5 restarts the acquisition with the restored
    // offsets. It returns before the increment, so the sequence stays idle.
    case kRestart:
        s.measureOn = true;
        s.status = kTaringRestored;
        s.finish = true;
        counter_ = kIdle;
        return s;
    default:
        return s;
    }
    ++counter_;
    return s;
}

} // namespace zr90
