/*
 * Draws the chain of gifts as a row of cards and passes the player's takes to GiftRewardManager,
 * which owns the index, the waits and the payment. Bind must run before Start and Update, which
 * use its view pointers. OpenPanel opens the gate and draws; Update then watches the manager and
 * redraws when the index or the availability changes. Either take button claims the opening's one
 * payment at the gate, closes the panel and then calls the manager, which checks again that a gift
 * is due.
 */
#include "rewards/GiftRewardPanel.h"

#include <fmt/format.h>

#include "core/MainData.h"
#include "localization/LanguageLocalizationGame.h"
#include "rewards/DailyGiftRules.h"
#include "rewards/GiftRewardManager.h"
#include "rewards/NoThanksDelay.h"
#include "rewards/RewardPanel.h"
#include "rewards/ShowAds.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

namespace {
std::string Upper(std::string text) {
    // The unit word is upper-cased letter by letter where it is plain ASCII; other scripts keep their case.
    for (char& c : text) {
        // Bytes of a multi-byte UTF-8 letter lie outside a to z, so such letters stay whole. "min"
        // becomes "MIN".
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}
}  // namespace

// Looks up the views and leaves the panel shut, its gate closed and the icon's call hidden. Index
// i stands for the same gift in all the card arrays.
void GiftRewardPanel::Bind(ViewRegistry& views) {
    for (int i = 0; i < kGifts; ++i) {
        selectImagesGOs[i] = &views.Get(kOwner, "selectImagesGOs", i);
        rewardFrameImagesGos[i] = &views.Get(kOwner, "rewardFrameImagesGos", i);
        rewardIconImages[i] = &views.Get(kOwner, "rewardIconImages", i);
        rewardBgImages[i] = &views.Get(kOwner, "rewardBgImages", i);
        bottomTexts[i] = &views.Get(kOwner, "bottomTexts", i);
        valueTexts[i] = &views.Get(kOwner, "valueTexts", i);
        unitTexts[i] = &views.Get(kOwner, "unitTexts", i);
        bottomImages[i] = &views.Get(kOwner, "bottomImages", i);
    }
    giftInfoTextGO = &views.Get(kOwner, "giftInfoTextGO");
    readyToGiftText = &views.Get(kOwner, "readyToGiftText");
    // This is the same view that GiftRewardManager holds as giftOpenButton, so the active state
    // set by either class is seen by both; the manager's main-screen timer depends on it.
    openPanelButton = &views.Get("UIManager", "openGiftRewardPanelButton");
    openPanelButtonAnimator = &views.Get(kOwner, "openPanelButtonAnimator");
    openPanelButtonAnimator->SetActive(false);
    openPanelButtonAnimator->SetBool("IsShow", false);
    getRewardButton = &views.Get(kOwner, "getRewardButton");
    getRewardX2Button = &views.Get(kOwner, "getRewardX2Button");
    closeButton = &views.Get(kOwner, "closeButton");
    panelAnimator = &views.Get(kOwner, "panelAnimator");
    panelAnimator->SetBool("IsOpen", false);
    m_gate = PanelGate{getRewardButton, getRewardX2Button, closeButton};
    m_gate.Close();
    m_noThanks = &gameObject()->AddComponent<NoThanksDelay>();
    // The delay is given the take-once button, which is why RefreshInfo starts the delay and does
    // not show the button directly.
    m_noThanks->closePanelButtonGO = getRewardButton;
}

// Listeners are cleared before being added, so a press is handled once even if Start runs again.
void GiftRewardPanel::Start() {
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] {
        if (m_gate.IsOpen()) {
            ClosePanel();
        }
    });
    getRewardButton->RemoveAllListeners();
    getRewardButton->AddListener([this] {
        if (!m_gate.ClaimPayment()) {
            return;  // closed, or this opening has been taken
        }
        // The panel closes before the take moves the index, so the open panel is not redrawn for
        // the next gift.
        ClosePanel();
        GiftRewardManager& manager = GiftRewardManager::Require();
        manager.OnClick_TakeGift();
    });
    getRewardX2Button->RemoveAllListeners();
    getRewardX2Button->AddListener([this] {
        // Visibility is tested first, so a press on a hidden button does not use up the opening's
        // one payment.
        if (!getRewardX2Button->active || !m_gate.ClaimPayment()) {
            return;
        }
        ClosePanel();
        GiftRewardManager& manager = GiftRewardManager::Require();
        manager.OnClick_TakeGiftX2();
    });
}

// Keeps the icon's call current even while the panel is shut; the steps after the panelIsOpen test
// serve the open panel.
void GiftRewardPanel::Update() {
    GiftRewardManager* manager = GiftRewardManager::InstanceIfInitialized();
    if (!manager || !manager->giftData) {
        return;
    }
    if (openPanelButtonAnimator->active) {
        openPanelButtonAnimator->SetBool("IsShow", manager->NextGiftAvailable());
    }
    // Acts once, at the first frame that finds the chain unlocked.
    if (isCheckEnabled && manager->IsUnlocked()) {
        isCheckEnabled = false;
        openPanelButton->SetActive(true);
        openPanelButtonAnimator->SetActive(true);
    }
    if (!panelIsOpen) {
        return;
    }
    if (getRewardX2Button->active) {
        ShowAds* ads = ShowAds::Instance();
        // The button stays visible without a ready video but cannot be pressed.
        getRewardX2Button->interactable = ads && ads->RewardAdsIsReady();
    }
    // Both values are compared because a cycle reset can move the index from 4 to 0 while a gift
    // is available before and after it.
    if (manager->NextGiftAvailable() != m_shownAvailable || manager->CurrentIndex() != m_shownIndex) {
        RefreshInfo();  // the open panel turns available in place
    }
}

