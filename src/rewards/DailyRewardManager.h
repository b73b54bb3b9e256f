#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"
#include "rewards/BonusController.h"
#include "rewards/DailyGiftClock.h"

namespace qv {

class DailyRewardPanel;

// The seven-day calendar: from its week on, one prize a day, the next one 24 hours of wall clock after the
// last claim however long the player waits (a missed day never resets it). Its clock follows the rules in
// DailyGiftClock.h.
class DailyRewardManager : public Singleton<DailyRewardManager> {
public:
    static constexpr int maxDay = 7;

    const DailyData* dailyData = nullptr;
    DailyRewardPanel* panel = nullptr;
    // Days claimed so far, 0 to 7; also the index of the next day.
    int dailyRewardDaysCount = 0;
    // The reference time kept in the save, as text.
    std::string lastRewardDateTime;
    // The next day can be claimed now.
    bool canGetReward = false;
    DailyData::DailyReward currentDailyReward;
    BonusController::BonusType bonusType = BonusController::BonusType::autoClick;
    // Whether the first day opens the calendar by itself (a player at the screen).
    bool opensAtUnlock = true;

    void Start() override;
    void Update() override;

    // Claims the next day, `multiplier` times (1, or 2 after a video), in one change of the save. Nothing
    // when no day is claimable now.
    void GetReward(float multiplier);
    void ManualOpenDailyRewardPanel();
    // What the console's `state` shows of the calendar: days claimed, the next day and whether it can be
    // claimed, the seconds until it may be, the panel.
    nlohmann::json StateJson();
    // A test operation: the next day falls due in 5 seconds.
    void SetAlmostDone();

    // Sets canGetReward for this moment.
    void RefreshClaimable() { canGetReward = ClaimableNow(); }
    bool IsUnlocked() const;
    bool ClockDue();
    // Milliseconds until the next day may be claimed; 0 once it is due.
    int64_t RemainingMs();
    // The day `index` is marked claimed in the save.
    bool DayMarkedTaken(int index) const;

    // "2026-12-25T21:00:00Z" for a time in Unix milliseconds, and back; none when the text is not such a
    // time.
    static std::string DateTimeText(int64_t unixMs);
    static bool ParseDateTimeText(const std::string& text, int64_t& unixMs);

protected:
    void Initialize() override;

private:
    // Days claimed as the save says; a damaged count is recovered from the days' marks, with an error line.
    int LoadDaysCount();
    bool ClaimableNow();

    DailyGiftClock m_clock;
    bool m_initialized = false;
    bool m_started = false;
    // The first claimable moment of this run is still awaited (it may open the panel by itself).
    bool m_awaitingFirst = true;
};

}  // namespace qv
