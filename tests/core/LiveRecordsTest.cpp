#include "core/LiveRecords.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr90;

namespace {

struct WindowCase {
    std::int64_t published;
    std::int32_t tabSize;
    std::size_t tableRecords;
    std::int32_t oldest;
    std::int32_t count;
};

// Record k of the measurement sits at k % ring; only the measurement's records are live.
TEST(LiveRecords, onlyTheRecordsOfThisMeasurementEndingAtTheNewest) {
    const std::vector<WindowCase> cases = {
        {0, 400, 400, 0, 0},       // just started: nothing, however full the old table is
        {7, 400, 400, 0, 7},       // before the ring wraps: the records written so far
        {400, 400, 400, 0, 400},   // exactly full
        {405, 400, 400, 5, 400},   // wrapped: the oldest is the one after the newest
        {1205, 400, 400, 5, 400},  // wrapped many times
        {10, 400, 100, 0, 10},     // a smaller table view bounds the ring
        {150, 400, 100, 50, 100},
        {-3, 400, 400, 0, 0},      // nonsense from a peer counts as nothing
        {5, 0, 400, 0, 0},         // no ring
        {5, -1, 400, 0, 0},
    };
    for (const auto& c : cases) {
        const LiveRecords live = liveRecords(c.published, c.tabSize, c.tableRecords);
        EXPECT_EQ(live.oldest, c.oldest) << c.published << "/" << c.tabSize;
        EXPECT_EQ(live.count, c.count) << c.published << "/" << c.tabSize;
        if (live.count > 0) {
            EXPECT_EQ(live.at(live.count - 1), (c.published - 1) % live.ringSize);
        }
    }
}

TEST(LiveRecords, copiesTheMeasurementOldestFirstAndNothingOlder) {
    std::vector<Tabela> table(5);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].values[0] = 100.0f + static_cast<float>(i); // left from an earlier run
    // Records 0..6 of this measurement: indices 0,1,2,3,4,0,1; values 0..6.
    for (int k = 0; k < 7; ++k)
        table[static_cast<std::size_t>(k % 5)].values[0] = static_cast<float>(k);
    std::vector<Tabela> out;
    copyLiveRecords(table, liveRecords(7, 5, table.size()), out);
    std::vector<float> values;
    for (const Tabela& r : out)
        values.push_back(r.values[0]);
    EXPECT_EQ(values, (std::vector<float>{2, 3, 4, 5, 6}));

    copyLiveRecords(table, liveRecords(2, 5, table.size()), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].values[0], 5.0f); // the second measurement's records 0 and 1
}

} // namespace
