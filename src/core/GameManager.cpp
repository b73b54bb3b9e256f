#include "core/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "balance/FirebaseParser.h"
#include "core/CoreSaveKeys.h"
#include "core/CoroutineActions.h"
#include "core/LifetimeStats.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "progression/Person.h"
#include "progression/PersonRotation.h"
#include "progression/PersonUpgrades.h"
#include "progression/PersonUpgradesUI.h"
#include "progression/ProgressionSaveKeys.h"
#include "progression/WeekManager.h"
#include "rewards/AutoclickScript.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

namespace {
// The price of `person`'s next baby; none when the balance has no entry for her current one.
std::optional<double> NewBabyPriceOf(const Person& person) {
    FirebaseParser* balance = FirebaseParser::Instance();
    if (!balance || static_cast<size_t>(person.personNum) >= balance->personPricesDatas.size()) {
        return std::nullopt;
    }
    const auto& prices = balance->personPricesDatas[static_cast<size_t>(person.personNum)].newBabyPrices;
    const size_t k = static_cast<size_t>(person.data.prestigeLevel);
    return k < prices.size() ? std::optional<double>(prices[k]) : std::nullopt;
}
}  // namespace

void GameManager::Initialize() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    enabled = false;  // the per-frame report starts once initialisation is through
    SaveStore& store = world().Store();
    if (world().RemoteConfig().GetBool("person_3_is_man") && persons.size() > 2 && man) {
        persons[2] = man;
    }
    MainData* data = MainData::Instance();
    m_energyTimer = kEnergyReportSeconds;
    m_oldEnergy = data ? data->energy : 0.0;

    isVibration = store.GetInt(CoreSaveKeys::IsVibration, 1) == 1;
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->ActivateVibrationSprite(isVibration);
        ui->UpdateStartEnergy(MainData::LoadBalance(CoreSaveKeys::Energy));
        ui->UpdateStartDiamonds(MainData::LoadBalance(CoreSaveKeys::Diamonds));
    }
    AnalyticsReporter::ReportSuite("start_game");
    // The app-instance token is only acknowledged; nothing uses it.
    world().GetLog().Write("App instance token received");

    for (size_t i = 0; i < persons.size(); ++i) {
        const int person = static_cast<int>(i);
        const std::string key = CoreSaveKeys::PersonPrestigeLevel(person);
        const int stored = store.GetInt(key, 1);
        const int used = std::clamp(stored, 1, 3);
        if (used != stored) {
            world().GetLog().Error(fmt::format(
                "save key \"{}\" holds {}, not a baby 1 to 3; playing baby {} and leaving the save as it is",
                key, stored, used));
        }
        persons[i]->data.prestigeLevel = used;
    }

    if (startWithMoney && data) {
        data->AddEnergy(9e17, true, false);
    }
    PersonsSetup();
    enabled = true;
}

void GameManager::PersonsSetup() {
    for (Person* person : persons) {
        person->gameObject()->SetActive(true);
    }
    const int stored = world().Store().GetInt(CoreSaveKeys::CurrentPerson, 0);
    if (stored < 0 || static_cast<size_t>(stored) >= persons.size()) {
        world().GetLog().Error(fmt::format("save key \"{}\" holds {}, not a person; starting with person 0",
                                           CoreSaveKeys::CurrentPerson.Name(), stored));
        SelectPerson(0);
        return;
    }
    SelectPerson(stored);
}

void GameManager::Update() {
    m_energyTimer -= world().Time().deltaTime;
    if (m_energyTimer >= 0.0f) {
        return;
    }
    MainData* data = MainData::Instance();
    double energy = data ? data->energy : 0.0;
    AnalyticsReporter::Report(
        "energy_earned",
        MainData::Combine({MainData::GetStandartParameters(), MainData::TapsCount(m_tapsCount),
                           MainData::EnergyPlus(energy - m_oldEnergy)}));
    m_oldEnergy = energy;
    m_tapsCount = 0;
    m_energyTimer = kEnergyReportSeconds;
}

