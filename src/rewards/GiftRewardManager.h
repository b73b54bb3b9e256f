#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"
#include "engine/View.h"
#include "rewards/BonusController.h"
#include "rewards/DailyGiftClock.h"

namespace qv {

class GiftRewardPanel;

// The chain of gifts: from its week on, each gift falls due its own minutes after the take before it; 24
// hours after the first take of a cycle the chain starts again at the first gift. After the fifth take
// the fifth gift repeats until then. Its clocks follow the rules in DailyGiftClock.h.
class GiftRewardManager : public Singleton<GiftRewardManager> {
public:
    const GiftData* giftData = nullptr;
    GiftRewardPanel* panel = nullptr;
    GiftData::Gift currentGift;
    BonusController::BonusType bonusType = BonusController::BonusType::autoClick;
    // Whether the unlock opens the chain by itself (a player at the screen). Off, the unlock still starts
    // the first gift's wait.
    bool opensAtUnlock = true;

    void Start() override;
    void Update() override;

    // Take the current gift once / twice for a video; each take is one change of the save, and nothing is
    // paid while no gift is available.
    void OnClick_TakeGift();
    void OnClick_TakeGiftX2();
    // Prepares the prize of the current gift (an `Ips` gift's amount is fixed here).
    void RefreshReward();
    void TryResetGifts();
    void CheckEnable();
    // The current gift falls due after its own wait from now.
    void ShowTimerForCurrentIndex();
    // "HH:MM:SS" left until the next gift.
    std::string GetTime();

    // What the console's `state` shows of the chain: the index, whether the next gift is available and the
    // seconds until it is, the seconds until the cycle resets, the last-gift mark, the panel.
    nlohmann::json StateJson();

    // Test operations.
    void Hack_SpeedShowCurrentGift();
    void Hack_UpdateNextDay24Hours();

    // The gift next in the chain, as the save says; a damaged index is read as the nearest gift of the
    // chain, with an error line, and the save is left as it is.
    int CurrentIndex();
    bool IsUnlocked() const;
    bool NextGiftAvailable();
    // Milliseconds until the next gift; 0 once it is available.
    int64_t NextGiftRemainingMs();
    bool CycleEnded();
    // Milliseconds until the cycle ends.
    int64_t CycleRemainingMs();
    bool IsLastGiftReward() const;

protected:
    void Initialize() override;

private:
    int64_t CurrentWaitMs();
    int ReadCurrentIndex();
    void OnRewardTaken(int mul);
    void UpdateCountdowns();

    DailyGiftClock m_clock;
    View* giftTimerMainUIParent = nullptr;
    View* giftTimerMainUIText = nullptr;
    View* giftTimerInPanelText = nullptr;
    View* giftOpenButton = nullptr;
    double m_ipsAmount = 0.0;
    bool _isResetAvailable = true;
    bool _isCheckEnabled = true;
    bool m_initialized = false;
    bool m_started = false;
    // The video asked for last, and the gift it was asked for; a reward of an older request pays nothing.
    uint64_t m_videoRequest = 0;
    // The damaged index last reported, so a damaged save gives one error line, not one a frame.
    std::optional<int64_t> m_reportedIndex;
    // The index and the last-gift mark as last read, kept while the save's write count stands: the
    // countdowns ask for them several times a frame.
    struct KeptInt {
        bool read = false;
        uint64_t writeCount = 0;
        int value = 0;
    };
    KeptInt m_keptIndex;
    // The countdown's text and the whole seconds it shows, put together again only when those change.
    int64_t m_countdownSeconds = -1;
    std::string m_countdownText;
    mutable KeptInt m_keptLastGift;
};

}  // namespace qv
