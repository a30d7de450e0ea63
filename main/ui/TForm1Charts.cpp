// The chart, its filters and statistics, the recorded-file browser and the text exports.
#include "main/ui/TForm1.h"

#include "core/DateTime.h"
#include "core/FixedText.h"
#include "core/NumberFormat.h"
#include "core/SharedAccess.h"
#include "core/TextFile1250.h"
#include "gui/FinishedEdit.h"
#include "gui/ChartWidget.h"
#include "gui/MemoLines.h"
#include "gui/Mnemonic.h"
#include "gui/UpDown.h"
#include "main/charts/AxisScaling.h"
#include "main/charts/ChartTextExport.h"
#include "main/charts/ChartTexts.h"
#include "main/charts/LiveDrawing.h"
#include "main/charts/RecordingDescription.h"
#include "main/charts/RecordingTextExport.h"
#include "main/charts/TextFileChart.h"
#include "main/project/MojSensors.h"
#include "main/project/ProgramStart.h"
#include "main/project/ProjectPaths.h"
#include "main/ui/FileList.h"
#include "main/ui/StringGrid.h"
#include "main/ui/FormTimer.h"
#include "main/ui/TForm2.h"
#include "main/ui/TForm6.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolButton>

#include <algorithm>
#include <system_error>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

// Widest the statistics panel may be dragged to; Panel4Resize clamps a wider panel to it and gives
// the rest of the splitter to the chart.
constexpr int kParametersListMaxWidth = 300;
// Records converted between two looks at the progress window's "Cancel".
constexpr std::size_t kExportPortion = 20000;
// Range of the export progress bar, so its value is a fraction in thousandths: 60,000 of 1,000,000
// records written shows 60.
constexpr int kExportProgressSteps = 1000;

// Object names of the per-slot check boxes, indexed by slot; chartSettings looks them up by name
// on every draw, so slot s always reads entry s of both tables.
const char* const kOlfBoxes[kChartSlots] = {"CheckBox11", "CheckBox12", "CheckBox13", "CheckBox14"};
const char* const kPrBoxes[kChartSlots] = {"CheckBox21", "CheckBox22", "CheckBox23", "CheckBox24"};

// Converts through QString::fromStdString, which reads the bytes as UTF-8; texts in the 1250 code
// page must be converted first, as the note in FileListBox2DblClick is.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// ---- Set-up ----

void TForm1::connectChartHandlers() {
    // The filter fields are checked when their editing finishes.
    for (int s = 0; s < kChartSlots; ++s) {
        // Unsigned copy of the slot for the std::array members; the int s is kept for the options
        // arrays and the chart calls.
        const auto u = static_cast<std::size_t>(s);
        // Validator only: it parses into a local copy of the parameters and returns just the ok
        // flag, so a text being checked never reaches the options; storing happens in
        // parseSlotFilter.
        auto accepts = [this, u](const QString&) {
            SlotFilterParameters params = filterParameters();
            return parseFilterParameters(options_->dynamicFrequency,
                                         filterEdits_[u]->text().toStdString(),
                                         peakEdits_[u]->text().toStdString(), params[u])
                .ok;
        };
        // Both edits of a slot get the same pair, since one parse takes the slot's filter text and
        // peak text together and fills one entry holding the window and both peak values.
        FinishedEdit::attach(filterEdits_[u], [this, s] { parseSlotFilter(s); }, accepts);
        FinishedEdit::attach(peakEdits_[u], [this, s] { parseSlotFilter(s); }, accepts);
    }
    // New bounds from the Options window may move the "Bufor length." bar; that move is not
    // the user's choice of a length: it stores nothing and draws nothing.
    connect(trackBar2_, &QSlider::rangeChanged, this, [this](int minimum, int maximum) {
        // Reads the position before it is forced into the new bounds.
        const int position = trackBar2_->value();
        // True exactly when the old position lies outside the new bounds: position 500 with new
        // bounds 100..400 sets it, and the next TrackBar2Change only updates the tooltip and
        // clears the flag.
        boundsMoveBar_ = position < minimum || position > maximum;
    });
    // Every zoom or pan recomputes the recording envelopes for the new view.
    connect(chart1_, &ChartWidget::viewChanged, this, &TForm1::drawOverview);
    // Until this point TrackBar1Change and TrackBar2Change return at once, so changes made while
    // the form is being set up draw nothing.
    chartReady_ = true;
}

bool TForm1::liveUpdating() const {
    // Either the refresh timer is running or the live button is down; the track bars do not draw
    // from a file in either case.
    return timer1_->isEnabled() || toolButton20_->isChecked();
}

// Snapshot taken fresh for every draw: per slot the channel from the options plus the state of its
// two filter boxes and the raw texts of its two filter edits.
ChartSettings TForm1::chartSettings() const {
    ChartSettings settings;
    settings.dynamicFrequency = options_->dynamicFrequency;
    settings.alwaysFromBeginning = findChild<QCheckBox*>("CheckBox2")->isChecked();
    for (int s = 0; s < kChartSlots; ++s) {
        const auto u = static_cast<std::size_t>(s);
        settings.chartChannel[u] = options_->chartChannel[s];
        SlotFilterControls& f = settings.filters[u];
        f.onlineFilter = findChild<QCheckBox*>(kOlfBoxes[s])->isChecked();
        f.peakReducer = findChild<QCheckBox*>(kPrBoxes[s])->isChecked();
        f.onlineText = filterEdits_[u]->text().toStdString();
        f.peakText = peakEdits_[u]->text().toStdString();
    }
    return settings;
}

// Copies each slot's filter window and peak reducer A and B out of the options; drawing functions
// may change the copy, and storeFilterParameters writes it back afterwards.
SlotFilterParameters TForm1::filterParameters() const {
    SlotFilterParameters params;
    for (int s = 0; s < kChartSlots; ++s)
        params[static_cast<std::size_t>(s)] = {options_->filterWindow[s], options_->peakReducerA[s],
                                               options_->peakReducerB[s]};
    return params;
}

// Writes all slots back, so a slot that no parse touched is written with the value it already had.
void TForm1::storeFilterParameters(const SlotFilterParameters& params) {
    for (int s = 0; s < kChartSlots; ++s) {
        const FilterParameters& p = params[static_cast<std::size_t>(s)];
        options_->filterWindow[s] = p.window;
        options_->peakReducerA[s] = p.a;
        options_->peakReducerB[s] = p.b;
    }
}

