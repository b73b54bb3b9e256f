#include "platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "platform/AnalyticsQueue.h"
#include "platform/HttpAnalyticsSender.h"

namespace qv {

Analytics::~Analytics() {
    m_sender.reset();
    m_queue.reset();
    if (m_file) {
        std::fclose(m_file);
    }
}

void Analytics::Report(std::string sink, std::string name, AnalyticsParams params, int64_t timeMs) {
    ++m_counts[name];
    m_events.push_back({std::move(sink), std::move(name), std::move(params), timeMs, {}});
    if (m_queue) {
        AnalyticsEvent& event = m_events.back();
        event.id = m_queue->Push([&event](const std::string& id) {
            event.id = id;
            return ToJsonLine(event);
        });
        if (m_sender) {
            m_sender->Wake();
        }
    }
    if (m_file) {
        std::string line = ToJsonLine(m_events.back());
        std::fprintf(m_file, "%s\n", line.c_str());
        std::fflush(m_file);
    }
    if (m_events.size() > kKeep * 2) {
        size_t drop = m_events.size() - kKeep;
        m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(drop));
        m_taken = m_taken > drop ? m_taken - drop : 0;
    }
}

void Analytics::SendThrough(std::unique_ptr<AnalyticsQueue> queue,
                            std::unique_ptr<HttpAnalyticsSender> sender) {
    m_sender.reset();
    m_queue = std::move(queue);
    m_sender = std::move(sender);
}

bool Analytics::OpenFile(const std::string& path) {
    if (m_file) {
        std::fclose(m_file);
    }
    m_file = std::fopen(path.c_str(), "a");
    return m_file != nullptr;
}

std::vector<AnalyticsEvent> Analytics::TakeNew() {
    std::vector<AnalyticsEvent> out(m_events.begin() + static_cast<std::ptrdiff_t>(m_taken), m_events.end());
    m_taken = m_events.size();
    return out;
}

int Analytics::Count(const std::string& name) const {
    auto it = m_counts.find(name);
    return it == m_counts.end() ? 0 : it->second;
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& entry : event.params) {
        std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
    }
    nlohmann::json j = {
        {"sink", event.sink}, {"name", event.name}, {"params", params}, {"time", event.timeMs}};
    if (!event.id.empty()) {
        j["id"] = event.id;
    }
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qv
