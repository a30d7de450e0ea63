// Measurements, monitoring, the live chart, the value displays and the logging settings of the
// main window. The passes themselves are MonitoringLoop's; the window hands it the shared
// blocks and the texts of its edits and shows what a pass returns.

#include "core/SharedAccess.h"
#include "gui/ChartWidget.h"
#include "gui/LabeledEdit.h"
#include "gui/UpDown.h"
#include "presenter/ValueDisplays.h"
#include "presenter/ViewerFiles.h"
#include "presenter/ui/DialogRequest.h"
#include "presenter/ui/TForm34.h"

#include "core/DateTime.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace zr90 {

namespace {

// Joins the loop's memo lines with a newline between each pair and none after the last, so the
// text can replace the memo in one setPlainText call; an empty deque gives an empty text.
QString memoText(const std::deque<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list.join('\n');
}

} // namespace

// Gathers the views of the shared blocks that a pass reads. Without a settings block it returns a
// default LiveBlocks with neither settings nor table. Without a data table only the table span
// stays default.
LiveBlocks TForm34::liveBlocks() const {
    LiveBlocks live;
    if (!settingsBlock_)
        return live;
    live.settings = &settingsBlock_->settings();
    if (dataTable_) {
        // The table as the measurement sizes it, never beyond the view this process holds.
        const int records =
            std::clamp(sharedLoad(live.settings->tabSize), 0, dataTable_->recordCount());
        // Example: with tabSize 500 and 300 records in the view, the span covers 300 records; a
        // negative tabSize gives an empty span. The span points into the table's own storage, so
        // it is only valid while dataTable_ keeps that view.
        live.table = std::span<const Tabela>(dataTable_->records().data(),
                                             static_cast<std::size_t>(records));
    }
    return live;
}

// Takes a snapshot of the edits as raw strings, with no parsing here, so a malformed entry reaches
// the loop exactly as typed. now() is read once, so every use within one pass shares the same
// time.
PassSettings TForm34::passSettings() const {
    PassSettings p;
    p.now = now();
    p.signature = LabeledEdit7_->edit()->text().toStdString();
    p.fileName = LabeledEdit8_->edit()->text().toStdString();
    p.saveEveryText = Edit9_->text().toStdString();
    p.lineLimitText = LabeledEdit4_->edit()->text().toStdString();
    p.chartCoefficientText = LabeledEdit10_->edit()->text().toStdString();
    p.thickSeriesVisible = seriesOptions_.thickSeriesVisible();
    p.startDir = context_.startDir;
    return p;
}

// A single pass on demand; its result goes through the same applyPass path as a timer tick.
void TForm34::measure() {
    applyPass(loop_.measure(liveBlocks(), *options_, passSettings()));
}

void TForm34::ToolButton6Click() {
    measure();
}

void TForm34::Timer1Timer() {
    // tick yields a result only when a pass ran. Otherwise there is nothing to show, and the timer
    // is brought into line with the loop: it is stopped if the loop no longer runs, or restarted
    // with a changed interval.
    if (auto result = loop_.tick(liveBlocks(), *options_, passSettings()))
        applyPass(*result);
    else
        syncMeasurementTimer();
}

void TForm34::applyPass(const PassResult& r) {
    // Optional texts overwrite their labels only when present, so an absent one keeps the text the
    // label already had.
    if (r.frequencyText)
        Label6_->setText(QString::fromStdString(*r.frequencyText));
    if (r.tabSizeText)
        Label7_->setText(QString::fromStdString(*r.tabSizeText));
    applyMemoChange(r.memo);
    Label35_->setText(QString::fromStdString(r.columnHeader));
    applyChartUpdate(r.chart);
    if (r.chartWindow)
        applyChartWindow(*r.chartWindow);
    // A live pass means the chart no longer shows a loaded file.
    chartHoldsFile_ = false;
    // The scaling button mirrors the pass's flag. When the flag is set, rescaling runs after the
    // new points are already on the chart.
    ToolButton22_->setChecked(r.rescale);
    if (r.rescale)
        Scalingofdiagram1Click();
    // A file that cannot be written stops nothing: the status bar says why, the memo keeps
    // the text and monitoring goes on.
    if (r.statusText)
        showStatus(*r.statusText);
}

