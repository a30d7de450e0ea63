// The "Static test" page (means over the data table, periodic logging into a .dan file) and
// the taring window's entry.
#include "main/ui/TForm1.h"

#include "gui/PanelWidth.h"

#include "core/DateTime.h"
#include "core/SharedAccess.h"
#include "gui/MemoLines.h"
#include "main/measurement/StaticConnectSettings.h"
#include "main/measurement/StaticLogDialogs.h"
#include "main/measurement/StaticLogFile.h"
#include "main/measurement/StaticLogLine.h"
#include "main/measurement/StaticSamplePeriod.h"
#include "main/measurement/TaringSequence.h"
#include "main/ui/FileList.h"
#include "main/ui/FormTimer.h"
#include "main/ui/PromptDialogs.h"
#include "main/ui/StringGrid.h"
#include "main/ui/TForm5.h"

#include "gui/ChartWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

// Converts a std::string for Qt widgets through QString::fromStdString.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Reads the view's bytes as UTF-8 by pointer and length, so the view need not end in a null
// character.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Chart series 1..16 carry the static means of channels 0..15 (series n is chart index n - 1).
constexpr int kStaticChartSeries = 16;

// Clears a flag when the handler that set it returns, however it returns.
class FlagGuard {
  public:
    // Sets the flag as soon as the guard is built, and the destructor clears it again on every way
    // out of the enclosing scope, early returns included.
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

  private:
    // Holds a reference, so the guarded flag must live longer than the guard; copying is deleted
    // so two guards never clear the same flag twice.
    bool& flag_;
};

} // namespace

// The taring window, a child of this window, has a "Memo1" of its own.
QPlainTextEdit* TForm1::staticLogMemo() const {
    // Searches only under Panel24, so the lookup finds this window's memo and not the taring
    // window's "Memo1", which is also a descendant of this window.
    return findChild<QWidget*>("Panel24")->findChild<QPlainTextEdit*>("Memo1");
}

// ---- What the taring window drives ----

bool TForm1::staticConnectOffered() const {
    // The connect button's enabled state is the answer; Button12Click and Button13Click keep it
    // equal to button5's state.
    return button12_->isEnabled();
}

// Clearing the armed flag keeps this one measurement out of the memo and the .dan file;
// staticMeasure arms the flag again when it finishes, so the next call logs as usual.
void TForm1::staticMeasureUnlogged() {
    staticLogArmed_ = false;
    ToolButton74Click();
}

// The record counter is reset only on a switch from off to on; calling this with true while a
// measurement already runs keeps the count.
void TForm1::setMeasureOn(bool on) {
    // A measurement that starts here counts its records from 0, as one started by START.
    if (on && sharedLoad(settings().measureOn) == 0)
        sharedStore(settings().progress.recordsPublished, std::int64_t{0});
    sharedStore(settings().measureOn, std::uint8_t{on ? std::uint8_t{1} : std::uint8_t{0}});
}

// ---- Settings panel ----

void TForm1::LabeledEdit2Change() {
    options_->setStaticFileName(labeledEdit2_->text().toStdString());
}

void TForm1::LabeledEdit3Change() {
    options_->setStaticSampleTime(labeledEdit3_->text().toStdString());
}

// Connects step by step: the shared settings are reset, a service record is built, the project is
// parsed if no systems are known, calibration parameters are set unless the first system is
// "ZX770", and the settings are filled before the data table exists. Each early return leaves the
// devices unset.
void TForm1::Button12Click() {
    if (!instance_.measurementOffered())
        return;
    staticViewFlag_ = true;
    resetSharedSettings(settings());
    const std::string record =
        buildServiceRecord(checkBox5_->isChecked() ? SetupRecordForm::R9 : SetupRecordForm::R8);
    // A refused record has been told; without one the devices cannot be set up.
    if (record.empty())
        return;
    MojSystems& systems = project_->systems;
    if (systems.count == 0)
        systems.parseProject(project_->tree, selectedNode());
    if (systems.firstSystemType != "ZX770")
        ustawParKalibracyjneExecute();
    fillStaticSettings(settings(), *options_, record);

    // Example: a creation failure shows the create message and then the map message, while
    // MapFailed shows only the map message.
    Attached<DataTableBlock> table = createDataTable(options_->staticBufferSize);
    if (!table.ok()) {
        // A table that could not be created cannot be mapped either.
        if (table.error != BlockError::MapFailed)
            context_.prompts->message(kMsgTableCreate, kApplicationTitle, Icon::Error);
        context_.prompts->message(kMsgTableMap, kApplicationTitle, Icon::Error);
        return;
    }
    // The session takes ownership of the new table; from here on dataTable() can return it for
    // staticMeasure.
    session_->adoptDataTable(std::move(table.block));

    Button5Click();
    // After Button5Click, the connect and disconnect buttons mirror the enabled states of button5
    // and button3.
    button12_->setEnabled(button5_->isEnabled());
    button13_->setEnabled(button3_->isEnabled());
    prepareStaticChart();
    if (options_->limitActive)
        Setalimit1Click();
    else
        Scaling1Click();
}

