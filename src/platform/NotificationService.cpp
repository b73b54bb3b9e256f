#include "platform/NotificationService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/JsonText.h"

namespace qv {

namespace {

std::string Bounded(const nlohmann::json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_string()) {
        return {};
    }
    std::string s = j[key].get<std::string>();
    return s.size() > 1024 ? s.substr(0, 1024) : s;
}

}  // namespace

NotificationService::NotificationService(std::string path) : m_path(std::move(path)) {
    std::error_code ec;
    if (m_path.empty() || !std::filesystem::exists(m_path, ec)) {
        return;
    }
    std::string text;
    std::string why;
    nlohmann::json j;
    bool ok = ReadTextFile(m_path, text, why, kMaxFileBytes) && ParseJson(text, j, why);
    if (ok && !(j.is_object() && j.contains("scheduled") && j["scheduled"].is_array())) {
        ok = false;
        why = "it holds no \"scheduled\" list";
    }
    if (!ok) {
        m_loadError =
            "notification schedule \"" + m_path + "\" is damaged (" + why + "); set aside as .damaged";
        std::filesystem::rename(m_path, m_path + ".damaged", ec);
        return;
    }
    for (const auto& n : j["scheduled"]) {
        if (m_scheduled.size() >= kMaxScheduled || !n.is_object() || !n.contains("fireTimeMs") ||
            !n["fireTimeMs"].is_number_integer()) {
            continue;
        }
        m_scheduled.push_back({Bounded(n, "title"), Bounded(n, "text"), Bounded(n, "smallIcon"),
                               Bounded(n, "largeIcon"), Bounded(n, "channel"),
                               n["fireTimeMs"].get<int64_t>()});
    }
}

void NotificationService::RegisterChannel(const Channel& channel) {
    std::lock_guard lock(m_mutex);
    for (Channel& c : m_channels) {
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    }
    m_channels.push_back(channel);
}

void NotificationService::CancelAll() {
    std::lock_guard lock(m_mutex);
    ++m_cancels;
    m_scheduled.clear();
    Save();
}

void NotificationService::Schedule(ScheduledNotification notification) {
    std::lock_guard lock(m_mutex);
    if (m_scheduled.size() >= kMaxScheduled) {
        return;
    }
    m_scheduled.push_back(std::move(notification));
    Save();
}

std::vector<ScheduledNotification> NotificationService::Scheduled() const {
    std::lock_guard lock(m_mutex);
    return m_scheduled;
}

std::vector<ScheduledNotification> NotificationService::TakeDue(int64_t nowMs) {
    std::lock_guard lock(m_mutex);
    std::vector<ScheduledNotification> due;
    auto late =
        std::stable_partition(m_scheduled.begin(), m_scheduled.end(),
                              [nowMs](const ScheduledNotification& n) { return n.fireTimeMs > nowMs; });
    due.assign(late, m_scheduled.end());
    m_scheduled.erase(late, m_scheduled.end());
    if (!due.empty()) {
        Save();
    }
    return due;
}

void NotificationService::Save() const {
    if (m_path.empty()) {
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : m_scheduled) {
        list.push_back({{"title", n.title},
                        {"text", n.text},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"channel", n.channel},
                        {"fireTimeMs", n.fireTimeMs}});
    }
    // A new file put in place whole: a kill while writing leaves the old schedule, never half of one.
    const std::string draft = m_path + ".draft";
    {
        std::ofstream out(draft, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"scheduled", list}}.dump(1, ' ', false,
                                                        nlohmann::json::error_handler_t::replace);
        if (!out) {
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(draft, m_path, ec);
}

}  // namespace qv
