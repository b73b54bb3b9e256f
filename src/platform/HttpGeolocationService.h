#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/GeolocationService.h"

namespace qv {

// The lookup as an HTTP GET of the address in the settings, cut off at a timeout; an answer longer than a
// geolocation answer may be is not read into memory. No address: every lookup fails at once.
class HttpGeolocationService : public GeolocationService {
public:
    static constexpr int kMinTimeoutMs = 1;
    static constexpr int kMaxTimeoutMs = 60'000;

    HttpGeolocationService(std::string url, int timeoutMs);
    ~HttpGeolocationService() override;

    bool HasSource() const override { return !m_url.empty(); }
    // One lookup at a time: a new one first waits for the one in progress (bounded by the timeout).
    void LookupAsync(std::function<void(GeolocationAnswer)> done) override;
    void WaitForLookup() override;

    // The request itself, on the calling thread.
    GeolocationAnswer Fetch() const;

private:
    std::string m_url;
    int m_timeoutMs;
    std::mutex m_mutex;
    std::thread m_worker;
#ifdef __EMSCRIPTEN__
    // Held while the service lives; an answer that comes after it is dropped.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
#endif
};

}  // namespace qv
