/*
 * Draws the seven-day calendar and turns its buttons into claims on DailyRewardManager, which
 * holds the day count and decides whether a day is due. Bind must run before Start and Update,
 * because both use the view pointers it fills. OpenPanel opens the gate, refreshes the manager's
 * claimable state and draws; from then on Update keeps the countdown and the video button current
 * and redraws when the claimable state flips. A take passes through the gate once per opening,
 * closes the panel and calls GetReward with 1, or with 2 from the video's callback.
 */
#include "rewards/DailyRewardPanel.h"

#include "core/Utility.h"
#include "localization/LanguageLocalizationGame.h"
#include "rewards/DailyGiftClock.h"
#include "rewards/DailyGiftRules.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/NoThanksDelay.h"
#include "rewards/RewardPanel.h"
#include "rewards/ShowAds.h"
#include "ui/UIManager.h"

namespace qv {

namespace {
// Puts the number in place of the first "%@", so "Day %@" with 3 gives "Day 3". A text without the
// mark comes back unchanged, so a translation may leave the number out.
std::string WithNumber(std::string text, int number) {
    const size_t at = text.find("%@");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}
}  // namespace

// Looks up the views and sets the resting state: icon hidden, panel shut, gate closed. The seven
// cards are found by index, so index i means the same day in all the arrays.
void DailyRewardPanel::Bind(ViewRegistry& views) {
    timer = &views.Get(kOwner, "timer");
    infoPanel = &views.Get(kOwner, "infoPanel");
    for (int i = 0; i < kDays; ++i) {
        rewardIconImages[i] = &views.Get(kOwner, "rewardIconImages", i);
        selectImagesGOs[i] = &views.Get(kOwner, "selectImagesGOs", i);
        rewardFrameImagesGos[i] = &views.Get(kOwner, "rewardFrameImagesGos", i);
        rewardBgImages[i] = &views.Get(kOwner, "rewardBgImages", i);
        dayTexts[i] = &views.Get(kOwner, "dayTexts", i);
        valueTexts[i] = &views.Get(kOwner, "valueTexts", i);
        unitTexts[i] = &views.Get(kOwner, "unitTexts", i);
        bottomImages[i] = &views.Get(kOwner, "bottomImages", i);
    }
    openButton = &views.Get("UIManager", "openDailyRewardPanelButton");
    // The icon stays hidden until Update finds the calendar unlocked.
    openButton->SetActive(false);
    openButtonAnimator = &views.Get(kOwner, "openButtonAnimator");
    openButtonAnimator->SetActive(false);
    openButtonAnimator->SetBool("IsShow", false);
    getRewardButton = &views.Get(kOwner, "getRewardButton");
    getRewardX2Button = &views.Get(kOwner, "getRewardX2Button");
    closeButton = &views.Get(kOwner, "closeButton");
    panelAnimator = &views.Get(kOwner, "panelAnimator");
    panelAnimator->SetBool("IsOpen", false);
    m_gate = PanelGate{getRewardButton, getRewardX2Button, closeButton};
    m_gate.Close();
    m_noThanks = &gameObject()->AddComponent<NoThanksDelay>();
    // The delay is given the take-once button, so RefreshInfo starts the delay instead of showing
    // that button itself.
    m_noThanks->closePanelButtonGO = getRewardButton;
}

// Old listeners are removed before each new one is added, so one press runs one handler even if
// Start runs again.
void DailyRewardPanel::Start() {
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] {
        if (m_gate.IsOpen()) {
            ClosePanel();
        }
    });
    getRewardButton->RemoveAllListeners();
    getRewardButton->AddListener([this] { TakeOnce(); });
    getRewardX2Button->RemoveAllListeners();
    getRewardX2Button->AddListener([this] { TakeTwice(); });
}

void DailyRewardPanel::TakeOnce() {
    if (!m_gate.ClaimPayment()) {
        return;  // closed, or this opening has been taken
    }
    // The panel closes before the claim, so the changed day count is not drawn into a panel on its
    // way out.
    ClosePanel();
    DailyRewardManager::Require().GetReward(1.0f);
    openButtonAnimator->SetBool("IsShow", false);
}

// The checks that change nothing come first. ClaimPayment uses up this opening's one payment, so
// it is tried last, after the ads object is known to exist; otherwise a failed request would also
// block the single take.
void DailyRewardPanel::TakeTwice() {
    if (!m_gate.IsOpen() || m_gate.Paid() || !getRewardX2Button->active) {
        return;
    }
    ShowAds* ads = ShowAds::Instance();
    if (!ads || !m_gate.ClaimPayment()) {
        return;
    }
    // The number of this opening is captured by the callback, which may run after the panel has
    // been opened again.
    const uint64_t opening = m_gate.Opening();
    ClosePanel();
    openButtonAnimator->SetBool("IsShow", false);
    // The video pays this opening's day once; a video that never comes leaves the day claimable.
    m_videoFor = opening;
    ads->ShowRewardAd(BonusTypeEnum::x2_daily, [this, opening] {
        // If opening 3 asked for a video and opening 4 then asked for another, m_videoFor is 4 and
        // a late reward for 3 stops here.
        if (m_videoFor != opening) {
            return;
        }
        // Cleared before paying, so a second call of the same callback no longer matches and pays
        // nothing.
        m_videoFor = 0;
        DailyRewardManager& manager = DailyRewardManager::Require();
        manager.GetReward(2.0f);
    });
}

