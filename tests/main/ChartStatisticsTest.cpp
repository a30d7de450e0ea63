/*
 * Tests the statistics of a series over its visible index range, the statistics text list built
 * from counters and active slots, and how a refreshed list is written over a shown one. It also
 * tests automatic axis scaling over active slots and fixed axis limits parsed from text. The list
 * fixture supplies one complete input, and each test changes one field of it.
 */
#include "main/charts/AxisScaling.h"
#include "main/charts/SeriesStatistics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr90;

namespace {

// The range {1, 4} is inclusive, so it covers 1, 2, 3, 4 and leaves out ±100. Squared deviations
// 2.25 + 0.25 + 0.25 + 2.25 = 5 are divided by n - 1 = 3 before the root.
TEST(SeriesStatisticsTest, meanSumAndSampleDeviationOfTheVisiblePoints) {
    const std::vector<double> v = {100, 1, 2, 3, 4, -100};
    const SeriesStatistics s = calcSeriesStatistics(v, {1, 4});
    EXPECT_DOUBLE_EQ(s.meanValue, 2.5);
    EXPECT_DOUBLE_EQ(s.sumValue, 10.0);
    EXPECT_NEAR(s.rmsValue, 1.2909944, 1e-7); // sqrt(5 / 3)
}

// One point gives that point as mean and sum with rms 0. An empty or out-of-range span gives
// zeros. A negative start is cut to 0, so {-3, 0} reads only 7.5.
TEST(SeriesStatisticsTest, fewerThanTwoPointsGiveDefinedValuesInsteadOfEarlierOnes) {
    const std::vector<double> v = {7.5, 2};
    const struct {
        IndexRange range;
        double mean, sum, rms;
    } cases[] = {
        {{0, 0}, 7.5, 7.5, 0},  {{1, 1}, 2, 2, 0},
        {{0, -1}, 0, 0, 0},     {{5, 9}, 0, 0, 0}, // beyond the points
        {{-3, 0}, 7.5, 7.5, 0},
    };
    for (const auto& c : cases) {
        const SeriesStatistics s = calcSeriesStatistics(v, c.range);
        EXPECT_EQ(s.meanValue, c.mean);
        EXPECT_EQ(s.sumValue, c.sum);
        EXPECT_EQ(s.rmsValue, c.rms);
    }
    EXPECT_EQ(calcSeriesStatistics({}, {0, 0}).sumValue, 0);
}

// Slots 1 and 3 are active on channels 1 and 5. Only slot 1 has a visible range, covering all four
// of its points.
class StatisticsListTest : public ::testing::Test {
  protected:
    std::vector<double> slot1 = {1, 2, 3, 4};
    std::vector<double> slot3 = {-0.25, 12.34, 5};

