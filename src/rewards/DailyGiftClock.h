#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace qv {

// How the daily calendar and the gift chain read their wall-clock deadlines. The wall clock is read only
// through TimeManager (the World's injectable clock; the console's `clock` moves it), and players move it:
//
// - A deadline is due when now >= deadline.
// - The wait left is min(deadline - now, the wait's own length). A deadline found further away than its
//   length (the clock was set back) is brought back to now + length and saved once, with a log line: a
//   clock set back never makes a wait longer than its length, and never makes anything due early.
// - A clock moved forward makes what is due available once: the calendar gives one day per claim and the
//   chain one gift per take, however much time passed.
// - A deadline whose saved text is not a time is read as a full wait from the moment it was found
//   (nothing falls due early), with an error line once; the save is left as it is until the feature sets
//   the deadline again.
class DailyGiftClock {
public:
    using Duration = std::chrono::milliseconds;

    // Milliseconds left until the deadline under `key` (one of the game's deadlines), 0 once it is due;
    // never more than `length`.
    int64_t Remaining(std::string_view key, Duration length);
    bool Due(std::string_view key, Duration length) { return Remaining(key, length) == 0; }
    // The deadline is set again by its feature: a damaged text found before is forgotten.
    void Forget(std::string_view key);

    // "HH:MM:SS" of a span, hours not wrapped at a day.
    static std::string Format(int64_t ms);

private:
    struct Damaged {
        std::string key;
        int64_t deadline = 0;
        bool operator<(const Damaged& other) const { return key < other.key; }
    };
    std::set<Damaged> m_damaged;
};

}  // namespace qv
