// Local civil time at minute resolution: minutes counted from 1970-01-01 00:00
// of the device's own calendar, and the dates they fall on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tv::civil {

inline constexpr int64_t kMinutesPerDay = 1440;

inline constexpr int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The day number (days from 1970-01-01) of a minute.
inline constexpr int64_t dayOf(int64_t minute) { return floorDiv(minute, kMinutesPerDay); }

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
inline constexpr int64_t daysFromDate(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

struct Date {
    int64_t year;
    unsigned month, day;
};

inline constexpr Date dateOfDay(int64_t days) {
    days += 719468;
    const int64_t era = floorDiv(days, 146097);
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {int64_t(yoe) + era * 400 + (m <= 2), m, d};
}

// "2027-01-02"
inline std::string isoDate(int64_t day) {
    Date dt = dateOfDay(day);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(dt.year), dt.month, dt.day);
    return buf;
}

// "2/1" (day/month): a short label under a chart's bar or point.
inline std::string shortDate(int64_t day) {
    Date dt = dateOfDay(day);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u/%u", dt.day, dt.month);
    return buf;
}

// "08:05"
inline std::string clockTime(int64_t minute) {
    int64_t m = minute - dayOf(minute) * kMinutesPerDay;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", int(m / 60), int(m % 60));
    return buf;
}

}  // namespace tv::civil