void TForm34::applyMemoChange(const MemoChange& change) {
    // The steps run in this order: clear, append, then drop lines from the front. Because dropping
    // comes last, droppedFront counts against the memo with the new lines already in it.
    if (change.cleared)
        Memo1_->clear();
    for (const std::string& line : change.appended)
        Memo1_->appendPlainText(QString::fromStdString(line));
    for (int i = 0; i < change.droppedFront; ++i) {
        QTextDocument* doc = Memo1_->document();
        // With one block left, selecting up to the next block cannot move, so the loop would
        // remove nothing; clearing and stopping ends it instead.
        if (doc->blockCount() <= 1) {
            Memo1_->clear();
            break;
        }
        // Selects the first block through its line break up to the start of the second block and
        // removes it. Example: "a\nb\nc" with droppedFront 2 leaves "c".
        QTextCursor cursor(doc->firstBlock());
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

void TForm34::applyChartUpdate(const ChartUpdate& update) {
    // Bar mode replaces the bar series wholesale and returns without touching the line series. An
    // empty bar list leaves the bar cleared, with its active state unchanged.
    if (update.barChart) {
        Chart1_->clearBar();
        std::vector<double> keys, values;
        for (const BarPoint& b : update.bars) {
            keys.push_back(b.channel);
            values.push_back(b.value);
        }
        Chart1_->setBarPoints(keys, values);
        if (!update.bars.empty()) {
            // channel - 1 turns the channel number into a series index, so channel 1 takes the
            // colour of series 0.
            Chart1_->setBarColour(Chart1_->seriesColour(update.bars.front().channel - 1));
            Chart1_->setBarActive(true);
        }
        return;
    }
    // Line mode hides the bar and adds at most one key; an update without points adds nothing.
    Chart1_->setBarActive(false);
    if (update.points.empty())
        return;
    // One key per measurement, so the points of one measurement stand above each other.
    const double key = nextKey_;
    nextKey_ += 1.0;
    // Label and time come from the first point only, one entry per key, so pointLabels_ and
    // pointSeconds_ stay indexed by key. Scaling x by kSecondsPerDay stores the time in seconds.
    pointLabels_.push_back(QString::fromStdString(update.points.front().label));
    pointSeconds_.push_back(update.points.front().x * kSecondsPerDay);
    for (const LinePoint& p : update.points) {
        Chart1_->appendSeriesPoint(p.series, key, p.y);
        Chart1_->setSeriesActive(p.series, p.seriesVisible);
    }
}

// Zooms only when share lies strictly between 0 and 1, which requires a negative bottomAxisStart.
// Example: start -100 gives share 100/200 = 0.5; with last key 99 the view becomes 49.5 to 99. A
// start of 0 gives share 1, which shows the whole chart.
void TForm34::applyChartWindow(const ChartWindow& window) {
    ToolButton17_->setChecked(window.partial);
    // The bottom axis starting `bottomAxisStart` percent left of the plot leaves the newest
    // 100 / (100 - start) of the points in view.
    const double last = nextKey_ - 1.0;
    const double share = 100.0 / (100.0 - window.bottomAxisStart);
    if (window.partial && last > 0.0 && share > 0.0 && share < 1.0) {
        Chart1_->zoomTo({last - last * share, last}, Chart1_->leftAxisRange());
        chartWindowZoom_ = true;
    } else if (chartWindowZoom_) {
        Chart1_->undoZoom();
        chartWindowZoom_ = false;
    }
}

// Resets keys to 0 so the next measurement starts at key 0. A window zoom is dropped because its
// key range no longer matches any points.
void TForm34::clearLineSeries() {
    for (int s = 0; s < kPresenterChannels; ++s) {
        Chart1_->clearSeries(s);
        Chart1_->setSeriesActive(s, false);
        Chart1_->setSeriesLineWidth(s, 1);
    }
    nextKey_ = 0.0;
    pointLabels_.clear();
    pointSeconds_.clear();
    if (chartWindowZoom_) {
        Chart1_->undoZoom();
        chartWindowZoom_ = false;
    }
}

// Draws the current values as one more chart point without running a pass. The elapsed time is now
// minus the monitoring start.
void TForm34::Action1Execute() {
    applyChartUpdate(chartUpdate(*options_, loop_.values(), now() - loop_.monitoringStart(),
                                 loop_.seriesMarks(), seriesOptions_.thickSeriesVisible()));
}

void TForm34::syncMeasurementTimer() {
    if (!loop_.timerRunning()) {
        Timer1_->stop();
        return;
    }
    // QTimer::start restarts the countdown. Calling it only when the timer is inactive or its
    // interval differs keeps each tick from pushing the next one back.
    if (!Timer1_->isActive() || Timer1_->interval() != loop_.intervalMs())
        Timer1_->start(loop_.intervalMs());
}

void TForm34::setChannelControlsEnabled(bool enabled) {
    // Locks the channel-setup controls while monitoring runs. Re-enabling them also refreshes the
    // operand controls through showOperandControls.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ComboBox1_, Edit3_, UpDown2_, LabeledEdit3_, UpDown13_, Edit35_, UpDown21_, Edit36_,
             UpDown22_, Label9_, Label12_, Label13_, Label34_, Label36_, CheckBox1_, Button3_})
        w->setEnabled(enabled);
    if (enabled)
        showOperandControls();
}

