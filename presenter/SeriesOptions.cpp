/*
 * Carries out the Series options menu. choose keeps the checked mode, click turns a click on a
 * series into changes by that mode, and reset restores the series for a loaded file or for live
 * data. Changes come back in SeriesOptionsResult for the window to apply. Marks go straight into
 * the monitoring loop, so later measurement passes show or hide series by them. Only choose and
 * monitoringStarted change the mode; click and reset are const.
 */
#include "presenter/SeriesOptions.h"

#include "core/NumberFormat.h"

#include <algorithm>

namespace zr90 {

std::string yValueText(const std::string& title, double y) {
    return std::string(16, ' ') + title + "  Y=" + formatPattern(y, "##0.0000");
}

SeriesOptionsResult SeriesOptions::choose(SeriesOptionMode item, const SeriesMarks& marks) {
    SeriesOptionsResult result;
    // Choosing the checked mode again gives None, so at most one mode is checked: YValue twice in
    // a row unchecks it.
    mode_ = mode_ == item ? SeriesOptionMode::None : item;
    if (mode_ == SeriesOptionMode::ThickSeriesVisible) {
        for (int s = 0; s < kPresenterChannels; ++s) {
            SeriesChange change;
            change.series = s;
            // Every channel gets an explicit change, so a series not marked thick is hidden rather
            // than left as it was.
            change.active = marks[static_cast<std::size_t>(s)] == kSeriesThick;
            result.changes.push_back(change);
        }
    }
    return result;
}

void SeriesOptions::monitoringStarted() {
    if (mode_ == SeriesOptionMode::ThickSeriesVisible || mode_ == SeriesOptionMode::DeleteSeries)
        mode_ = SeriesOptionMode::None;
}

SeriesOptionsResult SeriesOptions::click(const SeriesClick& c, MonitoringLoop& loop,
                                         bool monitoring) const {
    SeriesOptionsResult result;
    // An index outside the line series, such as the bar series, gives an empty result.
    if (c.series < 0 || c.series >= kPresenterChannels)
        return result; // the bar series has no options
    SeriesChange change;
    change.series = c.series;
    const bool left = c.button == MouseButton::Left;
    const bool right = c.button == MouseButton::Right;
    switch (mode_) {
    case SeriesOptionMode::YValue:
        result.label33 = yValueText(c.title, c.y);
        return result;
    case SeriesOptionMode::ThickLine:
        if (left) {
            // Each left click adds one pixel to the series' present width; a series at width 3
            // becomes 4.
            change.lineWidth = c.lineWidth + 1;
            loop.setSeriesMark(c.series, kSeriesThick);
        } else if (right) {
            change.lineWidth = 1;
            loop.setSeriesMark(c.series, kSeriesPlain);
        } else {
            return result;
        }
        break;
    case SeriesOptionMode::DeleteSeries:
        if (!left)
            return result;
        loop.setSeriesMark(c.series, kSeriesDeleted);
        // While monitoring runs the series stays visible here, and the next pass hides it by its
        // deleted mark.
        if (!monitoring)
            change.active = false;
        break;
    case SeriesOptionMode::Marked:
        if (!left && !right)
            return result;
        // A left click sets true and shows the value marks; a right click sets false and hides
        // them.
        change.valueMarks = left;
        break;
    case SeriesOptionMode::None:
    // These modes act only when chosen from the menu, so a click on a series changes nothing.
    case SeriesOptionMode::ThickSeriesVisible:
        return result;
    }
    result.changes.push_back(change);
    return result;
}

SeriesOptionsResult SeriesOptions::reset(bool chartHoldsFile, const MojPresenterOptions& o,
                                         int channelCount, MonitoringLoop& loop) const {
    SeriesOptionsResult result;
    // A single space clears Label33 in both branches.
    result.label33 = " ";
    if (chartHoldsFile) {
        result.reloadFile = true;
        result.hideAllValueMarks = true;
        // Every channel's mark goes back to plain, whatever channelCount says.
        for (int s = 0; s < kPresenterChannels; ++s)
            loop.setSeriesMark(s, kSeriesPlain);
        return result;
    }
    // The count is clamped to 0..kPresenterChannels, so a negative count changes nothing and a
    // larger one stops at the last channel.
    const int last = std::clamp(channelCount, 0, kPresenterChannels);
    for (int ch = 1; ch <= last; ++ch) {
        // Channels are numbered from 1 here, and ch - 1 indexes both channelActive and the series.
        // An inactive channel gets no change and keeps its mark.
        if (!o.channelActive[ch - 1])
            continue;
        SeriesChange change;
        change.series = ch - 1;
        change.active = true;
        change.lineWidth = 1;
        change.valueMarks = false;
        result.changes.push_back(change);
        loop.setSeriesMark(ch - 1, kSeriesThick);
    }
    return result;
}

} // namespace zr90
