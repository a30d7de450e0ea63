/*
 * Builds the lines of the statistics list: counters of the recording window, extremes of each slot
 * with a channel, and mean, sum and sample deviation of slot 1's visible range.
 * calcSeriesStatistics finds the mean in a first pass and the deviations about it in a second.
 * writeListInPlace then overwrites the shown list line by line.
 */
#include "main/charts/SeriesStatistics.h"

#include "core/NumberFormat.h"
#include "main/charts/AxisScaling.h"
#include "main/charts/ChartTexts.h"

#include <algorithm>
#include <cmath>

namespace zr90 {

SeriesStatistics calcSeriesStatistics(std::span<const double> values, IndexRange visible) {
    SeriesStatistics stats;
    const std::int64_t size = std::ssize(values);
    const std::int64_t first = std::max<std::int64_t>(visible.first, 0);
    // Clipping to the series: visible -5..10 over 4 values gives 0..3, and an empty series gives
    // last -1, which is below first.
    const std::int64_t last = std::min<std::int64_t>(visible.last, size - 1);
    if (last < first)
        return stats;
    double sum = 0.0;
    for (std::int64_t i = first; i <= last; ++i)
        sum += values[static_cast<std::size_t>(i)];
    // d is the point count minus 1, the divisor of the sample deviation.
    const std::int64_t d = last - first;
    stats.sumValue = sum;
    stats.meanValue = sum / static_cast<double>(d + 1);
    // A single point returns here with rmsValue still 0.
    if (d == 0)
        return stats;
    double squares = 0.0;
    for (std::int64_t i = first; i <= last; ++i) {
        const double deviation = values[static_cast<std::size_t>(i)] - stats.meanValue;
        squares += deviation * deviation;
    }
    stats.rmsValue = std::sqrt(squares / static_cast<double>(d));
    return stats;
}

std::string errorSampleLine(std::int32_t measureErrors) {
    return "ErrorSample: " + std::to_string(measureErrors);
}

StatisticsList OdswierzOpisWykresuExecute(const StatisticsListInput& input) {
    StatisticsList list;
    auto& lines = list.lines;
    lines.push_back("FileName " + input.fileName);
    lines.push_back("NoSample: " + std::to_string(input.fileRecordCount));
    lines.push_back("FirstPoz: " +
                    std::to_string(input.fileRecordCount -
                                   std::min(input.fileRecordCount, input.windowRecordCount)));
    lines.push_back("LastPoz: " + std::to_string(input.lastPosition));
    lines.push_back(errorSampleLine(input.lastMeasureErrors));

    if (std::none_of(input.active.begin(), input.active.end(), [](bool a) { return a; })) {
        lines[0] = std::string(kBufferEmptyText);
        return list;
    }
    // BufSample counts slot 1's points only.
    lines.push_back("BufSample: " + std::to_string(input.values[0].size()));

    auto value = [](double v) { return formatPattern(v, "#0.000"); };
    for (int s = 0; s < kChartSlots; ++s) {
        const auto u = static_cast<std::size_t>(s);
        const std::int32_t c = input.chartChannel[u];
        // Slots without a channel add no lines.
        if (c == 0)
            continue;
        const std::string k = "k" + std::to_string(c);
        const AxisRange extent = seriesExtent(input.values[u]);
        lines.push_back(k + " Min:  " + value(extent.minimum));
        lines.push_back(k + " Max:  " + value(extent.maximum));
        lines.push_back(k + " P_P:  " + value(extent.maximum - extent.minimum));
        // Only slot 1 gets mean, sum and RMS, and only over its visible range.
        if (s == 0) {
            list.statistics = calcSeriesStatistics(input.values[0], input.slot1Visible);
            list.statisticsComputed = true;
            lines.push_back(k + " Men:  " + value(list.statistics.meanValue));
            lines.push_back(k + " Sum:  " + formatPattern(list.statistics.sumValue, "#0.00"));
            lines.push_back(k + " RMS: " + value(list.statistics.rmsValue));
        }
    }
    return list;
}

void writeListInPlace(std::vector<std::string>& list, const std::vector<std::string>& lines) {
    // The list only grows, so lines past the new ones keep their old text.
    if (list.size() < lines.size())
        list.resize(lines.size());
    std::copy(lines.begin(), lines.end(), list.begin());
}

} // namespace zr90
