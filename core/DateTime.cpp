/*
 * Converts between broken-down dates and day counts since 30 December 1899, formats such values as
 * text, and parses typed periods. Calendar work goes through std::chrono days since 1970, shifted
 * by kEpochOffset. encode and fromDays implement the negative-date convention, where the whole
 * part is the date and the fraction is subtracted. toDays and fromDays check ranges; formatDays
 * builds its texts from fromDays parts, and parsePeriod reads hh:mm:ss[.zzz].
 */
#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace zr90 {

namespace {

constexpr long long kMsPerDay = 86400000;
// The day numbers of 1 January 0001 and 31 December 9999.
constexpr long long kFirstDay = -693593;
constexpr long long kLastDay = 2958465;
// 30 December 1899 counted from 1 January 1970.
constexpr long long kEpochOffset = 25569;

// Days from 1 January 1970 in the proleptic Gregorian calendar.
long long daysFromCivil(int y, int m, int d) {
    using namespace std::chrono;
    // Callers check the fields first (see isCalendarDate), so the unsigned casts only see valid
    // months and days.
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    return sys_days{date}.time_since_epoch().count();
}

void civilFromDays(long long z, DateTimeParts& p) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{z}}};
    p.year = static_cast<int>(date.year());
    p.month = static_cast<int>(static_cast<unsigned>(date.month()));
    p.day = static_cast<int>(static_cast<unsigned>(date.day()));
}

bool isCalendarDate(int y, int m, int d) {
    using namespace std::chrono;
    // The range checks come first so that negative values never reach the unsigned casts; ok()
    // then rejects dates such as 30 February.
    return m >= 1 && m <= 12 && d >= 1 && d <= 31 &&
           year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}
               .ok();
}

double encode(const DateTimeParts& p) {
    // Example: 30 December 1899 gives -25569 + 25569 = 0. For 29 December 1899 at 06:00, date is
    // -1 and time is 0.25, so the result is -1.25.
    double date = static_cast<double>(daysFromCivil(p.year, p.month, p.day) + kEpochOffset);
    double time =
        static_cast<double>(((p.hour * 60LL + p.minute) * 60 + p.second) * 1000 + p.millisecond) /
        kMillisecondsPerDay;
    // Below zero the time of day is subtracted, so the whole part still names the date when
    // truncated toward zero.
    return date < 0 ? date - time : date + time;
}

// Writes at least one digit (0 gives "0") and pads with leading zeros to width. Example: pad(7, 3)
// appends "007".
void pad(std::string& out, int value, int width) {
    char buf[8];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 8);
    for (int i = n; i < width; ++i)
        out += '0';
    while (n > 0)
        out += buf[--n];
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `count` digits at `pos`.
bool fixedDigits(std::string_view text, std::size_t& pos, int count, long long& value) {
    value = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || !isDigit(text[pos]))
            return false;
        value = value * 10 + (text[pos] - '0');
    }
    return true;
}

} // namespace

double nowDays() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    DateTimeParts p;
    p.year = tm.tm_year + 1900;
    p.month = tm.tm_mon + 1;
    p.day = tm.tm_mday;
    p.hour = tm.tm_hour;
    p.minute = tm.tm_min;
    // tm_sec can be 60 during a leap second; it is clamped because encode and toDays accept only
    // 0..59.
    p.second = tm.tm_sec > 59 ? 59 : tm.tm_sec; // a leap second
    p.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return encode(p);
}

std::optional<double> toDays(const DateTimeParts& p) {
    if (p.year < 1 || p.year > 9999 || !isCalendarDate(p.year, p.month, p.day) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
        p.minute > 59 || p.second < 0 || p.second > 59 || p.millisecond < 0 || p.millisecond > 999)
        return std::nullopt;
    return encode(p);
}