// Runs when a slot's filter or peak edit is finished: the slot's entry is parsed from both texts;
// on failure the error is shown and the options stay unchanged, on success all slots are stored.
void TForm1::parseSlotFilter(int slot) {
    SlotFilterParameters params = filterParameters();
    const auto u = static_cast<std::size_t>(slot);
    const FilterParseResult parsed =
        parseFilterParameters(options_->dynamicFrequency, filterEdits_[u]->text().toStdString(),
                              peakEdits_[u]->text().toStdString(), params[u]);
    if (!parsed.ok) {
        context_.prompts->message(parsed.error, kApplicationTitle, Icon::Error);
        return;
    }
    storeFilterParameters(params);
}

// Outside live updating every error is shown. In live mode only the first is considered: ticks
// with first errors "A", "A", none, "A" show the message twice, at the first tick and after the
// clear tick.
void TForm1::showFilterErrors(const std::vector<std::string>& errors, bool live) {
    if (live) {
        // A live tick repeats five times a second: one text that cannot be read is told once,
        // not at every tick.
        const std::string error = errors.empty() ? std::string() : errors.front();
        if (!error.empty() && error != lastLiveFilterError_)
            context_.prompts->message(error, kApplicationTitle, Icon::Error);
        // Remembered also when empty, so a text that becomes readable and then breaks again is
        // reported anew; ToolButton20Click clears it when live updating starts.
        lastLiveFilterError_ = error;
        return;
    }
    for (const auto& e : errors)
        context_.prompts->message(e, kApplicationTitle, Icon::Error);
}

fs::path TForm1::recordingsDir() const {
    // The data directory of the options, resolved by directoryIn with the start directory.
    return directoryIn(context_.startDir, options_->getDataDir());
}

// The file named in Edit9: a bare name is looked for in the folder the static list shows, then
// in the start directory.
fs::path TForm1::staticListFile() const {
    // An absolute name is returned unchanged; "a.dan" gives <list folder>/a.dan when that file
    // exists there, otherwise <start dir>/a.dan whether or not it exists.
    const fs::path name = findChild<QLineEdit*>("Edit9")->text().toStdString();
    if (name.is_absolute())
        return name;
    // fs::exists with an error code does not throw; an error counts as the file not being there.
    std::error_code ec;
    if (!fileListBox3_->directory().empty() && fs::exists(fileListBox3_->directory() / name, ec))
        return fileListBox3_->directory() / name;
    return context_.startDir / name;
}

void TForm1::appendServiceLine(const std::string& line) {
    // Memo2 is the service memo; ZapiszJakoTekstExecute and FileListBox2DblClick clear it before
    // filling it.
    findChild<QPlainTextEdit*>("Memo2")->appendPlainText(qs(line));
}

// ---- Drawing ----

std::vector<double> TForm1::seriesValues(int series) const {
    // Copies a series' values out of the chart by point index, so statistics and exports work on
    // what is drawn, filters included.
    std::vector<double> values(static_cast<std::size_t>(chart1_->pointCount(series)));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = chart1_->pointValue(series, static_cast<int>(i));
    return values;
}

IndexRange TForm1::visiblePoints(int series) const {
    // Translates the chart's first and last visible point indices into the IndexRange the
    // statistics and export code take.
    const ChartIndexRange r = chart1_->visibleRange(series);
    return {r.first, r.last};
}

// While a text-file chart is shown its own line labels are used and an index past them gives an
// empty label; otherwise the curves supply the label.
std::string TForm1::pointLabel(std::size_t index) const {
    if (textChartShown_)
        return index < textChartLabels_.size() ? textChartLabels_[index].toStdString()
                                               : std::string();
    return curves_.label(index);
}

