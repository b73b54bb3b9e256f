#include "rewards/BonusUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "engine/SceneObject.h"
#include "localization/LanguageLocalizationGame.h"
#include "rewards/AddEnergyBonusScript.h"
#include "rewards/AutoclickScript.h"
#include "rewards/EnergyX2Script.h"
#include "rewards/NoThanksDelay.h"
#include "rewards/ShowAds.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

namespace {

constexpr float kRestoreAbove = 3.0f;  // a run with this little left is not worth continuing

const BonusesData* Balance() {
    const FirebaseParser* balance = FirebaseParser::Instance();
    return balance ? &balance->bonusesData : nullptr;
}

const char* TypeNameOf(SaveStore::Type type) {
    switch (type) {
        case SaveStore::Type::Int:
            return "an int";
        case SaveStore::Type::Float:
            return "a float";
        case SaveStore::Type::String:
            return "a text";
        case SaveStore::Type::None:
            break;
    }
    return "nothing";
}

}  // namespace

std::string BonusUI::TypeName(BonusType type) {
    switch (type) {
        case BonusType::AddEnergy:
            return "AddEnergy";
        case BonusType::EnergyX2:
            return "EnergyX2";
        case BonusType::AutoClick:
            return "AutoClick";
    }
    return "AddEnergy";
}

std::string BonusUI::OwnerName(BonusType type) {
    return "BonusUI." + TypeName(type);
}

const RewardsSaveKeys::BoosterKeys& BonusUI::Keys(BonusType type) {
    switch (type) {
        case BonusType::EnergyX2:
            return RewardsSaveKeys::EnergyX2Booster;
        case BonusType::AutoClick:
            return RewardsSaveKeys::AutoClickBooster;
        case BonusType::AddEnergy:
            break;
    }
    return RewardsSaveKeys::AddEnergyBooster;
}

void BonusUI::Bind(ViewRegistry& views, BonusType type) {
    bonusType = type;
    isHasSteps = type != BonusType::AddEnergy;
    const std::string owner = OwnerName(type);
    openBonusPanelButton = &views.Get(owner, "openBonusPanelButton");
    watchButton = &views.Get(owner, "watchButton");
    claimButton = &views.Get(owner, "claimButton");
    closeButton = &views.Get(owner, "closeButton");
    descriptionText = &views.Get(owner, "descriptionText");
    panelAnimator = &views.Get(owner, "panelAnimator");
    openBonusPanelButton->SetBool("IsShow", false);
    panelAnimator->SetBool("IsOpen", false);
    if (isHasSteps) {
        timerPanel = &views.Get(owner, "timerPanel");
        timerText = &views.Get(owner, "timerText");
        timerPanel->SetBool("IsShow", false);
    }
    noThanks = &gameObject()->AddComponent<NoThanksDelay>();
    noThanks->closePanelButtonGO = closeButton;
    m_gate = PanelGate{watchButton, claimButton, closeButton};
    m_gate.Close();
}

void BonusUI::Prepare() {
    openBonusPanelButton->RemoveAllListeners();
    openBonusPanelButton->AddListener([this] { ShowBonusPanel(); });
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] { CloseBonusPanel(true); });
    watchButton->RemoveAllListeners();
    watchButton->AddListener([this] { RunBonus(); });
    claimButton->RemoveAllListeners();
    claimButton->AddListener([this] { RunBonus(); });
    if (const BonusesData* data = Balance()) {
        hideTime = data->hideTime;
        againShowTime = data->againTime;
    }
    continueIsOffered = false;
    isBonusShowing = false;
    if (FirstTryIsFree() && noThanks) {
        noThanks->shouldOpen = false;  // the first offer is taken, not declined
    }
}

bool BonusUI::FirstTryIsFree() const {
    const BonusesData* data = Balance();
    if (!data) {
        return false;
    }
    const bool free = bonusType == BonusType::AddEnergy  ? data->firstAddEnergyFree
                      : bonusType == BonusType::EnergyX2 ? data->firstEnergyX2Free
                                                         : data->firstAutoClickFree;
    if (!free) {
        return false;
    }
    const SaveStore& store = world().Store();
    const SaveKey& key = Keys(bonusType).tried;
    const SaveStore::Type type = store.TypeOf(key);
    // A damaged mark gives nothing for free: the try counts as used.
    return type == SaveStore::Type::None || (type == SaveStore::Type::Int && store.GetInt(key, 0) == 0);
}

