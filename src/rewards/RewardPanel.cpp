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
#include "rewards/RewardsSaveKeys.h"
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
    m_gate = PanelGate{rewardButton, closePanelButton};
    m_gate.Close();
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
    MainData* data = MainData::Instance();
    WeekManager* weeks = WeekManager::Instance();
    m_person = -1;
    Show(memberName, data ? data->GetRewardText(rewardType) : 0.0, weeks ? weeks->GetCurrentWeek() : 0);
}

void RewardPanel::OpenPanel(const std::string& memberName, double amount) {
    m_person = -1;
    Show(memberName, amount, 0);
}

void RewardPanel::OpenWeekReward(const std::string& memberName, int person, const WeekRewardOffer& offer) {
    m_person = person;
    m_offer = offer;
    // The title names the week being worked on after the completed one, as when it first showed.
    Show(memberName, offer.amount, offer.week + 1);
}

void RewardPanel::Show(const std::string& memberName, double amount, int titleWeek) {
    if (panelIsOpen) {
        world().GetLog().Error(OwnerName(rewardType) + " is open already; the second opening is ignored");
        return;
    }
    if (rewardType == RewardType::NextWeek && !memberName.empty()) {
        AnalyticsReporter::Report("offer_energy_for_ad_next_level_show", MainData::GetStandartParameters());
    } else if (rewardType == RewardType::DiamondsReward) {
        AnalyticsReporter::Report("offer_gems_for_ad_next_level_show", MainData::GetStandartParameters());
    }
    if (titleText && rewardType != RewardType::Offline && titleWeek > 0) {
        if (LanguageLocalizationGame* texts = LLG::Instance()) {
            titleText->SetText(texts->GetText(*titleText, std::to_string(titleWeek)));
        }
    }
    UIManager* ui = UIManager::Instance();
    if (rewardType == RewardType::DiamondsReward && ui) {
        ui->DiamondsPanelToggle(true, false, true);
    }
    world().GetHaptics().Play(HapticStrength::Medium);
    panelAnimator->SetBool("IsOpen", true);
    panelIsOpen = true;
    m_gate.Open();
    m_shownAmount = amount;
    rewardText->SetText(Utility::FormatK(m_shownAmount).value_or(""));
    UIManager::PanelIsOpen(true);
    if (ui) {
        ui->SetCurrentPanel(panelAnimator);
    }
    Update();  // the video button is usable only with a video ready, from the first frame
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
    if (store.GetInt(RewardsSaveKeys::LastRewardAppmetricaWeek, -1) == week &&
        store.GetInt(RewardsSaveKeys::LastRewardAppmetricaPerson, -1) == person) {
        return;
    }
    AnalyticsReporter::Report("level_start", MainData::GetStandartParameters());
    std::string kind = rewardType == RewardType::NextWeek ? "offer_energy_for_ad_next_level_"
                                                          : "offer_gems_for_ad_next_level_";
    AnalyticsReporter::Report(kind + outcome, MainData::GetStandartParameters());
    store.InOneChange([&] {
        store.SetInt(RewardsSaveKeys::LastRewardAppmetricaWeek, week);
        store.SetInt(RewardsSaveKeys::LastRewardAppmetricaPerson, person);
    });
    world().GetLog().Write("LEVEL START: " + std::to_string(week));
}

void RewardPanel::Pay(int multiplier) {
    SaveStore& store = world().Store();
    UIManager* ui = UIManager::Instance();
    const int person = m_person;
    try {
        store.InOneChange([&] {
            MainData::Require().PayReward(rewardType, m_shownAmount, multiplier);
            if (m_person >= 0 && ui) {
                ui->WeekRewards().RemovePaid(m_person, m_offer);
            }
            ClosePanel();
        });
    } catch (...) {
        if (ui) {
            ui->WeekRewards().Forget();
        }
        throw;
    }
    if (person >= 0 && ui && ui->WeekRewards().Any(person)) {
        ui->ShowPendingWeekReward();  // another week was completed meanwhile
    }
}

void RewardPanel::GetReward() {
    if (!m_gate.ClaimPayment()) {
        return;  // closed, or this opening has paid
    }
    // The outcome's report marks and the payment are one action of the player.
    world().Store().InOneChange([this] {
        ReportOutcome("skip");
        Pay(1);
    });
    world().GetHaptics().Play(HapticStrength::Medium);
}

void RewardPanel::GetDoubleReward() {
    if (!m_gate.IsOpen() || m_gate.Paid()) {
        return;
    }
    ReportOutcome("done");
    world().GetHaptics().Play(HapticStrength::Medium);
    BonusTypeEnum placement = rewardType == RewardType::NextWeek  ? BonusTypeEnum::next_week
                              : rewardType == RewardType::Offline ? BonusTypeEnum::offline_bonus
                                                                  : BonusTypeEnum::diamonds_for_ad;
    ShowAds* ads = ShowAds::Instance();
    if (!ads) {
        return;
    }
    // The video's reward belongs to this opening: one that comes after the panel closed, or after the
    // reward was taken once, pays nothing.
    const uint64_t opening = m_gate.Opening();
    ads->ShowRewardAd(placement, [this, opening] {
        if (m_gate.ClaimPayment(opening)) {
            Pay(3);
        }
    });
}

void RewardPanel::RateUsHook() {
    SaveStore& store = world().Store();
    GameManager* game = GameManager::Instance();
    WeekManager* weeks = WeekManager::Instance();
    FirebaseParser* balance = FirebaseParser::Instance();
    if (!game || !game->currentPerson || !weeks || !balance ||
        store.GetInt(RewardsSaveKeys::FirstShow, 0) == 2) {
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
    if (!panelIsOpen) {
        return;  // a closed panel has nothing to hide and no modal flag to give back
    }
    // Dead at once: the fade-out that follows takes no clicks.
    m_gate.Close();
    if (rewardType != RewardType::Offline) {
        RateUsHook();
        if (rewardType == RewardType::DiamondsReward) {
            if (UIManager* ui = UIManager::Instance()) {
                ui->DiamondsPanelToggle(false, true, true);
            }
        }
    }
    panelAnimator->SetBool("IsOpen", false);
    panelIsOpen = false;
    m_person = -1;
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
