/*
 * Runs the chain of gifts on two clocks kept in the save: the wait for the next gift and the 24
 * hours of the cycle. Each frame Update checks the unlock, restarts an ended cycle and then writes
 * the countdowns. A take prepares the prize with RefreshReward, starts a new cycle clock if the
 * old one has ended, pays, moves the index and starts the next wait, with the steps that touch the
 * save grouped in one change. After each rewrite of a clock's saved time, m_clock is told to
 * forget that key.
 */
#include "rewards/GiftRewardManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "income/IncomeSaveKeys.h"
#include "income/TimeManager.h"
#include "rewards/DailyGiftRules.h"
#include "rewards/DailyGiftSaveKeys.h"
#include "rewards/GiftRewardPanel.h"
#include "rewards/RewardsSaveKeys.h"
#include "rewards/ShowAds.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

namespace {
constexpr DailyGiftClock::Duration kDay = std::chrono::hours(24);
constexpr std::string_view kNextKey = IncomeSaveKeys::GiftNextTime;
constexpr std::string_view kCycleKey = IncomeSaveKeys::GiftFirstTakeTime;
// The take that marks the chain finished for the day.
constexpr int kLastGiftIndex = 4;
}  // namespace

// Runs its body once. giftData points into the parser's own balance data, so it is not a copy and
// depends on that object staying alive. The button and the timer start hidden; CheckEnable and
// UpdateCountdowns show them.
void GiftRewardManager::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    FirebaseParser& balance = FirebaseParser::Require();
    giftData = &balance.giftData;
    ViewRegistry& views = world().Views();
    giftTimerMainUIParent = &views.Get("UIManager", "giftTimerMainUIParent");
    giftTimerMainUIText = &views.Get("UIManager", "giftTimerMainUIText");
    giftTimerInPanelText = &views.Get("UIManager", "giftTimerInPanelText");
    giftOpenButton = &views.Get("UIManager", "openGiftRewardPanelButton");
    giftTimerMainUIParent->SetActive(false);
    giftOpenButton->SetActive(false);
}

// Returns the kept index while the save's write count is unchanged, so any write to the save leads
// to a fresh read. Without a write count there is no way to tell that the value is stale, so each
// call reads the save.
int GiftRewardManager::CurrentIndex() {
    const uint64_t* writeCount = world().Store().WriteCount();
    if (writeCount && m_keptIndex.read && m_keptIndex.writeCount == *writeCount) {
        return m_keptIndex.value;
    }
    const int index = ReadCurrentIndex();
    if (writeCount) {
        m_keptIndex = {true, *writeCount, index};
    }
    return index;
}

int GiftRewardManager::ReadCurrentIndex() {
    // With no balance or an empty chain the last index is 0, which keeps the range below valid for
    // the clamp.
    const int last = giftData && !giftData->gifts.empty() ? static_cast<int>(giftData->gifts.size()) - 1 : 0;
    const SaveStore& store = world().Store();
    const std::string_view key = RewardsSaveKeys::GiftManagerCurrentIndex;
    const SaveStore::Type type = store.TypeOf(key);
    if (type == SaveStore::Type::None) {
        return 0;
    }
    if (type != SaveStore::Type::Int) {
        // An index outside any int stands for "not an int".
        constexpr int64_t kNotAnInt = int64_t{1} << 40;
        // Remembering what was reported gives one error line for a lasting fault. The marker, 2 to
        // the power 40, cannot equal a stored 32-bit index, so the two kinds of damage are told
        // apart.
        if (m_reportedIndex != kNotAnInt) {
            m_reportedIndex = kNotAnInt;
            world().GetLog().Error(
                fmt::format("save key \"{}\" holds a {}, not an index; read as 0, the save "
                            "left as it is",
                            key, SaveStoreTypeName(type)));
        }
        return 0;
    }
    const int32_t stored = store.GetInt(key, 0);
    if (stored >= 0 && stored <= last) {
        return stored;
    }
    // In a chain of five, a stored 9 is read as 4 and a stored -2 as 0, so callers may use the
    // result as an index when the chain is not empty.
    const int clamped = std::clamp(stored, 0, last);
    if (m_reportedIndex != stored) {
        m_reportedIndex = stored;
        world().GetLog().Error(
            fmt::format("save key \"{}\" holds {}, outside the chain's 0 to {}; read as {}, "
                        "the save left as it is",
                        key, stored, last, clamped));
    }
    return clamped;
}

