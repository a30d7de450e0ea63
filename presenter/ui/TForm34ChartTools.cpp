// The chart's tools: scaling and fixed limits, the series options driven by clicks on the
// chart, the value marks, legend and 3D look, copying, the line width, the titles and the chart
// type with its track bar.

#include "core/SharedAccess.h"
#include "gui/ChartWidget.h"
#include "gui/LabeledEdit.h"
#include "presenter/ChartEditValues.h"
#include "presenter/ChartScaling.h"
#include "presenter/ui/TForm34.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace zr90 {

// Builds a source over Chart1_ whose label callback takes a series and a point index. While
// chartHoldsFile_ is set and viewerChart_ is non-null, the label comes from viewerChart_ for that
// series and point. Otherwise the series is ignored and the label is pointLabels_[index], or an
// empty string for an index outside 0..size-1: with three stored labels, index 5 gives "".
ChartWidgetSource TForm34::chartSource() const {
    return ChartWidgetSource(*Chart1_, [this](int series, int index) -> std::string {
        if (chartHoldsFile_ && viewerChart_)
            return std::string(viewerChart_->label(series, index));
        return index >= 0 && index < static_cast<int>(pointLabels_.size())
                   ? pointLabels_[static_cast<std::size_t>(index)].toStdString()
                   : std::string();
    });
}

void TForm34::applyAxisLimits(const std::optional<AxisLimits>& limits) {
    if (limits) // without a limit the axes keep theirs
        Chart1_->setValueRange(limits->minimum, limits->maximum);
}

// The limits are computed from the chart's current data through chartSource(), the options,
// whether the loop is monitoring and whether the bar type (RadioButton4_) is chosen. An empty
// result leaves the axes as they are.
void TForm34::Scalingofdiagram1Click() {
    applyAxisLimits(
        scaledLimits(chartSource(), *options_, loop_.monitoring(), RadioButton4_->isChecked()));
}

// Both edits are parsed together. A refusal is shown as a message and returns before any axis
// changes; otherwise the parsed limits, if there are any, become the value range.
void TForm34::Setlimitofdiagram1Click() {
    const PresenterLimits fixed =
        presenterLimits(Edit10_->text().toStdString(), Edit11_->text().toStdString());
    if (fixed.refusal) {
        prompts_.message(fixed.refusal->text, fixed.refusal->caption);
        return;
    }
    applyAxisLimits(fixed.limits);
}

// Only the text is stored in the options; the chart's axes change when the limit command runs, not
// while typing.
void TForm34::Edit10Change() {
    options_->setLowerLimitText(Edit10_->text().toStdString());
}

void TForm34::Edit11Change() {
    options_->setUpperLimitText(Edit11_->text().toStdString());
}

// Stored as the integer 1 or 0 rather than as a bool.
void TForm34::CheckBox5Click() {
    options_->autoLimits = CheckBox5_->isChecked() ? 1 : 0;
}

// Output and look.

void TForm34::ToolButton10Click() {
    Chart1_->copyToClipboard();
}

// The button's check state is taken from the chart after the toggle, so the button shows the
// chart's real 3D state rather than its own toggled one.
void TForm34::ToolButton14Click() {
    Chart1_->set3D(!Chart1_->is3D());
    ToolButton14_->setChecked(Chart1_->is3D());
}

// The button's state goes to series 0..kChartLineSeries-1 only; the bar series keeps its marks.
void TForm34::ToolButton24Click() {
    const bool on = ToolButton24_->isChecked();
    for (int s = 0; s < kChartLineSeries; ++s)
        Chart1_->setMarksVisible(s, on);
}

void TForm34::ToolButton26Click() {
    Chart1_->setLegendVisible(!Chart1_->isLegendVisible());
    ToolButton26_->setChecked(Chart1_->isLegendVisible());
}

// The width is parsed from Edit21_'s text, not from the up-down's position. A refusal shows a
// message and leaves every series as it was; otherwise each line series gets the same width.
void TForm34::UpDown14Click() {
    const EditValue width = lineWidthFromText(Edit21_->text().toStdString());
    if (width.refusal) {
        prompts_.message(width.refusal->text, width.refusal->caption);
        return;
    }
    for (int s = 0; s < kChartLineSeries; ++s)
        Chart1_->setSeriesLineWidth(s, *width.value);
}

void TForm34::LabeledEdit11Change() {
    const QString title = LabeledEdit11_->edit()->text();
    Chart1_->setTitle(title);
    // An empty edit hides the title instead of showing a blank one.
    Chart1_->setTitleVisible(!title.isEmpty());
}

void TForm34::LabeledEdit13Change() {
    const QString title = LabeledEdit13_->edit()->text();
    options_->setLeftAxisTitle(title.toStdString());
    Chart1_->setLeftAxisTitle(title);
}

void TForm34::LabeledEdit14Change() {
    const QString title = LabeledEdit14_->edit()->text();
    options_->setRightAxisTitle(title.toStdString());
    Chart1_->setRightAxisTitle(title);
}

// Chart type and the bar view's track bar.

