/*
 * Tests conversions between date-time parts and day numbers. In a day number the whole part counts
 * days from the epoch day and the fraction is the time of day. toDays and fromDays convert in each
 * direction; toDays returns an empty optional for invalid parts. formatDays renders a day number
 * in several text forms, parsePeriod reads period texts strictly, and nowDays gives the local wall
 * clock. The helper seconds lets periods be written as seconds.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

using namespace zr90;

namespace {
// Turns a number of seconds into the day-number unit by dividing by kSecondsPerDay.
double seconds(double s) {
    return s / kSecondsPerDay;
}
} // namespace

TEST(DateTime, datesCountDaysFromTheEndOf1899) {
    // Day numbers as the spreadsheet programs show them for these dates.
    struct Case {
        DateTimeParts parts;
        double days;
    };
    // Six hours is a quarter day, so that case adds 0.25 to the day number. Before the epoch the
    // fraction is subtracted from the day, so six o'clock one day before day 0 is -1 - 0.25 =
    // -1.25.
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},    {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},  {{2000, 2, 29, 0, 0, 0, 0}, 36585.0},
        {{2013, 5, 6, 12, 0, 0, 0}, 41400.5}, {{2013, 5, 6, 6, 0, 0, 0}, 41400.25},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25}, // before the epoch the time counts away from zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toDays(c.parts), c.days) << c.days;
        // The round trip must reproduce the parts field by field.
        EXPECT_EQ(fromDays(c.days), c.parts) << c.days;
    }
}

TEST(DateTime, fieldsOutOfRangeAreRefused) {
    // Each case breaks one rule: the 29th of February in a year that is not a leap year (including
    // a century year), month 13, the 31st of a 30-day month, day 0, year 0, hour 24, minute or
    // second 60, and milliseconds of 1000 or -1.
    const DateTimeParts bad[] = {
        {2023, 2, 29, 0, 0, 0, 0},   {1900, 2, 29, 0, 0, 0, 0}, {2013, 13, 1, 0, 0, 0, 0},
        {2013, 4, 31, 0, 0, 0, 0},   {2013, 1, 0, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0, 0},
        {2013, 1, 1, 24, 0, 0, 0},   {2013, 1, 1, 0, 60, 0, 0}, {2013, 1, 1, 0, 0, 60, 0},
        {2013, 1, 1, 0, 0, 0, 1000}, {2013, 1, 1, 0, 0, 0, -1},
    };
    for (const DateTimeParts& p : bad)
        EXPECT_FALSE(toDays(p)) << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":"
                                << p.minute << ":" << p.second << "." << p.millisecond;
}

TEST(DateTime, everyMillisecondOfADaySurvivesTheRoundTrip) {
    DateTimeParts p{2024, 2, 29, 0, 0, 0, 0};
    // Steps of 997 ms, about 86,700 samples, give the hour, minute, second and millisecond fields
    // many different values. The day is a leap day. ASSERT stops at the first failure.
    for (int ms = 0; ms < 86400000; ms += 997) {
        p.hour = ms / 3600000;
        p.minute = ms / 60000 % 60;
        p.second = ms / 1000 % 60;
        p.millisecond = ms % 1000;
        ASSERT_EQ(fromDays(*toDays(p)), p) << ms;
    }
}

TEST(DateTime, fractionIsRoundedToTheMillisecondBeforeSplitting) {
    // Rounding to the millisecond comes before the split into fields. So 59.9999999 s becomes
    // 60.000 s and shows as one minute, 0.4999 ms rounds down and 0.5001 ms rounds up.
    EXPECT_EQ(formatDays(seconds(59.9999999), DateTimeForm::MinSecMs), "01:00.000");
    EXPECT_EQ(formatDays(seconds(0.0004999), DateTimeForm::MinSecMs), "00:00.000");
    EXPECT_EQ(formatDays(seconds(0.0005001), DateTimeForm::MinSecMs), "00:00.001");
    // Just short of midnight rolls over to the next date.
    EXPECT_EQ(formatDays(41400.0 - 1e-10, DateTimeForm::DateTimeYmdMs), "2013-05-06 00:00:00.000");
    EXPECT_EQ(formatDays(-1.0 + 1e-10, DateTimeForm::DateTimeYmdMs), "1899-12-29 00:00:00.000");
}

TEST(DateTime, textFormsShowTheirFields) {
    // A full set of fields, so each form shows which of them it prints.
    const double t = *toDays({2013, 5, 6, 12, 34, 56, 789});
    struct Case {
        double days;
        DateTimeForm form;
        const char* expected;
    };
    // NaN, infinity, values past the year 9999 and anything that rounds past the last millisecond
    // give empty text. Only ElapsedHoursMs keeps hours past 24 and shows a sign.
    const Case cases[] = {
        {seconds(75.5), DateTimeForm::MinSecMs, "01:15.500"},
        {t, DateTimeForm::MinSecMs, "34:56.789"},
        {t, DateTimeForm::TimeMs, "12:34:56.789"},
        {t, DateTimeForm::Time, "12:34:56"},
        {t, DateTimeForm::DateTimeDmy, "06-05-2013 12:34:56"},
        {t, DateTimeForm::DateTimeYmdMs, "2013-05-06 12:34:56.789"},
        {t, DateTimeForm::TimeDateYmd, "12:34_2013-05-06"},
        {*toDays({1, 1, 1, 0, 0, 0, 0}), DateTimeForm::DateTimeDmy, "01-01-0001 00:00:00"},
        // Periods show the time of day: whole days are dropped.
        {seconds(25 * 3600 + 62.003), DateTimeForm::TimeMs, "01:01:02.003"},
        {std::numeric_limits<double>::quiet_NaN(), DateTimeForm::TimeMs, ""},
        {std::numeric_limits<double>::infinity(), DateTimeForm::MinSecMs, ""},
        {3e6, DateTimeForm::TimeMs, ""}, // beyond the year 9999
        {*toDays({9999, 12, 31, 23, 59, 59, 999}) + seconds(0.0006), DateTimeForm::TimeMs, ""},
        // Elapsed times keep their hours past a day.
        {seconds(5 * 3600 + 33 * 60 + 2.5), DateTimeForm::ElapsedHoursMs, "05:33:02.500"},
        {seconds(26 * 3600 + 0.0104), DateTimeForm::ElapsedHoursMs, "26:00:00.010"},
        {seconds(3599.9996), DateTimeForm::ElapsedHoursMs, "01:00:00.000"},
        {seconds(-61.5), DateTimeForm::ElapsedHoursMs, "-00:01:01.500"},
        {std::numeric_limits<double>::infinity(), DateTimeForm::ElapsedHoursMs, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDays(c.days, c.form), c.expected) << c.days;
}

TEST(DateTime, nowIsTheLocalWallClock) {
    // Builds a day number from the local calendar fields with milliseconds at 0. A leap second of
    // 60 is clamped to 59, which toDays would otherwise refuse.
    auto local = [](std::time_t t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        return *toDays({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec > 59 ? 59 : tm.tm_sec, 0});
    };
    const double before = local(std::time(nullptr));
    const double now = nowDays();
    // One second is added because `before` and `after` drop the milliseconds that nowDays keeps.
    const double after = local(std::time(nullptr)) + seconds(1);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(DateTime, periodTextsParseStrictly) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // Hours take one or more digits, up to a limit the ten-digit case exceeds. Minutes and seconds
    // take exactly two digits below 60. An optional fraction takes exactly three digits after a
    // dot. Signs, blanks and other separators are refused.
    const Case cases[] = {
        {"00:01:15", 75.0},
        {"00:01:15.500", 75.5},
        {"00:00:01.000", 1.0},
        {"1:02:03", 3723.0},
        {"100:00:00.001", 360000.001},
        {"", std::nullopt},
        {"00:01", std::nullopt},
        {"00:60:00", std::nullopt},
        {"00:00:60", std::nullopt},
        {"00-01-15", std::nullopt},
        {"00:01:15,500", std::nullopt},
        {"00:1:15", std::nullopt},
        {"00:01:15.5", std::nullopt},
        {"00:01:15.5000", std::nullopt},
        {"00:01:15.", std::nullopt},
        {"ab:01:15", std::nullopt},
        {"-01:00:00", std::nullopt},
        {" 00:01:15", std::nullopt},
        {"00:01:15 ", std::nullopt},
        {"1234567890:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> days = parsePeriod(c.text);
        ASSERT_EQ(days.has_value(), c.seconds.has_value()) << "'" << c.text << "'";
        if (days) {
            // Checked with a tolerance because days times kSecondsPerDay need not give back the
            // seconds exactly.
            EXPECT_NEAR(*days * kSecondsPerDay, *c.seconds, 1e-9) << c.text;
        }
    }
}
