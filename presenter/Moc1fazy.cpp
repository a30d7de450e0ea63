/*
 * Walks the table once round the ring from the oldest record, tracking upward zero crossings of
 * voltage and current and summing the squares of both. Periods are the gaps between successive
 * voltage crossings. A shift is taken once a current crossing and two voltage crossings are in
 * hand. After the walk the sums give the period, frequency, shift, angle, root mean squares and S,
 * P and Q, and status bits mark whatever could not be found.
 */
#include "presenter/Moc1fazy.h"

#include "core/DateTime.h"

#include <cmath>
#include <numbers>

namespace zr90 {

namespace {

float inputOf(const Tabela& r, int input) {
    return input >= 1 && input <= kChannelsPerRecord ? r.values[input - 1] : 0.0f;
}

bool crossesUpward(float previous, float now) {
    // A rise from below zero onto zero counts, and so does a rise from zero to above it. Zero
    // followed by zero does not count, so a flat zero signal gives no crossing.
    return (previous < 0.0f && now >= 0.0f) || (previous <= 0.0f && now > 0.0f);
}

// Linear interpolation of the crossing between two records dt apart.
double crossingTime(double previousTime, double dt, float previous, float now) {
    // Adds the fraction of dt at which the straight line through both values reaches zero:
    // previous -2 and now 2 give previousTime + dt/2.
    return previousTime + dt * previous / (static_cast<double>(previous) - now);
}

} // namespace

void Moc1fazy::analyse(std::span<const Tabela> table, int oldest, const SharedSettings& settings,
                       int voltageInput) {
    const int a = voltageInput;
    const int b = voltageInput + 1;
    U = 0.0f;
    I = 0.0f;
    shiftMs = 0.0;
    periodMs = 0.0;
    frequencyHz = 0.0;
    status = kStarted;
    currentCrossing = -1.0;
    voltageCrossing = -1.0;
    const int n = static_cast<int>(table.size());
    recordCount = n;
    const double dt = settings.deltaT;
    // One millisecond expressed in days, the unit of the record times.
    const double oneMs = 1.0 / kSecondsPerDay * 0.001;

    double periodSum = 0.0;
    int periods = 0;
    double meanPeriod = 0.0;
    double crossingBefore = -1.0;
    double shiftSum = 0.0;
    int shifts = 0;
    float sumA2 = 0.0f;
    float sumB2 = 0.0f;

    if (n > 0) {
        // An out-of-range oldest starts at record 0; the first record only primes the previous
        // values and adds nothing to the sums.
        int i = oldest >= 0 && oldest < n ? oldest : 0;
        previousVoltage = inputOf(table[static_cast<std::size_t>(i)], a);
        previousCurrent = inputOf(table[static_cast<std::size_t>(i)], b);
        previousTime = table[static_cast<std::size_t>(i)].time;
        for (int k = 1; k < n; ++k) {
            if (++i == n)
                i = 0;
            const Tabela& r = table[static_cast<std::size_t>(i)];
            const float va = inputOf(r, a);
            const float vb = inputOf(r, b);
            if (crossesUpward(previousCurrent, vb))
                currentCrossing = crossingTime(previousTime, dt, previousCurrent, vb);
            previousCurrent = vb;
            if (crossesUpward(previousVoltage, va)) {
                double t = crossingTime(previousTime, dt, previousVoltage, va);
                if (voltageCrossing >= 0.0) {
                    periodSum += t - voltageCrossing;
                    ++periods;
                    meanPeriod = periodSum / periods;
                }
                crossingBefore = voltageCrossing;
                voltageCrossing = t;
            }
            previousVoltage = va;
            // A shift needs a pending current crossing, a voltage crossing before the latest one,
            // and a mean period above 10 ms. A difference of more than 10 ms is folded into the
            // mean period minus its size. Both markers are then cleared, so each shift is counted
            // once.
            if (currentCrossing > 0.0 && crossingBefore > 0.0 && meanPeriod > 10.0 * oneMs) {
                double d = currentCrossing - voltageCrossing;
                shiftSum += std::fabs(d) > 10.0 * oneMs ? meanPeriod - std::fabs(d) : d;
                ++shifts;
                currentCrossing = -1.0;
                crossingBefore = -1.0;
            }
            sumA2 += va * va;
            sumB2 += vb * vb;
            previousTime = r.time;
        }
    }

    if (periods > 0) {
        // periodSum spans periods gaps, so dividing by periods and by oneMs gives milliseconds; a
        // mean of 20 ms gives 50 Hz.
        periodMs = periodSum / periods / oneMs;
        if (periodMs != 0.0)
            frequencyHz = 1000.0 / periodMs;
        else
            status |= kZeroPeriod;
    } else {
        periodMs = -1.0;
        status |= kSomethingMissing;
    }

    if (shifts > 0) {
        shiftMs = shiftSum / shifts / oneMs + kShiftCorrectionMs;
        double phi = shiftMs / periodMs;
        angleDegrees = phi * 360.0;
        angleRadians = phi * 2.0 * std::numbers::pi;
        cosPhi = std::cos(angleRadians);
    } else {
        shiftMs = -1.0;
        status |= kSomethingMissing;
    }

    if (n > 1) {
        // Divides by n − 1 because the sums cover the n − 1 records after the first one.
        U = std::sqrt(sumA2 / static_cast<float>(n - 1));
        I = std::sqrt(sumB2 / static_cast<float>(n - 1));
    } else {
        status |= kSomethingMissing;
    }

    // angleRadians is not reset at the start, so when no shift is measured P and Q use the angle
    // left from the previous analysis, which is 0 at first.
    const double ui = static_cast<double>(U) * static_cast<double>(I);
    S = ui;
    P = ui * std::cos(angleRadians);
    Q = ui * std::sin(angleRadians);
}

double Moc1fazy::cosPhiShown() const { return std::cos(angleRadians); }

} // namespace zr90
