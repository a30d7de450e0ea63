#include "main/measurement/TableProgress.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace zr90;

namespace {

TEST(TableProgress, samplesFromTheNewestRecordOnceTheTableMoved) {
    const double dt = 0.01 / 86400.0; // 100 Hz
    std::vector<Tabela> table(5);
    for (int i = 0; i < 5; ++i)
        table[static_cast<std::size_t>(i)].time = (100 + i) * dt; // samples 100..104
    // The newest record is the one before writeIndex, wrapping at 0.
    EXPECT_EQ(tableMark(table, 3), (TableMark{3, 102 * dt}));
    EXPECT_EQ(tableMark(table, 0), (TableMark{0, 104 * dt}));
    EXPECT_EQ(tableMark(table, 5), (TableMark{5, 0.0})) << "an index outside the table";
    EXPECT_EQ(tableMark({}, 0), (TableMark{0, 0.0}));

    const TableMark restart{3, 5000 * dt}; // the previous measurement's last record
    struct Case {
        TableMark now;
        double deltaT;
        long long samples;
    };
    const Case cases[] = {
        {restart, dt, 0},          // not moved yet
        {{4, 0.0}, dt, 1},         // the first sample of the new measurement
        {{0, 104 * dt}, dt, 105},  // wrapped
        {{3, 5000 * dt}, 0.0, 0},  // no sample period
        {{1, std::numeric_limits<double>::quiet_NaN()}, dt, 0},
        {{1, -1.0}, dt, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(samplesSince(restart, c.now, c.deltaT), c.samples) << c.now.writeIndex;
}

} // namespace
