#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// What the game keeps of one person upgrade while it is played, beside its balance record
// (PersonUpgradeData): the level bought, whether its requirements are met, and what the upgrade list last
// wrote in its row.
struct PersonUpgradeState {
    int32_t currentLevel = 0;
    bool isOpen = false;  // set by the upgrade list from the requirements
    // The row's last written income, price and gain (NaN: nothing written yet for the shown baby).
    double cacheCurrentAdd = 0.0;
    double cacheTotalEnergyCost = 0.0;
    double cacheEnergyInSec = 0.0;
    int32_t oldCurrentLevel = -1;  // the level the row's progress text shows
};

// The states of the twelve upgrades of one baby, by upgrade number as in PersonUpgradesData.
struct PersonUpgradesState {
    std::vector<PersonUpgradeState> upgrades;

    int32_t GetAllLevelsSum() const {
        int32_t sum = 0;
        for (const PersonUpgradeState& u : upgrades) {
            sum += u.currentLevel;
        }
        return sum;
    }
};

}  // namespace qv
