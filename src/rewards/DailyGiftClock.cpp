#include "rewards/DailyGiftClock.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/MainData.h"
#include "engine/World.h"
#include "income/TimeManager.h"

namespace qv {

int64_t DailyGiftClock::Remaining(std::string_view key, Duration length) {
    const int64_t wait = std::max<int64_t>(length.count(), 0);
    const int64_t now = TimeManager::NowMs();
    if (!m_damaged.empty()) {
        auto damaged = m_damaged.find(Damaged{std::string(key), 0});
        if (damaged != m_damaged.end()) {
            return std::clamp<int64_t>(damaged->deadline - now, 0, wait);
        }
    }
    World& world = World::Current();
    int64_t deadline = 0;
    try {
        // TimeManager brings a deadline back within the wait it saved beside it.
        deadline = TimeManager::Deadline(key);
    } catch (const SaveDataError& error) {
        world.GetLog().Error(
            fmt::format("{}; read as a full wait of {} s from now", error.what(), wait / 1000));
        m_damaged.insert(Damaged{std::string(key), now + wait});
        return wait;
    }
    if (deadline - now > wait) {
        // The wait saved beside it was lost or damaged: the feature's own length holds.
        const int64_t again = now + wait;
        world.Store().SetString(key, std::to_string(again));
        world.GetLog().Write(
            fmt::format("clock key \"{}\" was {} ms away, more than its wait of {} ms: the "
                        "clock was set back; the wait starts again",
                        key, deadline - now, wait));
        deadline = again;
    }
    return std::max<int64_t>(deadline - now, 0);
}

void DailyGiftClock::Forget(std::string_view key) {
    m_damaged.erase(Damaged{std::string(key), 0});
}

std::string DailyGiftClock::Format(int64_t ms) {
    // Rounded up: a wait not yet over never reads 00:00:00.
    const int64_t seconds = (std::max<int64_t>(ms, 0) + 999) / 1000;
    // Written by hand: the countdowns format it every frame.
    std::string out;
    auto two = [&out](int64_t value) {
        if (value < 10) {
            out += '0';
        }
        out += std::to_string(value);
    };
    two(seconds / 3600);
    out += ':';
    two(seconds / 60 % 60);
    out += ':';
    two(seconds % 60);
    return out;
}

}  // namespace qv
