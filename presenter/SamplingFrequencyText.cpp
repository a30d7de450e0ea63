/*
 * Turns a sample period in days into the frequency text, after screening out periods that have no
 * frequency.
 */
#include "presenter/SamplingFrequencyText.h"

#include "core/DateTime.h"
#include "core/NumberFormat.h"

#include <cmath>

namespace zr90 {

std::string samplingFrequencyText(double deltaT) {
    if (!std::isfinite(deltaT) || deltaT <= 0.0)
        return kNoFrequencyText;
    // A 0.5 ms period is 0.0005/86400 days, so 1 / (deltaT × 86400) = 2000 and the text is
    // "2000.00Hz".
    return formatPattern(1.0 / (deltaT * kSecondsPerDay), "##0.00") + "Hz";
}

} // namespace zr90
