/*
 * Keeps four averaging stages plus a 30-entry ring of the peak reducer's output steps. The mean of
 * that ring is the scale against which the peak reducer judges spikes, and the on-line filter
 * chains the first three stages.
 */
#include "main/charts/MojeUsrednianie.h"

#include <algorithm>
#include <cmath>

namespace zr90 {

MojeUsrednianie::MojeUsrednianie() : differences_(kDifferences, 0.0f) {}

void MojeUsrednianie::reset(int window) {
    for (auto& stage : stages_)
        stage.reset(window);
    diffPosition_ = 0;
    differencesFull_ = false;
    firstSample_ = true;
    spikePending_ = false;
    differenceSum_ = 0.0f;
    previousOutput_ = 0.0f;
    sampleCount_ = 0;
    std::fill(differences_.begin(), differences_.end(), 0.0f);
}

bool MojeUsrednianie::peakReducerStep(float& value, float a, float b) {
    const float x = value;
    float& held = heldSample_;
    float& last = lastOutput_;
    const float mean = meanDifference_;
    float output = 0.0f;

    // sampleCount_ counts every call since the last reset.
    ++sampleCount_;
    if (spikePending_) {
        spikePending_ = false;
        const float d = std::fabs(x - last);
        // With mean step 0.1 and b 2, a sample within 0.2 of the last output marks the candidate
        // as a spike.
        if (d < b * mean) {
            // Back near the level before the candidate: the candidate was a spike.
            held = x;
            output = (x + last) * 0.5f;
            last = output;
        } else {
            // The level really moved: the candidate goes out unchanged.
            last = held;
            held = x;
            output = last;
        }
    } else {
        // After a reset the first sample seeds the held sample and the previous output, so the
        // first output equals it and its step is zero.
        if (firstSample_) {
            held = x;
            previousOutput_ = x;
            firstSample_ = false;
        }
        const float d = std::fabs(held - x);
        // While the mean step is still 0, any change at all becomes a spike candidate.
        spikePending_ = d > a * mean;
        last = held;
        held = x;
        output = last;
    }

    const float e = std::fabs(previousOutput_ - output);
    if (!differencesFull_) {
        differenceSum_ += e;
        differences_[diffPosition_] = e;
        previousOutput_ = output;
        ++diffPosition_;
        // During filling the mean is over the steps recorded so far, e.g. 5 steps summing 1.0 give
        // 0.2.
        meanDifference_ = differenceSum_ / static_cast<float>(diffPosition_);
        if (diffPosition_ >= kDifferences) {
            diffPosition_ = 0;
            differencesFull_ = true;
        }
    } else {
        differenceSum_ -= differences_[diffPosition_];
        differences_[diffPosition_] = e;
        previousOutput_ = output;
        ++diffPosition_;
        differenceSum_ += e;
        // Once full, the sum over the 30 steps is multiplied by 1/30.
        meanDifference_ = static_cast<float>(differenceSum_ * 0.0333333333333333);
        if (diffPosition_ >= kDifferences)
            diffPosition_ = 0;
    }

    value = output;
    return differencesFull_;
}

bool MojeUsrednianie::onlineFilterStep(float& value, int window) {
    // Integer arithmetic: window 10 gives 8, window 1 gives 0, which the stage clamps to 1.
    const int later = 4 * window / 5;
    bool full = stages_[0].step(value, window);
    // step is called before the &&, so every stage advances on every call even when an earlier one
    // is not yet full.
    full = stages_[1].step(value, later) && full;
    full = stages_[2].step(value, later) && full;
    return full;
}

} // namespace zr90
