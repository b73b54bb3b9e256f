#include <httplib.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/RemoteConfigService.h"

namespace qv {

HttpRemoteConfigService::HttpRemoteConfigService(std::string url, int timeoutMs, std::string keptPath)
    : m_url(std::move(url)), m_timeoutMs(timeoutMs), m_keptPath(std::move(keptPath)) {
    if (m_keptPath.empty()) {
        return;
    }
    std::ifstream in(m_keptPath, std::ios::binary);
    if (!in) {
        return;  // first start: nothing kept yet
    }
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, Value> kept;
    std::string error;
    if (ParseValues(text.str(), kept, error)) {
        SetKept(std::move(kept));
    }
}

RemoteConfigService::FetchOutcome HttpRemoteConfigService::DoFetch() {
    FetchOutcome outcome;
    size_t scheme = m_url.find("://");
    size_t pathStart = m_url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    std::string host = m_url.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : m_url.substr(pathStart);
    httplib::Client client(host);
    time_t sec = m_timeoutMs / 1000;
    time_t usec = (m_timeoutMs % 1000) * 1000;
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    auto response = client.Get(path);
    if (!response) {
        outcome.error = "remote configuration request failed: " + httplib::to_string(response.error());
        return outcome;
    }
    if (response->status != 200) {
        outcome.error = "remote configuration answered HTTP " + std::to_string(response->status);
        return outcome;
    }
    outcome.ok = ParseValues(response->body, outcome.values, outcome.error);
    return outcome;
}

void HttpRemoteConfigService::Keep(const std::map<std::string, Value>& values) {
    if (m_keptPath.empty()) {
        return;
    }
    // Write beside and rename, so a kill mid-write never leaves half a file.
    std::string temp = m_keptPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return;
        }
        out << ValuesToJson(values);
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_keptPath, ec);
}

}  // namespace qv