void TForm34::RadioButton3Click() {
    // Type 0 goes with RadioButton3_, captioned "Line", and hides the track bar panel;
    // RadioButton4Click stores 1 and shows it.
    options_->chartType = 0;
    Panel10_->setVisible(false);
}

void TForm34::RadioButton4Click() {
    options_->chartType = 1;
    Panel10_->setVisible(true);
}

// The bars are split into parallel key and value vectors, and the old bar data is cleared before
// the new points are set. The colour comes from the first bar only, so an empty frame keeps the
// previous colour. The frame's label is shown in Edit49_.
void TForm34::showBarFrame(const BarFrame& frame) {
    std::vector<double> keys, values;
    for (const Bar& b : frame.bars) {
        keys.push_back(b.x);
        values.push_back(b.y);
    }
    Chart1_->clearBar();
    Chart1_->setBarPoints(keys, values);
    if (!frame.bars.empty())
        Chart1_->setBarColour(frame.bars.front().color);
    Chart1_->setBarActive(true);
    Edit49_->setText(QString::fromStdString(frame.label));
}

void TForm34::TrackBar1Change() {
    // The track bar walks through the lines of a loaded file; live bars follow the
    // measurements instead.
    if (!chartHoldsFile_ || !viewerChart_)
        return;
    showBarFrame(viewerChart_->moveTrackBar(TrackBar1_->value()));
}

// Series options.

void TForm34::syncSeriesOptionItems() {
    // Exactly the item that matches the current mode is checked and the other four are cleared, so
    // the five items act as one choice.
    const SeriesOptionMode mode = seriesOptions_.mode();
    YValue1_->setChecked(mode == SeriesOptionMode::YValue);
    Visible1_->setChecked(mode == SeriesOptionMode::ThickSeriesVisible);
    Thickline1_->setChecked(mode == SeriesOptionMode::ThickLine);
    Deleteseries1_->setChecked(mode == SeriesOptionMode::DeleteSeries);
    Marked1_->setChecked(mode == SeriesOptionMode::Marked);
}

// The items are re-synced before the result is applied, so the menu already shows the new mode
// when the chart changes.
void TForm34::chooseSeriesOption(SeriesOptionMode mode) {
    const SeriesOptionsResult result = seriesOptions_.choose(mode, loop_.seriesMarks());
    syncSeriesOptionItems();
    applySeriesOptions(result);
}

// A reload happens only when one is asked for and a file name is stored, and it comes first so the
// changes below land on the reloaded chart. Each change applies only the fields it sets: a change
// with only lineWidth leaves visibility and marks as they were.
void TForm34::applySeriesOptions(const SeriesOptionsResult& r) {
    if (r.reloadFile && !loadedFile_.empty())
        loadViewerFile(loadedFile_, loadedKind_, true, false);
    if (r.hideAllValueMarks)
        for (int s = 0; s < kChartLineSeries; ++s)
            Chart1_->setMarksVisible(s, false);
    for (const SeriesChange& c : r.changes) {
        if (c.active)
            Chart1_->setSeriesActive(c.series, *c.active);
        if (c.lineWidth)
            Chart1_->setSeriesLineWidth(c.series, *c.lineWidth);
        if (c.valueMarks)
            Chart1_->setMarksVisible(c.series, *c.valueMarks);
    }
    if (r.label33)
        Label33_->setText(QString::fromStdString(*r.label33));
}

void TForm34::ToolButton29Click() {
    // Without a settings block the channel count passed on is 0; with one, it is read through
    // sharedLoad.
    const int channels = settingsBlock_ ? sharedLoad(settingsBlock_->settings().iloscKanalow) : 0;
    applySeriesOptions(seriesOptions_.reset(chartHoldsFile_, *options_, channels, loop_));
}

void TForm34::YValue1Click() {
    chooseSeriesOption(SeriesOptionMode::YValue);
}

void TForm34::Visible1Click() {
    chooseSeriesOption(SeriesOptionMode::ThickSeriesVisible);
}

void TForm34::Thickline1Click() {
    chooseSeriesOption(SeriesOptionMode::ThickLine);
}

void TForm34::Deleteseries1Click() {
    chooseSeriesOption(SeriesOptionMode::DeleteSeries);
}

void TForm34::Marked1Click() {
    chooseSeriesOption(SeriesOptionMode::Marked);
}

// Only line series are handled. The clicked point's value, the series title and its current width
// are gathered, and any button other than left or right counts as Middle.
void TForm34::Chart1ClickSeries(int series, int pointIndex, Qt::MouseButton button) {
    if (series < 0 || series >= kChartLineSeries)
        return; // the bar series has no options
    SeriesClick click;
    click.series = series;
    click.y = Chart1_->pointValue(series, pointIndex);
    click.title = Chart1_->seriesTitle(series).toStdString();
    click.lineWidth = Chart1_->seriesLineWidth(series);
    click.button = button == Qt::LeftButton    ? MouseButton::Left
                   : button == Qt::RightButton ? MouseButton::Right
                                               : MouseButton::Middle;
    applySeriesOptions(seriesOptions_.click(click, loop_, loop_.monitoring()));
}

} // namespace zr90
