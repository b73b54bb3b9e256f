#pragma once

#include <string>
#include <vector>

namespace qv {

// Where the income per second comes from, as the income tick and the running boosters pay it: every part
// is a share of the same sums the tick adds up, so the parts add up to the total.
struct IncomeBreakdown {
    // One bought upgrade: what its levels earn, and what its group upgrade adds on top.
    struct Upgrade {
        int person = 0;
        int prestige = 0;  // the baby it belongs to
        int index = 0;     // its place in the baby's list
        std::string name;
        std::string category;
        int level = 0;
        double base = 0.0;   // ips x level
        double group = 0.0;  // the group upgrade's percent of that
    };
    // One woman: her upgrades' earnings with their group bonuses.
    struct Person {
        int person = 0;
        double earned = 0.0;
    };

    std::vector<Upgrade> upgrades;  // only those that earn (level above 0)
    std::vector<Person> persons;    // every woman whose upgrades are counted, locked ones earning 0

    double upgradesBase = 0.0;     // the upgrades' own earnings
    double groupBonus = 0.0;       // what the four group upgrades add to them
    double decor = 0.0;            // the room decor percent of both
    double generalUpgrades = 0.0;  // the tap upgrade's value above its first level, tapped by the autoclick
    double boosters = 0.0;  // the energy x2 booster's second half, and the autoclick's first-level taps

    // The income without boosters: what the tick stores and the HUD shows (decor included).
    double passive = 0.0;
    // What a second of play pays now: the tick's payment with the multiplier and the autoclick's taps.
    double total = 0.0;

    double SumOfParts() const { return upgradesBase + groupBonus + decor + generalUpgrades + boosters; }
};

}  // namespace qv
