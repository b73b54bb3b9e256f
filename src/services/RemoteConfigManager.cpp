/*
 * Start asks whether the service is available, registers the defaults and, if the device is online
 * and a source exists, begins the fetch. Both service callbacks post their work to the dispatcher,
 * and OnFetchEnded then activates the values or logs the failure. fetchStatusIsUpdated is the one
 * signal to the outside, so each path that ends the attempt has to raise it. The getters read
 * straight from the service and hold no copy.
 */
#include "services/RemoteConfigManager.h"

#include "core/CoroutineActions.h"
#include "services/AnalyticsReporter.h"

namespace qv {

std::map<std::string, RemoteConfigService::Value> RemoteConfigManager::Defaults() const {
    using V = RemoteConfigService::Value;
    // DisplayData picks its getter by the type held here, so a number has to be stored as int64_t
    // and a text as std::string.
    std::map<std::string, V> d = {
        {"person_3_is_man", V{isDebug ? isManDebug : false}},
        {"old_week_rewards", V{false}},
        {"next_week_reward_from_ugrade_cost", V{true}},
        {"ips_from_prev_prestiges", V{false}},
        {"native_ios_rate_us", V{true}},
        {"which_rate_to_use", V{int64_t{2}}},
        {"open_room_week", V{int64_t{9}}},
        {"baby_info_tutr_week", V{int64_t{3}}},
        {"segment_group_name", V{std::string()}},
    };
    for (const char* key : {"ads_settings", "reward_for_new_weeks_multipliers", "boosters",
                            "general_upgrades", "tutorial_settings"}) {
        d[key] = V{std::string()};
    }
    // Six keys for each of five persons, 30 in all, such as person_2_prices and
    // person_2_upgrades_3.
    for (int n = 1; n <= 5; ++n) {
        std::string p = "person_" + std::to_string(n);
        d[p + "_prices"] = V{std::string()};
        d[p + "_weeks"] = V{std::string()};
        d[p + "_room_week_rewards"] = V{std::string()};
        for (int k = 1; k <= 3; ++k) {
            d[p + "_upgrades_" + std::to_string(k)] = V{std::string()};
        }
    }
    for (int g = 1; g <= 4; ++g) {
        d["group_upgrades_" + std::to_string(g)] = V{std::string()};
    }
    for (int t = 1; t <= 11; ++t) {
        d["room_item_" + std::to_string(t)] = V{std::string()};
    }
    return d;
}

void RemoteConfigManager::Start() {
    World* w = &world();
    world().RemoteConfig().CheckAvailability([this, w](bool ok, std::string status) {
        w->Dispatcher().Post([this, w, ok, status] {
            if (!ok) {
                w->GetLog().Error("RemoteConfig could not start: " + status);
                // The flag goes up on failure too, or whoever waits for it would wait forever. No
                // defaults are registered on this path.
                fetchStatusIsUpdated = true;
                return;
            }
            // Registered before the network check, so the offline path has its defaults as well.
            w->RemoteConfig().SetDefaults(Defaults());
            w->GetLog().Write("RemoteConfig configured and ready!");
            if (std::string problem = w->RemoteConfig().KeptProblem(); !problem.empty()) {
                w->GetLog().Error(problem);
            }
            if (!w->GetDevice().IsReachable() || !w->RemoteConfig().HasSource()) {
                // No fetch will run, so OnFetchEnded will not raise the flag; it is raised here.
                fetchStatusIsUpdated = true;
                return;
            }
            FetchDataAsync();
        });
    });
}

void RemoteConfigManager::FetchDataAsync() {
    World* w = &world();
    w->GetLog().Write("Fetching data...");
    w->RemoteConfig().FetchAsync(0, [this, w](RemoteConfigService::TaskResult result) {
        // The service finishes on its own thread; the game only hears of it on the main thread.
        w->Dispatcher().Post([this, result] { OnFetchEnded(result); });
    });
}

void RemoteConfigManager::OnFetchEnded(RemoteConfigService::TaskResult result) {
    using R = RemoteConfigService::TaskResult;
    using S = RemoteConfigService::FetchStatus;
    Log& log = world().GetLog();
    RemoteConfigService& service = world().RemoteConfig();
    // The task's result is only logged. What happens next depends on the service's last fetch
    // status below.
    if (result == R::Cancelled) {
        log.Write("Fetch canceled.");
    } else if (result == R::Failed) {
        log.Write("Fetch encountered an error.");
    } else {
        log.Write("Fetch completed successfully!");
    }
    switch (service.LastFetchStatus()) {
        case S::Pending:
            log.Write("Latest Fetch call still pending.");
            // A pending fetch has not ended, so the flag is left as it is; the other cases raise
            // it.
            return;
        case S::Failure:
            if (service.LastFailureReason() == RemoteConfigService::FailureReason::Throttled) {
                log.Write("Fetch throttled until " + std::to_string(service.ThrottledEndTimeMs()));
            } else {
                log.Write("Fetch failed for unknown reason");
                log.Error("Fetch error: " + service.LastFetchError());
            }
            fetchStatusIsUpdated = true;
            return;
        case S::Success:
            // Activation comes before the flag, so code that waits for the flag reads the fetched
            // values.
            service.Activate();
            log.Write("Remote data loaded and ready (last fetch time " +
                      std::to_string(service.LastFetchTimeMs()) + ").");
            fetchStatusIsUpdated = true;
            // The lambda captures nothing and ReportSegment is static, so the delayed call does
            // not depend on this object still existing.
            CoroutineActions::ExecuteAction(0.1f, [] { ReportSegment(); });
            return;
        case S::None:
            fetchStatusIsUpdated = true;
            return;
    }
}

void RemoteConfigManager::ReportSegment() {
    // Runs after a delay; the loading scene (and this manager) may be gone by then.
    std::string segment = World::Current().RemoteConfig().GetString("segment_group_name");
    if (segment.empty()) {
        return;
    }
    // The segment's name is sent as the parameter's name, with an empty value. Both reports carry
    // the same pair.
    AnalyticsReporter::Report("segments", {{segment, std::string()}});
    AnalyticsReporter::ReportSuite("segments", {{segment, std::string()}});
}

bool RemoteConfigManager::GetBool(const std::string& key) const {
    return world().RemoteConfig().GetBool(key);
}
int64_t RemoteConfigManager::GetInt(const std::string& key) const {
    return world().RemoteConfig().GetLong(key);
}
std::string RemoteConfigManager::GetString(const std::string& key) const {
    return world().RemoteConfig().GetString(key);
}

void RemoteConfigManager::DisplayData() {
    Log& log = world().GetLog();
    log.Write("Current Remote Data:");
    // Walks the default keys, not the service's own list, so a key known only to the service shows
    // up in DisplayAllKeys instead. The map is sorted as text: room_item_10 comes before
    // room_item_2.
    for (const auto& [key, def] : Defaults()) {
        std::string value;
        if (std::holds_alternative<bool>(def)) {
            value = GetBool(key) ? "True" : "False";
        } else if (std::holds_alternative<int64_t>(def)) {
            value = std::to_string(GetInt(key));
        } else {
            value = GetString(key);
        }
        log.Write(key + ": " + value);
    }
}

void RemoteConfigManager::DisplayAllKeys() {
    Log& log = world().GetLog();
    log.Write("Current Keys:");
    for (const auto& key : world().RemoteConfig().Keys()) {
        log.Write("    " + key);
    }
    log.Write("GetKeysByPrefix(\"config_test_s\"):");
    for (const auto& key : world().RemoteConfig().KeysWithPrefix("config_test_s")) {
        log.Write("    " + key);
    }
}

}  // namespace qv