bool GiftRewardManager::IsUnlocked() const {
    return giftData && DailyGiftRules::Unlocked(giftData->weekToShow);
}

int64_t GiftRewardManager::CurrentWaitMs() {
    if (!giftData || giftData->gifts.empty()) {
        return 0;
    }
    // Widened to 64 bits before multiplying, so a long wait cannot overflow an int. A wait of 15
    // minutes gives 900,000 ms.
    return int64_t{giftData->gifts[static_cast<size_t>(CurrentIndex())].waitMinutes} * 60'000;
}

bool GiftRewardManager::NextGiftAvailable() {
    return NextGiftRemainingMs() == 0;
}

int64_t GiftRewardManager::NextGiftRemainingMs() {
    // The wait belongs to the current index, so a change of index changes this result even when
    // the saved time stays the same.
    return m_clock.Remaining(kNextKey, DailyGiftClock::Duration(CurrentWaitMs()));
}

bool GiftRewardManager::CycleEnded() {
    return m_clock.Due(kCycleKey, kDay);
}

int64_t GiftRewardManager::CycleRemainingMs() {
    return m_clock.Remaining(kCycleKey, kDay);
}

// Kept between writes in the same way as the index; the kept value is mutable so that this const
// method can fill it.
bool GiftRewardManager::IsLastGiftReward() const {
    const SaveStore& store = world().Store();
    const uint64_t* writeCount = store.WriteCount();
    if (writeCount && m_keptLastGift.read && m_keptLastGift.writeCount == *writeCount) {
        return m_keptLastGift.value == 1;
    }
    const int mark = store.GetInt(DailyGiftSaveKeys::IsLastGiftReward, 0);
    if (writeCount) {
        m_keptLastGift = {true, *writeCount, mark};
    }
    return mark == 1;
}

void GiftRewardManager::Start() {
    SaveStore& store = world().Store();
    // Read before TimeManager is asked for, because that call writes to the save at a first
    // launch.
    const bool firstLaunch = !store.HasKey(IncomeSaveKeys::FirstLaunch);
    TimeManager::Instance();  // the clocks are written at the first launch
    if (firstLaunch) {
        store.SetInt(RewardsSaveKeys::GiftManagerCurrentIndex, 0);
    } else if (CycleEnded()) {
        TryResetGifts();
    }
    // Update does nothing until this is set, so no frame works on the chain before the launch
    // steps above are done.
    m_started = true;
    CheckEnable();
}

// The order matters: the unlock and the reset can change the index and the wait, and the
// countdowns then show the result in the same frame.
void GiftRewardManager::Update() {
    if (!m_started || !giftData) {
        return;
    }
    CheckEnable();
    TryResetGifts();
    UpdateCountdowns();
}

void GiftRewardManager::UpdateCountdowns() {
    const int64_t remaining = NextGiftRemainingMs();
    const bool available = remaining == 0;
    // Format shows the wait in whole seconds, rounded up.
    if (const int64_t seconds = (std::max<int64_t>(remaining, 0) + 999) / 1000;
        seconds != m_countdownSeconds) {
        // Adding 999 before dividing rounds up: 1 ms and 1000 ms both give 1 second, 1001 ms gives
        // 2, and 0 stays 0. The text is rebuilt when that number changes, and the starting value
        // of -1 forces the first build.
        m_countdownSeconds = seconds;
        m_countdownText = DailyGiftClock::Format(remaining);
    }
    const std::string& left = m_countdownText;
    // Once the last gift has been taken, the main screen shows no countdown until the cycle
    // restarts, even though the repeated gift still has its own wait.
    if (IsLastGiftReward()) {
        giftTimerMainUIParent->SetActive(false);
    } else {
        // The main-screen timer needs both an unlocked chain, seen from the button, and a gift
        // still waiting.
        giftTimerMainUIParent->SetActive(giftOpenButton->active && !available);
        if (giftTimerMainUIParent->active) {
            giftTimerMainUIText->SetText(left);
        }
    }
    if (IsLastGiftReward() || available) {
        giftTimerInPanelText->SetText("00:00");
    } else {
        giftTimerInPanelText->SetActive(true);
        giftTimerInPanelText->SetText(left);
    }
}

