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

    // `published`: records of the measurement so far; record k sits at k % ring.
    LiveDrawing draw(const std::vector<Tabela>& table, std::int32_t tabSize,
                     std::int64_t published, const ChartSettings& s) {
        return Rysuj6Execute(table, liveRecords(published, tabSize, table.size()), s, params,
                             filters, curves);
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
    live.draw(table, 10, 13, slots(2));
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(1, 9, 2));
    EXPECT_EQ(live.curves.times.front(), recordTime(1));
    EXPECT_EQ(live.curves.times.back(), recordTime(9));
}

TEST(LiveDrawingTest, timeLabelsShowHoursOnceTheRunPassesOneHour) {
    Live live;
    auto table = ring(10, 0);
    live.draw(table, 10, 10, slots(1));
    EXPECT_EQ(live.curves.label(0), "00:00.001");
    for (Tabela& t : table)
        t.time += 1.0 / 24.0; // the same records an hour later
    live.draw(table, 10, 10, slots(1));
    EXPECT_EQ(live.curves.label(0), "01:00:00.001");
}

TEST(LiveDrawingTest, alwaysFromBeginningDrawsTheWholeTable) {
    Live live;
    ChartSettings s = slots(1, 5);
    s.alwaysFromBeginning = true;
    live.draw(ring(10, 7), 10, 17, s);
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(0, 10, 1));
    EXPECT_EQ(live.curves.slotCurves[1].values, samples(0, 10, 5));
}

TEST(LiveDrawingTest, warmUpOfThirtyLeavesOutTheFirst31RecordsOfTheTable) {
    Live live;
    ChartSettings s = slots(1);
    s.filters[0] = {true, false, "100", ""}; // window 2
    const LiveDrawing d = live.draw(ring(100, 40), 100, 140, s);
    EXPECT_EQ(d.filterSetup.warmUpCount, 30);
    ASSERT_EQ(live.curves.slotCurves[0].values.size(), 69u);
    EXPECT_EQ(live.curves.times.front(), recordTime(31));
    EXPECT_EQ(live.curves.slotCurves[0].values.front(), 30.5); // mean of samples 30 and 31
}

TEST(LiveDrawingTest, readsOnlyTheRecordsTheTableHolds) {
    Live live;
    const auto table = ring(10, 0);
    live.draw(table, 5000, 5000, slots(1)); // tabSize larger than the mapped table
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(1, 9, 1));
    live.draw(table, 10, 10, slots(1)); // written round exactly once
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(1, 9, 1));
    live.draw(table, 0, 0, slots(1));
    EXPECT_TRUE(live.curves.slotCurves[0].values.empty());
    EXPECT_TRUE(live.curves.slotCurves[0].active);
}

// A new measurement in a table that still holds a whole earlier one: only what it wrote.
TEST(LiveDrawingTest, aMeasurementThatHasNotWrappedDrawsOnlyItsOwnRecords) {
    Live live;
    ChartSettings s = slots(1);
    s.alwaysFromBeginning = true;
    const auto table = ring(10, 0); // full of the earlier measurement's samples 0..9
    live.draw(table, 10, 4, s);
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(0, 4, 1));
    live.draw(table, 10, 0, s);
    EXPECT_TRUE(live.curves.slotCurves[0].values.empty());
}

TEST(LiveDrawingTest, everyTickRebuildsTheSlotsFromScratch) {
    Live live;
    live.draw(ring(10, 0), 10, 10, slots(1, 2));
    live.draw(ring(6, 0), 6, 6, slots(3));
    EXPECT_EQ(live.curves.slotCurves[0].values, samples(1, 5, 3));
    EXPECT_FALSE(live.curves.slotCurves[1].active);
    EXPECT_TRUE(live.curves.slotCurves[1].values.empty());
    EXPECT_EQ(live.curves.times.size(), 5u);
}

} // namespace
