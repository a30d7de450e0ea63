#include "main/charts/LiveDrawing.h"

#include "ChartRecordings.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr90;
using namespace zr90::test;

namespace {

// A ring of `size` records that has been written round once: record j of the ring holds
// sample number (j - writeIndex) mod size, so the oldest sample sits at writeIndex.
std::vector<Tabela> ring(int size, int writeIndex) {
    std::vector<Tabela> table(static_cast<std::size_t>(size));
    for (int j = 0; j < size; ++j)
        table[static_cast<std::size_t>(j)] = chartRecord((j - writeIndex + size) % size);
    return table;
}

ChartSettings slots(std::int32_t c1, std::int32_t c2 = 0) {
    ChartSettings s;
    s.chartChannel = {c1, c2, 0, 0};
    s.dynamicFrequency = 200;
    return s;
}

struct Live {
    SlotFilterParameters params{};
    ChartFilters filters;
    ChartCurves curves;

    LiveDrawing draw(const std::vector<Tabela>& table, std::int32_t tabSize,
                     std::int32_t writeIndex, const ChartSettings& s) {
        return Rysuj6Execute(table, tabSize, writeIndex, s, params, filters, curves);
    }
};

std::vector<double> samples(std::int64_t first, std::int64_t count, int channel) {
    std::vector<double> v;
    for (std::int64_t i = first; i < first + count; ++i)
        v.push_back(channelValue(i, channel));
    return v;
}

TEST(LiveDrawingTest, drawsTheRingOldestFirstFromTheWriteIndexWithoutItsFirstRecord) {
    Live live;
    const auto table = ring(10, 3);
    live.draw(table, 10, 3, slots(2));
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(1, 9, 2));
    EXPECT_EQ(live.curves.times.front(), recordTime(1));
    EXPECT_EQ(live.curves.times.back(), recordTime(9));
}

TEST(LiveDrawingTest, timeLabelsShowHoursOnceTheRunPassesOneHour) {
    Live live;
    auto table = ring(10, 0);
    live.draw(table, 10, 0, slots(1));
    EXPECT_EQ(live.curves.label(0), "00:00.001");
    for (Tabela& t : table)
        t.time += 1.0 / 24.0; // the same records an hour later
    live.draw(table, 10, 0, slots(1));
    EXPECT_EQ(live.curves.label(0), "01:00:00.001");
}

TEST(LiveDrawingTest, alwaysFromBeginningDrawsTheWholeTable) {
    Live live;
    ChartSettings s = slots(1, 5);
    s.alwaysFromBeginning = true;
    live.draw(ring(10, 7), 10, 7, s);
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(0, 10, 1));
    EXPECT_EQ(live.curves.slotCurves[1].values, samples(0, 10, 5));
}

TEST(LiveDrawingTest, warmUpOfThirtyLeavesOutTheFirst31RecordsOfTheTable) {
    Live live;
    ChartSettings s = slots(1);
    s.filters[0] = {true, false, "100", ""}; // window 2
    const LiveDrawing d = live.draw(ring(100, 40), 100, 40, s);
    EXPECT_EQ(d.filterSetup.warmUpCount, 30);
    ASSERT_EQ(live.curves.slotCurves[0].values.size(), 69u);
    EXPECT_EQ(live.curves.times.front(), recordTime(31));
    EXPECT_EQ(live.curves.slotCurves[0].values.front(), 30.5); // mean of samples 30 and 31
}

TEST(LiveDrawingTest, readsOnlyTheRecordsTheTableHolds) {
    Live live;
    const auto table = ring(10, 0);
    live.draw(table, 5000, 0, slots(1)); // tabSize larger than the mapped table
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(1, 9, 1));
    live.draw(table, 10, 12, slots(1)); // a write index outside the ring
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(1, 9, 1));
    live.draw(table, 0, 0, slots(1));
    EXPECT_TRUE(live.curves.slotCurves[0].values.empty());
    EXPECT_TRUE(live.curves.slotCurves[0].active);
}

TEST(LiveDrawingTest, everyTickRebuildsTheSlotsFromScratch) {
    Live live;
    live.draw(ring(10, 0), 10, 0, slots(1, 2));
    live.draw(ring(6, 0), 6, 0, slots(3));
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(1, 5, 3));
    EXPECT_FALSE(live.curves.slotCurves[1].active);
    EXPECT_TRUE(live.curves.slotCurves[1].values.empty());
    EXPECT_EQ(live.curves.times.size(), 5u);
}

} // namespace