void TForm1::prepareStaticChart() {
    showRecordingOverview(false);
    staticChartLabels_.clear();
    for (int n = 1; n <= kStaticChartSeries; ++n) {
        const int series = n - 1;
        chart1_->clearSeries(series);
        const bool active = n <= options_->channelRows - 1;
        chart1_->setSeriesActive(series, active);
        if (active)
            chart1_->setSeriesTitle(series, "W" + stringGrid2_->cell(1, n));
    }
    // Hands the now empty label list to the chart, so the point labels restart along with the
    // cleared series.
    chart1_->setPointLabels(staticChartLabels_);
}

void TForm1::Button13Click() {
    Button3Click();
    button12_->setEnabled(button5_->isEnabled());
    button13_->setEnabled(button3_->isEnabled());
}

// Unchecking empties every series and the labels. Checking during a measurement draws the whole
// table once through Timer1Timer and then stops timer1.
void TForm1::CheckBox6Click() {
    if (!findChild<QCheckBox*>("CheckBox6")->isChecked()) {
        for (int series = 0; series < chart1_->seriesCount(); ++series)
            chart1_->clearSeries(series);
        staticChartLabels_.clear();
        chart1_->setPointLabels(staticChartLabels_);
        return;
    }
    if (sharedLoad(settings().measureOn) == 1) {
        Timer1Timer();
        timer1_->setEnabled(false);
    }
}

// ---- Measuring ----

void TForm1::ToolButton74Click() {
    staticMeasure();
}

// Returns false only when there is no data table; otherwise it averages the live records per
// channel into staticValue_, writes the texts into column 2 of grid 4, and may add chart points
// and a log line.
bool TForm1::staticMeasure() {
    const DataTableBlock* table = dataTable();
    if (!table) {
        context_.prompts->message(std::string(kNoStaticTableText),
                                  std::string(kNoStaticTableCaption), Icon::Error);
        return false;
    }
    staticViewFlag_ = true;
    setMeasureOn(true);
    const bool wholeTableChart = findChild<QCheckBox*>("CheckBox6")->isChecked();
    if (wholeTableChart) {
        Timer1Timer();
        timer1_->setEnabled(false);
    }
    const std::string clock = formatDays(nowDays(), DateTimeForm::Time);

    MojSystems& systems = project_->systems;
    // A project without a channel total takes the row count of the channel grid.
    if (systems.channelTotal == 0)
        systems.channelTotal = options_->channelRows;
    const int channels = staticChannelCount(systems.channelTotal);
    staticChannelMeans(table->records(), liveRecords(settings(), table->records().size()),
                       channels, staticValue_);

    auto* edit9 = findChild<QLineEdit*>("Edit9");
    // Points go on the chart only when logging is armed, the whole-table chart is off, and Edit9
    // names the same file as the log name edit.
    const bool chartPoints =
        staticLogArmed_ && !wholeTableChart && edit9->text() == labeledEdit2_->text();
    if (chartPoints)
        staticChartLabels_ << qs(clock);
    std::vector<std::string> texts;
    for (int k = 0; k < channels; ++k) {
        const double value = staticValue_[static_cast<std::size_t>(k)];
        // Decimals are looked up at k + 1, the same row offset the grid uses for channel k.
        texts.push_back(staticValueText(value, options_->channelDecimals[k + 1]));
        stringGrid4_->setCell(2, k + 1, qs(texts.back()));
        if (chartPoints)
            chart1_->appendSeriesPoint(k, chart1_->pointCount(k), value);
    }
    if (chartPoints)
        chart1_->setPointLabels(staticChartLabels_);

    if (staticLogArmed_) {
        const std::string line = staticLogLine(clock, texts);
        staticLogMemo()->appendPlainText(qs(line));
        if (findChild<QCheckBox*>("CheckBox4")->isChecked())
            writeStaticLogLine(line);
    }
    // Arms logging for the next call; this is what makes staticMeasureUnlogged affect only one
    // measurement.
    staticLogArmed_ = true;
    return true;
}

