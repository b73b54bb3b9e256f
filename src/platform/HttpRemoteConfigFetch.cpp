// The remote configuration's request on the desktop: cpp-httplib, on the service's worker thread.
#include "platform/HttpGet.h"
#include "platform/JsonText.h"
#include "platform/RemoteConfigService.h"

namespace qv {

RemoteConfigService::FetchOutcome HttpRemoteConfigService::DoFetch() {
    // An answer longer than a JSON text may be is not read into memory.
    const HttpGetAnswer got = HttpGet(m_url, m_timeoutMs, JsonLimits::kMaxBytes);
    FetchOutcome outcome;
    switch (got.failure) {
        case HttpGetAnswer::Failure::None:
            return FromAnswer(got.status, got.body);
        case HttpGetAnswer::Failure::NotHttp:
            outcome.error = "remote configuration request failed: \"" + m_url + "\" is not an HTTP address";
            break;
        case HttpGetAnswer::Failure::TooLong:
            outcome.error = "the remote configuration is longer than the " +
                            std::to_string(JsonLimits::kMaxBytes) + " bytes a JSON text may have";
            break;
        case HttpGetAnswer::Failure::TooSlow:
            outcome.error =
                "the remote configuration did not arrive within " + std::to_string(m_timeoutMs) + " ms";
            break;
        case HttpGetAnswer::Failure::Request:
            outcome.error = "remote configuration request failed: " + got.requestError;
            break;
    }
    return outcome;
}

}  // namespace qv
