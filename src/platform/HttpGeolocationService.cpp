#include "platform/HttpGeolocationService.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace qv {

HttpGeolocationService::HttpGeolocationService(std::string url, int timeoutMs)
    : m_url(std::move(url)), m_timeoutMs(std::clamp(timeoutMs, kMinTimeoutMs, kMaxTimeoutMs)) {}

HttpGeolocationService::~HttpGeolocationService() {
    WaitForLookup();
}

void HttpGeolocationService::LookupAsync(std::function<void(GeolocationAnswer)> done) {
    if (!HasSource()) {
        done(GeolocationAnswer{false, {}, "no geolocation address is set"});
        return;
    }
    std::lock_guard lock(m_mutex);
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
    using Clock = std::chrono::steady_clock;
    GeolocationAnswer answer;
    const size_t scheme = m_url.find("://");
    const size_t pathStart = m_url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const std::string host = m_url.substr(0, pathStart);
    const std::string path = pathStart == std::string::npos ? "/" : m_url.substr(pathStart);
    httplib::Client client(host);
    if (!client.is_valid()) {
        answer.error = "the geolocation address \"" + m_url + "\" is not an HTTP address";
        return answer;
    }
    const time_t sec = m_timeoutMs / 1000;
    const time_t usec = (m_timeoutMs % 1000) * 1000;
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    // The read timeout is per read: a service that trickles its answer is cut off at the whole timeout.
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
            if (body.size() + length > kMaxAnswerBytes) {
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
        answer.error = "the geolocation answer is longer than " + std::to_string(kMaxAnswerBytes) + " bytes";
        return answer;
    }
    if (tooSlow) {
        answer.error = "the geolocation answer did not arrive within " + std::to_string(m_timeoutMs) + " ms";
        return answer;
    }
    if (!response) {
        answer.error = "the geolocation request failed: " + httplib::to_string(response.error());
        return answer;
    }
    if (status != 200) {
        answer.error = "the geolocation service answered HTTP " + std::to_string(status);
        return answer;
    }
    return ParseAnswer(body);
}

}  // namespace qv
