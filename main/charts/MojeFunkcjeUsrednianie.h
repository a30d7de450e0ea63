#pragma once
// One moving-average stage: the building block of the chart's on-line filter, and the averaging
// that the frequency estimate runs over the visible signal. The ring holds up to 999 inputs;
// until it has been filled once the output is the mean of the inputs seen so far, so a filter
// needs no priming before its first output.

#include <cstdint>
#include <vector>

namespace zr90 {

class MojeFunkcjeUsrednianie {
  public:
    static constexpr int kRingSize = 1000;
    static constexpr int kMaxWindow = 999;

    MojeFunkcjeUsrednianie();

    // Empties the stage for a window of `window` inputs. A window outside 1..999 is taken as
    // the nearest of the two: the ring has room for no more, and a window of 0 would divide by
    // zero.
    void reset(int window);

    // Averages `value` in place over the last `window` inputs (the same window as the reset;
    // clamped like it). Returns whether the ring has been filled once.
    bool step(float& value, int window);

    bool full() const { return full_; }

  private:
    std::int32_t position_ = 0;
    std::vector<double> ring_;
    double sum_ = 0.0;
    bool full_ = false;
};

} // namespace zr90
