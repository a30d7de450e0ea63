/*
 * Runs the start-up window's automatic measurement as a small state machine. startMeasurement
 * moves it to step 1, and each tick then advances 1 to 2 to 3 to 4, returning the action to
 * perform and setting the next period: 100 ms first, then 1000 ms. Step 0 is the state when no
 * measurement was started; its tick only picks the window to show and stops the timer.
 * planPresenterStarts turns the presenter check boxes into the last step's program list and exit
 * kind.
 */
#include "main/project/StartUpSequence.h"

#include "main/project/PresenterCopies.h"

namespace zr90 {

// Clearing `stay_` keeps an earlier startMeasurementAndStay from affecting this run.
void StartUpSequence::startMeasurement() {
    periodMs_ = kFirstPeriodMs;
    step_ = 1;
    timerOn_ = true;
    stay_ = false;
}

void StartUpSequence::startMeasurementAndStay() {
    // startMeasurement clears `stay_`, so the flag must be set after it.
    startMeasurement();
    stay_ = true;
}

StartUpAction StartUpSequence::tick(bool showStartUpWindow) {
    if (!timerOn_)
        return StartUpAction::None;
    switch (step_) {
    // Step 0 is reached only when the timer fires without startMeasurement having been called.
    case 0:
        timerOn_ = false;
        return showStartUpWindow ? StartUpAction::ShowStartUpWindow : StartUpAction::ShowMainWindow;
    case 1:
        periodMs_ = kStepPeriodMs;
        step_ = 2;
        return StartUpAction::RecordsAndConnect;
    case 2:
        periodMs_ = kStepPeriodMs;
        step_ = 3;
        return StartUpAction::Start;
    case 3:
        // Without `stay_` the timer stays on, but step 4 falls to the default case and every later
        // tick returns None.
        step_ = 4;
        if (stay_) {
            timerOn_ = false;
            return StartUpAction::KeepMeasuring;
        }
        return StartUpAction::StartPresenters;
    default:
        return StartUpAction::None;
    }
}

PresenterStartPlan planPresenterStarts(const std::array<bool, 3>& checked,
                                       const std::array<bool, 3>& enabled) {
    PresenterStartPlan plan;
    for (int i = 0; i < 3; ++i)
        if (checked[i] && enabled[i])
            plan.programs.push_back(PresenterCopies::programName(i + 1));
    plan.exit = plan.programs.empty() ? ExitKind::Full : ExitKind::Light;
    return plan;
}

} // namespace zr90
