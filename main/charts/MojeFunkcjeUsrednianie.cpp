/*
 * A moving average over a ring of doubles with a running sum: while the ring fills it divides by
 * the inputs seen so far, afterwards by the window, each new input replacing the oldest.
 */
#include "main/charts/MojeFunkcjeUsrednianie.h"

#include <algorithm>

namespace zr90 {

namespace {

int clampWindow(int window) {
    return std::clamp(window, 1, MojeFunkcjeUsrednianie::kMaxWindow);
}

} // namespace

MojeFunkcjeUsrednianie::MojeFunkcjeUsrednianie() : ring_(kRingSize, 0.0) {}

void MojeFunkcjeUsrednianie::reset(int window) {
    const int n = clampWindow(window);
    position_ = 0;
    full_ = false;
    sum_ = 0.0;
    // Only the first n slots are zeroed; filling writes each of them before it is read.
    std::fill(ring_.begin(), ring_.begin() + n, 0.0);
}

bool MojeFunkcjeUsrednianie::step(float& value, int window) {
    const int w = clampWindow(window);
    const double x = value;
    double output = 0.0;
    if (!full_) {
        ring_[position_] = x;
        sum_ += x;
        ++position_;
        // Inputs 2 then 4 give outputs 2 and 3.
        output = sum_ / position_;
        if (position_ >= w) {
            position_ = 0;
            full_ = true;
        }
    } else {
        // A window shortened since the ring filled leaves the position behind it.
        if (position_ >= w)
            position_ = 0;
        sum_ -= ring_[position_];
        ring_[position_] = x;
        sum_ += x;
        ++position_;
        // The running sum drops the oldest input and adds the new one, e.g. window 3 holding 1,2,3
        // and input 6 gives (6-1+6)/3.
        output = sum_ / w;
        if (position_ >= w)
            position_ = 0;
    }
    value = static_cast<float>(output);
    return full_;
}

} // namespace zr90