// When staticLogName replaced the stored name, the new name is saved in the options and shown in
// the name edit. The line is then appended to the file under the data folder.
void TForm1::writeStaticLogLine(const std::string& line) {
    const StaticLogName name = staticLogName(options_->getStaticFileName());
    if (name.replaced) {
        options_->setStaticFileName(name.stored);
        labeledEdit2_->setText(qs(name.stored));
    }
    auto* edit9 = findChild<QLineEdit*>("Edit9");
    // Edit9 showing the list mask means no file is selected, so it is given the name actually
    // written.
    if (edit9->text() == fileListBox3_->mask())
        edit9->setText(qs(name.used));
    const fs::path file = staticLogPath(context_.startDir, options_->getStaticDataDir(), name.used);
    if (const auto failed = appendStaticLogLine(file, line)) {
        context_.prompts->message(failed->text, failed->caption, Icon::Error);
        return;
    }
    // Edit9's text is kept across the list refresh and written back, so it still names the log
    // file afterwards.
    const QString shown = edit9->text();
    fileListBox3_->refresh();
    edit9->setText(shown);
}

// Edit9 is set to the log name first so that staticMeasure's chart-point test matches. One
// measurement is taken right away; if it fails, the button is released and no timer starts.
void TForm1::ToolButton72Click() {
    findChild<QLineEdit*>("Edit9")->setText(labeledEdit2_->text());
    if (!staticMeasure()) {
        toolButton72_->setChecked(false);
        return;
    }
    const std::string text = options_->getStaticSampleTime();
    const std::optional<int> period = staticSamplePeriodMs(text);
    if (!period) {
        context_.prompts->message(invalidTimeText(text), std::string(kVastelCaption), Icon::Error);
        timer3_->setEnabled(false);
        toolButton72_->setChecked(false);
        return;
    }
    timer3_->setIntervalMs(*period); // 0: enabled, but never ticks
    timer3_->setEnabled(true);
    toolButton72_->setChecked(true);
    watchdog_.restart();
}

// Each tick measures, then checks the write index and the time of its record through the watchdog,
// and appends that time to Memo2.
void TForm1::Timer3Timer() {
    // A message box of this tick keeps the event loop running: later ticks wait for it.
    if (inStaticTick_)
        return;
    FlagGuard busy(inStaticTick_);
    if (!staticMeasure()) {
        // The table went away (the measurement was stopped): periodic logging ends.
        timer3_->setEnabled(false);
        toolButton72_->setChecked(false);
        return;
    }
    const int index = sharedLoad(settings().writeIndex);
    const auto records = dataTable()->records();
    // An index outside the table counts as time 0.0.
    const double time = index >= 0 && static_cast<std::size_t>(index) < records.size()
                            ? records[static_cast<std::size_t>(index)].time
                            : 0.0;
    if (watchdog_.tick(index, time))
        context_.prompts->message(std::string(kStallText), std::string(kStallCaption), Icon::Error);
    findChild<QPlainTextEdit*>("Memo2")->appendPlainText(qs(recordTimeText(time)));
}

// Periodic logging always stops. The disconnect question is asked only when measuring is possible,
// no quit is pending, and the periodic button is not checked. For example, stopping a running
// periodic log asks nothing.
void TForm1::ToolButton70Click() {
    timer3_->setEnabled(false);
    if (toolButton74_->isEnabled() && sharedLoad(settings().quitRequest) == 0 &&
        !toolButton72_->isChecked()) {
        if (PromptDialogs(*context_.prompts).ask(disconnectQuestion()) == ProjectAnswer::Yes)
            Button3Click();
    }
    toolButton72_->setChecked(false);
}

// ---- The log memo and the log folder ----

void TForm1::ToolButton66Click() {
    if (PromptDialogs(*context_.prompts).ask(newLogQuestion()) == ProjectAnswer::Yes)
        staticLogMemo()->clear();
}