std::optional<DateTimeParts> fromDays(double days) {
    if (!std::isfinite(days) || days <= static_cast<double>(kFirstDay - 1) ||
        days >= static_cast<double>(kLastDay + 1))
        return std::nullopt;
    long long date = 0;
    long long ms = 0;
    // Positive values are rounded to whole milliseconds first, so a carry into the next day moves
    // the date. The later range check catches a carry past kLastDay.
    if (days >= 0) {
        long long total = std::llround(days * kMillisecondsPerDay);
        date = total / kMsPerDay;
        ms = total % kMsPerDay;
    } else {
        // Negative values split at trunc, and the time is the distance toward the more negative
        // side. Example: -1.25 gives date -1 and 21600000 ms, which is 06:00.
        double whole = std::trunc(days);
        date = static_cast<long long>(whole);
        ms = std::llround((whole - days) * kMillisecondsPerDay);
        // If the fraction rounds up to a full day, the date moves back one day. Example:
        // -1.99999999999 becomes date -2 at 00:00.
        if (ms == kMsPerDay) {
            --date;
            ms = 0;
        }
    }
    if (date < kFirstDay || date > kLastDay)
        return std::nullopt;
    DateTimeParts p;
    // The date is converted back from days since 1899-12-30 to days since 1970 for chrono.
    civilFromDays(date - kEpochOffset, p);
    p.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    p.second = static_cast<int>(ms % 60);
    ms /= 60;
    p.minute = static_cast<int>(ms % 60);
    p.hour = static_cast<int>(ms / 60);
    return p;
}

std::string formatDays(double days, DateTimeForm form) {
    auto parts = fromDays(days);
    if (!parts)
        return {};
    const DateTimeParts& p = *parts;
    std::string s;
    auto time = [&](bool withHours, bool withMs) {
        if (withHours) {
            pad(s, p.hour, 2);
            s += ':';
        }
        pad(s, p.minute, 2);
        s += ':';
        pad(s, p.second, 2);
        if (withMs) {
            s += '.';
            pad(s, p.millisecond, 3);
        }
    };
    // ElapsedHoursMs has no case here and returns an empty text.
    switch (form) {
    case DateTimeForm::MinSecMs:
        time(false, true);
        break;
    case DateTimeForm::TimeMs:
        time(true, true);
        break;
    case DateTimeForm::Time:
        time(true, false);
        break;
    case DateTimeForm::DateTimeDmy:
        pad(s, p.day, 2);
        s += '-';
        pad(s, p.month, 2);
        s += '-';
        pad(s, p.year, 4);
        s += ' ';
        time(true, false);
        break;
    case DateTimeForm::DateTimeYmdMs:
        pad(s, p.year, 4);
        s += '-';
        pad(s, p.month, 2);
        s += '-';
        pad(s, p.day, 2);
        s += ' ';
        time(true, true);
        break;
    case DateTimeForm::TimeDateYmd:
        pad(s, p.hour, 2);
        s += ':';
        pad(s, p.minute, 2);
        s += '_';
        pad(s, p.year, 4);
        s += '-';
        pad(s, p.month, 2);
        s += '-';
        pad(s, p.day, 2);
        break;
    }
    return s;
}

std::optional<double> parsePeriod(std::string_view text) {
    std::size_t pos = 0;
    long long hours = 0;
    // Reading stops after nine characters, so a tenth hour digit leaves a digit where the ':' must
    // be and fails the next check.
    while (pos < text.size() && isDigit(text[pos]) && pos < 9)
        hours = hours * 10 + (text[pos++] - '0');
    if (pos == 0 || pos >= text.size() || text[pos++] != ':')
        return std::nullopt;
    long long minutes = 0;
    long long seconds = 0;
    long long ms = 0;
    if (!fixedDigits(text, pos, 2, minutes) || pos >= text.size() || text[pos++] != ':' ||
        !fixedDigits(text, pos, 2, seconds))
        return std::nullopt;
    // Text after the seconds must be a '.' with exactly three digits ending the text; otherwise
    // the whole parse is refused.
    if (pos < text.size()) {
        if (text[pos++] != '.' || !fixedDigits(text, pos, 3, ms) || pos != text.size())
            return std::nullopt;
    }
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    // Example: "1:02:03.004" gives ((1*60+2)*60+3)*1000+4 = 3723004 ms, divided by 86400000.
    return static_cast<double>(((hours * 60 + minutes) * 60 + seconds) * 1000 + ms) /
           kMillisecondsPerDay;
}

} // namespace zr90
