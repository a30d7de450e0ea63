/*
 * Serves a loaded file's points through the ChartSource interface and builds the bar view over the
 * file's data lines. A line series reads its y and line arrays, and a point's label is looked up
 * in labels through its line. The bar series reads bars. barsAt builds a frame; showBarView and
 * moveTrackBar store it in bars and keep the bar series active.
 */
#include "presenter/ViewerChart.h"

#include <algorithm>

namespace zr90 {

namespace {

bool lineSeries(int s) {
    return s >= 0 && s < kChartLineSeries;
}

} // namespace

bool ViewerChart::active(int s) const {
    // The bar series is answered before the line-series range check.
    if (s == kBarSeries)
        return barSeriesActive;
    return lineSeries(s) && series[static_cast<std::size_t>(s)].active;
}

int ViewerChart::pointCount(int s) const {
    if (s == kBarSeries)
        return static_cast<int>(bars.bars.size());
    return lineSeries(s) ? static_cast<int>(series[static_cast<std::size_t>(s)].y.size()) : 0;
}

double ViewerChart::y(int s, int index) const {
    // An index out of range, or a series with no points, gives 0.0, since pointCount is 0 for such
    // a series.
    if (index < 0 || index >= pointCount(s))
        return 0.0;
    if (s == kBarSeries)
        return bars.bars[static_cast<std::size_t>(index)].y;
    return series[static_cast<std::size_t>(s)].y[static_cast<std::size_t>(index)];
}

std::string_view ViewerChart::label(int s, int index) const {
    // Bar points have no label of their own here; the frame keeps its label separately.
    if (s == kBarSeries || index < 0 || index >= pointCount(s))
        return {};
    const auto line = series[static_cast<std::size_t>(s)].line[static_cast<std::size_t>(index)];
    return labels[static_cast<std::size_t>(line)];
}

BarFrame ViewerChart::barsAt(int position) const {
    BarFrame frame;
    // The position is clamped to 1..dataLines and then made 0-based. With 5 lines, position 9
    // gives index 4 and position 0 gives index 0.
    const int index = std::clamp(position, 1, std::max(1, dataLines())) - 1;
    // Columns beyond the line series get no bar.
    const int n = std::min(columns, kChartLineSeries);
    bool labelled = false;
    for (int v = 0; v < n; ++v) {
        const ViewerSeries& s = series[static_cast<std::size_t>(v)];
        if (index >= static_cast<int>(s.y.size()))
            continue; // a column that earlier lines did not have
        frame.bars.push_back(
            {static_cast<double>(v + 1), s.y[static_cast<std::size_t>(index)], s.color});
        // Only the first column that has a point at this index supplies the label.
        if (!labelled) {
            frame.label = std::string(label(v, index));
            labelled = true;
        }
    }
    return frame;
}

BarView ViewerChart::showBarView() {
    BarView view;
    view.trackMaximum = std::max(1, dataLines());
    view.frame = barsAt(1);
    bars = view.frame;
    barSeriesActive = true;
    // Only the line series of the columns are hidden; series beyond columns keep their state.
    for (int v = 0; v < std::min(columns, kChartLineSeries); ++v)
        series[static_cast<std::size_t>(v)].active = false;
    return view;
}

const BarFrame& ViewerChart::moveTrackBar(int position) {
    // The new frame replaces bars, so later y and pointCount calls on the bar series read this
    // position.
    bars = barsAt(position);
    barSeriesActive = true;
    return bars;
}

} // namespace zr90
