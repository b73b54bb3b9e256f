#pragma once

#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "ui/PanelGate.h"

namespace qv {

class DailyRewardManager;
class NoThanksDelay;

// The calendar's panel: seven days, claimed / claimable / locked, each with its prize; take once, or twice
// for a video; the countdown to the next day while none can be claimed.
class DailyRewardPanel : public Behaviour {
public:
    static constexpr const char* kOwner = "DailyRewardPanel";
    static constexpr int kDays = 7;

    View* timer = nullptr;
    View* infoPanel = nullptr;
    std::array<View*, kDays> rewardIconImages{};
    std::array<View*, kDays> selectImagesGOs{};       // marker of the next day, not yet claimable
    std::array<View*, kDays> rewardFrameImagesGos{};  // frame of the claimable day
    std::array<View*, kDays> rewardBgImages{};
    std::array<View*, kDays> dayTexts{};
    std::array<View*, kDays> valueTexts{};
    std::array<View*, kDays> unitTexts{};
    std::array<View*, kDays> bottomImages{};
    View* openButton = nullptr;          // the daily icon on the game screen: active once unlocked
    View* openButtonAnimator = nullptr;  // the icon's call, bool "IsShow": a day can be claimed
    View* getRewardButton = nullptr;     // take once (shows after the no-thanks delay)
    View* getRewardX2Button = nullptr;   // take twice for a video
    View* closeButton = nullptr;
    View* panelAnimator = nullptr;  // bool "IsOpen"
    bool panelIsOpen = false;
    bool isCheckEnabled = true;

    void Bind(ViewRegistry& views);
    void Start() override;
    void Update() override;

    void OpenPanel();
    void ClosePanel();
    void RefreshInfo();

    uint64_t Openings() const { return m_gate.Opening(); }

private:
    void TakeOnce();
    void TakeTwice();

    PanelGate m_gate;
    NoThanksDelay* m_noThanks = nullptr;
    // The opening whose video may still pay; 0 when none.
    uint64_t m_videoFor = 0;
    // The claimable state RefreshInfo last drew.
    bool m_shownClaimable = false;
};

}  // namespace qv
