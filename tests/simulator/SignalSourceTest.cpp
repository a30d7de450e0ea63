/*
 * Checks the raw-sample mapping and the signal sources the simulator draws its inputs from.
 * rawFromValue maps device units onto 0..65535 with saturation, and a round trip through
 * pomiaryZR90_1 ties that mapping to how the decoder reads a four-nibble field.
 * SignalSource::raw(k, rate) is asked for sample k at a given sample rate, so each kind of source
 * must depend only on the sample number and not on the order of calls. InputSignals gives every
 * device input its own default source until set replaces it.
 */
#include "simulator/SignalSource.h"
#include "simulator/InputSignals.h"
#include "simulator/RawSample.h"

#include "core/NibbleHex.h"
#include "core/pomiaryZR90_1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace zr90;

TEST(RawSample, deviceUnitsMapOntoTheRawRangeAndSaturateAtItsEnds) {
    struct Case {
        double value;
        std::uint16_t raw;
    };
    // From the cases the mapping is 32767 + v*32767, rounded: 0.5 gives 49150.5, which becomes
    // 49151, and -0.5 gives 16383.5, which becomes 16384; 1.00003 rounds up to 65535; beyond
    // either end the value is clamped, and NaN gives 0.
    const Case cases[] = {
        {-1.0, 0},     {0.0, 32767}, {1.0, 65534}, {1.00003, 65535},
        {0.5, 49151}, // 49150.5 rounds away from zero
        {-0.5, 16384}, {2.0, 65535}, {-3.0, 0},    {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rawFromValue(c.value), c.raw) << c.value;
}

TEST(RawSample, theDecoderWithDefaultCalibrationReadsBackTheValue) {
    pomiaryZR90_1 decoder;
    for (double v : {-1.0, -0.25, 0.0, 0.3, 0.999}) {
        const std::string field = hexNibbles(rawFromValue(v), 4);
        decoder.decode(field, 0, 1);
        // Rounding to a raw step loses at most half a step, 0.5/32767, so that bound plus a little
        // slack is the allowed error.
        EXPECT_NEAR(decoder.values[0], v, 0.5 / 32767 + 1e-6) << v;
    }
}

// The value is offset + k modulo 65536, whatever the rate: 65534+2 = 65536 wraps to 0, and
// 65534+1000 = 66534 wraps to 998.
TEST(SignalSource, indexCountsSamplesFromItsOffsetAndWrapsAt65536) {
    const SignalSource s = SignalSource::index(65534);
    EXPECT_EQ(s.raw(0, 100), 65534);
    EXPECT_EQ(s.raw(1, 100), 65535);
    EXPECT_EQ(s.raw(2, 100), 0);
    EXPECT_EQ(s.raw(1000, 100), 998);
    EXPECT_EQ(SignalSource::index(0).raw(65536 * 3 + 7, 1), 7);
}

TEST(SignalSource, sineOfOneHertzAtFourSamplesPerSecondHitsItsPeaks) {
    const SignalSource s = SignalSource::sine(1.0, 0.5, 0.0);
    // At 1 Hz and 4 samples per second each sample advances a quarter period, so an amplitude of
    // 0.5 gives 0, 0.5, 0, -0.5, 0.
    const std::uint16_t expected[] = {32767, 49151, 32767, 16384, 32767};
    for (std::uint64_t k = 0; k < 5; ++k)
        EXPECT_EQ(s.raw(k, 4.0), expected[k]) << k;
    // The offset shifts the wave; a long run keeps its phase.
    EXPECT_EQ(SignalSource::sine(1.0, 0.5, 0.25).raw(1, 4.0), rawFromValue(0.75));
    // 4,000,000,001 is 1 modulo 4, so the source must still land on the peak this far in without
    // losing phase.
    EXPECT_EQ(s.raw(4'000'000'001ull, 4.0), 49151);
}

TEST(SignalSource, currentOfThePowerPairLagsTheVoltageByThePhase) {
    // 3600 samples per second: 72 per mains period, 5 degrees per sample.
    const auto [u, i] = powerPair(90.0, 0.8, 0.8);
    for (std::uint64_t k = 0; k < 144; ++k)
        EXPECT_NEAR(i.raw(k + 18, 3600), u.raw(k, 3600), 1) << k;
    EXPECT_EQ(u.raw(18, 3600), rawFromValue(0.8)); // voltage peaks a quarter period in

    const auto [u2, i2] = powerPair(0.0, 0.6, 0.3);
    EXPECT_EQ(i2.raw(18, 3600), rawFromValue(0.3)); // in phase: both peak together
    EXPECT_EQ(u2.raw(18, 3600), rawFromValue(0.6));
}

// Getting equal samples in reverse order shows that each sample depends only on the seed and k; at
// least 1900 of 2000 must differ under seed 43.
TEST(SignalSource, noiseIsReproducibleFromItsSeedAndStaysWithinItsAmplitude) {
    const SignalSource a = SignalSource::noise(0.1, 42);
    const SignalSource sameSeed = SignalSource::noise(0.1, 42);
    const SignalSource other = SignalSource::noise(0.1, 43);
    constexpr std::uint64_t n = 2000;
    std::vector<std::uint16_t> forward;
    for (std::uint64_t k = 0; k < n; ++k)
        forward.push_back(a.raw(k, 1000));
    // Asked in the opposite order, the same seed gives the same samples.
    for (std::uint64_t k = n; k-- > 0;)
        ASSERT_EQ(sameSeed.raw(k, 1000), forward[k]) << k;
    int differ = 0;
    for (std::uint64_t k = 0; k < n; ++k)
        differ += other.raw(k, 1000) != forward[k];
    EXPECT_GT(differ, 1900);

    const auto [lowest, highest] = std::minmax_element(forward.begin(), forward.end());
    EXPECT_GE(*lowest, rawFromValue(-0.1));
    EXPECT_LE(*highest, rawFromValue(0.1));
    EXPECT_LT(*lowest, rawFromValue(-0.09)); // it does spread over the range
    EXPECT_GT(*highest, rawFromValue(0.09));
}

TEST(SignalSource, constantHoldsItsValue) {
    const SignalSource c = SignalSource::constant(-0.25);
    EXPECT_EQ(c.raw(0, 10), rawFromValue(-0.25));
    EXPECT_EQ(c.raw(123456, 10), rawFromValue(-0.25));
}

TEST(InputSignals, everyInputMovesOnItsOwnUntilChosen) {
    InputSignals signals;
    // Untouched inputs differ from one another.
    for (int input = 2; input <= kDeviceInputs; ++input) {
        bool differs = false;
        for (std::uint64_t k = 1; k < 50 && !differs; ++k)
            differs = signals.raw(input, k, 10) != signals.raw(input - 1, k, 10);
        EXPECT_TRUE(differs) << input;
    }
    // Inputs run 1..kDeviceInputs; index(5) at sample 3 gives 5+3 = 8, and set reports an input
    // number outside that range with false rather than an exception.
    EXPECT_TRUE(signals.set(64, SignalSource::index(5)));
    EXPECT_EQ(signals.raw(64, 3, 10), 8);
    EXPECT_FALSE(signals.set(0, SignalSource::index(5)));
    EXPECT_FALSE(signals.set(65, SignalSource::index(5)));
    EXPECT_THROW(signals.at(65), std::out_of_range);
}
