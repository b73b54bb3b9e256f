/*
 * Reads the system's wall clock and moves the adjustable clocks by sums that stop at the ends of
 * 64 bits.
 */
#include "platform/Clock.h"

#include <chrono>
#include <limits>

namespace qv {

int64_t SystemClock::NowUnixMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    // Two numbers overflow only when their signs agree, so b's sign tells which end was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

namespace {

void AdvanceAtomic(std::atomic<int64_t>& value, int64_t ms) {
    int64_t seen = value.load();
    // A failed exchange reloads `seen`, so no concurrent move is lost.
    while (!value.compare_exchange_weak(seen, SaturatingAdd(seen, ms))) {
    }
}

}  // namespace

void FakeClock::Advance(int64_t ms) {
    AdvanceAtomic(m_now, ms);
}

void OffsetClock::Advance(int64_t ms) {
    AdvanceAtomic(m_offset, ms);
}

}  // namespace qv
