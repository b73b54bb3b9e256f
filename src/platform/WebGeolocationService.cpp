// The country lookup in the browser: the same class as the native one, through the browser's fetch.
#include <algorithm>
#include <memory>

#include "platform/HttpGeolocationService.h"
#include "platform/WebFetch.h"

namespace qv {

HttpGeolocationService::HttpGeolocationService(std::string url, int timeoutMs)
    : m_url(std::move(url)), m_timeoutMs(std::clamp(timeoutMs, kMinTimeoutMs, kMaxTimeoutMs)) {}

HttpGeolocationService::~HttpGeolocationService() = default;

void HttpGeolocationService::LookupAsync(std::function<void(GeolocationAnswer)> done) {
    if (!HasSource()) {
        done(GeolocationAnswer{false, {}, "no geolocation address is set"});
        return;
    }
    WebFetch::Get(
        m_url, m_timeoutMs, kMaxAnswerBytes, std::weak_ptr<void>(m_alive),
        [done = std::move(done)](WebFetch::Answer answer) {
            if (!answer.ok) {
                done(GeolocationAnswer{false, {}, "the geolocation request failed: " + answer.error});
            } else if (answer.status != 200) {
                done(GeolocationAnswer{
                    false, {}, "the geolocation service answered HTTP " + std::to_string(answer.status)});
            } else {
                done(ParseAnswer(answer.body));
            }
        });
}

// The page cannot wait on its main thread; a late answer finds the token gone and is dropped.
void HttpGeolocationService::WaitForLookup() {}

GeolocationAnswer HttpGeolocationService::Fetch() const {
    return GeolocationAnswer{false, {}, "a page cannot wait for a lookup; it is answered between frames"};
}

}  // namespace qv