int BonusUI::StepMinutes() const {
    const BonusesData* data = Balance();
    if (!data) {
        return 0;
    }
    switch (bonusType) {
        case BonusType::EnergyX2:
            return data->doubleEnergyMin;
        case BonusType::AutoClick:
            return data->autoclickMin;
        case BonusType::AddEnergy:
            break;
    }
    return 0;
}

BonusTypeEnum BonusUI::Placement() const {
    switch (bonusType) {
        case BonusType::EnergyX2:
            return BonusTypeEnum::x2_energy;
        case BonusType::AutoClick:
            return BonusTypeEnum::autoclicker;
        case BonusType::AddEnergy:
            break;
    }
    return BonusTypeEnum::bonus_energy;
}

void BonusUI::ReportEvent(const char* what) {
    std::string name;
    const int minutes = StepMinutes() * stepNum;
    switch (bonusType) {
        case BonusType::AddEnergy:
            name = std::string("offer_energy_for_ad_") + what;
            break;
        case BonusType::EnergyX2:
            name = fmt::format("offer_energy_x2_for_{}min_{}", minutes, what);
            break;
        case BonusType::AutoClick:
            name = fmt::format("offer_autoclicker_for_{}min_{}", minutes, what);
            break;
    }
    AnalyticsReporter::Report(name, MainData::GetStandartParameters());
}

void BonusUI::SetIcon(bool shown) {
    openBonusPanelButton->SetBool("IsShow", shown);
}

void BonusUI::SetTimerPanel(bool shown) {
    if (timerPanel) {
        timerPanel->SetBool("IsShow", shown);
    }
}

