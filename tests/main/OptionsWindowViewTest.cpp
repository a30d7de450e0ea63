/*
 * Checks `openOptionsWindow`, which derives the options window's values from a `MojOptions` record
 * and stores the corrected ones back. It also checks the helpers the window uses while editing:
 * pushing one chart buffer bound when the other changes, the frequency warning, and converting
 * typed text into numbers or error messages.
 */
#include "main/project/OptionsWindowView.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zr90;

namespace {

// Both bounds are raised to at least 20, and the maximum is never below the minimum, so 5 and 3
// both become 20. Values already in range, such as 100 and 5000, stay.
TEST(OptionsWindowView, chartBufferBoundsAreRaisedAndStoredBack) {
    auto o = std::make_unique<MojOptions>();
    o->chartBufferMin = 5;
    o->chartBufferMax = 3;
    auto v = openOptionsWindow(*o);
    EXPECT_EQ(v.chartBufferMin, 20);
    EXPECT_EQ(v.chartBufferMax, 20);
    EXPECT_EQ(o->chartBufferMin, 20);
    EXPECT_EQ(o->chartBufferMax, 20);

    o->chartBufferMin = 100;
    o->chartBufferMax = 5000;
    v = openOptionsWindow(*o);
    EXPECT_EQ(v.chartBufferMin, 100);
    EXPECT_EQ(v.chartBufferMax, 5000);
}

// The limits are rounded to one decimal, rounding halves away from zero (-7.25 becomes "-7.3").
// The record then holds the number the text shows, not the original value.
TEST(OptionsWindowView, limitsAreStoredAsTheOneDecimalTextsTheWindowShows) {
    auto o = std::make_unique<MojOptions>();
    o->limitUpper = 12.34;
    o->limitLower = -7.25;
    const auto v = openOptionsWindow(*o);
    EXPECT_EQ(v.limitUpper, "12.3");
    EXPECT_EQ(v.limitLower, "-7.3");
    EXPECT_DOUBLE_EQ(o->limitUpper, 12.3);
    EXPECT_DOUBLE_EQ(o->limitLower, -7.3);
}

// Out of range values are clamped: buffer size 0 becomes 10, frequencies 0 become 1, refresh 9000
// becomes 5000, delay 250 becomes 200 and counter -3 becomes 0. The dynamic buffer size has no
// range here, so 7 stays.
TEST(OptionsWindowView, upDownValuesAreBroughtIntoTheirRangesOthersKeptAsTheyAre) {
    auto o = std::make_unique<MojOptions>(); // a missing options file: all zero
    o->refreshInterval = 9000;
    o->conversionDelay = 250;
    o->staticCounter = -3;
    o->dynamicBufferSize = 7;
    const auto v = openOptionsWindow(*o);
    EXPECT_EQ(v.chartBufferSize, 10);
    EXPECT_EQ(v.dynamicFrequency, 1);
    EXPECT_EQ(v.staticFrequency, 1);
    EXPECT_EQ(v.refreshInterval, 5000);
    EXPECT_EQ(v.conversionDelay, 200);
    EXPECT_EQ(v.staticCounter, 0);
    EXPECT_EQ(v.dynamicBufferSize, 7);
    EXPECT_EQ(o->chartBufferSize, 10);
    EXPECT_EQ(o->dynamicFrequency, 1);
    EXPECT_EQ(o->refreshInterval, 5000);
}

// Raising the minimum above the maximum lifts the maximum with it (300 and 300). Lowering the
// maximum below the minimum is refused by lifting it back to the minimum (200 and 200). Otherwise
// both stay.
TEST(OptionsWindowView, editingOneChartBufferBoundPushesTheOther) {
    struct Case {
        bool minimum;
        int edited, other;
        ChartBufferBounds expected;
    };
    const Case cases[] = {
        {true, 300, 200, {300, 300}},
        {true, 100, 200, {100, 200}},
        {false, 100, 200, {200, 200}},
        {false, 900, 200, {200, 900}},
    };
    for (const auto& c : cases) {
        const auto b =
            c.minimum ? minimumEdited(c.edited, c.other) : maximumEdited(c.edited, c.other);
        EXPECT_EQ(b.min, c.expected.min);
        EXPECT_EQ(b.max, c.expected.max);
    }
}

TEST(OptionsWindowView, frequencyAbove500IsWarned) {
    EXPECT_FALSE(frequencyWarning(500));
    EXPECT_TRUE(frequencyWarning(501));
    EXPECT_TRUE(frequencyWarning(600));
}

// A failed conversion gives no value and an error text quoting the input, even when it is empty.
// Decimals need a dot, so "1,5" fails.
TEST(OptionsWindowView, textThatIsNoNumberGivesTheConversionError) {
    EXPECT_EQ(editedInteger("250").value, 250);
    EXPECT_EQ(editedInteger("abc").value, std::nullopt);
    EXPECT_EQ(editedInteger("abc").error, "'abc' is not a valid integer value");
    EXPECT_EQ(editedInteger("").error, "'' is not a valid integer value");
    EXPECT_EQ(editedDecimal("-30").value, -30.0);
    EXPECT_EQ(editedDecimal("1,5").error, "'1,5' is not a valid floating point value");
}

} // namespace
