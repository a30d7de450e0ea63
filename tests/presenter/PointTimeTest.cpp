#include "presenter/PointTime.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zr90;

namespace {

TEST(PointTime, labelsOfLoggedLinesGiveTheirTimeInSeconds) {
    struct Case {
        const char* label;
        std::optional<double> seconds;
    };
    const double may6 = 41400.0 * 86400; // 2013-05-06, days since 30 December 1899
    const Case cases[] = {
        {" 00:01:15.500", 75.5},
        {"25:00:00.000", 90000.0},            // elapsed hours past a day
        {"2013-05-06 12:00:00.000", may6 + 43200.0},
        {"2013-05-07 00:00:00.250", may6 + 86400.25}, // after midnight: later, not earlier
        {"06-05-2013 12:00:00", 43200.0},     // another date form: the time alone
        {"12.5", std::nullopt},               // plain numbers
        {"", std::nullopt},
        {"2013-05-06", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = pointSeconds(c.label);
        ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.label;
        if (got)
            EXPECT_NEAR(*got, *c.seconds, 1e-6) << c.label;
    }
}

} // namespace
