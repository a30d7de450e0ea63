/*
 * Checks the pure range arithmetic behind chart zooming and panning: the wheel factor per notch,
 * zooming around an anchor that keeps its share of the span, clamping a view into bounds with a
 * minimum width, and shifting a range.
 */
#include "gui/ChartRange.h"

#include <gtest/gtest.h>

using namespace zr90;

namespace {

TEST(ChartRange, wheelNotchesScaleByFourFifthsEachWay) {
    // One notch is a delta of 120. Each notch in multiplies the width by 0.8 and each notch out by
    // 1.25, so two notches give 0.8 * 0.8 = 0.64.
    EXPECT_DOUBLE_EQ(wheelZoomFactor(120), 0.8);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(-120), 1.25);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(240), 0.64);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(0), 1.0);
    EXPECT_DOUBLE_EQ(wheelZoomFactor(120) * wheelZoomFactor(-120), 1.0); // in and out again
}

TEST(ChartRange, zoomKeepsTheAnchorAtItsShareOfTheSpan) {
    struct Case {
        ChartRange range;
        double anchor, factor;
        ChartRange expected;
    };
    const Case cases[] = {
        {{0, 100}, 50, 0.5, {25, 75}},     // centre
        {{0, 100}, 0, 0.5, {0, 50}},       // left edge stays
        {{0, 100}, 80, 0.5, {40, 90}},     // 80 % of the way before and after
        {{0, 100}, 80, 2.0, {-80, 120}},   // out
        {{10, 20}, 15, 0.0, {10, 20}},     // a factor of 0 changes nothing
        {{-4, 4}, -2, 1.0, {-4, 4}},
    };
    for (const Case& c : cases) {
        const ChartRange r = zoomAround(c.range, c.anchor, c.factor);
        EXPECT_DOUBLE_EQ(r.lower, c.expected.lower) << c.anchor << " x" << c.factor;
        EXPECT_DOUBLE_EQ(r.upper, c.expected.upper) << c.anchor << " x" << c.factor;
    }
}

TEST(ChartRange, viewStaysInsideTheBoundsAndAtLeastTheMinimumWide) {
    struct Case {
        const char* what;
        ChartRange range;
        ChartRange expected;
    };
    const ChartRange bounds{0, 1000};
    // With a minimum width of 4, [500,501] widens about its centre 500.5 to 498.5..502.5.
    // [999,1000] cannot grow past 1000, so it widens only to the left, to 996..1000.
    const Case cases[] = {
        {"inside", {100, 200}, {100, 200}},
        {"past the end moves back", {950, 1050}, {900, 1000}},
        {"before the start moves forward", {-30, 70}, {0, 100}},
        {"wider than the bounds is the bounds", {-500, 2000}, {0, 1000}},
        {"narrower than the minimum widens", {500, 501}, {498.5, 502.5}},
        {"narrow at the end widens inside", {999, 1000}, {996, 1000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepWithin(c.range, bounds, 4.0), c.expected) << c.what;
    // Nothing to show yet: no bounds to keep to.
    EXPECT_EQ(keepWithin({5, 10}, {0, 0}, 1.0), (ChartRange{5, 10}));
    // Panning moves both ends by the same amount: 5 - 7.5 = -2.5 and 10 - 7.5 = 2.5.
    EXPECT_EQ(panBy({5, 10}, -7.5), (ChartRange{-2.5, 2.5}));
}

} // namespace
