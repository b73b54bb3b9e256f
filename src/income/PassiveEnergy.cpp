#include "income/PassiveEnergy.h"

#include <algorithm>
#include <string_view>

#include "balance/BalanceDatabase.h"
#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/StoredNumber.h"
#include "income/IncomeSaveKeys.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "ui/UIManager.h"

namespace qv {

namespace {
constexpr int kNoGroup = BalanceDatabase::kGroupCount;

// The group a category names, by the exact name: 0 diet, 1 leisure, 2 physical, 3 relaxation, else none.
static_assert(std::string_view(BalanceDatabase::kGroupNames[0]) == "diet" &&
              std::string_view(BalanceDatabase::kGroupNames[1]) == "leisure" &&
              std::string_view(BalanceDatabase::kGroupNames[2]) == "physical" &&
              std::string_view(BalanceDatabase::kGroupNames[3]) == "relaxation");

int GroupOf(std::string_view category) {
    switch (category.size()) {
        case 4:
            return category == "diet" ? 0 : kNoGroup;
        case 7:
            return category == "leisure" ? 1 : kNoGroup;
        case 8:
            return category == "physical" ? 2 : kNoGroup;
        case 10:
            return category == "relaxation" ? 3 : kNoGroup;
        default:
            return kNoGroup;
    }
}
}  // namespace

void PassiveEnergy::Start() {
    SaveStore& store = world().Store();
    const std::string stored = store.GetString(IncomeSaveKeys::PassiveEnergy, "0");
    std::optional<double> value = ParseStoredDouble(stored);
    if (!value) {
        world().GetLog().Error("save key \"PassiveEnergy\" holds \"" + stored +
                               "\", which is not a number; showing 0 until the next income tick");
    }
    addEnergy = value.value_or(0.0);
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdatePassiveEnergy(addEnergy);
    }
    addPrevIPS = world().RemoteConfig().GetBool("ips_from_prev_prestiges");
    CoroutineActions::ExecuteAction(1.0f, [this] { Tick(); });
}

void PassiveEnergy::Tick() {
    MainData* data = MainData::Instance();
    const double decor = data ? data->decorProcent : 0.0;
    addEnergy = IncomeSum() * (1.0 + decor / 100.0);
    world().Store().SetString(IncomeSaveKeys::PassiveEnergy, FormatStoredDouble(addEnergy));
    if (data) {
        data->AddEnergy(addEnergy, true, false);
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdatePassiveEnergy(addEnergy);
    }
    CoroutineActions::ExecuteAction(1.0f, [this] { Tick(); });
}

double PassiveEnergy::ManulUpdateEnergy() {
    addEnergy = IncomeSum();
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdatePassiveEnergy(addEnergy);
    }
    return addEnergy;
}

double PassiveEnergy::IncomeSum() {
    MainData* data = MainData::Instance();
    GameManager* game = GameManager::Instance();
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    if (!data || !game || !upgrades || !upgrades->datas) {
        return 0.0;
    }
    double mult[kNoGroup + 1];
    for (int i = 0; i < BalanceDatabase::kGroupCount; ++i) {
        mult[i] = data->GetCategoryMultiplier(BalanceDatabase::kGroupNames[i]);
    }
    mult[kNoGroup] = 0.0;  // a category outside the four earns nothing

    double sum = 0.0;
    for (const auto& [personNum, babies] : *upgrades->datas) {
        // Numbers with records but no person object are skipped; locked persons count (their levels are 0).
        if (personNum < 0 || static_cast<size_t>(personNum) >= game->persons.size() ||
            !game->persons[static_cast<size_t>(personNum)]) {
            continue;
        }
        const int current = game->persons[static_cast<size_t>(personNum)]->data.prestigeLevel;
        const int last = std::min(current, static_cast<int>(babies.prestige.size()) - 1);
        for (int k = addPrevIPS ? 1 : current; k <= last; ++k) {
            for (const PersonUpgradeData& u : babies.prestige[static_cast<size_t>(k)].personUpgradesData) {
                sum += u.ips * u.currentLevel * mult[GroupOf(u.category)];
            }
        }
    }
    return sum;
}

}  // namespace qv
