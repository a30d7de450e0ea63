#pragma once
// What one physical input of the simulated device measures, as a function of the sample number:
// every source is stateless, so sample k has the same value however often and in whatever order
// it is asked for (a reconnect or a second set-up replays the same signal).

#include <cstdint>
#include <utility>

namespace zr90 {

struct SignalSource {
    enum class Kind { Sine, Constant, Noise, Index };

    Kind kind = Kind::Constant;
    double frequency = 0.0;      // Sine: Hz
    double amplitude = 0.0;      // Sine: peak; Noise: the largest deviation from 0
    double offset = 0.0;         // Sine: added to the wave; Constant: the value
    double phaseDegrees = 0.0;   // Sine: phase at sample 0
    std::uint64_t seed = 0;      // Noise
    std::uint64_t rawOffset = 0; // Index: raw of sample 0

    // amplitude * sin(2 pi frequency t + phase) + offset, t = sample / sampleRate.
    static SignalSource sine(double frequency, double amplitude, double offset = 0.0,
                             double phaseDegrees = 0.0);
    static SignalSource constant(double value);
    // Uniform in -amplitude..+amplitude; the same seed gives the same sequence.
    static SignalSource noise(double amplitude, std::uint64_t seed);
    // Raw (sample + offset) mod 65536: every sample is told apart from its neighbours, so a test
    // sees a lost, repeated or reordered sample.
    static SignalSource index(std::uint64_t offset);

    // The raw sample k of this input when the device samples at sampleRate per second.
    std::uint16_t raw(std::uint64_t sample, double sampleRate) const;
};

// A 50 Hz mains pair: voltage amplitude uAmp with phase 0 and current amplitude iAmp lagging it by
// phaseDegrees (positive: inductive load).
constexpr double kMainsFrequency = 50.0;
std::pair<SignalSource, SignalSource> powerPair(double phaseDegrees, double uAmp, double iAmp);

} // namespace zr90
