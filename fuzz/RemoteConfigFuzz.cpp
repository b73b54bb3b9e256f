// Feeds arbitrary bytes to the game as the whole remote configuration: first as the fetched answer (parsed
// into values, each balance text applied to its record as the start-up parse does), then as the file the
// last good values are kept in. No crash, no sanitizer report; values written to the kept file read back
// the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "balance/BalanceDatabase.h"
#include "balance/BalanceFields.h"
#include "platform/RemoteConfigService.h"

namespace {

using Values = std::map<std::string, qv::RemoteConfigService::Value>;

qv::BalanceDatabase& Shipped() {
    static qv::BalanceDatabase* db = [] {
        auto* d = new qv::BalanceDatabase();
        d->LoadFromDirectory(QV_CONTENT_DIR "/balance");
        return d;
    }();
    return *db;
}

// The number after `prefix` in `key` when the key is prefix + number + suffix, else -1.
int NumberIn(const std::string& key, const std::string& prefix, const std::string& suffix) {
    if (key.rfind(prefix, 0) != 0 || key.size() <= prefix.size() + suffix.size() ||
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    const std::string digits = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::atoi(digits.c_str());
}

template <class T>
void Apply(const T& shipped, const std::string& text, const std::string& key) {
    T copy = shipped;
    std::vector<std::string> log;
    qv::ApplyRemoteText(copy, text, key, log);
}

// The record a remote key overwrites, as the start-up parse picks it.
void ApplyByKey(const std::string& key, const std::string& text) {
    qv::BalanceDatabase& db = Shipped();
    std::vector<std::string> log;
    if (key == "ads_settings") {
        Apply(db.adsSettingsData, text, key);
    } else if (key == "reward_for_new_weeks_multipliers") {
        Apply(db.rewardForWeeksData, text, key);
    } else if (key == "boosters") {
        Apply(db.bonusesData, text, key);
    } else if (key == "general_upgrades") {
        Apply(db.generalUpgradesData, text, key);
    } else if (key == "tutorial_settings") {
        Apply(db.tutorialData, text, key);
    } else if (int n = NumberIn(key, "group_upgrades_", ""); n >= 1 && n <= 4) {
        Apply(db.groupsUpgradesDatas[static_cast<size_t>(n - 1)], text, key);
    } else if (int p = NumberIn(key, "person_", "_prices"); p >= 1 && p <= 5) {
        Apply(db.personPricesDatas[static_cast<size_t>(p - 1)], text, key);
    } else if (int w = NumberIn(key, "person_", "_weeks"); w >= 1 && w <= 5) {
        Apply(db.weeksDatas[w - 1], text, key);
    } else if (int r = NumberIn(key, "person_", "_room_week_rewards"); r >= 1 && r <= 5) {
        Apply(db.roomRewardForWeeksDatas[r - 1], text, key);
    } else if (int t = NumberIn(key, "room_item_", ""); t >= 1 && t <= 11) {
        qv::RoomItemNumsData staging =
            qv::RoomItemNumsData::From(db.roomItemDatas[static_cast<size_t>(t - 1)]);
        qv::ApplyRemoteText(staging, text, key, log);
        qv::RoomItemDataArray copy = db.roomItemDatas[static_cast<size_t>(t - 1)];
        staging.CopyInto(copy);
    } else if (key.rfind("person_", 0) == 0 && key.size() == std::string("person_1_upgrades_1").size()) {
        const int person = NumberIn(key.substr(0, 8), "person_", "");
        const int prestige = NumberIn(key, "person_" + std::to_string(person) + "_upgrades_", "");
        if (person >= 1 && person <= 5 && prestige >= 1 && prestige <= 3) {
            const auto& entry = db.personsUpgradeDatas[person - 1].prestige[static_cast<size_t>(prestige)];
            qv::PersonUpgradesNumsData staging = qv::PersonUpgradesNumsData::From(entry);
            qv::ApplyRemoteText(staging, text, key, log);
            qv::PersonUpgradesData copy = entry;
            staging.CopyInto(copy);
        }
    }
}

// The kept file is read by the service's constructor; it lives in one scratch file of this process.
const std::string& KeptPath() {
    static const std::string path = "/tmp/qv-fuzz-kept-" + std::to_string(::getpid()) + ".json";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Values values;
    std::string error;
    if (qv::RemoteConfigService::ParseValues(text, values, error)) {
        for (const auto& [key, value] : values) {
            if (const auto* s = std::get_if<std::string>(&value)) {
                ApplyByKey(key, *s);
            }
        }
        // What is kept for the next start reads back as it was.
        Values again;
        if (!qv::RemoteConfigService::ParseValues(qv::RemoteConfigService::ValuesToJson(values), again,
                                                  error) ||
            again != values) {
            std::fprintf(stderr, "kept values do not read back: %s\n", error.c_str());
            std::abort();
        }
    } else if (error.empty()) {
        std::fprintf(stderr, "a refused remote configuration without a reason\n");
        std::abort();
    }

    KeptPath();  // made first, so the removal below runs before the path goes
    static const bool removed = std::atexit([] { std::remove(KeptPath().c_str()); }) == 0;
    (void)removed;
    {
        std::ofstream(KeptPath(), std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(size));
    }
    qv::HttpRemoteConfigService kept("", 1000, KeptPath());
    for (const std::string& key : kept.Keys()) {
        kept.GetBool(key);
        kept.GetLong(key);
        kept.GetString(key);
    }
    return 0;
}
