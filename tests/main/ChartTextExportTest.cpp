/*
 * Tests the export of a chart as text lines. The reference slot is the highest slot with a
 * channel, and the visible range is cut to that slot's points. Each visible point gives its label
 * followed by the active slots' values with four decimals.
 */
#include "main/charts/ChartTextExport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr90;

namespace {

// Gives base, base + 0.5, base + 1.0, and so on, n values.
std::vector<double> series(double base, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(base + i * 0.5);
    return v;
}

// Gives the index of the highest slot whose channel is not 0, or 0 when every channel is 0.
TEST(ChartTextExportTest, referenceIsTheHighestSlotWithAChannel) {
    EXPECT_EQ(referenceSlot({1, 0, 3, 0}), 2);
    EXPECT_EQ(referenceSlot({0, 2, 0, 0}), 1);
    EXPECT_EQ(referenceSlot({0, 0, 0, 0}), 0);
    EXPECT_EQ(referenceSlot({1, 1, 1, 7}), 3);
}

// Points 100 to 199 inclusive give 100 lines. Point 100 is 1.25 + 50 = 51.25 and -0.03125 + 50 =
// 49.96875, written with four decimals.
TEST(ChartTextExportTest, oneLinePerVisiblePointWithItsLabelAndTheActiveSlots) {
    const std::vector<double> s1 = series(1.25, 300);
    const std::vector<double> s3 = series(-0.03125, 300);
    ChartTextSource source;
    source.chartChannel = {4, 0, 9, 0};
    source.values[0] = s1;
    source.values[2] = s3;
    source.label = [](std::size_t i) { return "L" + std::to_string(i); };
    source.visible = {100, 199};
    const std::vector<std::string> lines = ZapiszJakoTekstExecute(source);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "L100 51.2500 49.9688");
    EXPECT_EQ(lines.back(), "L199 100.7500 99.4688");
}

// Point 0's label is empty, so its line starts with the separating space. -2.00005 is written as
// -2.0001.
TEST(ChartTextExportTest, aSingleSlotGivesOneValuePerLine) {
    const std::vector<double> s2 = {1, -2.00005, 3};
    ChartTextSource source;
    source.chartChannel = {0, 5, 0, 0};
    source.values[1] = s2;
    source.label = [](std::size_t i) { return std::string(i, '*'); };
    source.visible = {0, 2};
    EXPECT_EQ(ZapiszJakoTekstExecute(source),
              (std::vector<std::string>{" 1.0000", "* -2.0001", "** 3.0000"}));
}

TEST(ChartTextExportTest, aSlotWithoutThePointAddsNothingAndNothingIsReadBeyondASeries) {
    const std::vector<double> s1 = {1, 2, 3};
    const std::vector<double> s2 = {7};
    ChartTextSource source;
    source.chartChannel = {1, 2, 0, 0};
    source.values[0] = s1;
    source.values[1] = s2;
    source.label = [](std::size_t) { return std::string("t"); };
    source.visible = {0, 99};
    // The reference (slot 2) has one point; the visible range is cut to it.
    EXPECT_EQ(ZapiszJakoTekstExecute(source), std::vector<std::string>{"t 1.0000 7.0000"});
    // The reference is now slot 4, which has no values, so there is no point to export.
    source.chartChannel = {1, 0, 0, 9};
    EXPECT_TRUE(ZapiszJakoTekstExecute(source).empty()); // slot 4 was never drawn
}

} // namespace
