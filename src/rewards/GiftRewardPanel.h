#pragma once

#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "ui/PanelGate.h"

namespace qv {

class NoThanksDelay;

// The gift chain's panel: five gifts, taken / available / waiting with their minutes; take once, or twice
// for a video.
class GiftRewardPanel : public Behaviour {
public:
    static constexpr const char* kOwner = "GiftRewardPanel";
    static constexpr int kGifts = 5;

    std::array<View*, kGifts> selectImagesGOs{};       // marker of the next gift, not yet available
    std::array<View*, kGifts> rewardFrameImagesGos{};  // frame of the available gift
    std::array<View*, kGifts> rewardIconImages{};
    std::array<View*, kGifts> rewardBgImages{};
    std::array<View*, kGifts> bottomTexts{};
    std::array<View*, kGifts> valueTexts{};
    std::array<View*, kGifts> unitTexts{};
    std::array<View*, kGifts> bottomImages{};
    View* giftInfoTextGO = nullptr;  // shown while no gift is available
    View* readyToGiftText = nullptr;
    View* openPanelButton = nullptr;          // the gift icon on the game screen: active once unlocked
    View* openPanelButtonAnimator = nullptr;  // the icon's call, bool "IsShow": a gift can be taken
    View* getRewardButton = nullptr;
    View* getRewardX2Button = nullptr;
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
    PanelGate m_gate;
    NoThanksDelay* m_noThanks = nullptr;
    // What RefreshInfo last drew: the gift index and whether it was available.
    int m_shownIndex = -1;
    bool m_shownAvailable = false;
};

}  // namespace qv