// Runs each frame. The icon is handled before the panelIsOpen test because it must react while the
// panel is shut; the rest concerns the open panel.
void DailyRewardPanel::Update() {
    DailyRewardManager* manager = DailyRewardManager::InstanceIfInitialized();
    if (!manager) {
        return;
    }
    // Runs once: the flag drops at the unlock, and the icon is not switched on again from here.
    if (isCheckEnabled && manager->IsUnlocked()) {
        isCheckEnabled = false;
        openButton->SetActive(true);
        openButtonAnimator->SetActive(true);
    }
    if (openButtonAnimator->active) {
        openButtonAnimator->SetBool("IsShow", manager->canGetReward);
    }
    if (!panelIsOpen) {
        return;
    }
    if (getRewardX2Button->active) {
        ShowAds* ads = ShowAds::Instance();
        // Without a ready video the button stays visible but cannot be pressed.
        getRewardX2Button->interactable = ads && ads->RewardAdsIsReady();
    }
    if (timer->active) {
        timer->SetText(DailyGiftClock::Format(manager->RemainingMs()));
    }
    if (manager->canGetReward != m_shownClaimable) {
        RefreshInfo();  // the open panel turns claimable in place
    }
}

// Redraws the cards and the lower part from the manager's current values. It reads canGetReward as
// it stands, so a caller that needs this moment's answer refreshes it first, as OpenPanel does.
void DailyRewardPanel::RefreshInfo() {
    DailyRewardManager* manager = DailyRewardManager::Instance();
    if (!manager || !manager->dailyData) {
        return;
    }
    const int claimed = manager->dailyRewardDaysCount;
    const bool claimable = manager->canGetReward;
    const auto& rewards = manager->dailyData->rewards;
    for (int i = 0; i < kDays; ++i) {
        const bool known = i < static_cast<int>(rewards.size());
        // A day missing from the balance is drawn from a default record, so a short list does not
        // cause a read past its end.
        const DailyData::DailyReward day = known ? rewards[static_cast<size_t>(i)] : DailyData::DailyReward{};
        // With 2 days claimed, indexes 0 and 1 are taken, index 2 is the next day and 3 to 6 stay
        // plain.
        const bool taken = i < claimed;
        if (taken) {
            dayTexts[i]->SetText(LLG::Get("dailyReward.taken"));
            rewardBgImages[i]->sprite = "rewardBgSpriteTaken";
            bottomImages[i]->sprite = "bottomSpriteTaken";
        } else {
            dayTexts[i]->SetText(WithNumber(LLG::Get("dailyReward.dayN"), i + 1));
            rewardBgImages[i]->sprite = "rewardBgSprite";
            bottomImages[i]->sprite = "bottomSpriteOff";
        }
        rewardIconImages[i]->sprite = DailyGiftRules::IconSprite(day, day.optionalBoosterType, taken);
        valueTexts[i]->SetText(DailyGiftRules::ValueText(day));
        unitTexts[i]->SetText(GetUnits(day));
        selectImagesGOs[i]->SetActive(false);
        rewardFrameImagesGos[i]->SetActive(false);
        // The next day's look overrides what was set above: a frame and the "today" label when it
        // is due, otherwise the marker. With 7 claimed no index matches, so no card is
        // highlighted.
        if (i == claimed) {
            if (claimable) {
                rewardFrameImagesGos[i]->SetActive(true);
                dayTexts[i]->SetText(LLG::Get("dailyReward.today"));
                bottomImages[i]->sprite = "bottomSpriteOn";
            } else {
                selectImagesGOs[i]->SetActive(true);
            }
        }
    }
    // Update compares this with the live state, so it has to be stored with each redraw or the
    // panel would redraw every frame.
    m_shownClaimable = claimable;
    if (claimable) {
        m_noThanks->NoThanksDelayShow();
        getRewardX2Button->SetActive(true);
        infoPanel->SetActive(false);
        timer->SetActive(false);
    } else {
        getRewardButton->SetActive(false);
        getRewardX2Button->SetActive(false);
        infoPanel->SetActive(true);
        // After the seventh claim no day is left to wait for, so the countdown is hidden.
        timer->SetActive(claimed < DailyRewardManager::maxDay);
        timer->SetText(DailyGiftClock::Format(manager->RemainingMs()));
    }
}

void DailyRewardPanel::OpenPanel() {
    if (panelIsOpen) {
        return;
    }
    world().GetHaptics().Play(HapticStrength::Light);
    panelAnimator->SetBool("IsOpen", true);
    if (UIManager* ui = UIManager::Instance()) {
        ui->DiamondsPanelToggle(true, false, true);
        UIManager::PanelIsOpen(true);
        ui->SetCurrentPanel(panelAnimator);
    }
    // Has to be set before the Update call below, which otherwise returns before it reaches the
    // panel's controls.
    panelIsOpen = true;
    m_gate.Open();
    // What the panel shows is what can be claimed this moment.
    DailyRewardManager::Require().RefreshClaimable();
    RefreshInfo();
    // Runs after RefreshInfo has shown or hidden the video button, so its pressable state is right
    // without waiting for the next frame.
    Update();
}

// Does nothing on a closed panel, so the shared UI state is not reset a second time.
void DailyRewardPanel::ClosePanel() {
    if (!panelIsOpen) {
        return;
    }
    m_gate.Close();
    panelAnimator->SetBool("IsOpen", false);
    UIManager::PanelIsOpen(false);
    if (UIManager* ui = UIManager::Instance()) {
        ui->DiamondsPanelToggle(false, false, true);
    }
    // Hidden again so that the next opening starts without it and waits for its delay.
    getRewardButton->SetActive(false);
    panelIsOpen = false;
}

}  // namespace qv
