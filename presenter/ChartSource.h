#pragma once
// Read access to the points of the presenter chart: 64 line series (series s belongs to channel
// s + 1) and the bar series. The viewer's own data of a loaded file offers it, and the window
// offers it over its chart widget, so that scaling and the text export work the same on a loaded
// file and on live data.

#include <string_view>

namespace zr90 {

constexpr int kChartLineSeries = 64;
constexpr int kBarSeries = 64; // index of the bar series

class ChartSource {
  public:
    virtual ~ChartSource() = default;

    // Series 0..63 are the line series, kBarSeries the bar series.
    virtual bool active(int series) const = 0;
    virtual int pointCount(int series) const = 0;
    virtual double y(int series, int index) const = 0;
    virtual std::string_view label(int series, int index) const = 0;

    // The points the bottom axis shows; the whole series unless the chart is zoomed or paged.
    // An empty series gives first 0 and last -1.
    virtual int firstVisible(int series) const {
        (void)series;
        return 0;
    }
    virtual int lastVisible(int series) const { return pointCount(series) - 1; }
};

} // namespace zr90
