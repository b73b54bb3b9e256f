#pragma once

#include <cstdint>
#include <string>

#include "platform/AdService.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/GiftRewardManager.h"
#include "rewards/RouletteManager.h"

namespace qv::test {

inline constexpr int64_t kMinute = 60'000;
inline constexpr int64_t kHour = 60 * kMinute;
inline constexpr int64_t kDay = 24 * kHour;
// Where the test clock starts: 2026-01-01 00:00 UTC.
inline constexpr int64_t kStart = 1'767'225'600'000;

// The calendar and the chain open by themselves, as for a player at the screen.
inline void PlayerAtTheScreen() {
    DailyRewardManager::Instance()->opensAtUnlock = true;
    GiftRewardManager::Instance()->opensAtUnlock = true;
}

// A booted game whose calendar and gift chain are unlocked from week 1 on or `weekToShow`, on a clock that
// starts at midnight UTC.
class DailyGiftGame : public BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        PlayerAtTheScreen();
        for (auto& upgrade : g().baby().personUpgradesData) {
            upgrade.ips = 0.0;  // no income while the tests watch the balance
        }
        g().balance().dailyData.weekToShow = 99;
        g().balance().giftData.weekToShow = 99;
        world.Frames(2);
    }
    DailyRewardManager& daily() { return *DailyRewardManager::Instance(); }
    GiftRewardManager& gifts() { return *GiftRewardManager::Instance(); }
    View& v(const std::string& path) { return g().view(path); }
    // Midnight UTC of the clock's first day plus `ms`.
    void At(int64_t ms) {
        world.clock().Set(kStart + ms);
        world.Frames(1);
    }
    void Move(int64_t ms) {
        world.clock().Advance(ms);
        world.Frames(1);
    }
    // Waits out the no-thanks delay, then lets a video load.
    void Settle() { world.Seconds(3.0f); }
    void PlayOutVideo() {
        world.Frames(2);
        for (int i = 0; i < 60 * 60 && world.world().Time().timeScale == 0.0f; ++i) {
            world.Frames(1);
        }
        world.Frames(2);
    }
    int Spins() { return RouletteManager::Instance()->FreeSpinsCount(); }
    int Count(const std::string& event) { return world.world().GetAnalytics().Count(event); }
    bool Logged(const std::string& fragment) { return world.world().GetLog().Contains(fragment); }
};

}  // namespace qv::test