// Acts once per run, at the first call that finds the chain unlocked. The button is shown in every
// such run, while the saved TakeGiftFirst mark keeps a later run from starting the first wait
// again.
void GiftRewardManager::CheckEnable() {
    if (!_isCheckEnabled || !IsUnlocked()) {
        return;
    }
    _isCheckEnabled = false;
    giftOpenButton->SetActive(true);
    SaveStore& store = world().Store();
    if (store.GetInt(DailyGiftSaveKeys::TakeGiftFirst, 0) == 0) {
        // The mark and the first wait go into the save together. A mark saved without its wait
        // would not be repaired later, since this branch is then skipped.
        store.InOneChange([&] {
            store.SetInt(DailyGiftSaveKeys::TakeGiftFirst, 1);
            RefreshReward();
            ShowTimerForCurrentIndex();  // the first gift falls due after its own wait
        });
        // Asked for after the change is complete, so the panel opens on an index and a wait that
        // are already set.
        UIManager* ui = UIManager::Instance();
        if (ui && opensAtUnlock) {
            ui->ShowGiftRewardPanelPanel();
        }
    }
}

// Restarts the chain when the cycle has ended and at least one gift was passed. The cycle clock
// still reads as ended after a reset, until the next take sets it, so _isResetAvailable drops here
// and comes back with that take.
void GiftRewardManager::TryResetGifts() {
    if (!_isResetAvailable || CurrentIndex() == 0 || !CycleEnded()) {
        return;
    }
    SaveStore& store = world().Store();
    store.InOneChange([&] {
        store.SetInt(RewardsSaveKeys::GiftManagerCurrentIndex, 0);
        TimeManager::Gift::Hack_SetNextGiftTime();  // the first gift at once
        store.SetInt(DailyGiftSaveKeys::IsLastGiftReward, 0);
    });
    m_clock.Forget(kNextKey);
    _isResetAvailable = false;
    world().GetLog().Write("Gifts: the cycle ended; the chain starts again at the first gift");
}

// Uses the wait of the index in the save at this moment, so a caller that moves the index must
// write it first.
void GiftRewardManager::ShowTimerForCurrentIndex() {
    TimeManager::Gift::Time_SetActiveNextGiftTime(std::chrono::milliseconds(CurrentWaitMs()));
    m_clock.Forget(kNextKey);
}

std::string GiftRewardManager::GetTime() {
    return DailyGiftClock::Format(NextGiftRemainingMs());
}

// Copies the current gift and fixes its Ips amount, which OnRewardTaken then pays. For a gift that
// is not a booster, bonusType keeps its earlier value.
void GiftRewardManager::RefreshReward() {
    if (!giftData || giftData->gifts.empty()) {
        currentGift = {};
        return;
    }
    currentGift = giftData->gifts[static_cast<size_t>(CurrentIndex())];
    if (currentGift.rewardType == RewardType::Booster) {
        bonusType = static_cast<BonusController::BonusType>(currentGift.optionalBoosterType);
    }
    // Other reward types get 0, so an amount left from an earlier Ips gift cannot carry over.
    m_ipsAmount =
        currentGift.rewardType == RewardType::Ips ? DailyGiftRules::IpsAmount(currentGift.value, false) : 0.0;
}

// Pays what RefreshReward prepared, so that call must come first. The index is read once at the
// top because the save is changed further down, and both the log line and the last-gift test mean
// the gift just taken.
void GiftRewardManager::OnRewardTaken(int mul) {
    const int index = CurrentIndex();
    DailyGiftRules::Pay(currentGift, currentGift.optionalBoosterType, m_ipsAmount, mul);
    world().GetLog().Write(fmt::format("Gift taken: index {}", index));
    SaveStore& store = world().Store();
    if (index == kLastGiftIndex) {
        store.SetInt(DailyGiftSaveKeys::IsLastGiftReward, 1);
    }
    const int last = static_cast<int>(giftData->gifts.size()) - 1;
    // In a chain of five, index 3 moves to 4, while 4 would become 5 and is clamped back to 4, so
    // the fifth gift repeats.
    store.SetInt(RewardsSaveKeys::GiftManagerCurrentIndex, std::clamp(index + 1, 0, last));
    // Called after the index is stored, so the new wait is that of the next gift and not of the
    // one just taken.
    ShowTimerForCurrentIndex();
}

