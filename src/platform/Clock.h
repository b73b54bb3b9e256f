#pragma once

#include <atomic>
#include <cstdint>

namespace qv {

// The wall clock, injectable so offline earnings and timers can be tested and driven from the console.
class WallClock {
public:
    // The times the game takes for a wall clock: 1970-01-01 to the end of 9999. Far beyond any save's
    // life, and far from where milliseconds of 64 bits wrap.
    static constexpr int64_t kEarliestUnixMs = 0;
    static constexpr int64_t kLatestUnixMs = 253'402'300'799'999;

    virtual ~WallClock() = default;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual int64_t NowUnixMs() const = 0;
};

class SystemClock : public WallClock {
public:
    int64_t NowUnixMs() const override;
};

// A wall clock that the console (or a test) can move forward or back.
class AdjustableClock : public WallClock {
public:
    // Moves the clock; a move past the ends of 64-bit time stops there instead of wrapping.
    virtual void Advance(int64_t ms) = 0;
};

// a + b, stopped at the ends of int64_t.
int64_t SaturatingAdd(int64_t a, int64_t b);

// A clock that only moves when told; safe to read from any thread.
class FakeClock : public AdjustableClock {
public:
    explicit FakeClock(int64_t startUnixMs = 1'767'225'600'000) : m_now(startUnixMs) {}
    int64_t NowUnixMs() const override { return m_now.load(); }
    void Set(int64_t unixMs) { m_now.store(unixMs); }
    void Advance(int64_t ms) override;

private:
    std::atomic<int64_t> m_now;
};

// The system clock moved by a fixed offset: the console's `clock +SECONDS` on a real clock.
class OffsetClock : public AdjustableClock {
public:
    int64_t NowUnixMs() const override { return SaturatingAdd(m_base.NowUnixMs(), m_offset.load()); }
    void Advance(int64_t ms) override;

private:
    SystemClock m_base;
    std::atomic<int64_t> m_offset{0};
};

}  // namespace qv