void GameManager::OnClick_CreateEnergy() {
    MainData* data = MainData::Instance();
    if (!data) {
        return;
    }
    if (AutoclickScript::IsWorking() && AutoclickScript::Instance()->Tapping()) {
        data->AddEnergy(data->CreateEnergy(), true, false);
    } else {
        // The player's tap and its count are one change.
        MainData::InOneChange([&] {
            data->AddEnergy(data->CreateEnergy(), true, false);
            LifetimeStats::CountTap(world());
        });
    }
    if (UIManager* ui = UIManager::Instance()) {
        double gain = data->CreateEnergy() * MainData::EnergyMultiplier();
        ui->CreateEnergyShowText(Utility::FormatK(gain).value_or(""));
    }
}

void GameManager::OnClick_ChangeVibrationState() {
    isVibration = !isVibration;
    world().Store().SetInt(CoreSaveKeys::IsVibration, isVibration ? 1 : 0);
    if (UIManager* ui = UIManager::Instance()) {
        ui->ActivateVibrationSprite(isVibration);
    }
    AnalyticsReporter::Report("vibro_button", MainData::Combine({MainData::GetStandartParameters(),
                                                                 MainData::VibroEnabled(isVibration)}));
    world().GetHaptics().Play(HapticStrength::Medium);
}

double GameManager::NewBabyPrice() const {
    return currentPerson ? NewBabyPriceOf(*currentPerson).value_or(0.0) : 0.0;
}

void GameManager::OnClick_BabyLevelUp() {
    if (!currentPerson) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!currentPerson->isComplete) {
        currentPerson->BabyLevelUp();
        if (ui) {
            ui->UpdateBabyLevelUpPrice(MainData::Instance()->PriceForGrowingBaby());
        }
        world().GetHaptics().Play(HapticStrength::Light);
    } else if (ui) {
        ui->UpdateBabyLevelUpPrice(NewBabyPrice());
    }
}

void GameManager::SelectPerson(int _num) {
    if (_num < 0 || static_cast<size_t>(_num) >= persons.size()) {
        world().GetLog().Error(fmt::format("SelectPerson: there is no person {}", _num));
        return;
    }
    CoroutineActions::ExecuteAction(kSelectShowDelay, [this, _num] {
        for (size_t i = 0; i < persons.size(); ++i) {
            const bool shown = static_cast<int>(i) == _num;
            persons[i]->model->SetActive(shown);
            persons[i]->personClone->SetActive(shown);
        }
        // The room view follows the selection once the rooms are in the game.
    });
    const int previous = currentPerson ? currentPerson->personNum : -1;
    currentPerson = persons[static_cast<size_t>(_num)];
    currentPerson->SelectThisPerson(false);

    UIManager* ui = UIManager::Instance();
    PersonUpgradesUI* list = PersonUpgradesUI::Instance();
    if (currentPerson->isUnlock) {
        world().Store().SetInt(CoreSaveKeys::CurrentPerson, _num);
        if (list) {
            list->RefreshInfo();
        }
        if (ui) {
            ui->ShowPersonUpgradesPanel();
            ui->UpdatePersonUpgradesPos();
            ui->ShowMainPanels();
        }
    } else if (ui) {
        ui->ShowUnlockPersonPanel(-1);
    }
    if (ui) {
        ui->OpenGeneralUpgradesPanelButtonStateUpdate(currentPerson->isUnlock);
    }
    if (_num != previous) {
        if (currentPerson->rotation) {
            currentPerson->rotation->ResetRotate();
        }
        if (ui) {
            ui->ChangeWomanAnimPlay();
        }
    }
}

