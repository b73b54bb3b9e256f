#pragma once

#include <cstdint>

namespace qv {

// The device's local calendar for a wall-clock time (the system time zone, TZ where set): what a player's
// phone shows, which the day counters and the allowed hours of reminders go by.
struct LocalTime {
    int year = 1970;
    int month = 1;       // 1-12
    int dayOfMonth = 1;  // 1-31
    int hour = 0;        // 0-23
    int minute = 0;

    static LocalTime FromUnixMs(int64_t unixMs);
};

}  // namespace qv
