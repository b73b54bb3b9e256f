#include "platform/Settings.h"

#include "platform/JsonText.h"

#include <cstdint>

namespace qv {

namespace {

// Every setting with its built-in value; a settings file may override any of them, and only them.
nlohmann::json Defaults() {
    return {
        {"remote_config_url", ""},
        {"remote_config_timeout_ms", 5000},
        {"remote_config_kept_path", ""},
        {"analytics_file", ""},
        {"analytics_file_max_bytes", 8 * 1024 * 1024},
        {"analytics_url", ""},
        {"analytics_queue_path", ""},
        {"analytics_queue_max", 10000},
        {"analytics_batch", 50},
        {"analytics_timeout_ms", 5000},
        {"analytics_retry_ms", 500},
        {"analytics_retry_max_ms", 60000},
        // The analytics services' keys and the app's id are the build's, never in the code.
        {"appmetrica_api_key", ""},
        {"zentrel_android_key", ""},
        {"appsflyer_dev_key", ""},
        {"app_id", "com.quivanta.game"},
        {"log_file", ""},
        {"geolocation_url", ""},
        {"geolocation_timeout_ms", 3000},
        {"terms_of_use_url", "https://quivanta.example/terms"},
        {"privacy_policy_url", "https://quivanta.example/privacy"},
        {"support_email", "support@quivanta.example"},
        {"store_url", "https://quivanta.example/store"},  // the page the rate button opens on the desktop
        {"ads_app_key", ""},
        {"ads_fill_rate", 0.9},
        {"ads_video_seconds", 5.0},
        {"ads_failure_rate", 0.05},
        {"ads_interstitial_seconds", 3.0},
    };
}

// Settings read as whole numbers within bounds: a time-out of 1e300 ms means nothing and cannot be used.
struct Range {
    const char* key;
    double min;
    double max;
};
constexpr Range kRanges[] = {
    {"remote_config_timeout_ms", 1, 60'000},
    {"geolocation_timeout_ms", 1, 60'000},
    {"analytics_queue_max", 1, 1'000'000},  // events waiting to be sent
    {"analytics_batch", 1, 1000},           // events a request
    {"analytics_timeout_ms", 1, 60'000},
    {"analytics_retry_ms", 1, 3'600'000},      // the first wait after a failed send
    {"analytics_retry_max_ms", 1, 3'600'000},  // the longest
    // The event log's size before it is turned over.
    {"analytics_file_max_bytes", 1024, 1024.0 * 1024 * 1024},
};

// Empty when `value` may stand for `key`, else what it must be.
std::string RangeFault(const std::string& key, const nlohmann::json& value) {
    for (const Range& r : kRanges) {
        if (key != r.key) {
            continue;
        }
        const double v = value.get<double>();
        if (!(v >= r.min && v <= r.max) || v != static_cast<double>(static_cast<int64_t>(v))) {
            return "\"" + key + "\" must be a whole number from " +
                   std::to_string(static_cast<int64_t>(r.min)) + " to " +
                   std::to_string(static_cast<int64_t>(r.max)) + ", not " + value.dump();
        }
    }
    return {};
}

}  // namespace

Settings::Settings() : m_values(Defaults()) {}

Settings Settings::FromFile(const std::string& path) {
    std::string text;
    std::string why;
    if (!ReadTextFile(path, text, why)) {
        throw SettingsError("settings file \"" + path + "\" " + why);
    }
    nlohmann::json j;
    if (!ParseJson(text, j, why)) {
        throw SettingsError("settings file \"" + path + "\" is not JSON: " + why);
    }
    if (!j.is_object()) {
        throw SettingsError("settings file \"" + path + "\" is not a JSON object");
    }
    Settings settings;
    for (auto& [key, value] : j.items()) {
        auto it = settings.m_values.find(key);
        if (it == settings.m_values.end()) {
            throw SettingsError("settings file \"" + path + "\": unknown setting \"" + key + "\"");
        }
        bool sameKind = (it->is_string() && value.is_string()) || (it->is_number() && value.is_number()) ||
                        (it->is_boolean() && value.is_boolean());
        if (!sameKind) {
            throw SettingsError("settings file \"" + path + "\": \"" + key + "\" must be a " +
                                (it->is_string()   ? "text"
                                 : it->is_number() ? "number"
                                                   : "boolean"));
        }
        if (std::string fault = RangeFault(key, value); !fault.empty()) {
            throw SettingsError("settings file \"" + path + "\": " + fault);
        }
        *it = value;
    }
    return settings;
}

const nlohmann::json& Settings::Find(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        throw SettingsError("no setting named \"" + key + "\"");
    }
    return *it;
}

std::string Settings::GetString(const std::string& key) const {
    return Find(key).get<std::string>();
}
double Settings::GetNumber(const std::string& key) const {
    return Find(key).get<double>();
}
bool Settings::GetBool(const std::string& key) const {
    return Find(key).get<bool>();
}

void Settings::Set(const std::string& key, nlohmann::json value) {
    Find(key);
    if (value.is_number()) {
        if (std::string fault = RangeFault(key, value); !fault.empty()) {
            throw SettingsError("setting " + fault);
        }
    }
    m_values[key] = std::move(value);
}

}  // namespace qv