std::string BonusUI::CountdownText(float seconds) {
    const long whole = std::max(0L, static_cast<long>(std::floor(seconds)));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void BonusUI::ShowOpenBonusPanelButton() {
    if (!isRunning) {
        ReportEvent("icon");
    }
    isBonusShowing = true;
    showTimer = 0.0f;
    if (isHasSteps) {
        if (stepNum > 1) {
            continueIsOffered = true;
        }
        SetTimerPanel(false);
    }
    SetIcon(true);
}

void BonusUI::ShowBonusPanel() {
    // A hidden icon takes no taps, and one panel covers the game at a time.
    if (panelIsOpen || !openBonusPanelButton->GetBool("IsShow") || UIManager::PanelIsOpen()) {
        return;
    }
    panelIsOpen = true;
    UIManager::PanelIsOpen(true);
    world().GetHaptics().Play(HapticStrength::Light);
    ReportEvent("show");
    panelAnimator->SetBool("IsOpen", true);
    m_gate.Open();
    claimButton->SetActive(FirstTryIsFree());
    std::string value;
    if (bonusType == BonusType::AddEnergy) {
        AddEnergyBonusScript* script = AddEnergyBonusScript::Instance();
        value =
            Utility::FormatK(script ? script->GetReward() : 0.0, "N0", 1000, 1000, false, true).value_or("");
    } else {
        value = std::to_string(StepMinutes() * stepNum);
    }
    if (LanguageLocalizationGame* texts = LLG::Instance()) {
        descriptionText->SetText(texts->GetText(*descriptionText, value));
    }
    if (noThanks) {
        noThanks->NoThanksDelayShow();
    }
    Update();  // the watch button follows the video's readiness from the first frame
}

void BonusUI::CloseBonusPanel(bool isButtonClose) {
    if (!panelIsOpen) {
        return;
    }
    ReportEvent("skip");
    if (isButtonClose) {
        if (isHasSteps && HasRun()) {
            SetIcon(false);
            SetTimerPanel(true);
        } else {
            isHide = false;
            isShowAgain = true;
            SetIcon(false);
            hideTimer = 0.0f;
        }
    }
    m_gate.Close();
    panelIsOpen = false;
    panelAnimator->SetBool("IsOpen", false);
    UIManager::PanelIsOpen(false);
    if (isButtonClose) {
        SaveBonus();
    }
}

bool BonusUI::FirstTry() {
    if (!FirstTryIsFree()) {
        return false;
    }
    const char* event = bonusType == BonusType::AddEnergy  ? "tutorial_8_get_energy_for_ads_result"
                        : bonusType == BonusType::EnergyX2 ? "tutorial_10_x2_energy_result"
                                                           : "tutorial_4_autoclick_result";
    AnalyticsReporter::Report(event,
                              MainData::Combine({MainData::GetStandartParameters(), {{"result", "done"}}}));
    world().Store().SetInt(Keys(bonusType).tried, 1);
    return true;
}

void BonusUI::RunBonus() {
    if (!m_gate.ClaimPayment()) {
        return;  // closed, or this opening was taken already
    }
    const uint64_t opening = m_gate.Opening();
    world().GetHaptics().Play(HapticStrength::Light);
    ReportEvent("done");
    CloseBonusPanel(false);
    if (FirstTryIsFree()) {
        // The mark of the used try and the booster are one change of the save.
        world().Store().InOneChange([this] {
            FirstTry();
            Grant(static_cast<float>(stepNum * StepMinutes() * 60));
        });
        return;
    }
    ShowAds* ads = ShowAds::Instance();
    if (!ads) {
        world().GetLog().Error(OwnerName(bonusType) +
                               ": no ShowAds in the scene; the booster is not started");
        return;
    }
    m_videoFor = opening;
    ads->ShowRewardAd(Placement(), [this, opening] {
        if (m_videoFor != opening) {
            return;  // this take was paid already
        }
        m_videoFor = 0;
        Grant(static_cast<float>(stepNum * StepMinutes() * 60));
    });
}

void BonusUI::AddWorkTime(float time) {
    if (!std::isfinite(time) || time < 0.0f) {
        world().GetLog().Error(
            fmt::format("{}: a reward of {} s is no time; nothing is added", OwnerName(bonusType), time));
        return;
    }
    Grant(time == 0.0f ? static_cast<float>(stepNum * StepMinutes() * 60)
                       : std::min(time, kMaxRemainingTime));
}

void BonusUI::Grant(float added) {
    introduced = true;
    // However many prizes stack up, a run never holds more than the longest a save may hold.
    added = std::clamp(added, 0.0f, std::max(0.0f, kMaxRemainingTime - std::max(0.0f, workTime - runTimer)));
    world().Store().InOneChange([&] {
        switch (bonusType) {
            case BonusType::AutoClick: {
                AutoclickScript* script = AutoclickScript::Instance();
                if (script && !script->isWork) {
                    script->Activate(added, 0.0f);
                } else if (script) {
                    script->m_duration += added;
                }
                workTime += added;
                tempTime = workTime - runTimer;
                break;
            }
            case BonusType::AddEnergy:
                AddEnergyBonusScript::Require().Activate();
                workTime = 0.0f;
                isHide = true;
                isShowAgain = false;
                SetIcon(false);
                hideTimer = 0.0f;
                break;
            case BonusType::EnergyX2: {
                EnergyX2Script* script = EnergyX2Script::Instance();
                if (script && script->isWork) {
                    script->AddTime(added);
                } else if (script) {
                    script->Activate(added, 0.0f);
                }
                workTime += added;
                tempTime = workTime - runTimer;
                break;
            }
        }
        if (isHasSteps) {
            SetTimerPanel(true);
            SetIcon(false);
            nextStepShowTime = 30.0f;
            stepNum = std::min(stepNum + 1, kMaxStep);
        }
        timeSpan = std::max(0.0f, tempTime);
        isRunning = true;
        SaveBonus();
    });
}

float BonusUI::ReadSavedTime(std::string_view key, float max) {
    const SaveStore& store = world().Store();
    const SaveStore::Type type = store.TypeOf(key);
    if (type == SaveStore::Type::None) {
        return 0.0f;
    }
    if (type != SaveStore::Type::Float) {
        world().GetLog().Error(fmt::format(
            "save key \"{}\" holds {}, not a float; read as 0 and left as it is", key, TypeNameOf(type)));
        return 0.0f;
    }
    const float value = store.GetFloat(key, 0.0f);
    if (!std::isfinite(value) || value < 0.0f) {
        world().GetLog().Error(
            fmt::format("save key \"{}\" holds {}, which is no time left; read as 0", key, value));
        return 0.0f;
    }
    if (value > max) {
        world().GetLog().Error(
            fmt::format("save key \"{}\" holds {} s, more than the {} s a run may have; cut to {}", key,
                        value, max, max));
        return max;
    }
    return value;
}

void BonusUI::LoadBonus() {
    introduced = true;
    const RewardsSaveKeys::BoosterKeys& keys = Keys(bonusType);
    const float remaining = ReadSavedTime(keys.remainingTime, kMaxRemainingTime);
    if (remaining > kRestoreAbove && isHasSteps) {
        const SaveStore& store = world().Store();
        int step = 1;
        if (store.TypeOf(keys.step) != SaveStore::Type::Int) {
            world().GetLog().Error(
                fmt::format("save key \"{}\" holds {}, not an int, with a run saved; step 1",
                            keys.step.Name(), TypeNameOf(store.TypeOf(keys.step))));
        } else {
            step = store.GetInt(keys.step, 1);
            if (step < 1 || step > kMaxStep) {
                world().GetLog().Error(fmt::format("save key \"{}\" holds step {}, outside 1 to {}; clamped",
                                                   keys.step.Name(), step, kMaxStep));
                step = std::clamp(step, 1, kMaxStep);
            }
        }
        SetIcon(false);
        SetTimerPanel(true);
        stepNum = step;
        workTime = remaining;
        runTimer = 0.0f;
        timeSpan = remaining;
        isRunning = true;
        if (bonusType == BonusType::AutoClick) {
            AutoclickScript::Require().Load(remaining);
        } else {
            EnergyX2Script::Require().Load(remaining);
        }
        return;
    }
    // A wait longer than its length is over: the icon shows on the next frame.
    if (const float waited = ReadSavedTime(keys.showAgainTime, kMaxRemainingTime); waited > 0.0f) {
        isShowAgain = true;
        hideTimer = waited;
    } else if (const float hidden = ReadSavedTime(keys.isHide, kMaxRemainingTime); hidden > 0.0f) {
        isHide = true;
        hideTimer = hidden;
    } else if (world().Store().GetInt(keys.tried, 0) != 0) {
        ShowOpenBonusPanelButton();
    }
}

void BonusUI::SaveBonus() {
    if (!introduced) {
        return;  // nothing of this booster was loaded yet: its saved state stands
    }
    m_sinceSave = 0.0f;
    const RewardsSaveKeys::BoosterKeys& keys = Keys(bonusType);
    SaveStore& store = world().Store();
    store.InOneChange([&] {
        store.SetFloat(keys.workTime, workTime);
        store.SetFloat(keys.runTimer, runTimer);
        store.SetFloat(keys.remainingTime, std::max(0.0f, workTime - runTimer));
        store.SetInt(keys.step, stepNum);
        store.SetFloat(keys.showAgainTime, isShowAgain ? hideTimer : 0.0f);
        store.SetFloat(keys.isHide, isHide ? hideTimer : 0.0f);
    });
}

void BonusUI::OnApplicationPause(bool paused) {
    if (paused) {
        SaveBonus();
    } else if (introduced) {
        LoadBonus();
    }
}

void BonusUI::OnApplicationQuit() {
    SaveBonus();
}

void BonusUI::Update() {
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
            continueIsOffered = false;
            isBonusShowing = false;
            showTimer = 0.0f;
            if (isHasSteps && HasRun()) {
                SetIcon(false);
                SetTimerPanel(true);
            }
        }
    }
    if (!isRunning) {
        return;
    }
    if (timeSpan > 0.0f) {
        runTimer += dt;
        timeSpan = std::max(0.0f, timeSpan - dt);
        if (timerText) {
            timerText->SetText(CountdownText(timeSpan));
        }
        m_sinceSave += dt;
        if (m_sinceSave >= kSaveEvery) {
            SaveBonus();  // a kill, unlike a pause, saves nothing: the next start must not get the run back
                          // whole
        }
        if (isHasSteps && runTimer > nextStepShowTime && !continueIsOffered && stepNum <= 3) {
            nextStepShowTime += 45.0f;
            ShowOpenBonusPanelButton();
        }
        return;
    }
    isRunning = false;
    if (isHasSteps) {
        SetTimerPanel(false);
        isHide = true;
        isShowAgain = false;
        SetIcon(false);
        runTimer = 0.0f;
        hideTimer = 0.0f;
        workTime = 0.0f;
    }
    nextStepShowTime = 30.0f;
    continueIsOffered = false;
    stepNum = 1;
    SaveBonus();
}

}  // namespace qv