void TForm1::showCurves(bool recording) {
    // The channel pickers are off while the series are replaced and on again once every slot holds
    // its new points.
    for (auto* picker : channelPickers_)
        picker->setEnabled(false);
    // For a recording the keys are record numbers in the file: firstRecord 1000 with three values
    // gives keys 1000, 1001 and 1002; live data is drawn at keys 0, 1, 2 instead.
    const double first = recording ? static_cast<double>(curves_.firstRecord) : 0.0;
    std::vector<double> keys;
    for (int s = 0; s < kChartSlots; ++s) {
        const SlotCurve& slot = curves_.slotCurves[static_cast<std::size_t>(s)];
        chart1_->setSeriesActive(s, slot.active);
        if (!recording) {
            chart1_->setSeriesValues(s, slot.values);
            continue;
        }
        // One key vector is reused for every slot, resized to that slot's value count.
        keys.resize(slot.values.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            keys[i] = first + static_cast<double>(i);
        chart1_->setSeriesPoints(s, keys, slot.values);
    }
    for (auto* picker : channelPickers_)
        picker->setEnabled(true);
    // Leaving a text-file chart: dropping its labels makes pointLabel fall back to the curves.
    if (textChartShown_) {
        textChartShown_ = false;
        textChartLabels_.clear();
    }
    // The overview state is settled before the label callbacks are set, since pointDays reads
    // recordingShown_ to decide where a key's time comes from.
    showRecordingOverview(recording);
    describeSlots();
    chart1_->setPointLabels([this](int index) {
        const std::optional<double> days = pointDays(index);
        return days ? qs(curves_.timeLabel(*days)) : QString();
    });
    // The chart gets times in seconds: a point half a day after the time origin becomes 43,200
    // seconds.
    chart1_->setPointTimes([this](int index) -> std::optional<double> {
        const std::optional<double> days = pointDays(index);
        return days ? std::optional<double>(*days * kSecondsPerDay) : std::nullopt;
    });
}

void TForm1::describeSlots() {
    for (int s = 0; s < kChartSlots; ++s) {
        // The grid row of the chart channel holds the sensor reference in column 2; row 0 and
        // channels beyond the grid give an empty reference and so an empty description.
        const int channel = options_->chartChannel[s];
        const QString ref = channel >= 1 && channel < stringGrid2_->rowCount()
                                ? stringGrid2_->cell(2, channel).trimmed()
                                : QString();
        QString& described = slotSensorRefs_[static_cast<std::size_t>(s)];
        if (ref == described)
            continue; // a sensor file is read once, not at every live tick
        described = ref;
        QString name;
        const std::string sensor = ref.toStdString();
        if (!sensor.empty() && MojSensors::SensorFileExists(sensor, sensorsDir()))
            name = qs(MojSensors::GetSensorParam("Name", sensor, sensorsDir()).value);
        // Also set when the name is empty, so a slot switched to a channel without a sensor loses
        // the previous description.
        chart1_->setSeriesDescription(s, name);
    }
}

// The time of the point at a chart key: from the drawn curves, or for a recording from any of
// its records.
std::optional<double> TForm1::pointDays(int index) const {
    // With firstRecord 1000 and 500 window times, key 1200 reads times[200], key 50 asks the
    // overview of the whole recording, and in live mode a key outside the times gives no time.
    if (index < 0)
        return std::nullopt;
    const std::uint64_t key = static_cast<std::uint64_t>(index);
    const std::uint64_t first = recordingShown_ ? curves_.firstRecord : 0;
    if (key >= first && key - first < curves_.times.size())
        return curves_.times[static_cast<std::size_t>(key - first)];
    if (recordingShown_)
        return overview_.timeOf(key);
    return std::nullopt;
}

void TForm1::showRecordingOverview(bool on) {
    // An overview that failed to build is empty, so the chart then behaves as for live data even
    // when on is true.
    recordingShown_ = on && !overview_.empty();
    chart1_->clearEnvelopes();
    if (recordingShown_)
        chart1_->setKeyExtent(
            ChartRange{0.0, static_cast<double>(overview_.recordCount() - 1)});
    else
        chart1_->setKeyExtent(std::nullopt);
    if (!on)
        chart1_->setPointTimes({});
    drawOverview();
}

// Beyond the drawn window the slots show the recording's min/max envelope (of the raw values:
// the filters belong to the window), so that zooming out shows the whole recording without
// losing a peak, and zooming in anywhere reaches single records.
void TForm1::drawOverview() {
    if (!recordingShown_) 
        return;
    // Takes the visible key range to decide between the window's own curves and the envelope.
    const ChartRange view = chart1_->bottomAxisRange();
    const double first = static_cast<double>(curves_.firstRecord);
    const double last = first + static_cast<double>(curves_.times.size()) - 1.0;
    // Half a record of tolerance: with a window of records 1000..1499, a view of 999.6..1499.4
    // counts as inside and shows no envelope, 999.4..1499 counts as beyond.
    const bool beyond = curves_.times.empty() || view.lower < first - 0.5 || view.upper > last + 0.5;
    for (int s = 0; s < kChartSlots; ++s) {
        const SlotCurve& slot = curves_.slotCurves[static_cast<std::size_t>(s)];
        if (!beyond || !slot.active) {
            // Inside the window, or for an inactive slot, any earlier envelope is removed so only
            // the drawn curve remains.
            chart1_->setSeriesEnvelope(s, {}, {});
            continue;
        }
        const OverviewPoints points =
            overview_.points(slot.channel, view.lower, view.upper, chart1_->plotAreaWidth());
        chart1_->setSeriesEnvelope(s, points.keys, points.values);
    }
}

// Draws the file named in Edit2 from the TrackBar1 position with the current buffer length;
// filtered passes the parameters by reference and stores what the filter set-up left in them.
void TForm1::drawRecording(bool filtered) {
    RecordingDrawRequest request;
    request.dataDir = recordingsDir();
    request.fileName = edit2_->text().toStdString();
    request.trackBarPosition = findChild<QSlider*>("TrackBar1")->value();
    request.chartBufferSize = options_->chartBufferSize;
    const ChartSettings settings = chartSettings();
    RecordingDrawing drawing;
    if (filtered) {
        SlotFilterParameters params = filterParameters();
        drawing = zr90::Rysuj41Execute(request, settings, params, chartFilters_, curves_);
        storeFilterParameters(params);
    } else {
        drawing = zr90::Rysuj4Execute(request, settings, curves_);
    }
    switch (drawing.status) {
    case DrawStatus::cannotOpen:
        // On cannotOpen or noData the chart, header and window keep the previous file's state.
        context_.prompts->message(drawing.message, kApplicationTitle);
        return;
    case DrawStatus::noData:
        appendServiceLine(drawing.serviceLine);
        return;
    case DrawStatus::drawn:
        break;
    }
    chartHeader_ = drawing.header;
    fileWindow_ = drawing.window;
    // Remembered only after a successful draw, so it always names the file whose curves are shown.
    chartRecording_ = recordingsDir() / request.fileName;
    const fs::path file = request.dataDir / request.fileName;
    // The overview is rebuilt only when it belongs to a different file; moving along the same file
    // reuses it.
    if (!overview_.isOf(file)) {
        // Once per file: one pass over the whole recording (a 2 GB file in about a second).
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!overview_.build(file))
            overview_.clear();
        QApplication::restoreOverrideCursor();
    }
    showCurves(true);
    // Not live: every filter error of this draw is shown, each time.
    showFilterErrors(drawing.filterSetup.errors, false);
}

void TForm1::Rysuj41Execute() {
    drawRecording(true);
}

void TForm1::Rysuj4Execute() {
    drawRecording(false);
}

void TForm1::Rysuj6Execute() {
    // Without a mapped table there is nothing live to show; the chart keeps what it shows.
    DataTableBlock* table = dataTable();
    // dataTable gives null when no shared table is mapped.
    if (!table)
        return;
    // Both track bars stay disabled during live drawing; leaveLiveUpdating enables them again.
    findChild<QSlider*>("TrackBar1")->setEnabled(false);
    trackBar2_->setEnabled(false);
    SharedSettings& shared = settings();
    // Which records of the shared table to draw follows from the shared settings and the table's
    // record count.
    const LiveRecords records = liveRecords(shared, table->records().size());
    SlotFilterParameters params = filterParameters();
    const LiveDrawing live = zr90::Rysuj6Execute(table->records(), records, chartSettings(),
                                                 params, chartFilters_, curves_);
    // Stored back so the parameters the live filter set-up settled on are kept in the options.
    storeFilterParameters(params);
    // Cleared because the chart no longer shows a recorded file.
    chartRecording_.clear();
    showCurves(false);
    // The error count is read through sharedLoad from the shared settings on every live redraw.
    showMeasureErrors(sharedLoad(shared.measure_errors));
    showFilterErrors(live.filterSetup.errors, true);
}

