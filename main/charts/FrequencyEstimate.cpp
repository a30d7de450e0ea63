/*
 * Scans moving-average window lengths from minWindow upward over the visible part of one series,
 * scoring each by the mean absolute averaged deviation from the given mean. It then places the
 * minimum between the best window and its two neighbours to a fractional period, and divides the
 * sampling frequency by it. The stage is reset and reused for every window, so whatever it held
 * before the call is lost.
 */
#include "main/charts/FrequencyEstimate.h"

#include "core/NumberFormat.h"
#include "main/charts/ChartTexts.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zr90 {

FrequencySearch CzestotliwoscExecute(std::span<const double> values, IndexRange visible,
                                     double meanValue, std::int32_t dynamicFrequency,
                                     MojeFunkcjeUsrednianie& stage) {
    FrequencySearch search;
    // Clamping to the series means a visible range beyond it leaves fewer than two points and no
    // search.
    const std::int64_t first = std::max<std::int64_t>(visible.first, 0);
    const std::int64_t last = std::min<std::int64_t>(visible.last, std::ssize(values) - 1);

    float left = 0.0f;
    float right = 0.0f;
    if (last - first > 0) {
        search.searched = true;
        float best = std::bit_cast<float>(0x5ED78EBCu); // 7.766279e18
        int misses = 0;
        const auto n = static_cast<float>(last - first + 1);
        // The loop also ends early, because maxWindow is lowered to the current window once
        // minWindow windows in total have failed to improve.
        for (std::int32_t w = search.minWindow; w < search.maxWindow; ++w) {
            stage.reset(w);
            double s = 0.0;
            for (std::int64_t i = first; i <= last; ++i) {
                float x = static_cast<float>(values[static_cast<std::size_t>(i)] - meanValue);
                // Only outputs after the stage's ring has filled once add to s, yet n counts every
                // point.
                if (stage.step(x, w))
                    s += std::fabs(x);
            }
            const float a = static_cast<float>(s) / n;
            if (a < best) {
                // left keeps the score the new best replaced, right below the score of the window
                // just after the best.
                left = best;
                best = a;
                search.bestWindow = w;
            } else {
                ++misses;
                if (misses >= search.minWindow)
                    search.maxWindow = w;
                if (w == search.bestWindow + 1)
                    right = a;
            }
        }
        double f = 0.0;
        // f lies in -0.5..0.5, toward the lower neighbour: left 3, best 1, right 2 gives f = (1 -
        // 1/2) * 0.5 = 0.25.
        if (left > right)
            f = (1.0 - static_cast<double>(right - best) / static_cast<double>(left - best)) * 0.5;
        else
            f = (static_cast<double>(left - best) / static_cast<double>(right - best) - 1.0) * 0.5;
        // With 1000 Hz sampling, bestWindow 20 and f 0 the estimate is 50 Hz.
        search.frequencyEstimate = dynamicFrequency / (search.bestWindow + f);
    }

    // Both neighbour scores must exist and the best window must lie strictly inside the scanned
    // windows.
    search.valid = search.searched && left != 0.0f && right != 0.0f &&
                   search.bestWindow >= search.minWindow + 1 &&
                   search.bestWindow <= search.maxWindow - 2 &&
                   std::isfinite(search.frequencyEstimate);
    search.label = search.valid ? formatPattern(search.frequencyEstimate, "#0.0000") + "Hz"
                                : std::string(kNoFrequencyText);
    return search;
}

} // namespace zr90
