#include "main/measurement/RecordRate.h"

#include <gtest/gtest.h>

namespace zr90 {
namespace {

// A 100 Hz LAN device delivers lines of 53 records every 530 ms; the panel polls every 250 ms.
TEST(RecordRate, burstsOfRecordsReadAsTheDevicesSteadyRateNotAsOneOrTwoBurstsPerSecond) {
    RecordRate rate;
    rate.reset(0);
    double shown = 0;
    for (std::int64_t now = 0; now <= 30000; now += 250) {
        shown = rate.update(53 * (now / 530), now);
        // The poll sees an arrival up to 250 ms late: within 5 % from the third second on,
        // within 3 % once the ten-second window is full (a one-second interval swings 50 %).
        if (now >= 3000)
            EXPECT_NEAR(shown, 100.0, now >= 11000 ? 3.0 : 5.0) << now;
    }
}

TEST(RecordRate, aStalledDeviceShowsAFallingRateAndANewMeasurementStartsAfresh) {
    RecordRate rate;
    rate.reset(0);
    for (std::int64_t now = 0; now <= 5000; now += 100)
        rate.update(now / 10, now); // 100 Hz
    EXPECT_NEAR(rate.update(500, 5000), 100.0, 1.0);
    EXPECT_LT(rate.update(500, 9000), 60.0); // nothing for 4 s
    rate.update(0, 9100);                    // the next measurement
    EXPECT_NEAR(rate.update(20, 10100), 20.0, 0.5);
}

} // namespace
} // namespace zr90
