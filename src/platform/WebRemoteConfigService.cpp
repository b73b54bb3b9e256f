// The remote configuration's request in the browser: the browser's fetch, whose answer comes between
// frames on the main thread; the kept values live in the page's file system.
#include "platform/JsonText.h"
#include "platform/RemoteConfigService.h"
#include "platform/WebFetch.h"

namespace qv {

void HttpRemoteConfigService::StartFetch(std::function<void(FetchOutcome)> finish) {
    WebFetch::Get(m_url, m_timeoutMs, JsonLimits::kMaxBytes, std::weak_ptr<void>(m_alive),
                  [finish = std::move(finish)](WebFetch::Answer answer) {
                      if (!answer.ok) {
                          FetchOutcome failed;
                          failed.error = "remote configuration request failed: " + answer.error;
                          finish(std::move(failed));
                          return;
                      }
                      finish(FromAnswer(answer.status, answer.body));
                  });
}

// Never called here: StartFetch answers asynchronously.
RemoteConfigService::FetchOutcome HttpRemoteConfigService::DoFetch() {
    FetchOutcome outcome;
    outcome.error = "a page cannot wait for the remote configuration; it is answered between frames";
    return outcome;
}

}  // namespace qv