// "ErrorSample: " of the statistics list follows every live redraw, not only the list's own
// timer, and takes the final count when the acquisition ends after STOP.
void TForm1::showMeasureErrors(std::int32_t errors) {
    // Kept so that OdswierzOpisWykresuExecute passes the latest count into the statistics list it
    // builds.
    lastMeasureErrors_ = errors;
    auto* box = findChild<QListWidget*>("ListBox1");
    const int row = kErrorSampleLine;
    // The row is changed only when the list already has it; a list just cleared by
    // ToolButton16Click is left empty.
    if (box && row < box->count())
        box->item(row)->setText(qs(errorSampleLine(errors)));
}

void TForm1::Timer1Timer() {
    // Stopped for the whole redraw and started again only after it, so a redraw longer than the
    // interval cannot have ticks queued behind it; the interval is re-read from the options at
    // every tick.
    timer1_->setEnabled(false);
    timer1_->setIntervalMs(options_->refreshInterval);
    // Started with nothing to show (closing the Options window starts it): it stays off, so
    // the track bars do not take the chart for a live one.
    if (!dataTable() && !options_->autoRefresh)
        return;
    // With no table but auto refresh on, Rysuj6Execute draws nothing and the timer is still
    // re-armed.
    Rysuj6Execute();
    // An interval of 0 leaves the timer off after this single redraw.
    if (options_->refreshInterval != 0)
        timer1_->setEnabled(true);
}

void TForm1::New2chart1Execute() {
    // Turns the recording envelope and the full-file key extent off before the text-file series
    // replace the curves.
    showRecordingOverview(false);
    const TextFileChart chart = zr90::New2chart1Execute(staticListFile(), chart1_->seriesCount());
    // Only as many series as both the chart and the file have: a chart of 4 series and a file of 6
    // columns use 4.
    const int count = std::min<int>(chart1_->seriesCount(), static_cast<int>(chart.series.size()));
    for (int q = 0; q < count; ++q) {
        chart1_->clearSeries(q);
        chart1_->setSeriesActive(q, false);
    }
    for (std::size_t q = 0; q < chart.colours.size() && static_cast<int>(q) < count; ++q)
        chart1_->setSeriesColour(static_cast<int>(q), chart.colours[q]);
    for (int q = 0; q < count; ++q) {
        const TextChartSeries& series = chart.series[static_cast<std::size_t>(q)];
        // A series marked inactive in the file stays cleared and hidden.
        if (!series.active)
            continue;
        chart1_->setSeriesActive(q, true);
        chart1_->setSeriesTitle(q, qs(series.title));
        chart1_->setSeriesValues(q, series.values);
    }
    textChartLabels_.clear();
    textChartLabels_.reserve(chart.lineLabels.size());
    for (const auto& label : chart.lineLabels)
        textChartLabels_.push_back(qs(label));
    // From now on pointLabel and the export take these line labels, until showCurves draws curves
    // again.
    textChartShown_ = true;
    chartRecording_.clear();
    // The label callback is replaced so the bottom axis shows the file's own line labels instead
    // of times.
    chart1_->setPointLabels([this](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < textChartLabels_.size()
                   ? textChartLabels_[static_cast<std::size_t>(index)]
                   : QString();
    });
}

void TForm1::FileListBox3DblClick() {
    New2chart1Execute();
    // After the text chart is drawn, the fixed limit or the automatic scaling is applied to it.
    applyLimitOrScaling();
}

void TForm1::Char1Click() {
    FileListBox3DblClick();
}

// ---- Live updating ----

void TForm1::ToolButton20Click() {
    // Starting or stopping live updating always releases the from-file button.
    findChild<QToolButton*>("ToolButton31")->setChecked(false);
    timer1_->setIntervalMs(options_->refreshInterval);
    // Toggles: 0 becomes 1 and any non-zero value becomes 0; the button and the timer follow the
    // new value.
    options_->autoRefresh = options_->autoRefresh ? 0 : 1;
    const bool on = options_->autoRefresh != 0;
    toolButton20_->setChecked(on);
    timer1_->setEnabled(on);
    if (on) {
        chart1_->setBorderColour(Qt::cyan);
        // A new live run reports its first unreadable filter text even when it equals the last one
        // of the previous run.
        lastLiveFilterError_.clear();
        return;
    }
    chart1_->setBorderColour(Qt::white);
    // When staticViewFlag_ is set, switching live updating off also empties every series.
    if (staticViewFlag_)
        for (int s = 0; s < chart1_->seriesCount(); ++s)
            chart1_->clearSeries(s);
}

// Undoes what live drawing set: both track bars usable, auto refresh off, the button up and the
// timer stopped.
void TForm1::leaveLiveUpdating() {
    findChild<QSlider*>("TrackBar1")->setEnabled(true);
    trackBar2_->setEnabled(true);
    options_->autoRefresh = 0;
    toolButton20_->setChecked(false);
    timer1_->setEnabled(false);
}

void TForm1::startLiveChart() {
    // Series beyond the chart slots, for example left by a text-file chart with more columns, are
    // cleared and hidden; live drawing fills only the slots.
    for (int s = kChartSlots; s < chart1_->seriesCount(); ++s) {
        chart1_->clearSeries(s);
        chart1_->setSeriesActive(s, false);
    }
    // stopLiveChart disables the button again at the end of a measurement.
    toolButton20_->setEnabled(true);
    toolButton20_->setChecked(false);
    // Live updating ends up on whatever state the button was left in.
    options_->autoRefresh = 0;
    ToolButton20Click();
}

void TForm1::stopLiveChart() {
    // Stopped first, so no tick can redraw the table while the switch below runs.
    timer1_->setEnabled(false);
    toolButton20_->setChecked(true);
    // Off, also when the user had already switched it off during the measurement: a toggle
    // would then switch it on again and keep redrawing a table that is gone.
    options_->autoRefresh = 1;
    ToolButton20Click();
    // A disabled live button is what GroupBox2Click takes as the sign that it may redraw from the
    // file.
    toolButton20_->setEnabled(false);
}

