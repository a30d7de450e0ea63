#pragma once
// A logged file as the chart shows it: every data line adds one point to each of its columns,
// column v going to series v (channel v + 1), with the point's label made of the line's date and
// time (or point label) joined by one space, and x the point's sequence number in its series.
// Labels are kept once per data line; a series' points refer to their line.

#include "presenter/ChartSource.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zr90 {

struct ViewerSeries {
    bool active = false;
    std::optional<std::string> title; // set for a series that received points
    std::uint32_t color = 0;          // 0x00BBGGRR, the channel's seriesColor
    std::vector<double> y;
    std::vector<std::int32_t> line; // the data line of each point, into ViewerChart::labels
};

struct Bar {
    double x = 0.0; // column + 1
    double y = 0.0;
    std::uint32_t color = 0;
};

// The bar series at one position of the track bar.
struct BarFrame {
    std::vector<Bar> bars;
    std::string label; // Edit49: the label of the points shown
};

// The bar view of a loaded file (chart type "Bar"): the track bar TrackBar1 runs over its data
// lines, and the bar series shows one bar per column of the file.
struct BarView {
    int trackMinimum = 1;
    int trackMaximum = 1; // the number of data lines (at least 1)
    int position = 1;
    BarFrame frame;
};

class ViewerChart : public ChartSource {
  public:
    std::array<ViewerSeries, kChartLineSeries> series;
    std::vector<std::string> labels; // one per data line
    int columns = 0;                 // the value count of the last data line
    bool barSeriesActive = false;
    BarFrame bars; // the bar series' points

    bool active(int s) const override;
    int pointCount(int s) const override;
    double y(int s, int index) const override;
    std::string_view label(int s, int index) const override;

    int dataLines() const { return static_cast<int>(labels.size()); }

    // The bars of track bar position p (1..data lines; clamped): bar x = v + 1 with point p - 1
    // of series v for every column v of the file that has such a point, in the series' colour.
    // The label is the one of those points (their line's).
    BarFrame barsAt(int position) const;

    // Switches to the bar view as loading a file in bar mode does: the bar series is shown with
    // the first point of every column, the line series of the columns are hidden, and the track
    // bar runs over the data lines, at 1.
    BarView showBarView();

    // "Track bar change" on a loaded file: the bar series shows position p.
    const BarFrame& moveTrackBar(int position);
};

} // namespace zr90
