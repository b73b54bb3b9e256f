#include "rewards/AddDiamondsBooster.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "engine/SceneObject.h"
#include "localization/LanguageLocalizationGame.h"
#include "rewards/NoThanksDelay.h"
#include "rewards/RewardsSaveKeys.h"
#include "rewards/ShowAds.h"
#include "services/AnalyticsReporter.h"

namespace qv {

void AddDiamondsBooster::Bind(ViewRegistry& views) {
    openBonusPanelButton = &views.Get(kOwner, "openBonusPanelButton");
    watchButton = &views.Get(kOwner, "watchButton");
    claimButton = &views.Get(kOwner, "claimButton");
    closeButton = &views.Get(kOwner, "closeButton");
    descriptionText = &views.Get(kOwner, "descriptionText");
    panelAnimator = &views.Get(kOwner, "panelAnimator");
    openBonusPanelButton->SetBool("IsShow", false);
    panelAnimator->SetBool("IsOpen", false);
    noThanks = &gameObject()->AddComponent<NoThanksDelay>();
    noThanks->closePanelButtonGO = closeButton;
    m_gate = PanelGate{watchButton, claimButton, closeButton};
    m_gate.Close();
}

bool AddDiamondsBooster::FirstTakeIsFree() const {
    const SaveStore& store = world().Store();
    const SaveStore::Type type = store.TypeOf(RewardsSaveKeys::AddDiamondsTried);
    // A damaged mark gives nothing for free.
    return type == SaveStore::Type::None ||
           (type == SaveStore::Type::Int && store.GetInt(RewardsSaveKeys::AddDiamondsTried, 0) == 0);
}

void AddDiamondsBooster::Start() {
    openBonusPanelButton->RemoveAllListeners();
    openBonusPanelButton->AddListener([this] { ShowBonusPanel(); });
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] { CloseBonusPanel(true); });
    watchButton->RemoveAllListeners();
    watchButton->AddListener([this] { RunBonus(); });
    claimButton->RemoveAllListeners();
    claimButton->AddListener([this] { RunBonus(); });
    const FirebaseParser& balance = FirebaseParser::Require();
    hideTime = balance.bonusesData.hideTime;
    againShowTime = balance.bonusesData.againTime;
    isBonusShowing = false;
    if (FirstTakeIsFree() && noThanks) {
        noThanks->shouldOpen = false;
    }
    ShowOpenBonusPanelButton();  // offered at every start, whatever was saved
}

void AddDiamondsBooster::ShowOpenBonusPanelButton() {
    isBonusShowing = true;
    showTimer = 0.0f;
    SetIcon(true);
}

void AddDiamondsBooster::ShowBonusPanel() {
    if (panelIsOpen || !openBonusPanelButton->GetBool("IsShow")) {
        return;  // a hidden icon takes no taps
    }
    world().GetHaptics().Play(HapticStrength::Light);
    AnalyticsReporter::Report("offer_diamonds_for_ad", MainData::GetStandartParameters());
    panelIsOpen = true;
    panelAnimator->SetBool("IsOpen", true);
    m_gate.Open();
    claimButton->SetActive(FirstTakeIsFree());
    if (LanguageLocalizationGame* texts = LLG::Instance()) {
        descriptionText->SetText(texts->GetText(
            *descriptionText, Utility::FormatK(GetReward(), "N0", 1000, 1000, false, true).value_or("100")));
    }
    if (noThanks) {
        noThanks->NoThanksDelayShow();
    }
    Update();
}

void AddDiamondsBooster::CloseBonusPanel(bool isButtonClose) {
    if (!panelIsOpen) {
        return;
    }
    if (isButtonClose) {
        isHide = false;
        isShowAgain = true;
        SetIcon(false);
        hideTimer = 0.0f;
    }
    m_gate.Close();
    panelIsOpen = false;
    panelAnimator->SetBool("IsOpen", false);
    if (isButtonClose) {
        SaveBonus();
    }
}

bool AddDiamondsBooster::FirstTry() {
    if (!FirstTakeIsFree()) {
        return false;
    }
    world().Store().SetInt(RewardsSaveKeys::AddDiamondsTried, 1);
    return true;
}

