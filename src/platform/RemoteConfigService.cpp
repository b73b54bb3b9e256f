#include "platform/RemoteConfigService.h"

#include "platform/JsonText.h"

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qv {

RemoteConfigService::~RemoteConfigService() {
    WaitForFetch();
}

void RemoteConfigService::CheckAvailability(std::function<void(bool, std::string)> done) {
    done(true, "Available");
}

void RemoteConfigService::SetDefaults(std::map<std::string, Value> defaults) {
    std::lock_guard lock(m_mutex);
    m_defaults = std::move(defaults);
}

void RemoteConfigService::SetKept(std::map<std::string, Value> kept) {
    std::lock_guard lock(m_mutex);
    m_active = std::move(kept);
}

void RemoteConfigService::SetKeptProblem(std::string problem) {
    std::lock_guard lock(m_mutex);
    m_keptProblem = std::move(problem);
}

int64_t RemoteConfigService::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void RemoteConfigService::WaitForFetch() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void RemoteConfigService::FetchAsync(int64_t /*cacheExpirationSeconds*/,
                                     std::function<void(TaskResult)> done) {
    // Expiration is always zero in the game: every fetch goes to the source.
    WaitForFetch();
    {
        std::lock_guard lock(m_mutex);
        m_status = FetchStatus::Pending;
    }
    StartFetch([this, done = std::move(done)](FetchOutcome outcome) {
        {
            std::lock_guard lock(m_mutex);
            if (outcome.ok) {
                m_fetched = std::move(outcome.values);
                m_hasFetched = true;
                m_status = FetchStatus::Success;
                m_reason = FailureReason::None;
                m_lastFetchMs = NowMs();
                m_lastError.clear();
            } else {
                m_status = FetchStatus::Failure;
                m_reason = FailureReason::Error;
                m_lastError = outcome.error.empty() ? "the source gave no reason" : std::move(outcome.error);
            }
        }
        done(outcome.ok ? TaskResult::Completed : TaskResult::Failed);
    });
}

void RemoteConfigService::StartFetch(std::function<void(FetchOutcome)> finish) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    finish(DoFetch());
#else
    m_worker = std::thread([this, finish = std::move(finish)] { finish(DoFetch()); });
#endif
}

bool RemoteConfigService::Activate() {
    std::map<std::string, Value> kept;
    {
        std::lock_guard lock(m_mutex);
        if (!m_hasFetched) {
            return false;
        }
        m_active = m_fetched;
        m_hasFetched = false;
        kept = m_active;
    }
    Keep(kept);
    return true;
}

const RemoteConfigService::Value* RemoteConfigService::Find(const std::string& key) const {
    if (auto it = m_active.find(key); it != m_active.end()) {
        return &it->second;
    }
    if (auto it = m_defaults.find(key); it != m_defaults.end()) {
        return &it->second;
    }
    return nullptr;
}

bool RemoteConfigService::GetBool(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    const Value* v = Find(key);
    if (!v) {
        return false;
    }
    if (auto b = std::get_if<bool>(v)) {
        return *b;
    }
    if (auto i = std::get_if<int64_t>(v)) {
        return *i != 0;
    }
    const auto& s = std::get<std::string>(*v);
    return s == "true" || s == "1";
}

int64_t RemoteConfigService::GetLong(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    const Value* v = Find(key);
    if (!v) {
        return 0;
    }
    if (auto b = std::get_if<bool>(v)) {
        return *b ? 1 : 0;
    }
    if (auto i = std::get_if<int64_t>(v)) {
        return *i;
    }
    try {
        return std::stoll(std::get<std::string>(*v));
    } catch (const std::exception&) {
        return 0;
    }
}

std::string RemoteConfigService::GetString(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    const Value* v = Find(key);
    if (!v) {
        return {};
    }
    if (auto b = std::get_if<bool>(v)) {
        return *b ? "true" : "false";
    }
    if (auto i = std::get_if<int64_t>(v)) {
        return std::to_string(*i);
    }
    return std::get<std::string>(*v);
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> keys;
    for (const auto& [k, v] : m_defaults) {
        keys.push_back(k);
    }
    for (const auto& [k, v] : m_active) {
        if (!m_defaults.count(k)) {
            keys.push_back(k);
        }
    }
    return keys;
}

std::vector<std::string> RemoteConfigService::KeysWithPrefix(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& k : Keys()) {
        if (k.rfind(prefix, 0) == 0) {
            out.push_back(k);
        }
    }
    return out;
}

RemoteConfigService::FetchStatus RemoteConfigService::LastFetchStatus() const {
    std::lock_guard lock(m_mutex);
    return m_status;
}

RemoteConfigService::FailureReason RemoteConfigService::LastFailureReason() const {
    std::lock_guard lock(m_mutex);
    return m_reason;
}

int64_t RemoteConfigService::ThrottledEndTimeMs() const {
    return 0;
}

int64_t RemoteConfigService::LastFetchTimeMs() const {
    std::lock_guard lock(m_mutex);
    return m_lastFetchMs;
}

std::string RemoteConfigService::LastFetchError() const {
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

std::string RemoteConfigService::KeptProblem() const {
    std::lock_guard lock(m_mutex);
    return m_keptProblem;
}

bool RemoteConfigService::ParseValues(std::string_view text, std::map<std::string, Value>& out,
                                      std::string& error) {
    nlohmann::json j;
    if (std::string why; !ParseJson(text, j, why)) {
        error = "the remote configuration cannot be read as JSON: " + why;
        return false;
    }
    if (!j.is_object()) {
        error = "the remote configuration is not a JSON object of key and value";
        return false;
    }
    out.clear();
    for (auto& [key, value] : j.items()) {
        if (value.is_boolean()) {
            out[key] = value.get<bool>();
        } else if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t{INT64_MAX}) {
            out[key] = value.dump();  // beyond a 64-bit integer flag: kept as its text, never wrapped
        } else if (value.is_number_integer()) {
            out[key] = value.get<int64_t>();
        } else if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else if (value.is_number_float()) {
            out[key] = value.dump();
        } else if (value.is_object() || value.is_array()) {
            out[key] = value.dump();
        }
        // null: no value, the default stays in force
    }
    return true;
}

std::string RemoteConfigService::ValuesToJson(const std::map<std::string, Value>& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& entry : values) {
        std::visit([&](const auto& x) { j[entry.first] = x; }, entry.second);
    }
    return j.dump(2);
}

void OfflineRemoteConfigService::SetNextFetch(bool ok, std::map<std::string, Value> values,
                                              std::string error) {
    m_next = FetchOutcome{ok, std::move(values), std::move(error)};
}

RemoteConfigService::FetchOutcome OfflineRemoteConfigService::DoFetch() {
    return m_next;
}

RemoteConfigService::FetchOutcome FileRemoteConfigService::DoFetch() {
    FetchOutcome outcome;
    std::string text;
    if (std::string why; !ReadTextFile(m_path, text, why)) {
        outcome.error = "the remote configuration file " + m_path + " " + why;
        return outcome;
    }
    outcome.ok = ParseValues(text, outcome.values, outcome.error);
    if (!outcome.ok) {
        outcome.error = m_path + ": " + outcome.error;
    }
    return outcome;
}

}  // namespace qv
