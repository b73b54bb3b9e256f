#include "progression/PersonUpgrades.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/PersonUpgradesUI.h"
#include "progression/ProgressionSaveKeys.h"
#include "rewards/InterstitialAdTimer.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

std::string PersonUpgrades::LevelKey(int person, int prestige, int upgrade) {
    return ProgressionSaveKeys::PersonUpgradeLevel(person, prestige, upgrade);
}

int PersonUpgrades::LoadLevel(int person, int prestige, int upgrade, int cap) {
    const std::string key = LevelKey(person, prestige, upgrade);
    const int stored = world().Store().GetInt(key, 0);
    if (stored >= 0 && stored <= cap) {
        return stored;
    }
    const int used = std::clamp(stored, 0, cap);
    world().GetLog().Error(fmt::format(
        "save key \"{}\" holds level {}, outside 0..{}; playing with {} and leaving the save as it is", key,
        stored, cap, used));
    return used;
}

void PersonUpgrades::Initialize() {
    isInitialized = true;
    FirebaseParser& balance = FirebaseParser::Require();
    datas = &balance.personsUpgradeDatas;
    m_states.clear();
    for (const auto& [person, babies] : *datas) {
        std::vector<PersonUpgradesState>& states = m_states[person];
        states.resize(babies.prestige.size());
        for (size_t p = 0; p < babies.prestige.size(); ++p) {
            const auto& list = babies.prestige[p].personUpgradesData;
            states[p].upgrades.assign(list.size(), PersonUpgradeState{});
            for (size_t j = 0; j < list.size(); ++j) {
                states[p].upgrades[j].currentLevel =
                    LoadLevel(person, static_cast<int>(p), static_cast<int>(j), list[j].LevelCap());
            }
        }
    }
    if (PersonUpgradesUI* ui = PersonUpgradesUI::Instance()) {
        ui->RefreshInfo();
    }
}

const PersonUpgradesData* PersonUpgrades::Find(int person, int prestige) const {
    if (!datas) {
        return nullptr;
    }
    auto it = datas->find(person);
    if (it == datas->end() || prestige < 0 || static_cast<size_t>(prestige) >= it->second.prestige.size()) {
        return nullptr;
    }
    return &it->second.prestige[static_cast<size_t>(prestige)];
}

const PersonUpgradesState* PersonUpgrades::FindState(int person, int prestige) const {
    auto it = m_states.find(person);
    if (it == m_states.end() || prestige < 0 || static_cast<size_t>(prestige) >= it->second.size()) {
        return nullptr;
    }
    return &it->second[static_cast<size_t>(prestige)];
}

PersonUpgradesState* PersonUpgrades::FindState(int person, int prestige) {
    return const_cast<PersonUpgradesState*>(std::as_const(*this).FindState(person, prestige));
}

const PersonUpgradesData& PersonUpgrades::Current() {
    GameManager* game = GameManager::Instance();
    Person* person = game ? game->currentPerson : nullptr;
    const PersonUpgradesData* found = person ? Find(person->personNum, person->data.prestigeLevel) : nullptr;
    return found ? *found : m_none;
}

PersonUpgradesState& PersonUpgrades::CurrentState() {
    GameManager* game = GameManager::Instance();
    Person* person = game ? game->currentPerson : nullptr;
    PersonUpgradesState* found = person ? FindState(person->personNum, person->data.prestigeLevel) : nullptr;
    return found ? *found : m_noneState;
}

int PersonUpgrades::CurrentPersonPrestige() const {
    GameManager* game = GameManager::Instance();
    return game && game->currentPerson ? game->currentPerson->data.prestigeLevel : 1;
}

