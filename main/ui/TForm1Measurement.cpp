// The "  New measurement:  " group and the service page: connecting the acquisition processes,
// START/STOP of a recording and the service recording through temporary files.
#include "main/ui/TForm1.h"

#include "core/DateTime.h"
#include "core/FixedText.h"
#include "core/NumberFormat.h"
#include "core/SharedAccess.h"
#include "core/TextFile1250.h"
#include "gui/Mnemonic.h"
#include "gui/Prompts.h"
#include "main/measurement/AcquisitionConnect.h"
#include "main/measurement/MeasurementStart.h"
#include "main/measurement/RecordingSetAside.h"
#include "main/project/MojSensors.h"
#include "main/project/ProgramStart.h"
#include "main/project/Utf8Text.h"
#include "main/ui/FormTimer.h"
#include "main/ui/StringGrid.h"
#include "main/ui/TForm2.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

// After STOP the master acquisition writes the records it still holds and its error count;
// the follow-up work waits for that, but never longer than this.
constexpr int kAcquisitionEndPollMs = 50;
// How often the acquisition processes are looked at and the live counts shown.
constexpr int kHealthPollMs = 250;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

std::string TForm1::buildServiceRecord(SetupRecordForm form) {
    SetupRecordParams params;
    params.form = form;
    params.frequency = staticViewFlag_ ? options_->staticFrequency : options_->dynamicFrequency;
    params.samples = staticViewFlag_ ? options_->staticCounter : options_->dynamicCounter;
    params.conversionDelay = options_->conversionDelay;
    params.cutOffFrequency = options_->lowPassFrequency;
    std::vector<std::string> inputs;
    for (const ChannelRow& row : channelRows())
        inputs.push_back(row.input);
    const SetupRecordResult built = buildSetupRecord(params, inputs);
    for (const auto& m : built.messages)
        context_.prompts->message(m.text, m.caption, Icon::Error);
    if (findChild<QCheckBox*>("CheckBox1")->isChecked()) {
        const std::string typed = labeledEdit1_->text().toStdString();
        if (!setupRecordFits(typed)) {
            const SetupRecordMessage m = setupRecordTooLongMessage(typed.size());
            context_.prompts->message(m.text, m.caption, Icon::Error);
            return {};
        }
        return typed;
    }
    if (built.refused)
        return {};
    // The edit's change handler stores the record as the service record.
    labeledEdit1_->setText(QString::fromStdString(built.record));
    return built.record;
}

void TForm1::releaseDataTable() {
    session_->releaseDataTable();
}

void TForm1::setUpMeasurement() {
    endPoll_ = new QTimer(this);
    endPoll_->setInterval(kAcquisitionEndPollMs);
    connect(endPoll_, &QTimer::timeout, this, &TForm1::pollAcquisitionEnd);
    switchPoll_ = new QTimer(this);
    switchPoll_->setInterval(kAcquisitionEndPollMs);
    connect(switchPoll_, &QTimer::timeout, this, &TForm1::pollRecordingSwitch);
    healthPoll_ = new QTimer(this);
    healthPoll_->setInterval(kHealthPollMs);
    connect(healthPoll_, &QTimer::timeout, this, &TForm1::watchAcquisition);
    healthPoll_->start();
    sessionClock_.start();
}

bool TForm1::allSystemsStarted() const {
    return optionsWindow_ ? optionsWindow_->allSystemsStarted() : true;
}

void TForm1::Button5Click() {
    if (!instance_.measurementOffered())
        return;
    makeStartDirCurrent();

    const bool all = allSystemsStarted();
    if (all)
        project_->activateAll();
    UstawProjektExecute();
    const ConnectPlan plan = planConnect(project_->systems, all);
    const MeasurementSession::ConnectResult result = session_->connect(plan);
    for (const SessionMessage& m : result.messages)
        context_.prompts->message(m.text, m.caption);
    const bool started = result.started;
    if (all) {
        project_->deactivateAll();
        showTree();
    }

    if (optionsWindow_)
        optionsWindow_->setMeasurePageEnabled(!started);
    bitBtn1_->setEnabled(started);
    button5_->setEnabled(!started);
    button3_->setEnabled(started);
    timer2_->setEnabled(started && options_->parametersVisible != 0);
    button12_->setEnabled(button5_->isEnabled());
    button13_->setEnabled(button3_->isEnabled());
    toolButton74_->setEnabled(true);
    toolButton72_->setEnabled(true);
}

void TForm1::Button3Click() {
    showDisconnected();
    session_->disconnect();
}

