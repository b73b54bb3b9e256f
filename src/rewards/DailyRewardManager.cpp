/*
 * Runs the daily calendar: it restores how many days were claimed, watches for the next one to
 * become claimable and pays one day per claim. Initialize must have fetched the balance and Start
 * must have loaded the count before Update does anything. GetReward checks the conditions afresh,
 * then pays and moves the day's mark, the count and the next deadline within one change. Deadlines
 * are read through m_clock, which remembers damaged ones, so code here that sets the deadline also
 * tells it to forget.
 */
#include "rewards/DailyRewardManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "income/IncomeSaveKeys.h"
#include "income/TimeManager.h"
#include "rewards/DailyGiftRules.h"
#include "rewards/DailyGiftSaveKeys.h"
#include "rewards/DailyRewardPanel.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

namespace {
constexpr DailyGiftClock::Duration kDay = std::chrono::hours(24);
constexpr std::string_view kClockKey = IncomeSaveKeys::DailyRewardTime;
}  // namespace

void DailyRewardManager::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    FirebaseParser& balance = FirebaseParser::Require();
    // Points into the parser's own data, so the parser has to outlive this manager.
    dailyData = &balance.dailyData;
}

std::string DailyRewardManager::DateTimeText(int64_t unixMs) {
    // Whole seconds only, the milliseconds are dropped; the result is in UTC, and 0 gives
    // 1970-01-01T00:00:00Z.
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

bool DailyRewardManager::ParseDateTimeText(const std::string& text, int64_t& unixMs) {
    // Exactly the length DateTimeText writes for a four-digit year. On any failure unixMs is left
    // untouched.
    if (text.size() != 20) {
        return false;
    }
    std::tm utc{};
    int year = 0;
    int month = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec, &tail) != 7 ||
        tail != 'Z' || month < 1 || month > 12 || utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour > 23 ||
        utc.tm_min > 59 || utc.tm_sec > 60 || year < 1970) {
        return false;
    }
    // std::tm counts years from 1900 and months from 0: March 2024 is 124 and 2. timegm then reads
    // the fields as UTC, matching gmtime_r above.
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    unixMs = static_cast<int64_t>(timegm(&utc)) * 1000;
    return true;
}

// Trusts a stored count only if it is an int from 0 to maxDay; a missing key means a new calendar.
// Otherwise it counts the claimed marks from day 0 up to the first gap: with days 0, 1 and 2
// marked it returns 3.
int DailyRewardManager::LoadDaysCount() {
    World& world = this->world();
    const SaveStore& store = world.Store();
    const std::string_view key = DailyGiftSaveKeys::DailyRewardDaysCount;
    const SaveStore::Type type = store.TypeOf(key);
    if (type == SaveStore::Type::None) {
        return 0;
    }
    if (type == SaveStore::Type::Int) {
        const int32_t stored = store.GetInt(key, 0);
        if (stored >= 0 && stored <= maxDay) {
            return stored;
        }
    }
    // The days' own marks say how far the calendar got: nothing is paid twice, nothing is taken away.
    int marked = 0;
    while (marked < maxDay && DayMarkedTaken(marked)) {
        ++marked;
    }
    const std::string found = type == SaveStore::Type::Int ? std::to_string(store.GetInt(key, 0))
                                                           : "a " + std::string(SaveStoreTypeName(type));
    world.GetLog().Error(
        fmt::format("save key \"{}\" holds {}, not a day count 0 to {}; read as {} from the "
                    "days marked claimed, the save left as it is",
                    key, found, maxDay, marked));
    return marked;
}

bool DailyRewardManager::DayMarkedTaken(int index) const {
    // The default of 1 makes a day whose mark was never written count as unclaimed.
    return world().Store().GetInt(DailyGiftSaveKeys::CanGetReward(index), 1) == 0;
}

void DailyRewardManager::Start() {
    m_started = true;
    SaveStore& store = world().Store();
    dailyRewardDaysCount = LoadDaysCount();
    if (dailyRewardDaysCount > 0) {
        const std::string text = store.GetString(DailyGiftSaveKeys::LastRewardDateTime, "");
        int64_t at = 0;
        if (ParseDateTimeText(text, at)) {
            lastRewardDateTime = text;
        } else {
            lastRewardDateTime = DateTimeText(TimeManager::NowMs());
            // A missing text is replaced silently; only one that is there but unreadable is worth
            // an error line.
            if (store.HasKey(DailyGiftSaveKeys::LastRewardDateTime)) {
                world().GetLog().Error(
                    fmt::format("save key \"{}\" holds \"{}\", which is not a date; read as "
                                "now, the save left as it is",
                                DailyGiftSaveKeys::LastRewardDateTime.Name(), text.substr(0, 64)));
            }
        }
    } else {
        // Day 1 is claimable at once.
        TimeManager::DailyReward::Time_BackTo_ForFirstTime();
        // The deadline was just set anew. Without this, a damaged one found earlier would go on
        // answering in its place.
        m_clock.Forget(kClockKey);
        lastRewardDateTime = DateTimeText(TimeManager::NowMs() - kDay.count());
    }
}

bool DailyRewardManager::IsUnlocked() const {
    return dailyData && DailyGiftRules::Unlocked(dailyData->weekToShow);
}

bool DailyRewardManager::ClockDue() {
    return m_clock.Due(kClockKey, kDay);
}

int64_t DailyRewardManager::RemainingMs() {
    return m_clock.Remaining(kClockKey, kDay);
}