void TForm1::applyFixedChartLimit() {
    Setalimit1Click();
}

void TForm1::applyLimitOrScaling() {
    // limitActive chooses between the fixed value range and the range computed from the drawn
    // series.
    if (options_->limitActive)
        Setalimit1Click();
    else
        Scaling1Click();
}

// ---- Track bars and the "Add to chart" group ----

void TForm1::TrackBar1Change() {
    // The file pointer moves the window along the recording; while the chart is live, a move draws
    // nothing.
    if (!chartReady_ || liveUpdating())
        return;
    // Moving the pointer draws with the filters, unlike the buffer-length bar.
    Rysuj41Execute();
    if (options_->parametersVisible)
        OdswierzOpisWykresuExecute();
}

void TForm1::TrackBar2Change() {
    if (!chartReady_)
        return;
    const int position = trackBar2_->value();
    // The tooltip follows the bar even for a move caused by new bounds.
    trackBar2_->setToolTip(QString::number(position));
    if (boundsMoveBar_) {
        boundsMoveBar_ = false;
        return;
    }
    // With the Options window open, its buffer-length up-down is moved to the same value.
    if (optionsWindow_) {
        if (auto* size = optionsWindow_->findChild<UpDown*>("UpDown6"))
            size->setPosition(position);
        optionsWindow_->update();
    }
    // Stored also while live, so the next live redraw uses the new length.
    options_->chartBufferSize = position;
    if (liveUpdating())
        return;
    // Redrawn without the filters, then the zoom is reset to show the new window whole.
    Rysuj4Execute();
    if (options_->parametersVisible)
        OdswierzOpisWykresuExecute();
    chart1_->undoZoom();
}

void TForm1::channelPicked(int slot) {
    // The picker's position becomes the slot's channel and the title "k" plus its number: channel
    // 7 gives "k7"; nothing is redrawn until the next draw.
    const int channel = channelPickers_[static_cast<std::size_t>(slot)]->position();
    options_->chartChannel[slot] = channel;
    chart1_->setSeriesTitle(slot, QString("k%1").arg(channel));
}

void TForm1::UpDown1Click() {
    channelPicked(0);
}
void TForm1::UpDown3Click() {
    channelPicked(1);
}
void TForm1::UpDown4Click() {
    channelPicked(2);
}
void TForm1::UpDown5Click() {
    channelPicked(3);
}

void TForm1::GroupBox2Click() {
    // Redraws from the file only while the live button is disabled, which is before startLiveChart
    // and after stopLiveChart.
    if (!toolButton20_->isEnabled())
        Rysuj41Execute();
}

// ---- Axes, marks ----

void TForm1::Scaling1Click() {
    std::array<std::int32_t, kChartSlots> channels{};
    // The vectors own the values the spans point into, so they are kept for the whole autoScale
    // call.
    std::array<std::vector<double>, kChartSlots> values;
    std::array<std::span<const double>, kChartSlots> spans{};
    for (int s = 0; s < kChartSlots; ++s) {
        const auto u = static_cast<std::size_t>(s);
        channels[u] = options_->chartChannel[s];
        values[u] = seriesValues(s);
        spans[u] = values[u];
    }
    // autoScale may change the channel numbers in its array; they are written back to the options
    // below.
    const AxisRange range = autoScale(channels, spans);
    for (int s = 0; s < kChartSlots; ++s)
        options_->chartChannel[s] = channels[static_cast<std::size_t>(s)];
    chart1_->setValueRange(range.minimum, range.maximum);
}

void TForm1::Setalimit1Click() {
    FixedLimits limits;
    // With the Options window open, its two edits are parsed; otherwise the stored limits are
    // used.
    auto* upper = optionsWindow_ ? optionsWindow_->findChild<QLineEdit*>("LabeledEdit11") : nullptr;
    auto* lower = optionsWindow_ ? optionsWindow_->findChild<QLineEdit*>("LabeledEdit12") : nullptr;
    if (upper && lower) {
        limits = fixedLimits(upper->text().toStdString(), lower->text().toStdString());
    } else if (options_->limitUpper - options_->limitLower > 0) {
        limits.range = AxisRange{options_->limitLower, options_->limitUpper};
    }
    // Only the edits can produce an error; the stored-limit path never sets one.
    if (!limits.error.empty()) {
        context_.prompts->message(limits.error, kApplicationTitle, Icon::Error);
        return;
    }
    // Without a range the value axis keeps its current bounds.
    if (limits.range)
        chart1_->setValueRange(limits.range->minimum, limits.range->maximum);
}

void TForm1::ToolButton22Click() {
    // Toggles marked mode; either way every slot's marks are hidden, so a change of mode starts
    // with no marks shown.
    options_->markedMode = options_->markedMode ? 0 : 1;
    findChild<QToolButton*>("ToolButton22")->setChecked(options_->markedMode != 0);
    for (int s = 0; s < kChartSlots; ++s)
        chart1_->setMarksVisible(s, false);
}

void TForm1::Chart1ClickSeries(int series, int, Qt::MouseButton) {
    if (series < 0 || series >= chart1_->seriesCount())
        return;
    // A click always hides shown marks, but shows them only in marked mode.
    if (chart1_->marksVisible(series))
        chart1_->setMarksVisible(series, false);
    else if (options_->markedMode)
        chart1_->setMarksVisible(series, true);
}

// ---- Statistics ----

void TForm1::ToolButton16Click() {
    auto* list = findChild<QListWidget*>("ListBox1");
    // The list is emptied at each toggle, so OdswierzOpisWykresuExecute rebuilds its rows through
    // addItem.
    list->clear();
    options_->parametersVisible = options_->parametersVisible ? 0 : 1;
    const bool on = options_->parametersVisible != 0;
    toolButton16_->setChecked(on);
    panel4_->setVisible(on);
    if (on) {
        OdswierzOpisWykresuExecute();
        // The statistics timer is started only while bitBtn1_ is enabled; it is not stopped here,
        // Timer2Timer simply does nothing while the panel is hidden.
        if (bitBtn1_->isEnabled())
            timer2_->setEnabled(true);
    }
}

void TForm1::Timer2Timer() {
    if (!options_->parametersVisible)
        return;
    // Slot 0 statistics are recomputed first, so the list shows values of the current view.
    calcSeriesStatistics();
    OdswierzOpisWykresuExecute();
}

