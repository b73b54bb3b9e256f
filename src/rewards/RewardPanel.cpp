#include "rewards/RewardPanel.h"

#include "balance/BalanceRecords.h"
#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "localization/LanguageLocalizationBase.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/Person.h"
#include "progression/WeekManager.h"
#include "rewards/ShowAds.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

std::string RewardPanel::OwnerName(RewardType type) {
    switch (type) {
        case RewardType::NextWeek:
            return "RewardPanel.NextWeek";
        case RewardType::Offline:
            return "RewardPanel.Offline";
        case RewardType::DiamondsReward:
            return "RewardPanel.DiamondsReward";
    }
    return "RewardPanel";
}

void RewardPanel::Bind(ViewRegistry& views, const std::string& owner) {
    rewardText = &views.Get(owner, "rewardText");
    reward2Text = &views.Get(owner, "reward2Text");
    rewardButton = &views.Get(owner, "rewardButton");
    closePanelButton = &views.Get(owner, "closePanelButton");
    panelAnimator = &views.Get(owner, "panelAnimator");
    panelAnimator->SetBool("IsOpen", false);
    if (rewardType != RewardType::Offline) {
        titleText = &views.Get(owner, "titleText");
    }
}

void RewardPanel::Start() {
    rewardButton->RemoveAllListeners();
    rewardButton->AddListener([this] { GetDoubleReward(); });
    closePanelButton->RemoveAllListeners();
    closePanelButton->AddListener([this] { GetReward(); });
}

void RewardPanel::Update() {
    if (!panelIsOpen) {
        return;
    }
    ShowAds* ads = ShowAds::Instance();
    rewardButton->interactable = ads && ads->RewardAdsIsReady();
}

void RewardPanel::OpenPanel(const std::string& memberName) {
    if (rewardType == RewardType::NextWeek && !memberName.empty()) {
        AnalyticsReporter::Report("offer_energy_for_ad_next_level_show", MainData::GetStandartParameters());
    } else if (rewardType == RewardType::DiamondsReward) {
        AnalyticsReporter::Report("offer_gems_for_ad_next_level_show", MainData::GetStandartParameters());
    }
    WeekManager* weeks = WeekManager::Instance();
    if (titleText && rewardType != RewardType::Offline && weeks) {
        if (LanguageLocalizationGame* texts = LLG::Instance()) {
            titleText->SetText(texts->GetText(*titleText, std::to_string(weeks->GetCurrentWeek())));
        }
    }
    UIManager* ui = UIManager::Instance();
    if (rewardType == RewardType::DiamondsReward && ui) {
        ui->DiamondsPanelToggle(true, false, true);
    }
    world().GetHaptics().Play(HapticStrength::Medium);
    panelAnimator->SetBool("IsOpen", true);
    panelIsOpen = true;
    MainData* data = MainData::Instance();
    m_shownAmount = data ? data->GetRewardText(rewardType) : 0.0;
    rewardText->SetText(Utility::FormatK(m_shownAmount).value_or(""));
    UIManager::PanelIsOpen(true);
    if (ui) {
        ui->SetCurrentPanel(panelAnimator);
    }
}

void RewardPanel::ReportOutcome(const char* outcome) {
    if (rewardType == RewardType::Offline) {
        return;
    }
    SaveStore& store = world().Store();
    WeekManager* weeks = WeekManager::Instance();
    GameManager* game = GameManager::Instance();
    int week = weeks ? weeks->HackWeek : 0;
    int person = game ? game->CurrentPersonNumber() : 0;
    if (store.GetInt("lastRewardAppmetricaWeek", -1) == week &&
        store.GetInt("lastRewardAppmetricaPerson", -1) == person) {
        return;
    }
    AnalyticsReporter::Report("level_start", MainData::GetStandartParameters());
    std::string kind = rewardType == RewardType::NextWeek ? "offer_energy_for_ad_next_level_"
                                                          : "offer_gems_for_ad_next_level_";
    AnalyticsReporter::Report(kind + outcome, MainData::GetStandartParameters());
    store.SetInt("lastRewardAppmetricaWeek", week);
    store.SetInt("lastRewardAppmetricaPerson", person);
    world().GetLog().Write("LEVEL START: " + std::to_string(week));
}

void RewardPanel::GetReward() {
    ReportOutcome("skip");
    if (MainData* data = MainData::Instance()) {
        data->PayReward(rewardType, m_shownAmount, 1);
    }
    ClosePanel();
    world().GetHaptics().Play(HapticStrength::Medium);
}

void RewardPanel::GetDoubleReward() {
    ReportOutcome("done");
    world().GetHaptics().Play(HapticStrength::Medium);
    BonusTypeEnum placement = rewardType == RewardType::NextWeek  ? BonusTypeEnum::next_week
                              : rewardType == RewardType::Offline ? BonusTypeEnum::offline_bonus
                                                                  : BonusTypeEnum::diamonds_for_ad;
    ShowAds* ads = ShowAds::Instance();
    if (!ads) {
        return;
    }
    ads->ShowRewardAd(placement, [this] {
        if (MainData* data = MainData::Instance()) {
            data->PayReward(rewardType, m_shownAmount, 3);
        }
        ClosePanel();
    });
}

void RewardPanel::RateUsHook() {
    SaveStore& store = world().Store();
    GameManager* game = GameManager::Instance();
    WeekManager* weeks = WeekManager::Instance();
    FirebaseParser* balance = FirebaseParser::Instance();
    if (!game || !game->currentPerson || !weeks || !balance || store.GetInt("FirstShow", 0) == 2) {
        return;
    }
    const AdsSettingsData& ads = balance->adsSettingsData;
    int person = game->CurrentPersonNumber();
    int prestige = game->currentPerson->data.prestigeLevel;
    int week = weeks->HackWeek;
    bool due = (person == 0 && prestige == 1 &&
                (week == ads.rateUsFirstStartShowWeek || week == ads.rateUsSecondStartShowWeek)) ||
               (person == 1 && prestige == 1 && week == ads.rateUsPerons2StartShowWeek);
    if (!due) {
        return;
    }
    Language language = LanguageLocalizationBase::currentLanguage();
    bool systemEnglish = LanguageFromCode(world().GetDevice().SystemLanguage()) == Language::English;
    if (language == Language::Italian || (language == Language::English && !systemEnglish)) {
        return;
    }
    world().GetLog().Write("Rate us popup requested at week " + std::to_string(week));
    world().GetRateDialog().ShowRatePopup();
}

void RewardPanel::ClosePanel() {
    if (rewardType != RewardType::Offline) {
        if (GameManager* game = GameManager::Instance()) {
            world().Store().SetInt(Person::ShowNextWeekKey(game->CurrentPersonNumber()), 0);
        }
        RateUsHook();
        if (rewardType == RewardType::DiamondsReward) {
            if (UIManager* ui = UIManager::Instance()) {
                ui->DiamondsPanelToggle(false, true, true);
            }
        }
    }
    panelAnimator->SetBool("IsOpen", false);
    panelIsOpen = false;
    UIManager::PanelIsOpen(false);
}

std::string GetUnits(const RewardBase& reward) {
    switch (reward.rewardType) {
        case RewardType::Booster:
            return LLG::Get("global.min");
        case RewardType::FreeSpin:
            return LLG::Get("inPanels.spinsNotNumberLowercase");
        case RewardType::Ips:
            return LLG::Get("global.sec");
        default:
            return {};
    }
}

}  // namespace qv
