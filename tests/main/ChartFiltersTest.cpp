/*
 * Tests the chart sample filters: the moving-average stage, the online filter made of three such
 * stages, the peak reducer, the parsing of filter texts into parameters, and the set-up and
 * per-slot processing in ChartFilters. Each step call rewrites its sample in place. The helpers
 * feed a vector through a stage or filter one sample at a time and collect what comes out. Every
 * test resets a stage or filter before stepping it, and mostly with the same window it then passes
 * to each step.
 */
#include "main/charts/ChartFilters.h"
#include "main/charts/MojeFunkcjeUsrednianie.h"
#include "main/charts/MojeUsrednianie.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr90;

namespace {

// Each sample is overwritten by the stage's output, so the returned copy holds the outputs in
// input order.
std::vector<float> run(MojeFunkcjeUsrednianie& stage, int window, std::vector<float> in) {
    for (float& v : in)
        stage.step(v, window);
    return in;
}

// The step rewrites v in place and the rewritten value is kept; a and b go unchanged to every
// step.
std::vector<float> peakReduce(MojeUsrednianie& filter, const std::vector<float>& in, float a,
                              float b) {
    std::vector<float> out;
    for (float v : in) {
        filter.peakReducerStep(v, a, b);
        out.push_back(v);
    }
    return out;
}

// The input one sample late; the first output repeats the first input.
std::vector<float> delayed(const std::vector<float>& in) {
    // Needs a non-empty input because front() is read. Example: {1, 2, 3} gives {1, 1, 2}.
    std::vector<float> out{in.front()};
    out.insert(out.end(), in.begin(), in.end() - 1);
    return out;
}

// Gives (i + phase) % 2, so phase 0 starts 0, 1, 0 and phase 1 starts 1, 0, 1.
std::vector<float> alternating(int n, int phase = 0) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i)
        v.push_back(static_cast<float>((i + phase) % 2));
    return v;
}

// With window 3 the first two outputs average what has arrived: 3, then (3 + 6) / 2 = 4.5. After
// that each output averages the last three: (3+6+9)/3 = 6, then 9, then 12. The second reset drops
// those samples, so 30 and 60 give 30, 45.
TEST(MovingAverageStage, averagesTheSamplesSeenUntilTheWindowIsFullThenTheLastWindow) {
    MojeFunkcjeUsrednianie stage;
    stage.reset(3);
    EXPECT_EQ(run(stage, 3, {3, 6, 9, 12, 15}), (std::vector<float>{3, 4.5f, 6, 9, 12}));
    EXPECT_TRUE(stage.full());

    stage.reset(3);
    EXPECT_FALSE(stage.full());
    EXPECT_EQ(run(stage, 3, {30, 60}), (std::vector<float>{30, 45}));
}

// The step's return value is the full flag. With window 4 it first turns true on the fourth
// sample, index 3, and stays true.
TEST(MovingAverageStage, reportsFullFromTheWindowthSampleOn) {
    MojeFunkcjeUsrednianie stage;
    stage.reset(4);
    std::vector<bool> full;
    for (int i = 0; i < 6; ++i) {
        float v = 1;
        full.push_back(stage.step(v, 4));
    }
    EXPECT_EQ(full, (std::vector<bool>{false, false, false, true, true, true}));
}

// Window 0 gives outputs equal to the inputs, so each sample is averaged alone rather than divided
// by zero. With window 5000, a constant 2 stays exactly 2 over 1200 samples.
TEST(MovingAverageStage, windowOutsideTheRingIsClampedInsteadOfDividingByZero) {
    MojeFunkcjeUsrednianie stage;
    stage.reset(0);
    EXPECT_EQ(run(stage, 0, {4, 8}), (std::vector<float>{4, 8}));
    stage.reset(5000);
    std::vector<float> in(1200, 2.0f);
    for (float v : run(stage, 5000, in))
        ASSERT_EQ(v, 2.0f);
}