void TForm1::Panel4Resize() {
    // The first layout places the list at its stored width; only later sizes are the user's.
    if (!everShown_ || pendingParametersWidth_ >= 0 || !panel4_->isVisible())
        return;
    int width = panel4_->width();
    // A panel dragged to 420 pixels is set back to 300 and the splitter gives the remaining width
    // to the chart, at least 1 pixel.
    if (width > kParametersListMaxWidth) {
        width = kParametersListMaxWidth;
        const QList<int> sizes = chartSplitter_->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        chartSplitter_->setSizes({width, std::max(1, total - width)});
    }
    options_->parametersPanelWidth = width;
}

void TForm1::ListBox1DblClick() {}

void TForm1::OdswierzOpisWykresuExecute() {
    // Builds the statistics list from the file window, the last error count and each slot's
    // channel, state and drawn values.
    StatisticsListInput input;
    input.fileName = edit2_->text().toStdString();
    input.fileRecordCount = fileWindow_.fileRecordCount;
    input.windowRecordCount = fileWindow_.windowRecordCount;
    input.lastPosition = fileWindow_.lastPosition();
    input.lastMeasureErrors = lastMeasureErrors_;
    // The vectors hold the values the input refers to while the list is built.
    std::array<std::vector<double>, kChartSlots> values;
    for (int s = 0; s < kChartSlots; ++s) {
        const auto u = static_cast<std::size_t>(s);
        input.chartChannel[u] = options_->chartChannel[s];
        input.active[u] = chart1_->isSeriesActive(s);
        values[u] = seriesValues(s);
        input.values[u] = values[u];
    }
    // Statistics are taken only over the points of slot 0 in view.
    input.slot1Visible = visiblePoints(0);
    const StatisticsList list = zr90::OdswierzOpisWykresuExecute(input);
    // statistics_ keeps its old value when the list did not compute new statistics.
    if (list.statisticsComputed)
        statistics_ = list.statistics;

    auto* box = findChild<QListWidget*>("ListBox1");
    // Existing rows are overwritten in place and missing ones appended; rows past the new line
    // count keep their old text.
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        const int row = static_cast<int>(i);
        if (row < box->count())
            box->item(row)->setText(qs(list.lines[i]));
        else
            box->addItem(qs(list.lines[i]));
    }
}

void TForm1::calcSeriesStatistics() {
    const std::vector<double> values = seriesValues(0);
    // Computed over the visible part of slot 0 only, so zooming changes the result.
    statistics_ = zr90::calcSeriesStatistics(values, visiblePoints(0));
}

// ---- Anti-aliasing box and the frequency estimate ----

void TForm1::CheckBox5Click() {
    options_->lowPassOn = checkBox5_->isChecked() ? 1 : 0;
}

void TForm1::LabeledEdit5Change() {
    auto* edit = findChild<QLineEdit*>("LabeledEdit5");
    // Unreadable text leaves the up-down where it is, and an equal value is not set again.
    if (const auto value = parseInt(edit->text().toStdString());
        value && *value != upDown7_->position())
        upDown7_->setPosition(*value);
    // The stored frequency is always the up-down's position, not the raw text.
    options_->lowPassFrequency = upDown7_->position();
}

void TForm1::UpDown7Changing() {
    options_->lowPassFrequency = upDown7_->position();
}

void TForm1::UpDown7Click() {
    options_->lowPassFrequency = upDown7_->position();
}

void TForm1::Button11Click() {
    // The frequency estimate uses statistics_.meanValue, so the statistics must be recomputed
    // first.
    calcSeriesStatistics();
    CzestotliwoscExecute();
}

void TForm1::CzestotliwoscExecute() {
    const std::vector<double> values = seriesValues(0);
    // Estimated from the visible part of slot 0, its mean, the sampling frequency in use and the
    // spare stage of slot 0's filters.
    frequency_ =
        zr90::CzestotliwoscExecute(values, visiblePoints(0), statistics_.meanValue,
                                   options_->dynamicFrequency, chartFilters_.slot(0).spareStage());
    findChild<QLabel*>("Label20")->setText(qs(frequency_.label));
}

// ---- Chart text export and the picture ----

void TForm1::ZapiszJakoTekstExecute() {
    auto* memo = findChild<QPlainTextEdit*>("Memo2");
    // The service memo is replaced by the export text; earlier service lines are lost.
    memo->clear();
    ChartTextSource source;
    std::array<std::vector<double>, kChartSlots> values;
    for (int s = 0; s < kChartSlots; ++s) {
        const auto u = static_cast<std::size_t>(s);
        source.chartChannel[u] = options_->chartChannel[s];
        values[u] = seriesValues(s);
        source.values[u] = values[u];
    }
    // Labels come from pointLabel, so a text-file chart exports its own line labels and curves
    // export their labels.
    source.label = [this](std::size_t i) { return pointLabel(i); };
    // The exported span is the visible range of the slot referenceSlot picks from the channels.
    source.visible = visiblePoints(referenceSlot(source.chartChannel));
    QStringList lines;
    for (const auto& line : zr90::ZapiszJakoTekstExecute(source))
        lines << qs(line);
    memo->setPlainText(lines.join('\n'));
}

void TForm1::ToolButton37Click() {
    FileDialogRequest request;
    request.title = std::string(kSaveAsTextTitle);
    request.directory = options_->getTextExportFile();
    request.fileName = std::string(kChartTextProposedName);
    request.filter = std::string(kSaveAsTextFilter);
    request.defaultSuffix = "txt";
    const std::optional<std::string> chosen = context_.prompts->saveFile(request);
    if (!chosen)
        return;
    // The folder of the chosen file is remembered for the next dialog before anything is written.
    options_->setTextExportFile(directoryTextOf(*chosen));
    ZapiszJakoTekstExecute();
    const FileStatus saved =
        writeLines1250(*chosen, memoLines(*findChild<QPlainTextEdit*>("Memo2")));
    if (!saved)
        context_.prompts->message(saved.error, kApplicationTitle, Icon::Error);
}

void TForm1::ToolButton5Click() {
    chart1_->copyToClipboard();
}

// ---- Recorded-file browser ----

