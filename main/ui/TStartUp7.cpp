/*
 * Runs the start-up window: a start button, three presenter check boxes filled from the options on
 * the first show, and a box that turns the window off for later launches. Its timer only advances
 * StartUpSequence: each tick asks the sequence for one action, performs it on the main window and
 * then lets applyTimer copy the sequence's period and on/off state back to the timer. Button
 * clicks and measureAtLaunch likewise change the sequence first and call applyTimer afterwards.
 * Closing the window is handled as a click on the button that goes to the main window.
 */
#include "main/ui/TStartUp7.h"

#include "gui/Mnemonic.h"
#include "main/project/PresenterCopies.h"
#include "main/ui/FormTimer.h"
#include "main/ui/TForm1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zr90 {

TStartUp7::TStartUp7(TForm1& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName("StartUp7");
    setWindowTitle("KOVA Vastel: Start Up");
    auto* layout = new QVBoxLayout(this);
    auto* start = new QPushButton("START MEASUREMENT....", this);
    start->setObjectName("Button2");
    start->setMinimumHeight(48);
    layout->addWidget(start);
    const char* names[3] = {"CheckBox1", "CheckBox2", "CheckBox3"};
    for (int i = 0; i < 3; ++i) {
        presenters_[i] = new QCheckBox("..............", this);
        presenters_[i]->setObjectName(names[i]);
        presenters_[i]->setToolTip(QString("Start Tarsil Vizor %1").arg(i + 1));
        layout->addWidget(presenters_[i]);
    }
    checkBox4_ = new QCheckBox("Do not show more this window.", this);
    checkBox4_->setObjectName("CheckBox4");
    layout->addWidget(checkBox4_);
    auto* program = new QPushButton("Go to Vasstel programme", this);
    program->setObjectName("Button1");
    layout->addWidget(program);
    resize(360, 220);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    timer_ = new FormTimer("Timer1", StartUpSequence::kFirstPeriodMs, true, this);
    connect(timer_, &QTimer::timeout, this, &TStartUp7::Timer1Timer);
    connect(start, &QPushButton::clicked, this, &TStartUp7::Button2Click);
    connect(program, &QPushButton::clicked, this, &TStartUp7::Button1Click);
    connect(checkBox4_, &QCheckBox::clicked, this, &TStartUp7::CheckBox4Click);
}

void TStartUp7::showEvent(QShowEvent* event) {
    // FormShow fills the boxes only on the first show, so later shows keep whatever the user has
    // ticked since.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QWidget::showEvent(event);
}

void TStartUp7::closeEvent(QCloseEvent* event) {
    // The close is accepted, and Button1Click then hides the window, stops the sequence and shows
    // the main window.
    event->accept();
    Button1Click(); // closing only switches to the main window
}

void TStartUp7::FormShow() {
    MojOptions& o = main_.options();
    const PresenterCopies copies = main_.context().presenterCopies();
    for (int i = 0; i < 3; ++i) {
        // The user's note as typed: an '&' in it marks no key.
        presenters_[i]->setText(markMnemonic(QString::fromStdString(o.getPresenterNote(i + 1)), {}));
        presenters_[i]->setChecked(o.startPresenter[i] != 0);
        // A presenter whose copy does not exist cannot be ticked; startPresenters passes this
        // enabled state on to the start plan.
        presenters_[i]->setEnabled(copies.exists(i + 1));
    }
}

void TStartUp7::applyTimer() {
    timer_->setIntervalMs(sequence_.periodMs());
    timer_->setEnabled(sequence_.timerOn());
}

void TStartUp7::Timer1Timer() {
    // The options flag is read at every tick, so a click on CheckBox4 counts from the next step
    // on.
    const StartUpAction action = sequence_.tick(main_.options().showStartUpWindow != 0);
    // A step may wait for a message box; the next one comes a period after it has finished.
    timer_->setEnabled(false);
    switch (action) {
    case StartUpAction::None:
        break;
    case StartUpAction::ShowStartUpWindow:
        main_.hide();
        showNormal();
        break;
    case StartUpAction::ShowMainWindow:
        main_.setInteractiveMode(true);
        hide();
        main_.show();
        break;
    case StartUpAction::RecordsAndConnect:
        main_.pointSensorListAtSensorsDir();
        main_.setInteractiveMode(false);
        // "Records" on: the sequence overwrites the recording without asking, so it must record.
        if (!main_.recordsOn())
            main_.BitBtn2Click();
        main_.Button5Click();
        break;
    case StartUpAction::Start:
        main_.BitBtn1Click();
        break;
    case StartUpAction::StartPresenters:
        startPresenters();
        // Returns before applyTimer, so the timer switched off above stays off after this step.
        return;
    case StartUpAction::KeepMeasuring:
        main_.setInteractiveMode(true);
        break;
    }
    applyTimer();
}

void TStartUp7::startPresenters() {
    // Both arrays start all false before the widgets' states are copied in.
    std::array<bool, 3> checked{}, enabled{};
    for (int i = 0; i < 3; ++i) {
        checked[i] = presenters_[i]->isChecked();
        enabled[i] = presenters_[i]->isEnabled();
    }
    const PresenterStartPlan plan = planPresenterStarts(checked, enabled);
    for (const std::string& program : plan.programs) {
        // The presenter is set before each execute call, which starts the presenter most recently
        // set.
        main_.setPresenterToStart(program);
        main_.TarsilVizorCreate1Execute();
    }
    main_.leave(plan.exit);
}

void TStartUp7::measureAtLaunch() {
    // The sequence changes first, so the applyTimer call below picks up the timer period and state
    // this measurement needs.
    sequence_.startMeasurementAndStay();
    main_.setInteractiveMode(false);
    main_.showMeasurementPage();
    main_.show();
    applyTimer();
}

void TStartUp7::Button1Click() {
    main_.setInteractiveMode(true);
    // Once the sequence is stopped, applyTimer copies its timer state to the timer before the
    // window hides.
    sequence_.stop();
    applyTimer();
    hide();
    main_.show();
}

void TStartUp7::Button2Click() {
    sequence_.startMeasurement();
    applyTimer();
}

void TStartUp7::CheckBox4Click() {
    // Stored inverted: a ticked box writes 0, meaning the start-up window is not to be shown
    // again.
    main_.options().showStartUpWindow = checkBox4_->isChecked() ? 0 : 1;
}

} // namespace zr90
