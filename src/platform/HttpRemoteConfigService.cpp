#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/JsonText.h"
#include "platform/RemoteConfigService.h"

namespace qv {

HttpRemoteConfigService::HttpRemoteConfigService(std::string url, int timeoutMs, std::string keptPath)
    : m_url(std::move(url)),
      m_timeoutMs(std::clamp(timeoutMs, kMinTimeoutMs, kMaxTimeoutMs)),
      m_keptPath(std::move(keptPath)) {
    std::error_code ec;
    if (m_keptPath.empty() || !std::filesystem::exists(m_keptPath, ec)) {
        return;  // first start: nothing kept yet
    }
    std::string text;
    std::string why;
    std::map<std::string, Value> kept;
    if (!ReadTextFile(m_keptPath, text, why) || !ParseValues(text, kept, why)) {
        // The defaults stand in; the next good fetch writes the file again.
        SetKeptProblem("the kept remote values " + m_keptPath + " are not used: " + why);
        return;
    }
    SetKept(std::move(kept));
}

RemoteConfigService::FetchOutcome HttpRemoteConfigService::DoFetch() {
    using Clock = std::chrono::steady_clock;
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
    // The read timeout is per read: a source that trickles its answer is cut off at the whole timeout,
    // and an answer longer than a JSON text may be is not read into memory.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    std::string body;
    bool tooLong = false;
    bool tooSlow = false;
    int status = 0;
    auto response = client.Get(
        path,
        [&](const httplib::Response& r) {
            status = r.status;
            return true;
        },
        [&](const char* data, size_t length) {
            if (body.size() + length > JsonLimits::kMaxBytes) {
                tooLong = true;
                return false;
            }
            if (Clock::now() > deadline) {
                tooSlow = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
    if (tooLong) {
        outcome.error = "the remote configuration is longer than the " +
                        std::to_string(JsonLimits::kMaxBytes) + " bytes a JSON text may have";
        return outcome;
    }
    if (tooSlow) {
        outcome.error =
            "the remote configuration did not arrive within " + std::to_string(m_timeoutMs) + " ms";
        return outcome;
    }
    if (!response) {
        outcome.error = "remote configuration request failed: " + httplib::to_string(response.error());
        return outcome;
    }
    if (status != 200) {
        outcome.error = "remote configuration answered HTTP " + std::to_string(status);
        return outcome;
    }
    outcome.ok = ParseValues(body, outcome.values, outcome.error);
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
