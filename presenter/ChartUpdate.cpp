/*
 * Turns one measurement's channel values into the points or bars the chart receives, in ascending
 * channel order, without touching the chart itself.
 */
#include "presenter/ChartUpdate.h"

#include "presenter/DanFormat.h"

namespace zr90 {

ChartUpdate chartUpdate(const MojPresenterOptions& o, const ChannelValues& values,
                        double elapsedDays, const SeriesMarks& marks, bool thickSeriesVisible) {
    ChartUpdate update;
    update.barChart = o.chartType == 1;
    // The label is formatted once and shared by every point; bars need none.
    const std::string label = update.barChart ? std::string() : elapsedLabel(elapsedDays);
    for (int ch = 1; ch <= kPresenterChannels; ++ch) {
        const std::size_t s = static_cast<std::size_t>(ch - 1);
        if (!o.channelActive[s])
            continue;
        // values is indexed by the channel number itself, while the option arrays use slot ch - 1.
        const double value = values[static_cast<std::size_t>(ch)];
        if (update.barChart) {
            update.bars.push_back({ch, value});
            continue;
        }
        LinePoint p;
        p.series = ch - 1;
        p.x = elapsedDays;
        p.y = o.calibration[s] * value;
        p.label = label;
        // Example: with "Thick series visible" on, only the series marked thick are shown; with it
        // off, a series marked thick shows even when its channel is not on the chart.
        p.seriesVisible =
            (o.channelOnChart[s] && marks[s] != kSeriesDeleted && !thickSeriesVisible) ||
            marks[s] == kSeriesThick;
        update.points.push_back(std::move(p));
    }
    return update;
}

} // namespace zr90
