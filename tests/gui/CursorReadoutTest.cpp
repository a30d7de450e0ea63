/*
 * Tests readoutLines, which turns an optional pointer sample and optional cursors A and B into
 * display lines at a given number of decimals, and readoutDecimals, which picks that number from a
 * value span. Each case builds its samples with the sample helper, so the lines to expect depend
 * on the two series it defines.
 */
#include "gui/CursorReadout.h"

#include <gtest/gtest.h>

using namespace zr90;

namespace {

using Lines = std::vector<std::string>;

// k1 has a label and k2 has none, so expected lines show "k1 Siła [kN]" but only "k2" for the
// second series.
CursorSample sample(std::int64_t index, std::string time, std::optional<double> seconds,
                    std::optional<double> k1, std::optional<double> k2) {
    CursorSample s;
    s.index = index;
    s.time = std::move(time);
    s.seconds = seconds;
    s.values = {{"k1", "Siła [kN]", k1}, {"k2", "", k2}};
    return s;
}

TEST(CursorReadout, pointerShowsItsTimeAndEverySeriesValue) {
    // With 3 decimals, 12.5 reads "12.500" and a missing value reads "---".
    const auto at = sample(40, "01:15.500", 75.5, 12.5, std::nullopt);
    EXPECT_EQ(readoutLines(at, std::nullopt, std::nullopt, 3),
              (Lines{"01:15.500", "k1 Siła [kN]: 12.500", "k2: ---"}));
    // With no pointer and no cursor, there are no lines at all, not even a time.
    EXPECT_EQ(readoutLines(std::nullopt, std::nullopt, std::nullopt, 3), Lines{});
}

TEST(CursorReadout, anEnvelopeShowsItsExtremesWhereThereIsNoSingleValue) {
    CursorSample at = sample(5000, "01:23:20.000", 5000.0, std::nullopt, std::nullopt);
    // The single value stays empty, so the readout shows the low and high bounds as a range at 2
    // decimals.
    at.values[0].low = -1.0;
    at.values[0].high = 6.0;
    EXPECT_EQ(readoutLines(at, std::nullopt, std::nullopt, 2)[1], "k1 Siła [kN]: -1.00 .. 6.00");
}

TEST(CursorReadout, twoCursorsGiveTheirDistanceItsInverseAndTheDifferences) {
    const auto a = sample(10, "00:01.000", 1.0, 2.0, -1.0);
    const auto b = sample(35, "00:01.250", 1.25, 5.5, std::nullopt);
    // Δt = 1.25 - 1.0 = 0.25 s at six decimals, 1/0.25 = 4 Hz at three, Δk1 = 5.5 - 2.0 = 3.50,
    // and k2 is missing in B, so its difference is "---".
    EXPECT_EQ(readoutLines(std::nullopt, a, b, 2),
              (Lines{"A: 00:01.000   B: 00:01.250", "\u0394t = 0.250000 s", "1/\u0394t = 4.000 Hz",
                     "\u0394 k1 Siła [kN]: 3.50", "\u0394 k2: ---"}));

    // Over a second: milliseconds; a long period gives a small frequency in four digits.
    const auto later = sample(9000, "02:31.000", 151.0, 2.0, 0.0);
    // 151 - 1 = 150 s, and 1/150 = 0.006667.
    const Lines far = readoutLines(std::nullopt, a, later, 2);
    EXPECT_EQ(far[1], "\u0394t = 150.000 s");
    EXPECT_EQ(far[2], "1/\u0394t = 0.006667 Hz");

    // Backwards: B before A gives negative distances, not their absolute value.
    EXPECT_EQ(readoutLines(std::nullopt, b, a, 2)[1], "\u0394t = -0.250000 s");

    // One place twice: no frequency to give.
    EXPECT_EQ(readoutLines(std::nullopt, a, a, 2)[2], "1/\u0394t = --- Hz");
}

TEST(CursorReadout, withoutTimesTheDistanceIsInPoints) {
    const auto a = sample(10, "a", std::nullopt, 1.0, 1.0);
    const auto b = sample(35, "b", std::nullopt, 1.0, 1.0);
    // Neither sample has seconds, so the distance is the index difference 35 - 10 = 25.
    EXPECT_EQ(readoutLines(std::nullopt, a, b, 1)[1], "\u0394n = 25");
}

TEST(CursorReadout, oneCursorAloneIsNamedUnderThePointer) {
    const auto p = sample(1, "00:00.100", 0.1, 1.0, 1.0);
    const auto a = sample(10, "00:01.000", 1.0, 2.0, -1.0);
    const Lines lines = readoutLines(p, a, std::nullopt, 1);
    EXPECT_EQ(lines.back(), "A: 00:01.000");
}

TEST(CursorReadout, decimalsFollowTheValueSpan) {
    struct Case {
        double span;
        int decimals;
    };
    // A span of 2 gives 4 decimals, 100 gives 2 and 20000 gives 0. Zero and negative spans fall
    // back to 3, and a tiny span stops at 9.
    for (const Case c : {Case{2.0, 4}, Case{100.0, 2}, Case{20000.0, 0}, Case{0.01, 6},
                         Case{0.0, 3}, Case{-1.0, 3}, Case{1e-30, 9}})
        EXPECT_EQ(readoutDecimals(c.span), c.decimals) << c.span;
}

} // namespace