void PersonUpgrades::Upgrade(int _upgradeNum) {
    const PersonUpgradesData& baby = Current();
    PersonUpgradesState& babyState = CurrentState();
    MaxBuyManager* buy = MaxBuyManager::Instance();
    MainData* data = MainData::Instance();
    GameManager* game = GameManager::Instance();
    if (!buy || !data || !game || !game->currentPerson || _upgradeNum < 0 ||
        static_cast<size_t>(_upgradeNum) >= baby.personUpgradesData.size() ||
        babyState.upgrades.size() != baby.personUpgradesData.size()) {
        return;
    }
    const PersonUpgradeData& upgrade = baby.personUpgradesData[static_cast<size_t>(_upgradeNum)];
    PersonUpgradeState& state = babyState.upgrades[static_cast<size_t>(_upgradeNum)];
    Person& person = *game->currentPerson;
    const int levelBefore = state.currentLevel;
    const Person::Memo personBefore = person.Remember();
    // The price, the level, the week's pending reward and the baby's state are saved together.
    MainData::InOneChange([&] { Buy(upgrade, state, _upgradeNum); },
                          [&] {
                              state.currentLevel = levelBefore;
                              person.Restore(personBefore);
                          });
}

void PersonUpgrades::Buy(const PersonUpgradeData& upgrade, PersonUpgradeState& state, int _upgradeNum) {
    MaxBuyManager& buy = *MaxBuyManager::Instance();
    MainData& data = *MainData::Instance();
    Person& person = *GameManager::Instance()->currentPerson;
    // From the balance as stored now, not as the list last showed it: a second press in the same frame
    // buys only what is left to pay for.
    const double energy = data.StoredEnergy();
    const int n = buy.GetCombinedCap(upgrade, state.currentLevel, energy);
    if (n <= 0) {
        return;  // only reachable through a stale button: nothing to buy
    }
    const double cost = upgrade.GetTotalCost(state.currentLevel, n);
    const bool landsOnThreshold = n == buy.GetAmountUntilNextWeek(_upgradeNum);
    if (!data.SpendEnergy(cost, fmt::format("upgrade {} ({})", _upgradeNum, upgrade.upgradeName))) {
        return;
    }
    state.currentLevel += n;
    world().Store().SetInt(LevelKey(person.personNum, person.data.prestigeLevel, _upgradeNum),
                           state.currentLevel);

    if (landsOnThreshold) {
        // The panel opens while the shown week is still the one just completed.
        ShowNextWeek();
    }
    if (PersonUpgradesUI* ui = PersonUpgradesUI::Instance()) {
        ui->RefreshInfo();
    }
    person.CheckBabyState(0);

    if (state.currentLevel < 10 || state.currentLevel % 10 == 0) {
        AnalyticsReporter::Report(
            "upgrade_character",
            MainData::Combine({MainData::GetStandartParameters(), MainData::EnergyMinus(cost),
                               MainData::UpgradeLevel(state.currentLevel),
                               MainData::UpgradeName(upgrade.upgradeName),
                               MainData::Factor(buy.GetAmountCap())}));
    }
    world().GetHaptics().Play(HapticStrength::Light);
    if (InterstitialAdTimer* interstitial = InterstitialAdTimer::Instance()) {
        interstitial->ShowInterstitialAd();  // shown only when its clock allows
    }
}

double PersonUpgrades::GetMinCost() {
    double best = std::numeric_limits<double>::infinity();
    const auto& list = Current().personUpgradesData;
    const auto& states = CurrentState().upgrades;
    for (size_t t = 0; t < list.size() && t < states.size(); ++t) {
        const PersonUpgradeState& state = states[t];
        if (state.isOpen && state.currentLevel < list[t].LevelCap()) {
            best = std::min(best, list[t].GetTotalCost(state.currentLevel, 1));
        }
    }
    return best == std::numeric_limits<double>::infinity() ? 100.0 : best;
}

void PersonUpgrades::ResetUpgrades() {
    if (PersonUpgradesUI* ui = PersonUpgradesUI::Instance()) {
        ui->RefreshInfo();
    }
    GameManager* game = GameManager::Instance();
    if (game && game->currentPerson) {
        game->currentPerson->CheckBabyState(0);
    }
}

void PersonUpgrades::ShowNextWeek() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowNextWeekPanel();
    }
}

}  // namespace qv