    StatisticsListInput input() const {
        StatisticsListInput in;
        in.fileName = "probe.buf";
        in.fileRecordCount = 50000;
        in.windowRecordCount = 501;
        in.lastPosition = 49999;
        in.lastMeasureErrors = 3;
        in.chartChannel = {1, 0, 5, 0};
        in.active = {true, false, true, false};
        in.values = {slot1, {}, slot3, {}};
        in.slot1Visible = {0, 3};
        return in;
    }
};

// FirstPoz 49499 = 49999 - 501 + 1. BufSample is the number of slot 1 points. Slot 1 gets all six
// statistics lines, while slot 3 gets only Min, Max and P_P: 12.34 - (-0.25) = 12.59.
TEST_F(StatisticsListTest, countersThenSlotOneInFullAndTheOtherSlotsByTheirExtremes) {
    const StatisticsList list = OdswierzOpisWykresuExecute(input());
    const std::vector<std::string> expected = {
        "FileName probe.buf", "NoSample: 50000", "FirstPoz: 49499", "LastPoz: 49999",
        "ErrorSample: 3",     "BufSample: 4",    "k1 Min:  1.000",  "k1 Max:  4.000",
        "k1 P_P:  3.000",     "k1 Men:  2.500",  "k1 Sum:  10.00",  "k1 RMS: 1.291",
        "k5 Min:  -0.250",    "k5 Max:  12.340", "k5 P_P:  12.590",
    };
    EXPECT_EQ(list.lines, expected);
    EXPECT_TRUE(list.statisticsComputed);
    EXPECT_DOUBLE_EQ(list.statistics.meanValue, 2.5);
}

// Min still reads 1 from all points, but the mean covers only {3, 4}: 3.5.
TEST_F(StatisticsListTest, extremesCoverAllPointsWhileTheMeanCoversTheVisibleOnes) {
    StatisticsListInput in = input();
    in.slot1Visible = {2, 3};
    const StatisticsList list = OdswierzOpisWykresuExecute(in);
    EXPECT_EQ(list.lines[6], "k1 Min:  1.000");
    EXPECT_EQ(list.lines[9], "k1 Men:  3.500");
}

// With no active slot, "Buffor empty!" takes the place of the file name line and BufSample is left
// out.
TEST_F(StatisticsListTest, noActiveSlotGivesBufforEmptyAndTheCountersOnly) {
    StatisticsListInput in = input();
    in.active = {};
    const StatisticsList list = OdswierzOpisWykresuExecute(in);
    EXPECT_EQ(list.lines,
              (std::vector<std::string>{"Buffor empty!", "NoSample: 50000", "FirstPoz: 49499",
                                        "LastPoz: 49999", "ErrorSample: 3"}));
    EXPECT_FALSE(list.statisticsComputed);
}

// With slot 1's channel at 0 no statistics are computed. The k5 lines start at index 6, nine lines
// in all.
TEST_F(StatisticsListTest, slotOneWithoutChannelSkipsItsStatistics) {
    StatisticsListInput in = input();
    in.chartChannel[0] = 0;
    const StatisticsList list = OdswierzOpisWykresuExecute(in);
    EXPECT_FALSE(list.statisticsComputed);
    ASSERT_EQ(list.lines.size(), 9u);
    EXPECT_EQ(list.lines[6], "k5 Min:  -0.250");
}

TEST_F(StatisticsListTest, refreshWritesOverTheListAndLeavesLinesBelowStanding) {
    std::vector<std::string> shown;
    writeListInPlace(shown, OdswierzOpisWykresuExecute(input()).lines);
    ASSERT_EQ(shown.size(), 15u);
    StatisticsListInput onlySlot1 = input();
    onlySlot1.chartChannel[2] = 0;
    onlySlot1.active[2] = false;
    writeListInPlace(shown, OdswierzOpisWykresuExecute(onlySlot1).lines);
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ(shown[11], "k1 RMS: 1.291");
    EXPECT_EQ(shown[12], "k5 Min:  -0.250"); // stays until the list is emptied
}

// Slot 2's channel is 0, so its ±1000 is ignored. The span -2 to 8 is 10 wide, and 2% of it, 0.2,
// is added on each side.
TEST(AxisScalingTest, bothAxesSpanTheActiveSlotsWithTwoPercentMargins) {
    std::array<std::int32_t, kChartSlots> channels = {1, 0, 2, 0};
    const std::vector<double> a = {-2, 3, 1};
    const std::vector<double> ignored = {-1000, 1000};
    const std::vector<double> c = {8, 0};
    const AxisRange r = autoScale(channels, {a, ignored, c, {}});
    EXPECT_DOUBLE_EQ(r.minimum, -2.2);
    EXPECT_DOUBLE_EQ(r.maximum, 8.2);
}

// Active slot 2 has no points and counts as 0. The span is 0 to 10, giving -0.2 and 10.2.
TEST(AxisScalingTest, anEmptyActiveSeriesCountsAsZero) {
    std::array<std::int32_t, kChartSlots> channels = {1, 2, 0, 0};
    const std::vector<double> a = {5, 10};
    const AxisRange r = autoScale(channels, {a, {}, {}, {}});
    EXPECT_DOUBLE_EQ(r.minimum, -0.2);
    EXPECT_DOUBLE_EQ(r.maximum, 10.2);
}

// channels is changed in place: slot 1 is set to channel 1 and the range is {0, 0}.
TEST(AxisScalingTest, allSlotsOffSwitchesSlotOneToChannelOne) {
    std::array<std::int32_t, kChartSlots> channels = {0, 0, 0, 0};
    const AxisRange r = autoScale(channels, {});
    EXPECT_EQ(channels, (std::array<std::int32_t, kChartSlots>{1, 0, 0, 0}));
    EXPECT_EQ(r, (AxisRange{0, 0}));
}

// Equal or reversed limits give no range and no error. A text that is not a number gives the
// quoted error; "3O" ends in a letter O.
TEST(AxisScalingTest, fixedLimitsApplyOnlyWhenUpperIsAboveLower) {
    const struct {
        const char* upper;
        const char* lower;
        std::optional<AxisRange> range;
        const char* error;
    } cases[] = {
        {"30", "-30", AxisRange{-30, 30}, ""},
        {"5", "5", std::nullopt, ""},
        {"1", "2", std::nullopt, ""},
        {"2.5", "-0.5", AxisRange{-0.5, 2.5}, ""},
        {"3O", "-30", std::nullopt, "'3O' is not a valid floating point value"},
        {"30", "", std::nullopt, "'' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        const FixedLimits f = fixedLimits(c.upper, c.lower);
        EXPECT_EQ(f.range, c.range) << c.upper << " " << c.lower;
        EXPECT_EQ(f.error, c.error);
    }
}

} // namespace
