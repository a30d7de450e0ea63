#pragma once
// Points in time and periods are doubles counting days since 30 December 1899, 00:00: the whole
// part is the date, the fraction the time of day (1.0 = 86400 s). Recording files, the shared
// block and the logged files all carry this form, and their time texts are made here.
//
// Dates before 30 December 1899 follow the same convention as the files that use it: the whole
// part (rounded towards zero) is the date and the absolute value of the fraction is the time of
// day, so -1.25 is 29 December 1899, 06:00.

#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMillisecondsPerDay = 86400000.0;

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const DateTimeParts&) const = default;
};

// The present local wall-clock time, to the millisecond.
double nowDays();

// Days for a broken-down date and time; nullopt when a field is out of its range (years 1..9999,
// the days of that month, hours 0..23, minutes and seconds 0..59, milliseconds 0..999).
std::optional<double> toDays(const DateTimeParts& parts);

// The date and time of a value, rounded to the nearest millisecond first (so that 0.9999999 s
// after a minute reads as the next second, not as "59.999"). nullopt for NaN, infinities and
// values outside years 1..9999.
std::optional<DateTimeParts> fromDays(double days);

// The text forms used in displays and files. The letters are those of the classic date-time
// format strings: "nn" minutes, "mm" minutes right after "hh" and month elsewhere, "zzz"
// milliseconds. Forms without a date show the time of day only, so a period of more than 24
// hours loses its whole days (and "nn:ss.zzz" loses the hours too).
enum class DateTimeForm {
    MinSecMs,      // "nn:ss.zzz"                 75.5 s -> "01:15.500"
    TimeMs,        // "hh:mm:ss.zzz"              "00:01:15.500"
    Time,          // "hh:nn:ss"                  "14:03:27"
    DateTimeDmy,   // "dd-mm-yyyy hh:mm:ss"       "06-05-2013 12:00:00"
    DateTimeYmdMs, // "yyyy-mm-dd hh:mm:ss.zzz"   "2013-05-06 12:00:00.000"
    TimeDateYmd,   // "hh:mm_yyyy-mm-dd"          "12:00_2013-05-06"
    // "hh:mm:ss.zzz" of an elapsed time: the hours count on past a day ("26:00:00.000"),
    // a negative time gets a "-".
    ElapsedHoursMs,
};

// The value in the given form; an empty text for values that fromDays refuses.
std::string formatDays(double days, DateTimeForm form);

// One hour in days: elapsed times from here on show their hours.
constexpr double kOneHourDays = 1.0 / 24.0;

// A period typed as "hh:mm:ss" or "hh:mm:ss.zzz", in days. Hours are one to nine digits and may
// exceed 23; minutes and seconds are exactly two digits below 60, milliseconds exactly three
// digits. Anything else (other separators, signs, blanks, missing or extra digits, an empty text)
// gives nullopt.
std::optional<double> parsePeriod(std::string_view text);

} // namespace zr90