void AddDiamondsBooster::RunBonus() {
    if (!m_gate.ClaimPayment()) {
        return;
    }
    const uint64_t opening = m_gate.Opening();
    world().GetHaptics().Play(HapticStrength::Light);
    AnalyticsReporter::Report("offer_diamonds_for_ad_done", MainData::GetStandartParameters());
    CloseBonusPanel(false);
    if (FirstTakeIsFree()) {
        world().Store().InOneChange([this] {
            FirstTry();
            Reward();
        });
        return;
    }
    ShowAds* ads = ShowAds::Instance();
    if (!ads) {
        world().GetLog().Error("AddDiamondsBooster: no ShowAds in the scene; no diamonds");
        return;
    }
    m_videoFor = opening;
    ads->ShowRewardAd(BonusTypeEnum::diamonds_for_ad, [this, opening] {
        if (m_videoFor != opening) {
            return;
        }
        m_videoFor = 0;
        Reward();
    });
}

void AddDiamondsBooster::Reward() {
    world().Store().InOneChange([this] {
        if (MainData::Require().AddDiamonds(GetReward(), true)) {
            m_paid += GetReward();
        }
        workTime = 0.0f;
        isHide = true;
        isShowAgain = false;
        SetIcon(false);
        hideTimer = 0.0f;
        StartBonusTimer();
        SaveBonus();
    });
}

void AddDiamondsBooster::StartBonusTimer() {
    timeSpan = std::max(0.0f, tempTime);
    isRunning = true;
}

float AddDiamondsBooster::ReadSavedWait(std::string_view key) {
    const SaveStore& store = world().Store();
    const SaveStore::Type type = store.TypeOf(key);
    if (type == SaveStore::Type::None) {
        return 0.0f;
    }
    const float value = type == SaveStore::Type::Float ? store.GetFloat(key, 0.0f) : -1.0f;
    if (!std::isfinite(value) || value < 0.0f) {
        world().GetLog().Error(
            fmt::format("save key \"{}\" holds no wait time; read as 0 and left as it is", key));
        return 0.0f;
    }
    return value;
}

void AddDiamondsBooster::LoadBonus() {
    if (const float waited = ReadSavedWait(RewardsSaveKeys::AddDiamondsShowAgainTime); waited > 0.0f) {
        isShowAgain = true;
        hideTimer = waited;
    } else if (const float hidden = ReadSavedWait(RewardsSaveKeys::AddDiamondsIsHide); hidden > 0.0f) {
        isHide = true;
        hideTimer = hidden;
    } else if (!FirstTakeIsFree()) {
        ShowOpenBonusPanelButton();
    }
}

void AddDiamondsBooster::SaveBonus() {
    SaveStore& store = world().Store();
    store.InOneChange([&] {
        store.SetFloat(RewardsSaveKeys::AddDiamondsWorkTime, workTime);
        store.SetFloat(RewardsSaveKeys::AddDiamondsRunTimer, runTimer);
        store.SetFloat(RewardsSaveKeys::AddDiamondsRemainingTime, std::max(0.0f, workTime - runTimer));
        store.SetFloat(RewardsSaveKeys::AddDiamondsShowAgainTime, isShowAgain ? hideTimer : 0.0f);
        store.SetFloat(RewardsSaveKeys::AddDiamondsIsHide, isHide ? hideTimer : 0.0f);
    });
}

void AddDiamondsBooster::OnApplicationPause(bool paused) {
    if (paused) {
        SaveBonus();
    } else {
        LoadBonus();
    }
}

void AddDiamondsBooster::OnApplicationQuit() {
    SaveBonus();
}

void AddDiamondsBooster::Update() {
    const float dt = world().Time().deltaTime;
    if (panelIsOpen) {
        ShowAds* ads = ShowAds::Instance();
        watchButton->interactable = m_gate.IsOpen() && ads && ads->RewardAdsIsReady();
    }
    if (isHide) {
        hideTimer += dt;
        if (hideTimer >= hideTime) {
            SetIcon(true);
            isHide = false;
        }
    }
    if (isShowAgain) {
        hideTimer += dt;
        if (hideTimer >= againShowTime) {
            SetIcon(true);
            isShowAgain = false;
        }
    }
    if (isBonusShowing) {
        showTimer += dt;
        if (showTimer >= showToUserTimer) {
            isBonusShowing = false;
            showTimer = 0.0f;
        }
    }
    if (isRunning) {
        if (timeSpan > 0.0f) {
            runTimer += dt;
            timeSpan = std::max(0.0f, timeSpan - dt);
        } else {
            isRunning = false;
        }
    }
}

}  // namespace qv
