#pragma once
// The taring sequence, one step per timer tick. It zeroes the offsets of the ticked channels,
// restarts the acquisition so that the table fills with uncorrected readings, waits one and a
// half times the time that fills the table, tares, and restarts the acquisition with the new
// offsets. The acquisition processes copy the calibration only when a measurement starts, which
// is why every offset change is followed by measureOn 0 and then 1.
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

// One and a half times the time that fills the table, in whole milliseconds:
// (15000 div f) * size div 10. A frequency below 1 Hz is taken as 1 Hz.
int taringWaitMs(int staticFrequency, int staticBufferSize);

struct TaringStep {
    std::string status;           // the status memo's line
    bool connect = false;         // the static "Connected"
    bool zeroOffsets = false;     // "S_C" 0.0 on the ticked rows, list rebuilt, calibration copied
    bool measure = false;         // "Measure.." without logging
    bool tare = false;            // the tare of the ticked rows, list rebuilt
    bool copyCalibration = false; // the calibration of the grid into the settings block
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
    void start(int measuringWaitMs);
    // "Set zero" / "Set default": only the final step is left.
    void jumpToFinish() { counter_ = 5; }
    // Nothing is left to do: the sequence cannot go on.
    void abandon() { counter_ = 6; }

    // The step due now. `notConnected`: the main window still offers the static "Connected".
    // After step 5 nothing is left (running() is false) and tick() does nothing.
    TaringStep tick(bool notConnected);

    bool running() const { return counter_ <= 5; }
    int counter() const { return counter_; }

  private:
    int counter_ = 6;
    int waitMs_ = 0;
};

} // namespace zr90
