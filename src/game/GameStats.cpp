#include "game/GameStats.h"

#include "core/LifetimeStats.h"
#include "income/PassiveEnergy.h"

namespace qv {

nlohmann::json GameStatsJson(World& world) {
    // The managers are the ones of this world, whatever runs the command.
    World::Scope scope(world);
    nlohmann::json out;
    PassiveEnergy* income = PassiveEnergy::Instance();
    if (!income) {
        return {{"error", "stats: the game scene is not running"}};
    }
    const IncomeBreakdown b = income->Breakdown();
    nlohmann::json upgrades = nlohmann::json::array();
    for (const IncomeBreakdown::Upgrade& u : b.upgrades) {
        upgrades.push_back({{"person", u.person},
                            {"baby", u.prestige},
                            {"index", u.index},
                            {"name", u.name},
                            {"category", u.category},
                            {"level", u.level},
                            {"base", u.base},
                            {"groupBonus", u.group}});
    }
    nlohmann::json persons = nlohmann::json::array();
    for (const IncomeBreakdown::Person& p : b.persons) {
        persons.push_back({{"person", p.person}, {"earned", p.earned}});
    }
    out["income"] = {{"total", b.total},
                     {"passive", b.passive},
                     {"upgrades", b.upgradesBase},
                     {"groupBonus", b.groupBonus},
                     {"generalUpgrades", b.generalUpgrades},
                     {"decor", b.decor},
                     {"boosters", b.boosters},
                     {"byPerson", persons},
                     {"byUpgrade", upgrades}};
    const LifetimeStats::Figures f = LifetimeStats::Read(world);
    out["lifetime"] = {{"taps", f.taps},
                       {"energyEarned", f.energyEarned},
                       {"videos", f.videos},
                       {"babies", f.babies},
                       {"playSeconds", f.playSeconds}};
    return out;
}

}  // namespace qv