TEST(OnlineFilter, cascadesWindowsNThenFourFifthsTwiceAndIsFullWithTheFirstStage) {
    // A ramp through moving averages of 10, 8 and 8 samples comes out exactly
    // (10 - 1) / 2 + 2 * (8 - 1) / 2 = 11.5 samples late once every stage is full.
    MojeUsrednianie filter;
    // The first stage gets window 10 from both reset and step. The later windows of 8 follow the
    // comment above.
    filter.reset(10);
    int firstFull = -1;
    for (int i = 0; i < 60; ++i) {
        float v = static_cast<float>(i);
        const bool full = filter.onlineFilterStep(v, 10);
        // Only the first sample that reports full is kept. Index 9 is the tenth sample, when the
        // first stage fills.
        if (full && firstFull < 0)
            firstFull = i;
        // Stage 1 is exact from sample 9. Stage 2's eight inputs are all exact from 16, and stage
        // 3's from 23, so 30 is well into the steady lag.
        if (i >= 30) {
            EXPECT_FLOAT_EQ(v, i - 11.5f) << "sample " << i;
        }
    }
    EXPECT_EQ(firstFull, 9);
}

TEST(OnlineFilter, firstOutputsAreTheMeanOfTheSamplesSoFar) {
    MojeUsrednianie filter;
    filter.reset(10);
    std::vector<float> out;
    for (float x : {2.0f, 4.0f, 6.0f}) {
        // All three stages start empty after the reset, so each one outputs the mean of what it
        // has received so far.
        filter.onlineFilterStep(x, 10);
        out.push_back(x);
    }
    // Stage 1: 2, 3, 4; stage 2: 2, 2.5, 3; stage 3: 2, 2.25, 2.5.
    EXPECT_EQ(out, (std::vector<float>{2, 2.25f, 2.5f}));
}

// The 0/1 signal changes by 1 at every step, which is why meanDifference comes out near 1 despite
// the spike.
TEST(PeakReducer, replacesALoneSpikeByTheMeanOfItsNeighboursOneSampleLate) {
    std::vector<float> in = alternating(41); // ... 1, 0
    in.push_back(10);                        // the spike after a 0
    for (float v : alternating(18, 1))       // 1, 0, 1 ...
        in.push_back(v);
    MojeUsrednianie filter;
    filter.reset(2);
    // The spike sits at input index 41 between a 0 and a 1. Delayed by one sample it lands at
    // output 42, where it becomes (0 + 1) / 2 = 0.5.
    std::vector<float> expected = delayed(in);
    expected[42] = 0.5f;
    EXPECT_EQ(peakReduce(filter, in, 3, 2), expected);
    EXPECT_NEAR(filter.meanDifference(), 1.0f, 0.1f);
}

// The alternation moves from 0/1 to 10/11 and stays there. The new level is not a lone sample, so
// every output is just the input one sample late.
TEST(PeakReducer, followsALevelThatReallyMovesOneSampleLateAndUnchanged) {
    std::vector<float> in = alternating(40);
    for (int i = 0; i < 20; ++i)
        in.push_back(10.0f + static_cast<float>(i % 2));
    MojeUsrednianie filter;
    filter.reset(2);
    EXPECT_EQ(peakReduce(filter, in, 3, 2), delayed(in));
}

// Twenty equal samples give a mean step of zero, and the 50 is passed through one sample late like
// every other value.
TEST(PeakReducer, letsASpikeOnAConstantSignalThroughBecauseTheMeanStepIsZero) {
    std::vector<float> in(20, 5.0f);
    in.push_back(50.0f);
    in.insert(in.end(), 10, 5.0f);
    MojeUsrednianie filter;
    filter.reset(2);
    EXPECT_EQ(peakReduce(filter, in, 3, 2), delayed(in));
}

// The first run fills the filter with large swings. After the second reset the first two outputs
// are the first new input, and sampleCount counts only the three samples since that reset.
TEST(PeakReducer, firstTwoOutputsAfterAResetAreTheFirstInput) {
    MojeUsrednianie filter;
    filter.reset(2);
    peakReduce(filter, {100, -100, 100, -100}, 3, 2);
    filter.reset(2);
    const std::vector<float> out = peakReduce(filter, {7, 9, 11}, 3, 2);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 7);
    EXPECT_EQ(filter.sampleCount(), 3);
}

// The return value is false for samples 1 to 29 after the reset and true from the 30th on.
TEST(PeakReducer, reportsTheDifferenceRingFullAfterThirtySamples) {
    MojeUsrednianie filter;
    filter.reset(2);
    for (int i = 1; i <= 31; ++i) {
        float v = 1;
        EXPECT_EQ(filter.peakReducerStep(v, 3, 2), i >= 30) << i;
    }
}