// The window in the state where a new Connect is offered.
void TForm1::showDisconnected() {
    if (optionsWindow_)
        optionsWindow_->setMeasurePageEnabled(true);
    timer1_->setEnabled(false);
    button5_->setEnabled(instance_.measurementOffered());
    button3_->setEnabled(false);
    bitBtn1_->setEnabled(false);
    button12_->setEnabled(button5_->isEnabled());
    button13_->setEnabled(button3_->isEnabled());
    timer3_->setEnabled(false);
    toolButton74_->setEnabled(false);
    toolButton72_->setEnabled(false);
}

void TForm1::watchAcquisition() {
    const auto ended = session_->watch();
    if (ended) {
        // The recording gets its end as a STOP would give it; the session has lowered
        // measureOn and ended the other processes already.
        if (measuring_)
            stopMeasurement(false);
        if (serviceMeasuring_)
            stopMeasurement(true);
        showDisconnected();
        context_.prompts->message(ended->text, ended->caption, Icon::Error);
    }
    showLiveProgress();
}

void TForm1::attachToRunningMeasurement() {
    session_->attach();
    const MeasurementSession::State state = session_->state();
    if (state == MeasurementSession::State::Idle)
        return;
    if (optionsWindow_)
        optionsWindow_->setMeasurePageEnabled(false);
    button5_->setEnabled(false);
    button3_->setEnabled(state == MeasurementSession::State::Connected);
    bitBtn1_->setEnabled(true);
    button12_->setEnabled(false);
    button13_->setEnabled(button3_->isEnabled());
    if (state != MeasurementSession::State::Measuring)
        return;
    // The recording the earlier VastelMP started: its STOP follow-up is done here.
    std::string name = fixedText(settings().fileName);
    if (name.size() > 4 && name.ends_with(".buf")) {
        name.resize(name.size() - 4);
        edit1_->setText(qs(name));
        recording_ = RunningRecording{RecordingFiles(recordingsDir(), name), true, false};
    }
    if (recordsOn_ != (sharedLoad(settings().saveRecords) != 0))
        BitBtn2Click(); // "Records" shows the switch the measurement runs with
    showRunning(false, true);
    timer1_->setEnabled(true);
    startLiveChart();
}

void TForm1::showLiveProgress() {
    const LiveProgress p = session_->progress(sessionClock_.elapsed());
    const bool measuring = session_->state() == MeasurementSession::State::Measuring;
    auto* counts = findChild<QLabel*>("LabelLiveRecords");
    auto* lost = findChild<QLabel*>("LabelFramesLost");
    if (!counts || !lost)
        return;
    counts->setText(measuring || p.records > 0
                        ? qs("Records: " + std::to_string(p.records) + "   Rate: " +
                             formatPattern(p.rateHz, "#0.0") + " Hz")
                        : QString());
    lost->setText(qs("Lost frames: " + std::to_string(p.framesLost)));
    lost->setStyleSheet(p.framesLost > 0
                            ? QString("QLabel { color: white; background: #c00000; "
                                      "font-weight: bold; padding: 1px 3px; }")
                            : QString());
}

void TForm1::Edit1Change() {
    options_->setMeasureFileName(edit1_->text().toStdString());
}

void TForm1::LabeledEdit1Change() {
    options_->setServiceRecord(labeledEdit1_->text().toStdString());
}

void TForm1::BitBtn1Click() {
    if (measuring_)
        stopMeasurement(false);
    else
        startMeasurement(false);
}

void TForm1::Button2Click() {
    if (serviceMeasuring_)
        stopMeasurement(true);
    else
        startMeasurement(true);
}

void TForm1::showRunning(bool service, bool running) {
    (service ? serviceMeasuring_ : measuring_) = running;
    changeCaptionKeepingKey(service ? findChild<QPushButton*>("Button2") : bitBtn1_,
                            running ? "STOP" : "START");
}

std::vector<SystemsTextRow> TForm1::systemsTextRows() const {
    std::vector<SystemsTextRow> rows;
    for (const ChannelRow& row : channelRows()) {
        const std::string sensor(trimBlanks(row.sensor));
        std::string date;
        if (!sensor.empty())
            date = MojSensors::GetSensorParam("CalibDate", sensor, sensorsDir()).value;
        rows.push_back({row.input, row.sensor, row.note, date});
    }
    return rows;
}

