#pragma once
// The fundamental frequency of the signal in chart slot 1. A moving average whose length is
// exactly one period removes a periodic signal, so the search takes, for window lengths 8, 9,
// ..., the mean absolute value of the averaged mean-free signal and looks for the length where
// it is smallest; the neighbours' scores place the minimum to a fraction of a sample.

#include "main/charts/ChartSlots.h"
#include "main/charts/MojeFunkcjeUsrednianie.h"

#include <cstdint>
#include <span>
#include <string>

namespace zr90 {

struct FrequencySearch {
    std::int32_t minWindow = 8;
    std::int32_t maxWindow = 999;
    double bestWindow = 0.0;
    bool searched = false;          // a search took place (two or more visible points)
    double frequencyEstimate = 0.0; // Hz; meaningful when searched
    bool valid = false;             // a minimum inside the searched windows was found
    std::string label;              // "50.0000Hz" or " ----Hz"
};

// CzestotliwoscExecute over the points first..last of slot 1 (`values`), with the mean of
// those points (calcSeriesStatistics) and the sampling frequency. `stage` is the spare
// averaging stage of slot 1's filter object; it is reset for every window.
FrequencySearch CzestotliwoscExecute(std::span<const double> values, IndexRange visible,
                                     double meanValue, std::int32_t dynamicFrequency,
                                     MojeFunkcjeUsrednianie& stage);

} // namespace zr90
