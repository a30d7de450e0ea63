#pragma once
// The statistics list beside the chart: counters of the recording window and, for the slots,
// minimum, maximum and peak-to-peak, with mean, sum and RMS of slot 1's visible points.

#include "main/charts/ChartSlots.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zr90 {

struct SeriesStatistics {
    double meanValue = 0.0;
    double sumValue = 0.0;
    double rmsValue = 0.0; // sample standard deviation (n - 1) about the mean
};

// calcSeriesStatistics over the points first..last of `values` (cut to the points there are).
// Two or more points: mean, sum and the sample standard deviation. One point: that point is
// the mean and the sum, the deviation 0. No point: all 0. Nothing from an earlier series is
// kept, so the list never shows the sum of a file no longer drawn.
SeriesStatistics calcSeriesStatistics(std::span<const double> values, IndexRange visible);

struct StatisticsListInput {
    std::string fileName; // the text of Edit2
    std::uint64_t fileRecordCount = 0;
    std::uint64_t windowRecordCount = 0;
    std::uint64_t lastPosition = 0; // record index of the last record of the drawn window
    std::int32_t lastMeasureErrors = 0;
    std::array<std::int32_t, kChartSlots> chartChannel{};
    std::array<bool, kChartSlots> active{};                    // slot series active
    std::array<std::span<const double>, kChartSlots> values{}; // all points of each slot
    IndexRange slot1Visible;                                   // slot 1's visible points
};

struct StatisticsList {
    std::vector<std::string> lines; // lines 0, 1, ... to write over the list
    SeriesStatistics statistics;    // recomputed when slot 1 has a channel
    bool statisticsComputed = false;
};

// The list's line of the acquisition's frame-counter gaps, at line kErrorSampleLine.
inline constexpr int kErrorSampleLine = 4;
std::string errorSampleLine(std::int32_t measureErrors);

// OdswierzOpisWykresuExecute: the lines of the list.
StatisticsList OdswierzOpisWykresuExecute(const StatisticsListInput& input);

// The list is updated in place: line i is replaced for every new line i (or added), and the
// lines below the last one written keep what they showed.
void writeListInPlace(std::vector<std::string>& list, const std::vector<std::string>& lines);

} // namespace zr90