// One parse case: the sampling frequency, the online text, the expected window and the expected
// warm-up count.
struct WindowCase {
    std::int32_t frequency;
    const char* text;
    std::int32_t window;
    std::int32_t warmUp;
};

// Traced from the cases: at 1000 Hz, "50" gives 1000 / 50 = 20. "2000" gives 2, the least window.
// "0", "-4" and "0.9" give 999. At 200 Hz, "0.5" gives 400, " 1 " gives 200, and frequency 0 gives
// 2. The warm-up is the window but at least 30. An empty peak text leaves a and b as they were.
TEST(FilterParameters, onlineTextIsAFrequencyThatSpansTheWindow) {
    const WindowCase cases[] = {
        {1000, "50", 20, 30},  {1000, "0", 999, 999},   {1000, "-4", 999, 999},
        {1000, "2000", 2, 30}, {1000, "0.9", 999, 999}, {200, "100", 2, 30},
        {200, "50", 4, 30},    {200, "0.5", 400, 400},  {200, " 1 ", 200, 200},
        {0, "10", 2, 30},
    };
    for (const WindowCase& c : cases) {
        FilterParameters p{7, 1.5f, 2.5f};
        const FilterParseResult r = parseFilterParameters(c.frequency, c.text, "", p);
        EXPECT_TRUE(r.ok) << c.text;
        EXPECT_EQ(p.window, c.window) << c.frequency << " Hz, " << c.text;
        EXPECT_EQ(r.warmUp, c.warmUp) << c.text;
        EXPECT_EQ(p.a, 1.5f);
        EXPECT_EQ(p.b, 2.5f);
    }
}

// Both factors change only when the text holds a slash, with spaces allowed around it. "3" alone
// and an empty text leave them at 9.
TEST(FilterParameters, peakTextSetsBothFactorsOnlyWithASlash) {
    const struct {
        const char* text;
        float a;
        float b;
    } cases[] = {{"3/2", 3, 2}, {"3 / 2", 3, 2}, {"3", 9, 9}, {"", 9, 9}, {"2.5/0.5", 2.5f, 0.5f}};
    for (const auto& c : cases) {
        FilterParameters p{10, 9, 9};
        EXPECT_TRUE(parseFilterParameters(200, "100", c.text, p).ok) << c.text;
        EXPECT_EQ(p.a, c.a) << c.text;
        EXPECT_EQ(p.b, c.b) << c.text;
    }
}

