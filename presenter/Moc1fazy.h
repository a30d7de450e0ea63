#pragma once
// Single-phase power analysis: voltage on one input, current on the next, over the whole data
// table in time order. Zero crossings (upward, interpolated between records) give the period
// and the time shift of the current against the voltage; the shift gives the angle, and with
// the root mean square of both inputs S, P and Q.
//
// One object per main window: the channels that show S, Q, U, I and cos φ read whatever the
// most recent analysis left here, whichever channel ran it and in whichever pass.

#include "core/SharedSettings.h"
#include "core/Tabela.h"

#include <cstdint>
#include <span>

namespace zr90 {

class Moc1fazy {
public:
    static constexpr std::int16_t kStarted = 0x01;
    static constexpr std::int16_t kSomethingMissing = 0x04; // period, shift or records missing
    static constexpr std::int16_t kZeroPeriod = 0x10;
    // Added to the measured shift; the delay between the voltage and current sampling.
    static constexpr double kShiftCorrectionMs = 0.045;

    // Analyses voltage input `voltageInput` (1-based) and current input voltageInput + 1 of
    // `table`, starting at its oldest record `oldest` and going forward round the ring.
    // deltaT (days) comes from `settings`. An input outside the 32 values of a record reads 0.
    void analyse(std::span<const Tabela> table, int oldest, const SharedSettings& settings,
                 int voltageInput);

    // cos φ as the channels show it: the cosine of the angle that P and Q are computed with,
    // which is 1 before any shift was measured.
    double cosPhiShown() const;

    std::int32_t recordCount = 0;     // N of the last analysis
    double previousTime = 0.0;        // days
    double currentCrossing = -1.0;    // days, -1 = none
    double voltageCrossing = -1.0;    // days, -1 = none
    float previousVoltage = 0.0f;
    float previousCurrent = 0.0f;
    float U = 0.0f;
    float I = 0.0f;
    double shiftMs = 0.0;             // -1 = not measured
    double angleDegrees = 0.0;
    double angleRadians = 0.0;
    double cosPhi = 0.0;
    double periodMs = 0.0;            // -1 = not measured
    double frequencyHz = 0.0;
    double S = 0.0;
    double P = 0.0;
    double Q = 0.0;
    std::int16_t status = kStarted;
};

} // namespace zr90
