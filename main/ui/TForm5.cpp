/*
 * Runs the sensor taring window: a checklist of the main window's channel rows, whose ticks are
 * kept in step with the main window's tare selection, and three actions on the ticked sensors.
 * Start runs a timed sequence in which each Timer1 tick asks sequence_ for the next step, and
 * apply carries out that step's flags in a fixed order. changes_ gathers the offset changes so
 * that restore can put them back after a cancel or a failed commit. Set zero and Set default write
 * the sensor files at once, then jump the sequence to its final step so acquisition restarts. A
 * second timer refreshes the progress line every half second while the sequence runs.
 */
#include "main/ui/TForm5.h"

#include "core/DateTime.h"
#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "main/measurement/SensorTare.h"
#include "main/measurement/StaticLogDialogs.h"
#include "main/measurement/TaringList.h"
#include "main/project/SensorRef.h"
#include "main/project/Utf8Text.h"
#include "main/ui/FormTimer.h"
#include "main/ui/PromptDialogs.h"
#include "main/ui/TForm1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Fixed pixel height of each list row, used both for the item size hints and by fitToLines.
constexpr int kItemHeight = 14;

std::string tareStamp() {
    return formatDays(nowDays(), DateTimeForm::TimeDateYmd);
}

} // namespace

TForm5::TForm5(TForm1* main) : QDialog(main), main_(main) {
    setObjectName("Form5");
    setWindowTitle("Taring of sensors.");
    setFont(QFont("Tahoma"));
    auto* layout = new QVBoxLayout(this);
    top_ = new QWidget(this);
    top_->setObjectName("Panel1");
    auto* top = new QHBoxLayout(top_);
    top->setContentsMargins(0, 0, 0, 0);
    auto* status = new QVBoxLayout;
    status->addWidget(new QLabel("Status:", top_));
    memo1_ = new QPlainTextEdit(top_);
    memo1_->setObjectName("Memo1");
    memo1_->setReadOnly(true);
    memo1_->setMaximumHeight(70);
    status->addWidget(memo1_);
    progress_ = new QLabel(top_);
    progress_->setObjectName("TaringProgress");
    status->addWidget(progress_);
    top->addLayout(status, 1);
    auto* buttons = new QVBoxLayout;
    auto add = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, top_);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    button4_ = add("Button4", qs(std::string(kTaringStartCaption)));
    button3_ = add("Button3", "Set zero");
    button2_ = add("Button2", "Set default");
    QPushButton* ok = add("BitBtn2", "OK");
    top->addLayout(buttons);
    layout->addWidget(top_);
    list_ = new QListWidget(this);
    list_->setObjectName("CheckListBox1");
    list_->setFont(QFont("Courier New"));
    list_->setUniformItemSizes(true);
    layout->addWidget(list_, 1);
    resize(625, 250);

    timer1_ = new FormTimer("Timer1", kTaringFirstPeriodMs, false, this);
    connect(timer1_, &QTimer::timeout, this, &TForm5::Timer1Timer);
    progressTimer_ = new QTimer(this);
    progressTimer_->setObjectName("ProgressTimer");
    progressTimer_->setInterval(500);
    connect(progressTimer_, &QTimer::timeout, this, &TForm5::updateProgress);
    connect(list_, &QListWidget::itemChanged, this, &TForm5::CheckListBox1ClickCheck);
    connect(button4_, &QPushButton::clicked, this, &TForm5::Button4Click);
    connect(button3_, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(button2_, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(ok, &QPushButton::clicked, this, &TForm5::BitBtn2Click);
}

// Sizes the window to show `lines` rows under the button panel. For example, 10 lines give 140
// pixels plus the panel's preferred height plus a 35-pixel margin.
void TForm5::fitToLines(int lines) {
    resize(width(), lines * kItemHeight + top_->sizeHint().height() + 35);
}

bool TForm5::buildList() {
    const TaringList built = buildTaringList(main_->gridChannelRows(), main_->sensorFilesDir());
    const TareSelection& selection = main_->tareSelection();
    // Blocked so that rebuilding the items does not fire itemChanged into CheckListBox1ClickCheck
    // and overwrite the tare selection.
    QSignalBlocker quiet(list_);
    list_->clear();
    // Index 0 is a placeholder for the header row, so hasTare_ and the list share indices: list
    // row r describes built.rows[r-1].
    hasTare_.assign(1, false);
    // A new list starts with its header unticked, and so does select-all.
    selectAll_ = false;
    auto add = [&](const std::string& line, bool ticked) {
        auto* item = new QListWidgetItem(qs(line), list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(0, kItemHeight));
    };
    add(built.header, false);
    for (std::size_t i = 0; i < built.rows.size(); ++i) {
        const std::size_t row = i + 1;
        // Selection indices match list rows, with 0 being the header. A row past the end of the
        // selection starts unticked.
        add(built.rows[i].line, row < selection.size() && selection[row] == 1);
        hasTare_.push_back(built.rows[i].hasTare);
    }
    return built.allSensorsFound;
}

void TForm5::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TForm5::FormShow() {
    // Only ticks rows that the selection marks. It never clears a tick, so rows ticked in the list
    // but unmarked in the selection stay ticked.
    button4_->setText(qs(std::string(kTaringStartCaption)));
    memo1_->clear();
    const TareSelection& selection = main_->tareSelection();
    QSignalBlocker quiet(list_);
    for (int row = 1; row < list_->count(); ++row)
        if (static_cast<std::size_t>(row) < selection.size() && selection[row] == 1)
            list_->item(row)->setCheckState(Qt::Checked);
}

// List rows of the ticked sensors, never including the header at row 0.
std::vector<int> TForm5::tickedRows() const {
    std::vector<int> rows;
    for (int row = 1; row < list_->count(); ++row)
        if (list_->item(row)->checkState() == Qt::Checked)
            rows.push_back(row);
    return rows;
}

// Maps list row r to grid row r-1, rereading the grid on each call. Row 0 or a row past the grid
// gives an empty sensor name.
std::string TForm5::sensorOf(int row) const {
    const std::vector<ChannelRow> rows = main_->gridChannelRows();
    return row >= 1 && static_cast<std::size_t>(row) <= rows.size()
               ? rows[static_cast<std::size_t>(row) - 1].sensor
               : std::string();
}

void TForm5::setButtonsEnabled(bool enabled) {
    button4_->setEnabled(enabled);
    button3_->setEnabled(enabled);
    button2_->setEnabled(enabled);
}

void TForm5::showStatus(const std::string& line) {
    memo1_->appendPlainText(qs(line));
}

void TForm5::CheckListBox1ClickCheck() {
    if (list_->count() == 0)
        return;
    // The header's new state and the rows go to applyTareTick together with selectAll_, which may
    // rewrite the row ticks. The results are then written back into the list and into the
    // selection.
    const bool header = list_->item(0)->checkState() == Qt::Checked;
    std::vector<bool> rows;
    for (int row = 1; row < list_->count(); ++row)
        rows.push_back(list_->item(row)->checkState() == Qt::Checked);
    // Drops the header placeholder so that hasTare lines up with rows, both starting at the first
    // sensor.
    const std::vector<bool> hasTare(hasTare_.begin() + 1, hasTare_.end());
    applyTareTick(header, selectAll_, rows, hasTare);
    {
        // Writing the ticks back would otherwise re-enter this handler through itemChanged.
        QSignalBlocker quiet(list_);
        for (std::size_t i = 0; i < rows.size(); ++i)
            list_->item(static_cast<int>(i) + 1)
                ->setCheckState(rows[i] ? Qt::Checked : Qt::Unchecked);
    }
    TareSelection& selection = main_->tareSelection();
    for (std::size_t i = 0; i < rows.size() && i + 1 < selection.size(); ++i)
        selection[i + 1] = rows[i] ? 1 : 0;
}

// ---- The sequence ----

std::vector<TaredChannel> TForm5::taredChannels() const {
    std::vector<TaredChannel> channels;
    for (int row : tickedRows())
        channels.push_back({sensorOf(row), row - 1, main_->channelOffset() + row - 1});
    return channels;
}

void TForm5::Button4Click() {
    // While a sequence runs, Button4 reads " Cancel..", so a second press cancels it instead of
    // starting another.
    if (sequence_.running()) {
        cancelTaring();
        return;
    }
    // The timer and buttons are stopped before the questions, so no tick or second press can
    // interleave with the dialogs.
    timer1_->setEnabled(false);
    setButtonsEnabled(false);
    const MojOptions& options = main_->options();
    const int waitMs = taringWaitMs(options.staticFrequency, options.staticBufferSize);
    Prompts& prompts = *main_->context().prompts;
    if (prompts.ask(std::string(kTaringQuestion), std::string(kConfirmCaption),
                    Button::Yes | Button::No) != Button::Yes)
        return; // the buttons stay disabled until the window is closed
    // A wait of hours must not come as a surprise: it is told before anything changes.
    if (waitMs > kTaringLongWaitMs &&
        prompts.ask(longTaringQuestion(waitMs,
                                       taringSamplesNeeded(waitMs, options.staticFrequency),
                                       options.staticFrequency),
                    std::string(kConfirmCaption), Button::Yes | Button::No) != Button::Yes) {
        setButtonsEnabled(true);
        return;
    }
    memo1_->clear();
    timer1_->setIntervalMs(kTaringFirstPeriodMs);
    TareSelection& selection = main_->tareSelection();
    const std::vector<int> rows = tickedRows();
    // Each ticked row is marked in the selection, and the status line, caption and timer are set
    // for the run.
    for (int row : rows) {
        timer1_->setEnabled(true);
        showStatus(std::string(kTaringConnecting));
        if (static_cast<std::size_t>(row) < selection.size())
            selection[static_cast<std::size_t>(row)] = 1;
        button4_->setText(qs(std::string(kTaringCancelCaption)));
    }
    // With nothing ticked, no sequence starts and the buttons stay disabled.
    if (rows.empty())
        return;
    // The sequence is told whether acquisition was on at the start, which is passed as measureOn
    // equal to 1.
    sequence_.start(waitMs, sharedLoad(main_->settings().measureOn) == 1);
    changes_ = TaringChanges{};
    std::vector<fs::path> sensorFiles;
    // Only grid rows with a non-blank sensor file name contribute a path to keepFiles.
    for (const ChannelRow& r : main_->gridChannelRows())
        if (const std::string name = splitSensorRef(r.sensor).fileName; !trimBlanks(name).empty())
            sensorFiles.push_back(main_->sensorFilesDir() / name);
    changes_.keepFiles(sensorFiles);
    button4_->setEnabled(true); // " Cancel.."
    periodMs_ = kTaringFirstPeriodMs;
    periodClock_.start();
    progressTimer_->start();
    updateProgress();
}

void TForm5::Timer1Timer() {
    // Each tick passes whether the main window offers a static connection. The step returned
    // decides everything done in apply.
    apply(sequence_.tick(main_->staticConnectOffered()));
}

// The flags run in this order: connect, table check, status, zeroing, measuring, taring, commit,
// restore, acquisition switch, and next period. A step that needs the data table stops before any
// offset is touched if no table is present.
void TForm5::apply(const TaringStep& step) {
    if (step.connect)
        main_->Button12Click();
    if (step.needsTable() && !main_->dataTable()) {
        abandonWithoutTable();
        return;
    }
    if (!step.status.empty())
        showStatus(step.status);
    if (step.zeroOffsets) {
        // Taken here, not at the start: a connect of step 0 loads the calibration anew.
        changes_.begin(main_->settings(), taredChannels());
        changes_.zeroOffsets(main_->settings());
    }
    if (step.measure)
        main_->staticMeasureUnlogged();
    if (step.tare)
        tare();
    if (step.commit)
        commit();
    if (step.restoreOffsets)
        restore();
    if (step.measureOn) {
        main_->setMeasureOn(*step.measureOn);
        if (*step.measureOn && sequence_.measuring() && main_->dataTable())
            restartMark_ = tableMark(main_->dataTable()->records(),
                                     sharedLoad(main_->settings().writeIndex));
    }
    if (step.nextPeriodMs) {
        timer1_->setIntervalMs(*step.nextPeriodMs);
        periodMs_ = *step.nextPeriodMs;
    }
    // Restarted on every step, so the remaining time in updateProgress is measured from the start
    // of the current period.
    periodClock_.start();
    if (step.finish) {
        setButtonsEnabled(true);
        button4_->setText(qs(std::string(kTaringStartCaption)));
    } else if (sequence_.cancelling()) {
        setButtonsEnabled(false);
    }
    if (!sequence_.running()) {
        timer1_->setEnabled(false);
        progressTimer_->stop();
        progress_->clear();
    } else {
        updateProgress();
    }
}

void TForm5::restore() {
    PromptDialogs(*main_->context().prompts).show(changes_.restore(main_->settings()));
}

// " Cancel..": nothing is written into the sensor files; offsets the sequence changed in the
// settings block go back, and an acquisition it stopped or restarted runs again with them.
void TForm5::cancelTaring() {
    // Guards against cancelling twice. A cancel that leaves steps to run, such as restarting
    // acquisition, keeps the timer going to carry them out.
    if (!sequence_.running() || sequence_.cancelling())
        return;
    apply(sequence_.cancel());
    if (sequence_.cancelling())
        timer1_->setEnabled(true);
}

void TForm5::updateProgress() {
    if (!sequence_.running())
        return;
    TaringProgress p;
    p.step = sequence_.counter();
    // Time left is the unexpired part of the current period plus all later periods. For example, a
    // 5000 ms period with 1200 ms elapsed and 10000 ms still to come shows 13800 ms.
    p.msLeft = std::max<long long>(0, periodMs_ - periodClock_.elapsed()) +
               sequence_.laterPeriodsMs();
    if (sequence_.measuring()) {
        p.samplesNeeded =
            taringSamplesNeeded(sequence_.measuringWaitMs(), main_->options().staticFrequency);
        if (const DataTableBlock* table = main_->dataTable())
            p.samplesCollected =
                samplesSince(restartMark_,
                             tableMark(table->records(), sharedLoad(main_->settings().writeIndex)),
                             main_->settings().deltaT);
    }
    progress_->setText(sequence_.cancelling() ? qs(std::string(kTaringCancelled))
                                              : qs(taringProgressText(p)));
}

// No measurement is connected (or its table went away): a tare from it would write the means of
// nothing into the sensor files, so the sensors are left as they are and the operator is told.
void TForm5::abandonWithoutTable() {
    // The settings offsets go back first, and the sequence is dropped so that no later step runs.
    restore();
    sequence_.abandon();
    timer1_->setEnabled(false);
    progressTimer_->stop();
    progress_->clear();
    setButtonsEnabled(true);
    button4_->setText(qs(std::string(kTaringStartCaption)));
    main_->context().prompts->message(std::string(kNoStaticTableText),
                                      std::string(kNoStaticTableCaption), Icon::Error);
}

// Set zero's change of the offsets, with the list and the calibration following it.
void TForm5::zeroOffsets() {
    const std::string stamp = tareStamp();
    for (int row : tickedRows())
        writeZeroOffset(sensorOf(row), stamp, main_->sensorFilesDir());
    buildList();
    main_->ustawParKalibracyjneExecute();
}

// The new offsets go into the settings block for the restart; the sensor files wait for the
// last step.
void TForm5::tare() {
    // staticValues is read only after these unlogged static measurements. The stamp taken between
    // them is the one stored with the new offsets.
    main_->staticMeasureUnlogged();
    const std::string stamp = tareStamp();
    main_->staticMeasureUnlogged();
    PromptDialogs prompts(*main_->context().prompts);
    prompts.show(changes_.tare(main_->staticValues(), stamp, main_->sensorFilesDir(),
                               main_->settings()));
}

void TForm5::commit() {
    const TaringCommit written = changes_.commit(main_->sensorFilesDir());
    // On a failed write, the settings offsets are put back and the messages are shown. The list is
    // rebuilt in every case so that the tare marks follow the files.
    if (!written.ok) {
        restore();
        PromptDialogs(*main_->context().prompts).show(written.messages);
        showStatus(std::string(kTaringNotSaved));
    }
    buildList();
}

// Set zero and Set default end as the sequence does: the acquisition restarts with the new
// offsets at the final step.
void TForm5::runToFinish() {
    // Skips the remaining steps and runs the final one after the shortcut period. Acquisition is
    // switched off here so that the final step can restart it with the new offsets.
    sequence_.jumpToFinish();
    timer1_->setIntervalMs(kTaringShortcutPeriodMs);
    main_->setMeasureOn(false);
    timer1_->setEnabled(true);
}

void TForm5::Button3Click() {
    // The timer is stopped first so that no step of a running sequence fires while the files are
    // rewritten.
    timer1_->setEnabled(false);
    setButtonsEnabled(false);
    zeroOffsets();
    runToFinish();
}

void TForm5::Button2Click() {
    timer1_->setEnabled(false);
    setButtonsEnabled(false);
    const std::string stamp = tareStamp();
    for (int row : tickedRows())
        writeDefaultOffset(sensorOf(row), stamp, main_->sensorFilesDir());
    // The calibration is reloaded before the list is rebuilt from the updated files.
    main_->ustawParKalibracyjneExecute();
    buildList();
    runToFinish();
}

// ---- Closing ----

// Closing the window while the taring runs cancels it; only the restart of an acquisition the
// cancel stopped is left to the timer.
void TForm5::leave() {
    cancelTaring();
    // The timer stops only when the cancel left nothing to do. Otherwise it keeps running to
    // finish the cancel after the window closes.
    if (!sequence_.running())
        timer1_->setEnabled(false);
    TareSelection& selection = main_->tareSelection();
    // Ticked rows are marked in the selection, but unticked rows are never cleared here.
    for (int row : tickedRows())
        if (static_cast<std::size_t>(row) < selection.size())
            selection[static_cast<std::size_t>(row)] = 1;
    if (!sequence_.running())
        setButtonsEnabled(true);
}

// OK and reject (including the Escape key) both pass through leave, so any way of closing cancels
// a running taring and saves the ticks.
void TForm5::BitBtn2Click() {
    leave();
    accept();
}

void TForm5::reject() {
    leave();
    QDialog::reject();
}

} // namespace zr90
