#pragma once
// "Series options": clicks on the chart's series act by the mode checked in the drop-down menu
// of ToolButton29 (at most one; choosing the checked one again unchecks it). The marks a click
// sets (plain, thick, deleted) are the monitoring loop's, so that the next measurements show and
// hide the series by them.

#include "presenter/ChartUpdate.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/MonitoringLoop.h"

#include <optional>
#include <string>
#include <vector>

namespace zr90 {

enum class SeriesOptionMode {
    None,
    YValue,             // YValue1: show the clicked point's value in Label33
    ThickSeriesVisible, // Visible1: show only the series marked thick
    ThickLine,          // Thickline1: left click thicker and thick, right click width 1 and plain
    DeleteSeries,       // Deleteseries1: left click deletes the series from view
    Marked,             // Marked1: left click shows the series' value marks, right hides them
};

enum class MouseButton { Left, Right, Middle };

struct SeriesChange {
    int series = 0;             // 0..63
    std::optional<bool> active; // show or hide the series
    std::optional<int> lineWidth;
    std::optional<bool> valueMarks; // the point value marks of the series
};

struct SeriesOptionsResult {
    std::optional<std::string> label33; // the text of the last clicked point
    std::vector<SeriesChange> changes;
    bool reloadFile = false; // load the loaded file again (chart and memo)
    bool hideAllValueMarks = false;
};

// A click on a point of a line series, with what the chart knows about it.
struct SeriesClick {
    int series = 0;
    double y = 0.0;    // the clicked point's value
    std::string title; // the series' title
    int lineWidth = 1; // the series' present line width
    MouseButton button = MouseButton::Left;
};

class SeriesOptions {
  public:
    SeriesOptionMode mode() const { return mode_; }
    // What the monitoring pass passes as "Thick series visible".
    bool thickSeriesVisible() const { return mode_ == SeriesOptionMode::ThickSeriesVisible; }

    // A menu item clicked. Checking "Thick series visible" shows every series marked thick and
    // hides all others at once.
    SeriesOptionsResult choose(SeriesOptionMode item, const SeriesMarks& marks);

    // Starting monitoring unchecks "Thick series visible" and "Delete the series".
    void monitoringStarted();

    // A click on a series. "Delete the series" hides the series at once unless monitoring runs;
    // then the next measurement hides it by its mark.
    SeriesOptionsResult click(const SeriesClick& click, MonitoringLoop& loop,
                              bool monitoring) const;

    // ToolButton29 itself. On a loaded file: load it again, every mark plain, all value marks
    // hidden. On live data: every active channel up to `channelCount` (the channels of the
    // measurement; 0 in read-only mode) gets its series shown with line width 1 and no value
    // marks, and is marked thick. Label33 is cleared either way.
    SeriesOptionsResult reset(bool chartHoldsFile, const MojPresenterOptions& options,
                              int channelCount, MonitoringLoop& loop) const;

  private:
    SeriesOptionMode mode_ = SeriesOptionMode::None;
};

// Label33 for "YValue": sixteen spaces, the title, "  Y=" and the value as "##0.0000".
std::string yValueText(const std::string& title, double y);

} // namespace zr90