// Parsing is all or nothing: one unreadable part leaves window, a and b untouched. The error
// quotes the offending piece, which is empty for "3/" and for an empty online text.
TEST(FilterParameters, aTextThatIsNotANumberChangesNothingAndNamesTheText) {
    const struct {
        const char* online;
        const char* peak;
        const char* error;
    } cases[] = {
        {"", "3/2", "'' is not a valid floating point value"},
        {"1,5", "3/2", "'1,5' is not a valid floating point value"},
        {"100", "x/2", "'x' is not a valid floating point value"},
        {"100", "3/", "'' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        FilterParameters p{10, 9, 8};
        const FilterParseResult r = parseFilterParameters(200, c.online, c.peak, p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(p.window, 10);
        EXPECT_EQ(p.a, 9);
        EXPECT_EQ(p.b, 8);
    }
}

// 200 Hz with slots 1 and 2 on channels 1 and 2 and slots 3 and 4 off.
ChartSettings settingsAt200Hz() {
    ChartSettings s;
    s.dynamicFrequency = 200;
    s.chartChannel = {1, 2, 0, 0};
    return s;
}

// The case fields give online checked, peak checked, online text and peak text. Traced through the
// cases, a later checked slot's warm-up replaces an earlier one's. Window 200 then a window of 200
// / 4 = 50 ends at 30, not 200, and no checked slot gives 0.
TEST(FilterSetUp, warmUpIsTheLargestOnlineWindowOrThirtyAsTheSlotsComeInOrder) {
    struct Case {
        const char* name;
        SlotFilterControls slot1;
        SlotFilterControls slot2;
        std::int32_t warmUp;
    } cases[] = {
        {"none", {}, {}, 0},
        {"OLF 100 Hz: window 2", {true, false, "100", ""}, {}, 30},
        {"OLF 1 Hz: window 200", {true, false, "1", ""}, {}, 200},
        {"PR only", {false, true, "1", "3/2"}, {}, 30},
        {"window 200 then PR only", {true, false, "1", ""}, {false, true, "100", "3/2"}, 30},
        {"window 200 then a smaller window", {true, false, "1", ""}, {true, false, "4", ""}, 30},
        {"window 50 then window 200", {true, false, "4", ""}, {true, false, "1", ""}, 200},
    };
    for (const Case& c : cases) {
        ChartSettings s = settingsAt200Hz();
        s.filters[0] = c.slot1;
        s.filters[1] = c.slot2;
        SlotFilterParameters params{};
        ChartFilters filters;
        const FilterSetup setup = filters.setUp(s, params);
        EXPECT_EQ(setup.warmUpCount, c.warmUp) << c.name;
        EXPECT_TRUE(setup.errors.empty()) << c.name;
    }
}

// Checked slot 0 gets window 200 / 50 = 4 and factors 4 and 3. Unchecked slot 2 keeps its 11 and 1
// even though its texts are readable.
TEST(FilterSetUp, storesTheParsedParametersOfCheckedSlotsOnly) {
    ChartSettings s = settingsAt200Hz();
    s.filters[0] = {true, true, "50", "4/3"};
    s.filters[2] = {false, false, "1", "7/7"};
    SlotFilterParameters params{};
    params[2] = {11, 1, 1};
    ChartFilters filters;
    filters.setUp(s, params);
    EXPECT_EQ(params[0].window, 4);
    EXPECT_EQ(params[0].a, 4);
    EXPECT_EQ(params[0].b, 3);
    EXPECT_EQ(params[2].window, 11);
    EXPECT_EQ(params[2].a, 1);
}

// The unreadable text leaves window 100 in place. That kept window still sets the warm-up to 100,
// and the one error quotes the text.
TEST(FilterSetUp, aSlotWithAnUnreadableTextKeepsItsParametersAndTheErrorIsReported) {
    ChartSettings s = settingsAt200Hz();
    s.filters[0] = {true, false, "abc", ""};
    SlotFilterParameters params{};
    params[0] = {100, 3, 2};
    ChartFilters filters;
    const FilterSetup setup = filters.setUp(s, params);
    ASSERT_EQ(setup.errors.size(), 1u);
    EXPECT_EQ(setup.errors[0], "'abc' is not a valid floating point value");
    EXPECT_EQ(params[0].window, 100);
    EXPECT_EQ(setup.warmUpCount, 100);
}

TEST(FilterSetUp, resetsTheFiltersSoThatNoStateCarriesOverBetweenDrawings) {
    ChartSettings s = settingsAt200Hz();
    s.filters[0] = {true, false, "50", ""};
    SlotFilterParameters params{};
    ChartFilters filters;
    // Each call runs setUp again on the same filters and params, so equal outputs show that no
    // sample from the first run survives. The first output equals the first input, 1.
    auto firstOutputs = [&] {
        filters.setUp(s, params);
        std::vector<float> out;
        for (float x : {1.0f, 5.0f, 9.0f})
            out.push_back(filters.process(0, x, s.filters[0], params[0]));
        return out;
    };
    const std::vector<float> first = firstOutputs();
    EXPECT_EQ(first[0], 1.0f);
    EXPECT_EQ(firstOutputs(), first);
}

TEST(SlotProcessing, peakReducerRunsBeforeTheOnlineFilter) {
    // A spike removed by the peak reducer never reaches the average.
    SlotFilterControls both{true, true, "50", "3/2"};
    SlotFilterParameters params{};
    ChartSettings s = settingsAt200Hz();
    s.filters[0] = both;
    ChartFilters filters;
    filters.setUp(s, params);
    std::vector<float> in = alternating(41);
    in.push_back(10);
    for (float v : alternating(18, 1))
        in.push_back(v);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const float out = filters.process(0, in[i], both, params[0]);
        // The lone 10 enters at index 41. Outputs that stay at most 1 from index 40 on show it was
        // replaced before the averaging stage saw it.
        if (i >= 40) {
            EXPECT_LE(out, 1.0f) << i;
        }
    }
}

} // namespace
