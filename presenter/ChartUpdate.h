#pragma once
// What one measurement adds to the chart. Line chart: one point per active channel on its
// series (the calibration factor applies here only; displays, memo, files and bars use the
// plain value), and whether the series is shown afterwards. Bar chart: the bar series is
// rebuilt with one bar per active channel at x = channel; the line series keep their points.

#include "presenter/ChannelValues.h"
#include "presenter/MojPresenterOptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zr90 {

// A chart series' mark as the series options set it: plain, thick, or deleted from view.
enum SeriesMark : std::uint8_t { kSeriesPlain = 0, kSeriesThick = 1, kSeriesDeleted = 2 };
using SeriesMarks = std::array<std::uint8_t, kPresenterChannels>;

struct LinePoint {
    int series = 0;       // 0..63, channel - 1
    double x = 0.0;       // elapsed time, days
    double y = 0.0;       // calibration × value
    std::string label;    // elapsed time "hh:mm:ss.zzz"
    bool seriesVisible = false;
};

struct BarPoint {
    int channel = 0;      // also the bar's x; the bar takes the colour of the channel's series
    double value = 0.0;
};

struct ChartUpdate {
    bool barChart = false;
    // Bar chart: clear the bar series, add these bars with empty labels, and show the bar
    // series when there is at least one.
    std::vector<BarPoint> bars;
    // Line chart: hide the bar series, add these points.
    std::vector<LinePoint> points;
};

// A series is shown when its channel is on the chart, not deleted and "Thick series visible"
// is off, or whenever it is marked thick.
ChartUpdate chartUpdate(const MojPresenterOptions& options, const ChannelValues& values,
                        double elapsedDays, const SeriesMarks& marks, bool thickSeriesVisible);

} // namespace zr90