void TForm34::ToolButton2Click() {
    const std::string fileName = LabeledEdit8_->edit()->text().toStdString();
    const std::string period = LabeledEdit9_->edit()->text().toStdString();
    // The button shows the state monitoring is in, not the click.
    ToolButton2_->setChecked(loop_.monitoring());

    // The loop may refuse here. If it asks a question, "No" continues the existing series. start
    // can still refuse after that, and only a new series clears the memo and the chart.
    const StartCheck check = loop_.checkStart(fileName, period);
    if (check.refusal) {
        prompts_.message(check.refusal->text, check.refusal->caption);
        return;
    }
    bool newSeries = true;
    if (check.question)
        newSeries = prompts_.ask(check.question->text, check.question->caption,
                                 Button::Yes | Button::No, Icon::Information) == Button::Yes;
    if (const auto refusal = loop_.start(newSeries, period, now())) {
        prompts_.message(refusal->text, refusal->caption);
        return;
    }
    if (newSeries) {
        Memo1_->clear();
        clearLineSeries();
    }
    ToolButton2_->setChecked(true);
    setChannelControlsEnabled(false);
    syncMeasurementTimer();
    seriesOptions_.monitoringStarted();
    syncSeriesOptionItems();
    Label33_->setText(" ");
    // Start stays disabled until ToolButton4Click re-enables it.
    ToolButton2_->setEnabled(false);
    chartHoldsFile_ = false;
}

void TForm34::ToolButton4Click() {
    loop_.stop(LabeledEdit8_->edit()->text().toStdString());
    ToolButton2_->setChecked(false);
    syncMeasurementTimer();
    setChannelControlsEnabled(true);
    Update1Click();
    // Start becomes available again only if a settings block exists.
    ToolButton2_->setEnabled(settingsBlock_ != nullptr);
    ToolButton22_->setChecked(false);
}

void TForm34::Button2Click() {
    // A refused period shows a message and leaves the timer as it was. An accepted one may change
    // the interval, so the timer is resynced.
    if (const auto refusal = loop_.refreshPeriod(LabeledEdit9_->edit()->text().toStdString()))
        prompts_.message(refusal->text, refusal->caption);
    else
        syncMeasurementTimer();
}

void TForm34::ToolButton17Click() {
    // The loop owns the chart-window state; the button shows its answer, not the click.
    ToolButton17_->setChecked(loop_.toggleChartWindow());
}

void TForm34::ToolButton22Click() {
    ToolButton22_->setChecked(loop_.toggleScaling());
    Scalingofdiagram1Click();
}

