// The remote configuration in the browser: the same class as the native one, through the browser's fetch;
// the answer comes between frames on the main thread, and the kept values live in the page's file system.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/JsonText.h"
#include "platform/RemoteConfigService.h"
#include "platform/WebFetch.h"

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

void HttpRemoteConfigService::StartFetch(std::function<void(FetchOutcome)> finish) {
    WebFetch::Get(m_url, m_timeoutMs, JsonLimits::kMaxBytes, std::weak_ptr<void>(m_alive),
                  [finish = std::move(finish)](WebFetch::Answer answer) {
                      FetchOutcome outcome;
                      if (!answer.ok) {
                          outcome.error = "remote configuration request failed: " + answer.error;
                      } else if (answer.status != 200) {
                          outcome.error =
                              "remote configuration answered HTTP " + std::to_string(answer.status);
                      } else {
                          outcome.ok = ParseValues(answer.body, outcome.values, outcome.error);
                      }
                      finish(std::move(outcome));
                  });
}

// Never called here: StartFetch answers asynchronously.
RemoteConfigService::FetchOutcome HttpRemoteConfigService::DoFetch() {
    FetchOutcome outcome;
    outcome.error = "a page cannot wait for the remote configuration; it is answered between frames";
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
