// The remote configuration over HTTP, what the desktop and the browser share: the kept values read at
// the start and written after a good fetch, and an answer's reading. The request itself is the
// platform's: cpp-httplib on a worker thread (HttpRemoteConfigFetch.cpp), the browser's fetch between
// frames (WebRemoteConfigService.cpp).
#include <algorithm>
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

RemoteConfigService::FetchOutcome HttpRemoteConfigService::FromAnswer(int status, std::string_view body) {
    FetchOutcome outcome;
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