void TForm1::startMeasurement(bool service) {
    // Without acquisition a START would only write an empty recording over a good one.
    if (const auto refusal = session_->startRefusal()) {
        context_.prompts->message(refusal->text, refusal->caption, Icon::Warning);
        return;
    }
    finishAcquisitionEnd();
    staticViewFlag_ = false;
    button5_->setEnabled(false);
    button3_->setEnabled(false);
    timer1_->setEnabled(true);
    startLiveChart();
    session_->resetForStart();

    std::string systemsText;
    if (service) {
        ustawParKalibracyjneExecute();
    } else {
        for (const auto& system : calibratedSystems(project_->systems, allSystemsStarted())) {
            channelOffset_ = system.firstChannel;
            loadSystemIntoGrid(system);
            ustawParKalibracyjneExecute();
            systemsText += systemsTextBlock(system.name, systemsTextRows());
        }
    }

    // Built once the systems' set-ups are in the grid, so that the devices are set up for the
    // channels this measurement records.
    const std::string record = buildServiceRecord(
        !service && options_->lowPassOn ? SetupRecordForm::R9 : SetupRecordForm::R8);
    if (record.empty()) {
        abandonStart();
        return;
    }

    StartParameters parameters;
    parameters.tabSize = options_->dynamicBufferSize;
    parameters.setupRecord = record;
    parameters.channels = stringGrid2_->rowCount() - 1;
    parameters.counter = options_->dynamicCounter;
    parameters.frequencyHz = options_->dynamicFrequency;
    parameters.fileName = options_->getMeasureFileName();
    const std::vector<std::string> failed = session_->prepare(parameters);
    if (!failed.empty()) {
        for (const auto& m : failed)
            context_.prompts->message(m, kApplicationTitle, Icon::Error);
        Button3Click();
        return;
    }

    const std::string note = utf8ToCp1250(
        findChild<QPlainTextEdit*>("Memo5")->toPlainText().replace('\n', "\r\n").toStdString());
    const std::string systems = utf8ToCp1250(systemsText);
    RecordingStart start;
    start.frequencyHz = options_->dynamicFrequency;
    start.startTimeDays = nowDays();
    start.note = note;
    start.channelDecimals = std::span<const std::int32_t>(options_->channelDecimals + 1, 32);
    start.filterWindow = options_->filterWindow;
    start.peakReducerA = options_->peakReducerA;
    start.peakReducerB = options_->peakReducerB;
    start.systemsText = systems;
    header_.fillFromSettings(settings(), start);

    const fs::path dir = service ? context_.startDir : recordingsDir();
    const std::string base = edit1_->text().toStdString();
    edit2_->setText(qs(base + ".buf"));
    const RecordingFiles files(dir, base);
    // Nobody to ask in the unattended sequence: an earlier recording is kept under its start time.
    if (!service && !interactiveMode() && !setAsideRecording(files.buf).ok) {
        context_.prompts->message(std::string(kHeaderSaveErrorText),
                                  std::string(kHeaderSaveErrorCaption), Icon::Error);
        abandonStart();
        return;
    }
    Button answer = Button::Yes;
    if ((service || interactiveMode()) && files.anyExists())
        answer = context_.prompts->ask(overwriteQuestion(base), kApplicationTitle,
                                       Button::Yes | Button::No | Button::Cancel, Icon::Warning);
    if (answer == Button::Cancel) {
        abandonStart();
        return;
    }
    if (answer != Button::No) {
        if (!header_.writeHeader(files.buf)) {
            context_.prompts->message(std::string(kHeaderSaveErrorText),
                                      std::string(kHeaderSaveErrorCaption), Icon::Error);
            abandonStart();
            return;
        }
        if (!service)
            sharedStore(settings().newFileRequest, std::uint8_t{1});
    }
    recording_ = RunningRecording{files, answer != Button::No, service};

    setFixedText(settings().fileName, base + (service ? "._" : ".buf"));
    findChild<QLabel*>("Label7")->setText(
        qs(formatDays(header_.startTime, DateTimeForm::DateTimeDmy)));
    session_->raise(recordsOn_, sessionClock_.elapsed());
    showRunning(service, true);
    if (options_->limitActive)
        applyFixedChartLimit();
    refreshRecordedFiles();
}

// A START that ends before the measurement: the table goes, the window is connected as before.
void TForm1::abandonStart() {
    releaseDataTable();
    timer1_->setEnabled(false);
    stopLiveChart();
    button3_->setEnabled(true);
}

void TForm1::stopMeasurement(bool service) {
    timer1_->setEnabled(false);
    button5_->setEnabled(false);
    button3_->setEnabled(true);
    stopLiveChart();
    session_->stop();
    showRunning(service, false);
    recordingEnd_ = nowDays();
    if (recording_) {
        acquisitionEnd_.restart();
        endPoll_->start();
    }
    refreshRecordedFiles();
}

