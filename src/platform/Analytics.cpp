#include "platform/Analytics.h"

#include <nlohmann/json.hpp>

namespace qv {

Analytics::~Analytics() {
    if (m_file) {
        std::fclose(m_file);
    }
}

void Analytics::Report(std::string sink, std::string name, AnalyticsParams params, int64_t timeMs) {
    m_events.push_back({std::move(sink), std::move(name), std::move(params), timeMs});
    if (m_file) {
        std::string line = ToJsonLine(m_events.back());
        std::fprintf(m_file, "%s\n", line.c_str());
        std::fflush(m_file);
    }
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
    int n = 0;
    for (const auto& e : m_events) {
        n += e.name == name ? 1 : 0;
    }
    return n;
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& entry : event.params) {
        std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
    }
    nlohmann::json j = {{"sink", event.sink}, {"name", event.name}, {"params", params}, {"time", event.timeMs}};
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qv
