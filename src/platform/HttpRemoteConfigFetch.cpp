// The remote configuration's request on the desktop: cpp-httplib, on the service's worker thread.
#include <httplib.h>

#include <chrono>

#include "platform/JsonText.h"
#include "platform/RemoteConfigService.h"

namespace qv {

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
    return FromAnswer(status, body);
}

}  // namespace qv