// The acquisition has ended its measurement (or did not within the wait): a service recording
// is appended to its ".buf" file, and the header learns the error counts the acquisition
// reported at its end.
void TForm1::finishAcquisitionEnd() {
    endPoll_->stop();
    if (!recording_)
        return;
    const RunningRecording r = *recording_;
    recording_.reset();
    if (r.service)
        if (const auto part = serviceRecordingPart(r.files))
            if (!appendAndRemove(r.files.buf, *part))
                context_.prompts->message(std::string(kHeaderSaveErrorText),
                                          std::string(kHeaderSaveErrorCaption), Icon::Error);
    const std::int32_t errors = sharedLoad(settings().measure_errors);
    showMeasureErrors(errors);
    if (r.headerWritten)
        MojPliNaglowkowyPomiarow::writeErrorCounts(r.files.buf, sharedLoad(settings().USB_errors),
                                                   errors);
}

void TForm1::pollAcquisitionEnd() {
    if (sharedLoad(settings().measurementEnded) == 0 &&
        acquisitionEnd_.elapsed() < acquisitionEndWaitMs(sharedLoad(settings().readTimeoutMs)))
        return;
    finishAcquisitionEnd();
}

void TForm1::waitForAcquisitionEnd() {
    while (recording_ && sharedLoad(settings().measurementEnded) == 0 &&
           acquisitionEnd_.isValid() &&
           acquisitionEnd_.elapsed() < acquisitionEndWaitMs(sharedLoad(settings().readTimeoutMs)))
        QThread::msleep(kAcquisitionEndPollMs);
    finishAcquisitionEnd();
}

void TForm1::BitBtn2Click() {
    recordsOn_ = !recordsOn_;
    QPushButton* records = findChild<QPushButton*>("BitBtn2");
    QFont font = records->font();
    font.setStrikeOut(!recordsOn_);
    records->setFont(font);
    records->setStyleSheet(recordsOn_ ? QString() : QString("color: red"));
    // A running measurement follows from its next sample.
    sharedStore(settings().saveRecords, static_cast<std::uint8_t>(recordsOn_ ? 1 : 0));
}

void TForm1::Button14Click() {
    QPushButton* button = findChild<QPushButton*>("Button14");
    sharedStore(settings().measureOn, static_cast<std::uint8_t>(button14Starts_ ? 1 : 0));
    button14Starts_ = !button14Starts_;
    changeCaptionKeepingKey(button, button14Starts_ ? "start" : "stop");
}

// "Data from file..": while recording, the finished part goes over to the ".buf" file; then the
// chart leaves live updating and shows the recording. The checked state of the button is its
// own toggle.
void TForm1::ToolButton31Click() {
    if (measuring_)
        switchRecordingPart();
    leaveLiveUpdating();
    showRecordingWindow();
}

void TForm1::showRecordingWindow() {
    Rysuj4Execute();
    applyLimitOrScaling();
}

void TForm1::switchRecordingPart() {
    const RecordingFiles files(recordingsDir(), edit1_->text().toStdString());
    const auto next = planRecordingSwitch(files);
    if (!next)
        return;
    setFixedText(settings().fileName, next->nextFileName);
    sharedStore(settings().newFileRequest, std::uint8_t{1});
    pendingSwitch_ = PendingSwitch{files.buf, next->part};
    switchWait_.restart();
    switchPoll_->start();
}

// The old temporary file is appended once the acquisition has taken the new name, so that no
// record lands in a file that is being removed.
void TForm1::pollRecordingSwitch() {
    if (!pendingSwitch_) {
        switchPoll_->stop();
        return;
    }
    if (sharedLoad(settings().newFileRequest) != 0 && switchWait_.elapsed() < acquisitionEndWaitMs(sharedLoad(settings().readTimeoutMs)))
        return;
    switchPoll_->stop();
    const PendingSwitch s = *pendingSwitch_;
    pendingSwitch_.reset();
    if (!appendAndRemove(s.buf, s.part)) {
        context_.prompts->message(std::string(kHeaderSaveErrorText),
                                  std::string(kHeaderSaveErrorCaption), Icon::Error);
        return;
    }
    // The chart was drawn before the part was appended; draw it again with the new records
    // unless live updating has been switched back on meanwhile.
    if (!liveUpdating())
        showRecordingWindow();
}

void TForm1::Button10Click() {
    QCheckBox* frozen = findChild<QCheckBox*>("CheckBox1");
    const bool wasFrozen = frozen->isChecked();
    frozen->setChecked(false);
    buildServiceRecord(options_->lowPassOn ? SetupRecordForm::R9 : SetupRecordForm::R8);
    frozen->setChecked(wasFrozen);
}

} // namespace zr90
