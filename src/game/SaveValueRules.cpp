/*
 * Decides whether a value found under a known save key is one the game could hold there, and says
 * why not in words that follow the key's name. Check tests the stored type, then float finiteness
 * and text length, and last the key's own rule from a table built on first use. That order
 * matters: the rules read the value as their key's declared type without testing it again.
 */
#include "game/SaveValueRules.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "core/CoreSaveKeys.h"
#include "core/LifetimeSaveKeys.h"
#include "core/MainData.h"
#include "income/IncomeSaveKeys.h"
#include "localization/LocalizationSaveKeys.h"
#include "platform/NumberText.h"
#include "progression/ProgressionSaveKeys.h"
#include "services/ServicesSaveKeys.h"
#include "ui/UiSaveKeys.h"
#include "upgrades/UpgradesSaveKeys.h"

namespace qv {

namespace {

using Rule = std::function<std::string(const SavedValue&)>;

// Both ends are allowed: with 1 to 3, a 3 passes and a 4 gives "holds 4, outside 1 to 3". std::get
// throws on any other type, so the rule suits only keys declared as int.
Rule IntBetween(int32_t low, int32_t high) {
    return [low, high](const SavedValue& v) -> std::string {
        const int32_t n = std::get<int32_t>(v.value);
        if (n < low || n > high) {
            return "holds " + std::to_string(n) + ", outside " + std::to_string(low) + " to " +
                   std::to_string(high);
        }
        return {};
    };
}

Rule IntAtLeast(int32_t low) {
    return IntBetween(low, std::numeric_limits<int32_t>::max());
}

// A balance or an income as decimal text: a finite number, never below zero.
Rule Amount() {
    return [](const SavedValue& v) -> std::string {
        const std::string& text = std::get<std::string>(v.value);
        const auto n = NumberText::Parse(text);
        if (!n || !std::isfinite(*n)) {
            // Texts may be up to kMaxTextBytes long, so only the first 40 bytes are quoted to keep
            // the message readable.
            return "holds \"" + text.substr(0, 40) + "\", which is not a number";
        }
        // Zero passes, since an empty balance is an ordinary one.
        if (*n < 0.0) {
            return "holds " + text.substr(0, 40) + ", below zero";
        }
        return {};
    };
}

// The rules of the keys that have one, by their declared pattern.
const std::map<std::string_view, Rule>& Rules() {
    static const std::map<std::string_view, Rule> rules = [] {
        std::map<std::string_view, Rule> r;
        // Rules are stored under the pattern, so one rule covers a whole family such as the
        // prestige level of each woman. The map keeps only a view of the pattern, whose text must
        // outlive it.
        auto add = [&r](DeclaredSaveKey key, Rule rule) { r[key.pattern] = std::move(rule); };
        add(CoreSaveKeys::Energy, Amount());
        add(CoreSaveKeys::Diamonds, Amount());
        add(IncomeSaveKeys::PassiveEnergy, Amount());
        add(CoreSaveKeys::IsVibration, IntBetween(0, 1));
        add(CoreSaveKeys::PersonPrestigeLevel, IntBetween(1, 3));
        add(CoreSaveKeys::CurrentPerson, IntBetween(0, 4));
        add(LifetimeSaveKeys::Taps, IntAtLeast(0));
        add(LifetimeSaveKeys::EnergyEarned, Amount());
        add(LifetimeSaveKeys::Videos, IntAtLeast(0));
        add(LifetimeSaveKeys::Babies, IntAtLeast(0));
        add(LifetimeSaveKeys::PlaySeconds, IntAtLeast(0));
        add(ProgressionSaveKeys::PersonIsUnlock, IntBetween(0, 1));
        add(ProgressionSaveKeys::PersonIsComplete, IntBetween(0, 1));
        // The same upper bound SaveSummary clamps the day to, so a value that passes here is shown
        // unclamped.
        add(ProgressionSaveKeys::BabyLevel, IntBetween(0, MainData::daysOfPregnancy));
        add(ProgressionSaveKeys::BabyGender, IntBetween(0, 1));
        add(ProgressionSaveKeys::PersonUpgradeLevel, IntAtLeast(0));
        add(LocalizationSaveKeys::LanguageValue, IntBetween(0, 7));
        add(UpgradesSaveKeys::TapLevel, IntAtLeast(0));
        add(UpgradesSaveKeys::OfflineTimeLevel, IntAtLeast(0));
        add(UpgradesSaveKeys::BonusInMinLevel, IntAtLeast(0));
        add(UpgradesSaveKeys::DietLevel, IntAtLeast(0));
        add(UpgradesSaveKeys::LeisureLevel, IntAtLeast(0));
        add(UpgradesSaveKeys::PhysicalLevel, IntAtLeast(0));
        add(UpgradesSaveKeys::RelaxationLevel, IntAtLeast(0));
        add(ServicesSaveKeys::GdprAccepted, IntBetween(0, 1));
        add(UiSaveKeys::Vibration, IntBetween(0, 1));
        return r;
    }();
    return rules;
}

}  // namespace

std::string SaveValueRules::Check(const SaveKeyCatalogue::Entry& entry, const SavedValue& value) {
    const SaveStore::Type declared = entry.key.type;
    // AsFound keys have no fixed type, so any stored type is accepted for them.
    if (declared != DeclaredSaveKey::AsFound && value.Type() != declared) {
        return std::string("is stored as ") + SaveStoreTypeName(value.Type()) +
               ", but the game keeps it as " + SaveStoreTypeName(declared);
    }
    if (const auto* f = std::get_if<float>(&value.value); f && !std::isfinite(*f)) {
        return "holds a float that is not a finite number";
    }
    // The size counts bytes, not characters; a text of exactly 4096 passes and one of 4097 is
    // refused.
    if (const auto* s = std::get_if<std::string>(&value.value); s && s->size() > kMaxTextBytes) {
        return "holds a text of " + std::to_string(s->size()) + " bytes, longer than " +
               std::to_string(kMaxTextBytes);
    }
    // Leaves before the table, because the type was not compared for these keys and a rule's
    // std::get could throw.
    if (declared == DeclaredSaveKey::AsFound) {
        return {};
    }
    // Looked up by the declared pattern, not by the key found in the save. A key without a rule
    // has passed once the checks above have.
    auto it = Rules().find(entry.key.pattern);
    return it == Rules().end() ? std::string() : it->second(value);
}

}  // namespace qv
