#pragma once
// The start-up window's steps. Its timer only calls tick() and applies the period and the
// running state afterwards; the window performs the action tick() returns.

#include <array>
#include <string>
#include <vector>

namespace zr90 {

enum class StartUpAction {
    None,
    ShowStartUpWindow, // the user chooses: main window hidden, start-up window shown normal
    ShowMainWindow,    // interactive work: start-up window hidden, main window shown
    RecordsAndConnect, // "Records", then "Connected", without questions
    Start,             // "START"
    StartPresenters,   // the chosen presenter copies, then VastelMP leaves
    KeepMeasuring,     // the measurement of the command line runs on in the main window
};

class StartUpSequence {
  public:
    static constexpr int kFirstPeriodMs = 100;
    static constexpr int kStepPeriodMs = 1000;

    // "START MEASUREMENT....": the automatic measurement from its first step.
    void startMeasurement();
    // The measurement asked for on the command line: the main window is already shown, it
    // connects and starts as the one-button measurement does, then stays with the user.
    void startMeasurementAndStay();
    // "Go to Vasstel programme" or closing the window: no further steps.
    void stop() { timerOn_ = false; }

    // One timer tick. `showStartUpWindow` is the option as it is now.
    StartUpAction tick(bool showStartUpWindow);

    int step() const { return step_; }
    bool timerOn() const { return timerOn_; }
    int periodMs() const { return periodMs_; }

  private:
    int step_ = 0;
    bool timerOn_ = true; // enabled from the window's creation
    int periodMs_ = kFirstPeriodMs;
    bool stay_ = false;
};

enum class ExitKind {
    Full,  // disconnect the acquisition, save, end
    Light, // save and end; acquisition and presenters keep running
};

// The last step: the presenter programs to start, in order, and how VastelMP then leaves. A
// copy is started when its check box is checked and enabled; once one start was attempted,
// whatever its outcome, the acquisition is left running for it.
struct PresenterStartPlan {
    std::vector<std::string> programs;
    ExitKind exit = ExitKind::Full;
};

PresenterStartPlan planPresenterStarts(const std::array<bool, 3>& checked,
                                       const std::array<bool, 3>& enabled);

} // namespace zr90
