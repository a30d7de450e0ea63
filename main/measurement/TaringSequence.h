#pragma once
// The taring sequence, one step per timer tick. It zeroes the offsets of the ticked channels,
// restarts the acquisition so that the table fills with uncorrected readings, waits one and a
// half times the time that fills the table, tares, and restarts the acquisition with the new
// offsets. The acquisition processes copy the calibration only when a measurement starts, which
// is why every offset change is followed by measureOn 0 and then 1. The sensor files are
// written at the last step only; up to then the sequence can be cancelled, which puts the
// block's offsets back and restarts the acquisition with them (see TaringChanges).
//
// tick() says what the window has to do; the window does it in the order of the fields.

#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

inline constexpr int kTaringFirstPeriodMs = 500;
inline constexpr int kTaringShortcutPeriodMs = 2000; // "Set zero" / "Set default" to the end
inline constexpr std::string_view kTaringQuestion =
    "Choose channels, execute reset of system and\r\n put button 'Yes' to taring";
inline constexpr std::string_view kTaringCancelCaption = " Cancel..";
inline constexpr std::string_view kTaringStartCaption = "Taring of sensors !";
inline constexpr std::string_view kTaringConnecting = "Connecting.";
inline constexpr std::string_view kSensorsMissingQuestion =
    "Not all sensors was found, continue? :";
inline constexpr std::string_view kTaringCancelled = "Taring cancelled, sensors unchanged.";
inline constexpr std::string_view kTaringRestored = "Offsets as before taring.";
inline constexpr std::string_view kTaringNotSaved = "Taring not saved, sensors unchanged.";
// The steps the progress line counts (0 ... 5).
inline constexpr int kTaringSteps = 6;
// A measuring wait longer than this is announced before the taring starts.
inline constexpr int kTaringLongWaitMs = 60000;

// One and a half times the time that fills the table, in whole milliseconds:
// (15000 div f) * size div 10. A frequency below 1 Hz is taken as 1 Hz.
int taringWaitMs(int staticFrequency, int staticBufferSize);

struct TaringStep {
    std::string status;           // the status memo's line
    bool connect = false;         // the static "Connected"
    bool zeroOffsets = false;     // the ticked channels' offsets 0 in the settings block
    bool measure = false;         // "Measure.." without logging
    bool tare = false;            // the tare of the ticked rows: block offsets now, files later
    bool commit = false;          // the planned tare into the sensor files, list rebuilt
    bool restoreOffsets = false;  // the block's offsets and the sensor files as before the taring
    std::optional<bool> measureOn;
    std::optional<int> nextPeriodMs;
    bool finish = false; // the timer stops and the buttons are enabled again

    // The step reads the data table or changes offsets on what it will measure: without a
    // mapped table it must not run.
    bool needsTable() const { return zeroOffsets || measure || tare; }
};

class TaringSequence {
  public:
    // "Taring of sensors !": step 0 next, with the measuring wait of step 2.
    // `measureOnBefore`: the acquisition ran when the taring started; a cancel leaves it so.
    void start(int measuringWaitMs, bool measureOnBefore = true);
    // "Set zero" / "Set default": only the final step is left.
    void jumpToFinish() { counter_ = 5; }
    // Nothing is left to do: the sequence cannot go on.
    void abandon() { counter_ = kIdle; }

    // " Cancel.." or the window closed: what to do at once. Offsets and files go back; from
    // step 1 on the acquisition also stops, and the next tick restarts it (when it ran before)
    // with the offsets from before. Nothing while not running or already cancelling.
    TaringStep cancel();
    bool cancelling() const { return counter_ == kRestart; }

    // The step due now. `notConnected`: the main window still offers the static "Connected".
    // After step 5 nothing is left (running() is false) and tick() does nothing.
    TaringStep tick(bool notConnected);

    bool running() const { return counter_ <= 5 || counter_ == kRestart; }
    int counter() const { return counter_; }
    int measuringWaitMs() const { return waitMs_; }
    // The measuring wait is under way (step 2 done, step 3 not yet).
    bool measuring() const { return counter_ == 3; }
    // The milliseconds of the periods still to come after the one running now.
    int laterPeriodsMs() const;

  private:
    static constexpr int kIdle = 6;
    static constexpr int kRestart = 7;
    int counter_ = kIdle;
    int waitMs_ = 0;
    bool measureOnBefore_ = true;
};

// The progress line of the taring window: the step (1 ... 6), during the measuring wait the
// samples collected of those needed, and the time left of the whole sequence.
struct TaringProgress {
    int step = 0; // 0 ... 5: the next step to run
    long long samplesCollected = 0;
    long long samplesNeeded = 0;
    long long msLeft = 0;
};
std::string taringProgressText(const TaringProgress& p);

// A wait as "1 h 05 min", "2 min 30 s" or "45 s".
std::string waitText(long long ms);

// The question before a measuring wait longer than a minute.
std::string longTaringQuestion(int measuringWaitMs, long long samplesNeeded, int frequencyHz);

// Samples the measuring wait collects: the wait at the static frequency.
long long taringSamplesNeeded(int measuringWaitMs, int frequencyHz);

} // namespace zr90