void GiftRewardManager::OnClick_TakeGift() {
    if (!giftData || giftData->gifts.empty() || !NextGiftAvailable()) {
        world().GetLog().Write("Gifts: no gift is available now; nothing paid");
        return;
    }
    RefreshReward();
    // Kept for the analytics event, since the take below moves the saved index.
    const int index = CurrentIndex();
    MainData::InOneChange([&] {
        // The first take after an ended cycle starts the next 24 hours and allows one more reset.
        // Later takes of the same cycle leave its start alone.
        if (CycleEnded()) {
            TimeManager::Gift::Time_SetGiftFirstTakeTime();
            m_clock.Forget(kCycleKey);
            _isResetAvailable = true;
        }
        OnRewardTaken(1);
    });
    world().GetHaptics().Play(HapticStrength::Medium);
    AnalyticsParams params = MainData::GetStandartParameters();
    params["is_x2"] = false;
    params["gift_id"] = static_cast<int64_t>(index);
    AnalyticsReporter::Report("gift_claim", std::move(params));
}

void GiftRewardManager::OnClick_TakeGiftX2() {
    if (!giftData || giftData->gifts.empty() || !NextGiftAvailable()) {
        world().GetLog().Write("Gifts: no gift is available now; no video asked for");
        return;
    }
    RefreshReward();
    world().GetHaptics().Play(HapticStrength::Medium);
    ShowAds* ads = ShowAds::Instance();
    const int index = CurrentIndex();
    if (ads) {
        // Each request gets its own number. If request 1 is still pending when request 2 is made,
        // the reward for 1 finds m_videoRequest at 2 and pays nothing.
        const uint64_t request = ++m_videoRequest;
        ads->ShowRewardAd(BonusTypeEnum::x2_gift, [this, request, index] {
            // Only the latest request pays, and only the gift it was asked for while it is still due.
            if (request != m_videoRequest || CurrentIndex() != index || !NextGiftAvailable()) {
                return;
            }
            // Moves the number past this request before paying, so a repeated callback no longer
            // matches.
            ++m_videoRequest;
            // The video takes time, so the prize is prepared again and an Ips amount is worked out
            // at the moment of payment.
            RefreshReward();
            MainData::InOneChange([&] {
                if (CycleEnded()) {
                    TimeManager::Gift::Time_SetGiftFirstTakeTime();
                    m_clock.Forget(kCycleKey);
                    _isResetAvailable = true;
                }
                OnRewardTaken(2);
            });
        });
    }
    AnalyticsParams params = MainData::GetStandartParameters();
    params["is_x2"] = true;
    params["gift_id"] = static_cast<int64_t>(index);
    AnalyticsReporter::Report("gift_claim", std::move(params));
}

nlohmann::json GiftRewardManager::StateJson() {
    // Times go out as fractional seconds, so 1500 ms reads 1.5. With no panel attached, panelOpen
    // is false.
    return {{"unlocked", IsUnlocked()},
            {"index", CurrentIndex()},
            {"available", NextGiftAvailable()},
            {"nextGiftSeconds", static_cast<double>(NextGiftRemainingMs()) / 1000.0},
            {"cycleResetSeconds", static_cast<double>(CycleRemainingMs()) / 1000.0},
            {"isLastGiftReward", IsLastGiftReward()},
            {"panelOpen", panel && panel->panelIsOpen}};
}

void GiftRewardManager::Hack_SpeedShowCurrentGift() {
    TimeManager::Gift::Hack_SetNextGiftTime();
    m_clock.Forget(kNextKey);
}

// Moves the cycle's start back a full day, sets its stored wait to "0" and makes the next gift
// due, all in one change. The restart itself is left to TryResetGifts, under its usual conditions.
void GiftRewardManager::Hack_UpdateNextDay24Hours() {
    SaveStore& store = world().Store();
    store.InOneChange([&] {
        store.SetString(kCycleKey, TimeManager::ToStrCurrentTime(-kDay));
        store.SetString(IncomeSaveKeys::GiftFirstTakeWait, "0");
        TimeManager::Gift::Hack_SetNextGiftTime();
    });
    m_clock.Forget(kCycleKey);
    m_clock.Forget(kNextKey);
}

}  // namespace qv