bool DailyRewardManager::ClaimableNow() {
    // The cheap tests run first, and the clock is read only for an unlocked calendar with a day
    // left. The day's own mark is a second lock beside the count: if the count says 2 but day 2 is
    // already marked, nothing can be claimed.
    return dailyData && dailyRewardDaysCount < maxDay &&
           dailyRewardDaysCount < static_cast<int>(dailyData->rewards.size()) && IsUnlocked() && ClockDue() &&
           !DayMarkedTaken(dailyRewardDaysCount);
}

void DailyRewardManager::Update() {
    if (!m_started || !dailyData) {
        return;
    }
    // Checked every frame, not only at start and with the panel open: the icon wakes in a long session.
    RefreshClaimable();
    if (panel && panel->panelIsOpen) {
        m_awaitingFirst = false;  // the player opened it first
    }
    // The wait for the first claimable day ends here whether or not the panel opens, so the
    // calendar opens by itself at most once per wait, and only if no day was claimed before.
    if (canGetReward && m_awaitingFirst) {
        m_awaitingFirst = false;
        if (dailyRewardDaysCount == 0 && opensAtUnlock) {
            if (UIManager* ui = UIManager::Instance()) {
                ui->ShowDailyRewardPanelPanel();
            }
        }
    }
}

void DailyRewardManager::GetReward(float multiplier) {
    // Asked again at the moment of the claim, since canGetReward may be as old as the last frame.
    if (!ClaimableNow()) {
        world().GetLog().Write("Daily reward: no day can be claimed now; nothing paid");
        return;
    }
    const int day = dailyRewardDaysCount;
    // Any multiplier above 1 pays double, anything else pays once: 1.5 gives 2, and 0 gives 1.
    const int multi = multiplier > 1.0f ? 2 : 1;
    currentDailyReward = dailyData->rewards[static_cast<size_t>(day)];
    if (currentDailyReward.rewardType == RewardType::Booster) {
        bonusType = static_cast<BonusController::BonusType>(currentDailyReward.optionalBoosterType);
    }
    // Fixed before the change begins, with the calendar's floor of one energy a second.
    const double ipsAmount = currentDailyReward.rewardType == RewardType::Ips
                                 ? DailyGiftRules::IpsAmount(currentDailyReward.value, true)
                                 : 0.0;
    SaveStore& store = world().Store();
    const std::string before = lastRewardDateTime;
    // The payment and its save writes belong together, so a day is not marked without its prize or
    // paid without its mark. The second function puts the count and the date text in memory back
    // to their values before the claim.
    MainData::InOneChange(
        [&] {
            // Marked before paying: ClaimableNow already refuses this day should anything ask
            // during the payment.
            store.SetInt(DailyGiftSaveKeys::CanGetReward(day), 0);
            DailyGiftRules::Pay(currentDailyReward, currentDailyReward.optionalBoosterType, ipsAmount, multi);
            canGetReward = false;
            dailyRewardDaysCount = day + 1;
            TimeManager::DailyReward::Time_DailyTaken();
            // The text lies a day ahead of the claim: one made on 1 March at 10:00 UTC records 2
            // March at 10:00.
            lastRewardDateTime = DateTimeText(TimeManager::NowMs() + kDay.count());
            store.SetInt(DailyGiftSaveKeys::DailyRewardDaysCount, dailyRewardDaysCount);
            store.SetString(DailyGiftSaveKeys::LastRewardDateTime, lastRewardDateTime);
        },
        [&] {
            dailyRewardDaysCount = day;
            lastRewardDateTime = before;
        });
    m_clock.Forget(kClockKey);
    AnalyticsParams params = MainData::GetStandartParameters();
    params["is_x2"] = multi > 1;
    // Counted from 0, so the first day is reported as 0.
    params["daily_id"] = static_cast<int64_t>(day);
    AnalyticsReporter::Report("daily_claim", std::move(params));
}

// Not const, because reading the time left can write a corrected deadline to the save. The day is
// the number claimed and nextDay counts from 1: after two claims they are 2 and 3, and once the
// calendar is done nextDay is 0. The claimable flag is the stored one, not a fresh check.
nlohmann::json DailyRewardManager::StateJson() {
    const bool done = dailyRewardDaysCount >= maxDay;
    return {{"unlocked", IsUnlocked()},
            {"day", dailyRewardDaysCount},
            {"nextDay", done ? 0 : dailyRewardDaysCount + 1},
            {"claimable", canGetReward},
            {"done", done},
            {"nextClaimSeconds", done ? 0.0 : static_cast<double>(RemainingMs()) / 1000.0},
            {"lastRewardDateTime", lastRewardDateTime},
            {"panelOpen", panel && panel->panelIsOpen}};
}

void DailyRewardManager::ManualOpenDailyRewardPanel() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowDailyRewardPanelPanel();
    }
}

// Moves the next claim to five seconds from now. The matching wait of 5000 ms is saved in the same
// change, because TimeManager holds a deadline within the wait stored beside it. The count and the
// marks stay as they are, so the other conditions of a claim still apply.
void DailyRewardManager::SetAlmostDone() {
    SaveStore& store = world().Store();
    store.InOneChange([&] {
        store.SetString(kClockKey, TimeManager::ToStrCurrentTime(std::chrono::seconds(5)));
        store.SetString(IncomeSaveKeys::DailyRewardWait, "5000");
    });
    m_clock.Forget(kClockKey);
}

}  // namespace qv
