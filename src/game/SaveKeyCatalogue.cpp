/*
 * Builds one list of the save keys declared by the game's subsystems and looks keys up in it.
 * All() fills the list on its first call and hands out the same one afterwards, and Find() walks
 * it in the order it was gathered. SaveValueRules takes the entries to check imported values by
 * type and pattern.
 */
#include "game/SaveKeyCatalogue.h"

#include <span>

#include "core/CoreSaveKeys.h"
#include "core/LifetimeSaveKeys.h"
#include "income/IncomeSaveKeys.h"
#include "localization/LocalizationSaveKeys.h"
#include "progression/ProgressionSaveKeys.h"
#include "rewards/DailyGiftSaveKeys.h"
#include "rewards/RewardsSaveKeys.h"
#include "rewards/RouletteSaveKeys.h"
#include "rooms/RoomsSaveKeys.h"
#include "services/ServicesSaveKeys.h"
#include "tutorial/TutorialSaveKeys.h"
#include "ui/UiSaveKeys.h"
#include "upgrades/UpgradesSaveKeys.h"

namespace qv {

namespace {

void Gather(std::vector<SaveKeyCatalogue::Entry>& out, std::string_view subsystem,
            std::span<const DeclaredSaveKey> keys) {
    for (const DeclaredSaveKey& key : keys) {
        out.push_back({subsystem, key});
    }
}

}  // namespace

const std::vector<SaveKeyCatalogue::Entry>& SaveKeyCatalogue::All() {
    // Built once and const from then on, so the entry pointers Find() returns stay valid for the
    // rest of the run.
    static const std::vector<Entry> all = [] {
        std::vector<Entry> out;
        Gather(out, "core", CoreSaveKeys::kPatterns);
        Gather(out, "progression", ProgressionSaveKeys::kPatterns);
        Gather(out, "income", IncomeSaveKeys::kPatterns);
        Gather(out, "upgrades", UpgradesSaveKeys::kPatterns);
        Gather(out, "rewards", RewardsSaveKeys::kPatterns);
        Gather(out, "rooms", RoomsSaveKeys::kPatterns);
        Gather(out, "rewards", DailyGiftSaveKeys::kPatterns);
        Gather(out, "roulette", RouletteSaveKeys::kPatterns);
        Gather(out, "tutorial", TutorialSaveKeys::kPatterns);
        Gather(out, "localization", LocalizationSaveKeys::kPatterns);
        Gather(out, "ui", UiSaveKeys::kPatterns);
        Gather(out, "services", ServicesSaveKeys::kPatterns);
        Gather(out, "statistics", LifetimeSaveKeys::kPatterns);
        return out;
    }();
    return all;
}

const SaveKeyCatalogue::Entry* SaveKeyCatalogue::Find(std::string_view key) {
    // The first match wins, so if two patterns fitted one key, the one gathered earlier would
    // decide its type and rule.
    for (const Entry& entry : All()) {
        if (entry.key.Matches(key)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace qv