void TForm1::FileListBox2Click() {
    fileClicked_ = true;
    // Enabled only after a real click; FileListBox2Change disables them again while fileClicked_
    // is false.
    findChild<QAction*>("Measureproperties1")->setEnabled(true);
    findChild<QAction*>("SaveAsText")->setEnabled(true);
    findChild<QAction*>("ExportRecording")->setEnabled(true);
    // The list reports the new selection before the click; the description needs both.
    FileListBox2Change();
}

void TForm1::FileListBox2Change() {
    const QListWidgetItem* item = fileListBox2_->currentItem();
    // A list read again loses its selection: nothing is chosen, Edit2 keeps its name.
    if (!item && sender() == fileListBox2_)
        return;
    // Edit2 follows the selection; with no item, the name already in Edit2 is described.
    if (item)
        edit2_->setText(item->text());
    // Until a click after the last Update1Click, only the name changes: the actions stay disabled
    // and no file is read.
    if (!fileClicked_) {
        findChild<QAction*>("Measureproperties1")->setEnabled(false);
        findChild<QAction*>("SaveAsText")->setEnabled(false);
        findChild<QAction*>("ExportRecording")->setEnabled(false);
        return;
    }
    const std::string name = edit2_->text().toStdString();
    // Service lines are added to the description only when the properties window is open and asks
    // for them.
    const bool service = propertiesWindow_ && propertiesWindow_->addService();
    const RecordingDescription description = describeRecording(recordingsDir(), name, service);
    if (!description.opened) {
        context_.prompts->message(description.message, kApplicationTitle);
        return;
    }
    // The description's size is stored first; updateRecordingSizeLabel may then replace it with
    // the size of the file named in the shared settings.
    shownFileSize_ = description.fileSize;
    if (propertiesWindow_)
        propertiesWindow_->setDescription(edit2_->text(), description.lines);
    updateRecordingSizeLabel();
}

void TForm1::FileListBox2DblClick() {
    // Opening a file ends live updating, so the track bars can move along it.
    leaveLiveUpdating();
    auto* fromFile = findChild<QToolButton*>("ToolButton31");
    fromFile->setChecked(!fromFile->isChecked());

    // Setting the list's directory may change Edit2 through the list's handlers, so the chosen
    // name is saved and put back.
    const QString chosen = edit2_->text();
    fileListBox2_->setDirectory(recordingsDir());
    edit2_->setText(chosen);

    Rysuj41Execute();
    applyLimitOrScaling();
    OdswierzOpisWykresuExecute();

    findChild<QLabel*>("Label7")->setText(qs(startTimeText(chartHeader_)));
    auto* note = findChild<QPlainTextEdit*>("Memo5");
    note->setPlainText(qs(cp1250ToUtf8(chartHeader_.note())));
    // Cleared after the note is put in the memo, so the loaded note itself does not count as an
    // edit to write back.
    noteChanged_ = false;

    auto* service = findChild<QPlainTextEdit*>("Memo2");
    service->clear();
    auto* pointer = findChild<QSlider*>("TrackBar1");
    // The service memo lists the header together with both track bars' bounds and positions as
    // they are after the draw.
    const TrackBarState bufferLength{trackBar2_->minimum(), trackBar2_->maximum(),
                                     trackBar2_->value()};
    const TrackBarState filePointer{pointer->minimum(), pointer->maximum(), pointer->value()};
    for (const auto& line : recordingServiceLines(chartHeader_, bufferLength, filePointer))
        service->appendPlainText(qs(line));
}

void TForm1::ToolButton45Click() {
    // The data directory is set to the start directory before the dialog, and again after a
    // choice.
    options_->setDataDir(context_.startDir.string());
    FileDialogRequest request;
    request.title = "Open";
    std::error_code ec;
    if (fs::is_directory(context_.startDir, ec))
        request.directory = context_.startDir.string();
    request.fileName = "filename.buf";
    request.filter = "*.buf file|*.buf|All file *.*|*.*";
    request.defaultSuffix = "buf";
    const std::optional<std::string> chosen = context_.prompts->openFile(request);
    if (chosen) {
        const fs::path file = *chosen;
        if (fs::is_regular_file(file, ec)) {
            // For the draw the data directory is the file's own folder; Edit2 holds the whole
            // path, and joining it to any folder gives back the absolute path.
            options_->setDataDir(file.parent_path().string());
            edit2_->setText(qs(file.string()));
            FileListBox2DblClick();
        }
        // After the draw the list shows the start directory again, with the bare file name in
        // Edit2.
        options_->setDataDir(context_.startDir.string());
        fileListBox2_->setDirectory(context_.startDir);
        edit2_->setText(qs(file.filename().string()));
        // The dialog does not say which filter was used: a file that is not a recording can
        // only have been chosen under "All file".
        fileListBox2_->setMask(file.extension() == ".buf" ? "*.buf" : "*.*");
    }
}

void TForm1::Measureproperties1Click() {
    if (propertiesWindow_)
        propertiesWindow_->showMeasureProperties();
}

void TForm1::Update1Click() {
    // After a refresh the actions stay disabled until a file is clicked again.
    fileClicked_ = false;
    fileListBox2_->refresh();
}

void TForm1::refreshRecordedFiles() {
    fileListBox2_->refresh();
}

void TForm1::Memo5Change() {
    noteChanged_ = true;
}

void TForm1::Memo5Exit() {
    if (!noteChanged_)
        return;
    // The note goes to the file named in Edit2 inside the recordings directory; without a name or
    // a regular file nothing is written and the flag stays set.
    const fs::path file = recordingsDir() / edit2_->text().toStdString();
    std::error_code ec;
    if (edit2_->text().isEmpty() || !fs::is_regular_file(file, ec))
        return;
    const std::string note =
        utf8ToCp1250(findChild<QPlainTextEdit*>("Memo5")->toPlainText().toStdString());
    const HeaderPatchResult written = MojPliNaglowkowyPomiarow::writeNote(file, note);
    // A failure without text is silent and clears the flag like a success; a failure with text
    // keeps it, so the next exit from the memo tries again.
    if (!written.ok() && !written.text.empty()) {
        context_.prompts->message(std::string(written.text), std::string(written.caption),
                                  Icon::Error);
        return;
    }
    // Written once: choosing another file and passing through the memo again must not carry
    // this note into that file.
    noteChanged_ = false;
}