// On a read failure the memo keeps its text; on success the file's lines replace the whole memo.
void TForm1::ToolButton63Click() {
    const auto chosen = context_.prompts->openFile(
        fileDialogRequest(openStaticLogDialog(*options_, context_.startDir)));
    if (!chosen)
        return;
    const FileLines read = readLines1250(*chosen);
    if (!read.status) {
        const ProjectMessage m = fileReadFailed(read.status);
        context_.prompts->message(m.text, m.caption, Icon::Error);
        return;
    }
    QStringList lines;
    for (const auto& l : read.lines)
        lines << qs(l);
    staticLogMemo()->setPlainText(lines.join('\n'));
}

void TForm1::ToolButton68Click() {
    const auto chosen = context_.prompts->saveFile(
        fileDialogRequest(saveStaticLogDialog(*options_, context_.startDir)));
    if (!chosen)
        return;
    // The chosen file is recorded in the options before the memo is written, whether or not the
    // write then succeeds.
    chooseStaticLogFile(*chosen, *options_);
    if (!writeLines1250(*chosen, memoLines(*staticLogMemo())))
        context_.prompts->message(std::string(kStaticSaveErrorText),
                                  std::string(kStaticSaveErrorCaption), Icon::Error);
}

// A cancelled dialog keeps the old folder; the list mask is set in either case.
void TForm1::ToolButton56Click() {
    const auto chosen = context_.prompts->chooseDirectory(
        "Open data files directory..", staticDataDirectory(*options_, context_.startDir).string());
    if (chosen) {
        options_->setStaticDataDir(*chosen);
        fileListBox3_->setDirectory(*chosen);
    }
    fileListBox3_->setMask(qs(kStaticListMask));
}

// The file list names its selected file, or its mask when none is selected, in "Edit9".
void TForm1::showStaticListSelection() {
    const QString name = fileListBox3_->fileName();
    findChild<QLineEdit*>("Edit9")->setText(name.isEmpty() ? fileListBox3_->mask() : name);
}

// ---- Panels and the value grid ----

void TForm1::foldStaticPanel(const char* panelName, const char* buttonName, int entry,
                             int openWidth) {
    auto* panel = findChild<QWidget*>(panelName);
    auto* button = findChild<QToolButton*>(buttonName);
    // The stored open state of the panel and its open width decide the new state. Open panels are
    // widened as far as their contents need; folded ones take the state's width.
    const StaticPanelState state =
        toggleStaticPanel(options_->staticPanelOpen[static_cast<std::size_t>(entry)], openWidth);
    // Folded, only the button is left in the narrow strip; open, every caption is whole.
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != button)
            child->setVisible(state.pressed);
    panel->setFixedWidth(state.pressed ? widthShowingContents(panel, state.width) : state.width);
    button->setCheckable(true);
    button->setText(qs(state.caption));
    button->setChecked(state.pressed);
}

void TForm1::SpeedButton6Click() {
    // Entries 0, 2 and 3 of staticPanelOpen belong to the three panels folded here.
    foldStaticPanel("Panel23", "SpeedButton6", 0, kStaticFilesOpenWidth);
}

void TForm1::SpeedButton8Click() {
    foldStaticPanel("Panel29", "SpeedButton8", 2, kStaticTestsOpenWidth);
}

void TForm1::SpeedButton9Click() {
    foldStaticPanel("Panel26", "SpeedButton9", 3, kStaticSettingsOpenWidth);
}

// Columns 0, 1 and 3 of the channel rows are copied from grid 2; the header row 0 is skipped, and
// column 2 is left for the means written by staticMeasure.
void TForm1::TabSheet10Show() {
    stringGrid4_->setRows(stringGrid2_->rowCount());
    for (int r = 1; r < stringGrid2_->rowCount(); ++r)
        for (int c : {0, 1, 3})
            stringGrid4_->setCell(c, r, stringGrid2_->cell(c, r));
}

// ---- Taring ----

void TForm1::ToolButton82Click() {
    if (!taringWindow_)
        return;
    // Example: 21 grid rows give 20 channel rows, capped at 16, so the window fits 17 lines; an
    // empty grid gives 1 line.
    const int channelRows = std::max(stringGrid2_->rowCount() - 1, 0);
    taringWindow_->fitToLines(std::min(channelRows, 16) + 1);
    allSensorsFound_ = taringWindow_->buildList();
    makeStartDirCurrent();
    // When some sensors were not found, the window opens only after a Yes to the warning.
    if (!allSensorsFound_ &&
        context_.prompts->ask(std::string(kSensorsMissingQuestion), "Warning",
                              Button::Yes | Button::No, Icon::Warning) != Button::Yes)
        return;
    taringWindow_->open();
}

} // namespace zr90
