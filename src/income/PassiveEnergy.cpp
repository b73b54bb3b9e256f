/*
 * Turns the levels of owned upgrades into an income per second and pays it once a second. Start
 * shows the last stored figure and schedules the first Tick; each Tick recomputes the income,
 * stores it, pays it and schedules the next. Sum does the walk over persons for the tick, the
 * manual update and the statistics alike, so they agree on what earns. Breakdown and Total pass
 * that sum through AddTotals, which works out decor, multiplier and autoclick without paying
 * anything.
 */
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
#include "rewards/AutoclickScript.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv {

namespace {
// One past the last real group, so it can index the extra zero entry of the multiplier table in
// Sum.
constexpr int kNoGroup = BalanceDatabase::kGroupCount;

// The group a category names, by the exact name: 0 diet, 1 leisure, 2 physical, 3 relaxation, else none.
static_assert(std::string_view(BalanceDatabase::kGroupNames[0]) == "diet" &&
              std::string_view(BalanceDatabase::kGroupNames[1]) == "leisure" &&
              std::string_view(BalanceDatabase::kGroupNames[2]) == "physical" &&
              std::string_view(BalanceDatabase::kGroupNames[3]) == "relaxation");

// The length picks the one name worth comparing, so a category costs at most one string
// comparison. A new group needs its own length case here as well as a name in the table.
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

// The stored figure is only shown, not paid; the first payment comes with the tick one second
// later.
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

// A percent on top of the sum: 200 with a decor of 15 gives 230. Without MainData the sum passes
// unchanged.
double PassiveEnergy::WithDecor(double sum) {
    MainData* data = MainData::Instance();
    const double decor = data ? data->decorProcent : 0.0;
    return sum * (1.0 + decor / 100.0);
}

void PassiveEnergy::Tick() {
    MainData* data = MainData::Instance();
    addEnergy = WithDecor(IncomeSum());
    // Stored with the decor but before the energy multiplier; OfflineBonus reads this key as its
    // income per second.
    world().Store().SetString(IncomeSaveKeys::PassiveEnergy, FormatStoredDouble(addEnergy));
    if (data) {
        data->AddEnergy(addEnergy, true, false);
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdatePassiveEnergy(addEnergy);
    }
    // Each tick schedules exactly one successor. A further call to Tick from elsewhere would start
    // a second chain and pay twice a second.
    CoroutineActions::ExecuteAction(1.0f, [this] { Tick(); });
}

// Neither stores nor pays. The overwritten addEnergy lasts until the next tick, which recomputes
// it from the upgrades.
double PassiveEnergy::ManulUpdateEnergy() {
    addEnergy = IncomeSum();
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdatePassiveEnergy(addEnergy);
    }
    return addEnergy;
}

double PassiveEnergy::IncomeSum() {
    return Sum(nullptr);
}

IncomeBreakdown PassiveEnergy::Breakdown() {
    IncomeBreakdown b;
    const double sum = Sum(&b);
    // The bases must be added up before AddTotals, which derives the group bonus as the sum minus
    // upgradesBase.
    for (const IncomeBreakdown::Upgrade& u : b.upgrades) {
        b.upgradesBase += u.base;
    }
    AddTotals(b, sum);
    return b;
}

// With no rows, upgradesBase stays 0 and groupBonus takes the whole sum; that is harmless because
// the total does not depend on either.
double PassiveEnergy::Total() {
    IncomeBreakdown b;
    AddTotals(b, Sum(nullptr));
    return b.total;
}

// The five parts add up to the total. Base 100, sum 150, decor 10% and multiplier 2 without
// autoclick give group bonus 50, decor 15, boosters 165 and total 330.
void PassiveEnergy::AddTotals(IncomeBreakdown& b, double sum) {
    b.groupBonus = sum - b.upgradesBase;
    b.passive = WithDecor(sum);
    b.decor = b.passive - sum;

    // The tick pays through AddEnergy with the multiplier applied to a gain.
    const double multiplier = MainData::EnergyMultiplier();
    const double paid = b.passive > 0.0 ? b.passive * multiplier : b.passive;
    double taps = 0.0;
    double tapsAboveFirstLevel = 0.0;
    MainData* data = MainData::Instance();
    if (data && AutoclickScript::IsWorking()) {
        // The autoclick taps the energy button, which pays the tap value with the multiplier.
        const double perTap = data->CreateEnergy() * multiplier;
        // Dividing by the tap interval turns the pay of one tap into pay per second.
        taps = perTap / AutoclickScript::kTapInterval;
        const GeneralUpgrades* general = GeneralUpgrades::Instance();
        const double firstLevel =
            general && general->data ? static_cast<double>(general->data->tapBaseValue) * multiplier : perTap;
        // Only the tap value above its base counts as general upgrades; the rest of the taps goes
        // to boosters. Without general data firstLevel equals perTap, so this is 0.
        tapsAboveFirstLevel = std::clamp((perTap - firstLevel) / AutoclickScript::kTapInterval, 0.0, taps);
    }
    b.generalUpgrades = tapsAboveFirstLevel;
    b.boosters = (paid - b.passive) + (taps - tapsAboveFirstLevel);
    b.total = paid + taps;
}

double PassiveEnergy::Sum(IncomeBreakdown* rows) {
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
        // With addPrevIPS and prestige level 3, entries 1 to 3 earn; without it, only entry 3. The
        // upper bound also stops at the last baby the data holds.
        const int current = game->persons[static_cast<size_t>(personNum)]->data.prestigeLevel;
        const int last = std::min(current, static_cast<int>(babies.prestige.size()) - 1);
        double earned = 0.0;
        for (int k = addPrevIPS ? 1 : current; k <= last; ++k) {
            const auto& list = babies.prestige[static_cast<size_t>(k)].personUpgradesData;
            const PersonUpgradesState* states = upgrades->FindState(personNum, k);
            // Data and saved state are matched by index, so the shorter list ends the loop; a
            // missing state earns nothing.
            for (size_t i = 0; states && i < list.size() && i < states->upgrades.size(); ++i) {
                const PersonUpgradeData& u = list[i];
                const int level = states->upgrades[i].currentLevel;
                const int group = GroupOf(u.category);
                const double term = u.ips * level * mult[group];
                sum += term;
                if (rows && level > 0) {
                    earned += term;
                    // Base plus bonus must equal the term: ips 2, level 5 and multiplier 1.5 give
                    // 10 and 5. An unknown category has term 0, so its base is 0 too, or the bonus
                    // would turn negative.
                    const double base = group == kNoGroup ? 0.0 : u.ips * level;
                    rows->upgrades.push_back({personNum, k, static_cast<int>(i), u.upgradeName, u.category,
                                              level, base, term - base});
                }
            }
        }
        if (rows) {
            // Added even when she earned 0, so the statistics still list her.
            rows->persons.push_back({personNum, earned});
        }
    }
    return sum;
}

}  // namespace qv
