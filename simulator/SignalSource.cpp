/*
 * Builds stateless input signals and computes raw sample k of each from the sample number alone.
 * The factory functions set only the fields their kind reads, and raw() picks the formula by kind.
 * Noise hashes the seed with the sample number instead of advancing a generator, and the sine
 * reduces its phase to within one cycle first, so any sample can be asked for in any order.
 */
#include "simulator/SignalSource.h"

#include "simulator/RawSample.h"

#include <cmath>
#include <numbers>

namespace zr90 {

namespace {

// SplitMix64: a well-mixed 64-bit value from a counter, so noise needs no state.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

SignalSource SignalSource::sine(double frequency, double amplitude, double offset,
                                double phaseDegrees) {
    SignalSource s;
    s.kind = Kind::Sine;
    s.frequency = frequency;
    s.amplitude = amplitude;
    s.offset = offset;
    s.phaseDegrees = phaseDegrees;
    return s;
}

SignalSource SignalSource::constant(double value) {
    SignalSource s;
    s.kind = Kind::Constant;
    s.offset = value;
    return s;
}

SignalSource SignalSource::noise(double amplitude, std::uint64_t seed) {
    SignalSource s;
    s.kind = Kind::Noise;
    s.amplitude = amplitude;
    s.seed = seed;
    return s;
}

SignalSource SignalSource::index(std::uint64_t offset) {
    SignalSource s;
    s.kind = Kind::Index;
    s.rawOffset = offset;
    return s;
}

std::uint16_t SignalSource::raw(std::uint64_t sample, double sampleRate) const {
    switch (kind) {
    case Kind::Index:
        // Wraps at 65536: sample 65535 with offset 1 gives raw 0.
        return static_cast<std::uint16_t>((sample + rawOffset) & 0xFFFFu);
    case Kind::Constant:
        return rawFromValue(offset);
    case Kind::Noise: {
        // The counter is the seed times an odd constant plus the sample number, so each seed and
        // sample pair is hashed on its own with no stored state.
        const std::uint64_t bits = mix(seed * 0xD1B54A32D192ED03ull + sample);
        // The top 53 bits fill a double's mantissa exactly. Unit 0 maps to -amplitude, and a unit
        // just below 1 maps to just below +amplitude.
        const double unit = static_cast<double>(bits >> 11) * 0x1.0p-53; // 0 <= unit < 1
        return rawFromValue(amplitude * (2.0 * unit - 1.0));
    }
    case Kind::Sine: {
        // Whole cycles are taken off before the sine, so a long run keeps its precision.
        const double cycles = std::fmod(frequency * static_cast<double>(sample) / sampleRate, 1.0);
        const double angle =
            2.0 * std::numbers::pi * cycles + phaseDegrees * std::numbers::pi / 180.0;
        return rawFromValue(amplitude * std::sin(angle) + offset);
    }
    }
    // Reached only for a kind value outside the four enumerators.
    return 0;
}

std::pair<SignalSource, SignalSource> powerPair(double phaseDegrees, double uAmp, double iAmp) {
    // The current's phase is negated, so a positive phaseDegrees makes it lag the voltage.
    return {SignalSource::sine(kMainsFrequency, uAmp, 0.0, 0.0),
            SignalSource::sine(kMainsFrequency, iAmp, 0.0, -phaseDegrees)};
}

} // namespace zr90
