/*
 * Tests the frequency estimate over the visible points of a series. Around the series mean, the
 * search tries moving-average windows and picks the window with the best score, refines it between
 * its neighbours, and turns it into a frequency. With no minimum inside the searched windows it
 * gives no result and a dashed label. The averaging stage is passed in by the caller and is reset
 * for every search.
 */
#include "main/charts/FrequencyEstimate.h"
#include "main/charts/SeriesStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace zr90;

namespace {

// Samples offset + amplitude · sin(2π · hz · i / sampleRate) for i from 0 to points - 1.
std::vector<double> sine(double hz, double sampleRate, int points, double amplitude = 1.0,
                         double offset = 0.0) {
    std::vector<double> v;
    for (int i = 0; i < points; ++i)
        v.push_back(offset + amplitude * std::sin(2 * std::numbers::pi * hz * i / sampleRate));
    return v;
}

// The mean passed to the search is that of the visible points only, and each call uses a fresh
// stage.
FrequencySearch estimate(const std::vector<double>& v, IndexRange visible, std::int32_t rate) {
    MojeFunkcjeUsrednianie stage;
    const SeriesStatistics stats = calcSeriesStatistics(v, visible);
    return CzestotliwoscExecute(v, visible, stats.meanValue, rate, stage);
}

TEST(FrequencyEstimateTest, tenHertzSampledAt200HzIsFoundAtAWindowOf20) {
    // The neighbours' scores fall off as |sin(pi w / 20)| / w, so the refinement leans a
    // twentieth of a sample towards the longer window: 200 / 20.05 Hz.
    const std::vector<double> v = sine(10, 200, 400, 3.0, 12.0);
    const FrequencySearch f = estimate(v, {0, 399}, 200);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.bestWindow, 20);
    EXPECT_NEAR(f.frequencyEstimate, 10.0, 0.03);
    // The label uses four decimals followed by "Hz".
    EXPECT_EQ(f.label, "9.9760Hz");
    EXPECT_EQ(f.maxWindow, 28); // eight windows without improvement
}

// One period is 1000 / 50 = 20 samples. The changed first sample lies before the visible range
// {100, 699}.
TEST(FrequencyEstimateTest, fiftyHertzAt1kHzInAZoomedRange) {
    std::vector<double> v = sine(50, 1000, 1000);
    v[0] = 1e6; // outside the visible points: not part of the search
    const FrequencySearch f = estimate(v, {100, 699}, 1000);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.bestWindow, 20);
    EXPECT_NEAR(f.frequencyEstimate, 50.0, 0.2);
}

// The slow sine has a period of 2000 samples, longer than any window tried. One point, no point or
// a constant give no minimum either.
TEST(FrequencyEstimateTest, withoutAMinimumInsideTheSearchedWindowsThereIsNoResult) {
    const struct {
        const char* name;
        std::vector<double> values;
        IndexRange visible;
    } cases[] = {
        {"period of 2000 samples", sine(0.1, 200, 4000), {0, 3999}},
        {"one point", {1.0}, {0, 0}},
        {"no point", {}, {0, -1}},
        {"constant", std::vector<double>(500, 4.0), {0, 499}},
    };
    for (const auto& c : cases) {
        const FrequencySearch f = estimate(c.values, c.visible, 200);
        EXPECT_FALSE(f.valid) << c.name;
        EXPECT_EQ(f.label, " ----Hz") << c.name;
    }
}

// The stage is filled with 1000s first. The label matches that of a fresh stage, so the earlier
// samples played no part in the search.
TEST(FrequencyEstimateTest, borrowedStageIsResetForEverySearch) {
    const std::vector<double> v = sine(10, 200, 400);
    MojeFunkcjeUsrednianie stage;
    stage.reset(50);
    for (int i = 0; i < 30; ++i) {
        float x = 1000;
        stage.step(x, 50);
    }
    const FrequencySearch f = CzestotliwoscExecute(v, {0, 399}, 0.0, 200, stage);
    EXPECT_EQ(f.label, estimate(v, {0, 399}, 200).label);
}

} // namespace
