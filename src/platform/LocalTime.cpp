#include "platform/LocalTime.h"

#include <ctime>

namespace qv {

LocalTime LocalTime::FromUnixMs(int64_t unixMs) {
    // Floor division: a time before 1970 still falls in the second that holds it.
    int64_t seconds = unixMs / 1000;
    if (unixMs % 1000 < 0) {
        --seconds;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    LocalTime out;
    if (!localtime_r(&t, &tm)) {
        return out;
    }
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.dayOfMonth = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    return out;
}

}  // namespace qv
