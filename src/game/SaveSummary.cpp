/*
 * Turns raw save values into the few figures a player recognises a save by, and lists backups with
 * those figures as JSON. FromValues indexes the values by key, then reads the current woman first
 * because the keys of her baby and week depend on her number. Missing or wrongly typed values fall
 * back to defaults and out-of-range ones are clamped, so a damaged save still gives a summary.
 */
#include "game/SaveSummary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "core/CoreSaveKeys.h"
#include "core/MainData.h"
#include "platform/NumberText.h"
#include "progression/ProgressionSaveKeys.h"

namespace qv {

namespace {

int IntOf(const std::map<std::string, const SavedValue*, std::less<>>& byKey, const std::string& key,
          int fallback) {
    auto it = byKey.find(key);
    if (it == byKey.end()) {
        return fallback;
    }
    // A value stored under another type counts as absent, so a text "2" gives the fallback and not
    // 2.
    const auto* v = std::get_if<int32_t>(&it->second->value);
    return v ? *v : fallback;
}

// A stored balance as the game reads it; anything that is not a finite number reads as 0.
double BalanceOf(const std::map<std::string, const SavedValue*, std::less<>>& byKey, std::string_view key) {
    auto it = byKey.find(key);
    if (it == byKey.end()) {
        return 0.0;
    }
    const auto* text = std::get_if<std::string>(&it->second->value);
    const auto value = text ? NumberText::ParseStart(*text) : std::nullopt;
    if (!value || !std::isfinite(*value)) {
        return 0.0;
    }
    return *value;
}

}  // namespace

SaveSummary SaveSummary::FromValues(const std::vector<SavedValue>& values) {
    // The map points into `values` and copies none of them; when a key occurs twice, the later
    // value wins.
    std::map<std::string, const SavedValue*, std::less<>> byKey;
    for (const SavedValue& v : values) {
        byKey[v.key] = &v;
    }
    SaveSummary s;
    s.woman = std::max(0, IntOf(byKey, std::string(CoreSaveKeys::CurrentPerson.Name()), 0));
    s.baby = std::clamp(IntOf(byKey, CoreSaveKeys::PersonPrestigeLevel(s.woman), 1), 1, 3);
    // The saved day of the pregnancy: each week is seven days, and the day that ends a week already shows
    // the next one.
    const int day =
        std::clamp(IntOf(byKey, ProgressionSaveKeys::BabyLevel(s.woman), 0), 0, MainData::daysOfPregnancy);
    // Whole division: day 6 gives 6 / 7 + 1 = week 1, day 7 gives week 2. The clamp holds a final
    // day that would come out as 41 at week 40.
    s.week = std::clamp(day / MainData::daysInWeek + 1, 1, 40);
    s.energy = std::max(0.0, BalanceOf(byKey, CoreSaveKeys::Energy));
    s.diamonds = std::max(0.0, BalanceOf(byKey, CoreSaveKeys::Diamonds));
    return s;
}

nlohmann::json BackupsJson(const SaveBackups& backups) {
    nlohmann::json list = nlohmann::json::array();
    for (const SaveBackup& b : backups.List()) {
        nlohmann::json entry = {{"number", b.number},
                                {"file", b.path.filename().string()},
                                {"madeUnixMs", b.madeUnixMs},
                                {"good", b.good}};
        if (b.good) {
            try {
                const SaveSummary s = SaveSummary::FromValues(SaveBackups::ReadValues(b.path));
                entry["woman"] = s.woman;
                entry["baby"] = s.baby;
                entry["week"] = s.week;
                entry["energy"] = s.energy;
                entry["diamonds"] = s.diamonds;
            } catch (const SaveStoreError& e) {
                // A backup listed as good can still fail when its values are read. The figures are
                // added only after that read, so such an entry carries the problem and no
                // half-filled summary.
                entry["good"] = false;
                entry["problem"] = e.what();
            }
        } else {
            entry["problem"] = b.problem;
        }
        list.push_back(std::move(entry));
    }
    return {{"save", backups.SavePath().string()}, {"backups", list}};
}

}  // namespace qv
