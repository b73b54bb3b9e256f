/*
 * Checks that clock arithmetic stops at the ends of the int64_t range instead of overflowing, both
 * in SaturatingAdd and in the two clocks that can be advanced.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/Clock.h"

namespace qv {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// A clock moved past the ends of 64-bit time stops there: it never wraps into the far past or future.
TEST(ClockTest, AMoveBeyondTheEndsOfTimeStopsThere) {
    struct Case {
        int64_t start;
        int64_t move;
        int64_t now;
    };
    // The second start is only 807 below kMax. kMax moved by kMin gives -1, since kMin is -kMax -
    // 1, so opposite extremes must not saturate. The last two cases are ordinary moves of one
    // hour.
    const Case cases[] = {
        {kMax - 1000, 1'000'000'000'000, kMax},
        {9'223'372'036'854'775'000, 1'000'000'000'000, kMax},
        {kMin + 1000, -1'000'000'000'000, kMin},
        {kMax, kMax, kMax},
        {kMin, kMin, kMin},
        {kMax, kMin, -1},
        {1'767'225'600'000, -3'600'000, 1'767'222'000'000},
        {1'767'225'600'000, 3'600'000, 1'767'229'200'000},
    };
    for (const Case& c : cases) {
        FakeClock clock(c.start);
        clock.Advance(c.move);
        EXPECT_EQ(clock.NowUnixMs(), c.now) << c.start << " moved by " << c.move;
        EXPECT_EQ(SaturatingAdd(c.start, c.move), c.now);
    }
}

TEST(ClockTest, TheSystemClockMovedFarStaysInRange) {
    OffsetClock clock;
    const int64_t before = clock.NowUnixMs();
    EXPECT_GT(before, 0);
    clock.Advance(kMax);
    clock.Advance(kMax);
    EXPECT_EQ(clock.NowUnixMs(), kMax) << "the offset and the reading both stop at the end";
    clock.Advance(kMin);
    // The offset stopped at kMax, and adding kMin leaves -1. The reading is then real time less a
    // millisecond, and 1000 allows for time spent in the test.
    EXPECT_LE(clock.NowUnixMs(), before + 1000) << "back by as much as it went";
}

}  // namespace
}  // namespace qv