void GameManager::OnClick_UnlockPerson() {
    FirebaseParser* balance = FirebaseParser::Instance();
    MainData* data = MainData::Instance();
    if (!currentPerson || !balance || !data ||
        static_cast<size_t>(currentPerson->personNum) >= balance->personPricesDatas.size()) {
        return;
    }
    const double price =
        balance->personPricesDatas[static_cast<size_t>(currentPerson->personNum)].unlockPrice;
    Person* person = currentPerson;
    const Person::Memo before = person->Remember();
    // The price, the unlock and the woman a restart comes back to are saved together.
    MainData::InOneChange(
        [&] {
            // Against the balance as stored now: only the unlock button calls this, and a second press in the
            // same frame must not pay again.
            if (currentPerson->isUnlock || !(data->StoredEnergy() > price)) {
                world().GetLog().Error(fmt::format(
                    "OnClick_UnlockPerson: person {} is {}; nothing bought", currentPerson->personNum,
                    currentPerson->isUnlock ? "already unlocked" : "not affordable"));
                return;
            }
            AnalyticsReporter::Report(
                "character_unlock",
                MainData::Combine({MainData::GetStandartParameters(), MainData::EnergyMinus(price)}));
            if (!data->SpendEnergy(price, fmt::format("unlocking person {}", currentPerson->personNum))) {
                return;
            }
            currentPerson->isUnlock = true;
            world().Store().SetInt(ProgressionSaveKeys::PersonIsUnlock(currentPerson->personNum), 1);
            // The woman just bought is the one a restart comes back to, before any selection of her.
            world().Store().SetInt(CoreSaveKeys::CurrentPerson, currentPerson->personNum);
            currentPerson->SelectThisPerson(false);

            UIManager* ui = UIManager::Instance();
            if (PersonUpgradesUI* list = PersonUpgradesUI::Instance()) {
                list->RefreshInfo();
            }
            if (ui) {
                ui->UpdatePersonUpgradesPos();
                ui->ShowPersonUpgradesPanel();
                ui->UpdateBabyLevelUpPrice(0.0);
                ui->OpenGeneralUpgradesPanelButtonStateUpdate(true);
            }
            // The room view is rebuilt here once the rooms are in the game.
        },
        [&] { person->Restore(before); });
}

void GameManager::OnClick_NewBabyStart() {
    MainData* data = MainData::Instance();
    if (!currentPerson || !data) {
        return;
    }
    Person* person = currentPerson;
    const Person::Memo before = person->Remember();
    // The price, the next baby's prestige level, her gender and the reset baby state are saved together.
    MainData::InOneChange(
        [&] {
            const int k = currentPerson->data.prestigeLevel;
            const std::optional<double> price = NewBabyPriceOf(*currentPerson);
            // Against the balance as stored now, so that two presses in one frame start one baby.
            const char* refusal = k >= 3                             ? "her last"
                                  : !currentPerson->isComplete       ? "not born yet"
                                  : !price                           ? "without a price in the balance"
                                  : !(data->StoredEnergy() > *price) ? "not affordable"
                                                                     : nullptr;
            if (refusal) {
                world().GetLog().Error(
                    fmt::format("OnClick_NewBabyStart: person {} baby {} is {}; no new baby started",
                                currentPerson->personNum, k, refusal));
                return;
            }
            AnalyticsReporter::Report("offer_restart_done", MainData::GetStandartParameters());
            if (!data->SpendEnergy(*price,
                                   fmt::format("baby {} of person {}", k + 1, currentPerson->personNum))) {
                return;
            }
            currentPerson->data.prestigeLevel = k + 1;
            currentPerson->UpdateGender();
            world().Store().SetInt(CoreSaveKeys::PersonPrestigeLevel(currentPerson->personNum), k + 1);
            currentPerson->SelectThisPerson(true);

            UIManager* ui = UIManager::Instance();
            if (PersonUpgradesUI* list = PersonUpgradesUI::Instance()) {
                list->RefreshInfo();
            }
            if (ui) {
                ui->ShowPersonUpgradesPanel();
            }
            if (PersonUpgrades* upgrades = PersonUpgrades::Instance()) {
                upgrades->ResetUpgrades();
            }
            if (ui) {
                ui->UpdateBabyLevelUpPrice(0.0);
            }
        },
        [&] { person->Restore(before); });
}

int GameManager::CurrentPersonNumber() const {
    return currentPerson ? currentPerson->personNum : 0;
}
int GameManager::CurrentPersonWeek() const {
    return currentPerson ? currentPerson->week : 0;
}

int GameManager::CurrentHackWeek() const {
    WeekManager* weeks = WeekManager::InstanceIfInitialized();
    return weeks ? weeks->HackWeek : 1;
}

}  // namespace qv
