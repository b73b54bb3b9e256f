#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/SaveBackups.h"

namespace qv {

// Where a save stands, read from its values alone (no game is booted): the current woman, which of her
// babies, its week and the energy. What the recovery screen and the console show of each backup.
struct SaveSummary {
    int woman = 0;  // the current woman's number, 0 for the first
    int baby = 1;   // which of her babies (1 to 3)
    // The week of the saved day (1 to 40). On the last day of a week, before its last level, it is one ahead
    // of the week the game shows: where the week ends is the balance's, not the save's.
    int week = 1;
    double energy = 0;  // the energy balance
    double diamonds = 0;

    static SaveSummary FromValues(const std::vector<SavedValue>& values);
};

// The backups of a save as the console lists them: number, when, whether good, and the summary of each
// good one.
nlohmann::json BackupsJson(const SaveBackups& backups);

}  // namespace qv
