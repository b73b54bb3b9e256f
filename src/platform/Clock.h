#pragma once

#include <atomic>
#include <cstdint>

namespace qv {

// The wall clock, injectable so offline earnings and timers can be tested and driven from the console.
class WallClock {
public:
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
    virtual void Advance(int64_t ms) = 0;
};

// A clock that only moves when told; safe to read from any thread.
class FakeClock : public AdjustableClock {
public:
    explicit FakeClock(int64_t startUnixMs = 1'767'225'600'000) : m_now(startUnixMs) {}
    int64_t NowUnixMs() const override { return m_now.load(); }
    void Set(int64_t unixMs) { m_now.store(unixMs); }
    void Advance(int64_t ms) override { m_now.fetch_add(ms); }

private:
    std::atomic<int64_t> m_now;
};

// The system clock moved by a fixed offset: the console's `clock +SECONDS` on a real clock.
class OffsetClock : public AdjustableClock {
public:
    int64_t NowUnixMs() const override { return m_base.NowUnixMs() + m_offset.load(); }
    void Advance(int64_t ms) override { m_offset.fetch_add(ms); }

private:
    SystemClock m_base;
    std::atomic<int64_t> m_offset{0};
};

}  // namespace qv