// Value displays.

void TForm34::Timer3Timer() {
    // Every display relabels its unit on each tick. Its value text changes only when a value is
    // present, so a missing value keeps the last number shown.
    for (int d = 0; d < kValueDisplays; ++d) {
        DisplayControls& display = displays_[static_cast<std::size_t>(d)];
        const ValueDisplayText shown =
            valueDisplayText(display.selector->text().toStdString(), *options_, loop_.values());
        display.unit->setText(QString::fromStdString(shown.label));
        if (shown.value)
            display.value->setText(QString::fromStdString(*shown.value));
    }
}

// display counts from 1 and displays_ from 0; display 3 reads displays_[2]. The position is
// written through the pointer that displaySelectorEntry returns.
void TForm34::storeDisplaySelector(int display) {
    *displaySelectorEntry(*options_, display) =
        displays_[static_cast<std::size_t>(display - 1)].upDown->position();
}

void TForm34::UpDown7Click() {
    storeDisplaySelector(1);
}
void TForm34::UpDown8Click() {
    storeDisplaySelector(2);
}
void TForm34::UpDown9Click() {
    storeDisplaySelector(3);
}
void TForm34::UpDown10Click() {
    storeDisplaySelector(4);
}
void TForm34::UpDown11Click() {
    storeDisplaySelector(5);
}
void TForm34::UpDown12Click() {
    storeDisplaySelector(6);
}
// UpDown13 and UpDown14 belong to the channel controls, so UpDown15 to UpDown20 carry displays 7
// to 12 and UpDown23 to UpDown28 carry displays 13 to 18.
void TForm34::UpDown15Click() {
    storeDisplaySelector(7);
}
void TForm34::UpDown16Click() {
    storeDisplaySelector(8);
}
void TForm34::UpDown17Click() {
    storeDisplaySelector(9);
}
void TForm34::UpDown18Click() {
    storeDisplaySelector(10);
}
void TForm34::UpDown19Click() {
    storeDisplaySelector(11);
}
void TForm34::UpDown20Click() {
    storeDisplaySelector(12);
}
void TForm34::UpDown23Click() {
    storeDisplaySelector(13);
}
void TForm34::UpDown24Click() {
    storeDisplaySelector(14);
}
void TForm34::UpDown25Click() {
    storeDisplaySelector(15);
}
void TForm34::UpDown26Click() {
    storeDisplaySelector(16);
}
void TForm34::UpDown27Click() {
    storeDisplaySelector(17);
}
void TForm34::UpDown28Click() {
    storeDisplaySelector(18);
}

// Logging settings.

void TForm34::CheckBox4Click() {
    // Stored as 1 or 0; the file list is then refreshed.
    options_->saveToFile = CheckBox4_->isChecked() ? 1 : 0;
    Update1Click();
}

void TForm34::Edit9Change() {
    options_->setSaveEveryText(Edit9_->text().toStdString());
}

void TForm34::RadioButton1Click() {
    options_->reportMode = 0;
}

void TForm34::RadioButton2Click() {
    options_->reportMode = 1;
}

void TForm34::CheckBox2Click() {
    options_->realTimeStamps = CheckBox2_->isChecked() ? 1 : 0;
}

void TForm34::LabeledEdit5Change() {
    options_->setPeriodText(LabeledEdit9_->edit()->text().toStdString());
}

void TForm34::ToolButton20Click() {
    // After saving, the memo is replaced whole by the loop's memo. The file list is refreshed even
    // when the dialog is cancelled.
    if (const auto chosen = prompts_.saveFile(dialogRequest(
            viewerSaveDialog(*options_, context_.startDir), ToolButton20_->toolTip()))) {
        const SaveAsTextResult saved = loop_.saveAsText(
            std::filesystem::path(*chosen), LabeledEdit7_->edit()->text().toStdString(), *options_);
        Memo1_->setPlainText(memoText(loop_.memo()));
        if (saved.statusText)
            showStatus(*saved.statusText);
    }
    Update1Click();
}

} // namespace zr90