void TForm1::CheckBox7Click() {
    const bool on = findChild<QCheckBox*>("CheckBox7")->isChecked();
    // Timer4 keeps refreshing the size label while the box is checked.
    timer4_->setEnabled(on);
    if (!on)
        findChild<QLabel*>("Label25")->setText("    ------");
}

void TForm1::updateRecordingSizeLabel() {
    // The name is the one held in the shared settings, not the file selected in the list.
    const std::string name = fixedText(settings().fileName);
    // A file name is shown as it is spelled: an '&' in it marks no key.
    findChild<QCheckBox*>("CheckBox7")->setText(markMnemonic(qs(name), QChar()));
    // -1 means unknown: no name, no regular file, or the size could not be read.
    std::int64_t size = -1;
    std::error_code ec;
    const fs::path file = recordingsDir() / name;
    if (!name.empty() && fs::is_regular_file(file, ec)) {
        const auto bytes = fs::file_size(file, ec);
        if (!ec)
            size = static_cast<std::int64_t>(bytes);
    }
    // An unknown size leaves the last known file size in shownFileSize_.
    if (size >= 0)
        shownFileSize_ = size;
    findChild<QLabel*>("Label25")->setText(qs(recordingSizeText(size)));
}

void TForm1::Timer4Timer() {
    updateRecordingSizeLabel();
}

void TForm1::Label25Click() {
    // The tooltip shows the full path of the file whose size the label shows.
    findChild<QLabel*>("Label25")->setToolTip(
        qs((recordingsDir() / fixedText(settings().fileName)).string()));
}

// ---- Recording export ----

bool TForm1::exportWithProgress(RecordingTextExport& exporter) {
    // The record count of the whole file, the base for the progress fraction.
    const std::uint64_t total = exporter.fileRecordCount();
    QProgressDialog progress("SaveAsText", "Cancel", 0, kExportProgressSteps, this);
    progress.setObjectName("ExportProgress");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(700); // short exports finish before it would appear
    // Neither closed nor reset by reaching the maximum; the dialog closes when it leaves scope.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    bool more = true;
    while (more) {
        // step reports whether records remain; each call converts at most kExportPortion records.
        more = exporter.step(kExportPortion);
        if (total > 0) {
            // Clamped so the bar cannot pass its maximum; a file of zero records leaves the bar at
            // 0.
            const std::uint64_t done = std::min(exporter.recordsWritten(), total);
            progress.setValue(static_cast<int>(done * kExportProgressSteps / total));
        }
        // Lets the dialog repaint and receive the Cancel click between portions.
        QCoreApplication::processEvents();
        if (progress.wasCanceled()) {
            // On Cancel the exporter is told to stop and false tells the caller to skip finish.
            exporter.cancel();
            return false;
        }
    }
    return true;
}

void TForm1::SaveAsTextExecute() {
    const std::string name = edit2_->text().toStdString();
    RecordingTextExport exporter;
    ExportStatus status = exporter.open(recordingsDir(), name);
    // Only notFound is reported here; other failures to open end the export silently.
    if (status == ExportStatus::notFound) {
        context_.prompts->message(exporter.message(status), kApplicationTitle);
        return;
    }
    if (status != ExportStatus::ok)
        return;

    FileDialogRequest request;
    request.title = std::string(kSaveAsTextTitle);
    request.directory = options_->getTextExportFile();
    request.fileName = proposedExportName(name);
    request.filter = std::string(kSaveAsTextFilter);
    request.defaultSuffix = "txt";
    const std::optional<std::string> chosen = context_.prompts->saveFile(request);
    // Cancelling the dialog adds a service line and writes nothing.
    if (!chosen) {
        appendServiceLine(std::string(kNoDataToReadText));
        return;
    }
    options_->setTextExportFile(directoryTextOf(*chosen));
    std::error_code ec;
    // An existing file is replaced only after Ok; any other answer ends the export with nothing
    // written.
    if (fs::exists(*chosen, ec) &&
        context_.prompts->ask(std::string(kReplaceQuestionText),
                              std::string(kReplaceQuestionCaption), Button::Ok | Button::Cancel,
                              Icon::Warning) != Button::Ok)
        return;

    status = exporter.begin(*chosen);
    if (status == ExportStatus::ok) {
        // A cancelled export returns without finish and without a message.
        if (!exportWithProgress(exporter))
            return;
        status = exporter.finish();
    }
    // Any failure of begin or finish is shown with a caption chosen by its status.
    if (status != ExportStatus::ok)
        context_.prompts->message(exporter.message(status),
                                  std::string(RecordingTextExport::caption(status)), Icon::Error);
}

// ---- The static page's list ----

void TForm1::setStaticListMask(const QString& mask) {
    fileListBox3_->setMask(mask);
}

void TForm1::danfile1Click() {
    setStaticListMask("*.dan");
}
void TForm1::txtfile1Click() {
    setStaticListMask("*.txt");
}
void TForm1::dantxtfiles1Click() {
    // Both masks in one string, separated by ';'.
    setStaticListMask("*.dan;*.txt");
}
void TForm1::file1Click() {
    setStaticListMask("*.*");
}

void TForm1::Update2Click() {
    fileListBox3_->refresh();
}

void TForm1::ChartClick() {
    // Only the file name from Edit9 is kept; the target is that name in the tests directory,
    // whatever folder the list shows.
    const std::string name =
        fs::path(findChild<QLineEdit*>("Edit9")->text().toStdString()).filename().string();
    const std::string target = (fs::path(options_->getTestsDir()) / name).string();
    // Starts the program with the target path and "2" as its arguments.
    startProgram("Vizor", "Vizor", {target, "2"});
}

void TForm1::Edit4Click() {
    // xdg-open is looked up on the PATH; not finding it reports the same error as a failed start.
    const QString editor = QStandardPaths::findExecutable("xdg-open");
    // Made absolute so the path given to xdg-open does not depend on its working directory.
    const fs::path file = fs::absolute(staticListFile());
    const bool started =
        !editor.isEmpty() &&
        context_.launcher->start(editor.toStdString(), "xdg-open", {file.string()}).has_value();
    if (!started)
        context_.prompts->message("Loading file error ", "Error", Icon::Error);
}

} // namespace zr90
