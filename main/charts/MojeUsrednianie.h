#pragma once
// The filter object of one chart slot: the peak reducer, which holds every sample back by one
// step so that a lone spike can be recognised and replaced by the mean of its neighbours, and
// the on-line filter, three moving averages in a row (window n, then 4n/5 twice) whose output
// approaches a smooth low-pass. One object per slot lives as long as the program; every drawing
// resets it, so no state but the held sample, the last output and the mean step carries over.

#include "main/charts/MojeFunkcjeUsrednianie.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zr90 {

class MojeUsrednianie {
  public:
    static constexpr int kDifferences = 30;
    static constexpr int kStages = 4;

    MojeUsrednianie();

    // Clears both filters for an on-line window of `window` samples. The held sample, the last
    // output and the mean difference stay as they were.
    void reset(int window);

    // Peak reducer: replaces `value` by the output, one sample late. `a` is the detection factor
    // (a step above a times the mean step is a spike candidate), `b` the confirmation factor (a
    // candidate is dropped when the next sample comes back within b times the mean step).
    // Returns whether the ring of the last 30 output steps has been filled once.
    bool peakReducerStep(float& value, float a, float b);

    // On-line filter: replaces `value` by the output of the three stages. Returns true when all
    // three stages are full.
    bool onlineFilterStep(float& value, int window);

    // The fifth stage, used by no filter; the frequency estimate borrows slot 1's.
    MojeFunkcjeUsrednianie& spareStage() { return spare_; }

    float meanDifference() const { return meanDifference_; }
    std::int32_t sampleCount() const { return sampleCount_; }

  private:
    std::int32_t diffPosition_ = 0;
    std::int32_t sampleCount_ = 0;
    std::array<MojeFunkcjeUsrednianie, kStages> stages_;
    std::vector<float> differences_;
    float differenceSum_ = 0.0f;
    float previousOutput_ = 0.0f;
    float heldSample_ = 0.0f;
    float lastOutput_ = 0.0f;
    float meanDifference_ = 0.0f;
    bool differencesFull_ = false;
    bool firstSample_ = true;
    bool spikePending_ = false;
    MojeFunkcjeUsrednianie spare_;
};

} // namespace zr90
