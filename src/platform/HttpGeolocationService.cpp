/*
 * Runs each country lookup on a worker thread and turns the outcome of the bounded GET into an
 * answer. LookupAsync starts the worker, which calls Fetch and passes the result to the callback;
 * m_mutex guards the thread handle, not the request.
 */
#include "platform/HttpGeolocationService.h"

#include <algorithm>

#include "platform/HttpGet.h"

namespace qv {

HttpGeolocationService::HttpGeolocationService(std::string url, int timeoutMs)
    : m_url(std::move(url)), m_timeoutMs(std::clamp(timeoutMs, kMinTimeoutMs, kMaxTimeoutMs)) {}

HttpGeolocationService::~HttpGeolocationService() {
    // The worker uses this object's members, so it has to end before they go.
    WaitForLookup();
}

void HttpGeolocationService::LookupAsync(std::function<void(GeolocationAnswer)> done) {
    if (!HasSource()) {
        done(GeolocationAnswer{false, {}, "no geolocation address is set"});
        return;
    }
    std::lock_guard lock(m_mutex);
    // A finished thread stays joinable until joined, and assigning over a joinable one would end
    // the program. The callback runs on the worker, so it must not call LookupAsync or
    // WaitForLookup itself: that would join its own thread.
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_worker = std::thread([this, done = std::move(done)] { done(Fetch()); });
}

void HttpGeolocationService::WaitForLookup() {
    std::lock_guard lock(m_mutex);
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

GeolocationAnswer HttpGeolocationService::Fetch() const {
    const HttpGetAnswer got = HttpGet(m_url, m_timeoutMs, kMaxAnswerBytes);
    GeolocationAnswer answer;
    switch (got.failure) {
        case HttpGetAnswer::Failure::None:
            // Failure::None only means that a reply came; a 404 ends here, and its body is not
            // parsed.
            if (got.status != 200) {
                answer.error = "the geolocation service answered HTTP " + std::to_string(got.status);
                return answer;
            }
            return ParseAnswer(got.body);
        case HttpGetAnswer::Failure::NotHttp:
            answer.error = "the geolocation address \"" + m_url + "\" is not an HTTP address";
            break;
        case HttpGetAnswer::Failure::TooLong:
            answer.error =
                "the geolocation answer is longer than " + std::to_string(kMaxAnswerBytes) + " bytes";
            break;
        case HttpGetAnswer::Failure::TooSlow:
            answer.error =
                "the geolocation answer did not arrive within " + std::to_string(m_timeoutMs) + " ms";
            break;
        case HttpGetAnswer::Failure::Request:
            answer.error = "the geolocation request failed: " + got.requestError;
            break;
    }
    return answer;
}

}  // namespace qv