// Redraws every card and the lower part from the manager's index and availability. Without balance
// data it returns and leaves the views as they were.
void GiftRewardPanel::RefreshInfo() {
    GiftRewardManager* manager = GiftRewardManager::Instance();
    if (!manager || !manager->giftData) {
        return;
    }
    const int current = manager->CurrentIndex();
    const bool available = manager->NextGiftAvailable();
    const auto& gifts = manager->giftData->gifts;
    const std::string minutes = Upper(LLG::Get("global.min"));
    for (int i = 0; i < kGifts; ++i) {
        const bool known = i < static_cast<int>(gifts.size());
        // A card with no gift in the balance is drawn from a default record, so a short chain is
        // not read past its end.
        const GiftData::Gift gift = known ? gifts[static_cast<size_t>(i)] : GiftData::Gift{};
        // With the index at 2, cards 0 and 1 are taken, card 2 is the current one and the later
        // cards show their waits.
        const bool taken = i < current;
        if (taken) {
            bottomTexts[i]->SetText(LLG::Get("dailyReward.taken"));
            rewardBgImages[i]->sprite = "rewardBgSpriteTaken";
            bottomImages[i]->sprite = "bottomSpriteTaken";
        } else {
            // A waiting gift shows its full wait, for example "15 MIN", and not the time left.
            bottomTexts[i]->SetText(fmt::format("{} {}", gift.waitMinutes, minutes));
            rewardBgImages[i]->sprite = "rewardBgSprite";
            bottomImages[i]->sprite = "bottomSpriteOff";
        }
        rewardIconImages[i]->sprite = DailyGiftRules::IconSprite(gift, gift.optionalBoosterType, taken);
        valueTexts[i]->SetText(DailyGiftRules::ValueText(gift));
        unitTexts[i]->SetText(GetUnits(gift));
        selectImagesGOs[i]->SetActive(false);
        rewardFrameImagesGos[i]->SetActive(false);
        // Runs after the plain look is set and overrides it for the current gift: "0" minutes and
        // a frame when it is ready, otherwise the marker alone.
        if (i == current) {
            if (available) {
                bottomTexts[i]->SetText("0 " + minutes);
                bottomImages[i]->sprite = "bottomSpriteOn";
                rewardFrameImagesGos[i]->SetActive(true);
            } else {
                selectImagesGOs[i]->SetActive(true);
            }
        }
    }
    // Update compares against these two values, so they must be stored with each redraw or it
    // would redraw every frame.
    m_shownIndex = current;
    m_shownAvailable = available;
    if (available) {
        readyToGiftText->SetText(LLG::Get("gifts.giftIsReady"));
        giftInfoTextGO->SetActive(false);
        m_noThanks->NoThanksDelayShow();
        getRewardX2Button->SetActive(true);
    } else {
        readyToGiftText->SetText(LLG::Get("gifts.playForGifts"));
        giftInfoTextGO->SetActive(true);
        // Both take buttons go away while the gift is waiting, which also covers a redraw of an
        // open panel.
        getRewardButton->SetActive(false);
        getRewardX2Button->SetActive(false);
    }
}

void GiftRewardPanel::OpenPanel() {
    if (panelIsOpen) {
        return;
    }
    world().GetHaptics().Play(HapticStrength::Medium);
    panelAnimator->SetBool("IsOpen", true);
    UIManager::PanelIsOpen(true);
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->SetCurrentPanel(panelAnimator);
    }
    AnalyticsReporter::Report("gift_open", MainData::GetStandartParameters());
    if (ui) {
        ui->DiamondsPanelToggle(true, false, true);
    }
    // Set before the Update call below, which would otherwise return early and leave the video
    // button's state for the next frame.
    panelIsOpen = true;
    m_gate.Open();
    RefreshInfo();
    Update();
}

// The guard lets one opening report one "gift_closed" and release the shared UI state once, even
// when a take and the close button both lead here.
void GiftRewardPanel::ClosePanel() {
    if (!panelIsOpen) {
        return;
    }
    m_gate.Close();
    panelAnimator->SetBool("IsOpen", false);
    UIManager::PanelIsOpen(false);
    // Hidden now so that the next opening starts without it and waits for the delay.
    getRewardButton->SetActive(false);
    AnalyticsReporter::Report("gift_closed", MainData::GetStandartParameters());
    if (UIManager* ui = UIManager::Instance()) {
        ui->DiamondsPanelToggle(false, false, true);
    }
    panelIsOpen = false;
}

}  // namespace qv
