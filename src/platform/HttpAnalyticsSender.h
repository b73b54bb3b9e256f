#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/AnalyticsQueue.h"

namespace qv {

// Sends the queued events to the studio's collector: batches of the oldest events as one JSON POST
// ({"events": [...]}) on a thread of its own, removed from the queue only once the server answers 2xx.
// A failure or a silent server is tried again after a wait that doubles up to a cap; what was sent but
// not acknowledged goes again, as a duplicate the server can drop by the events' ids.
class HttpAnalyticsSender {
public:
    struct Options {
        std::string url;
        size_t batchSize = 50;
        int timeoutMs = 5000;
        int retryMs = 500;        // the first wait after a failure
        int maxRetryMs = 60'000;  // the longest wait
    };
    struct Stats {
        int64_t batchesSent = 0;
        int64_t eventsSent = 0;
        int64_t failures = 0;
        std::string lastError;
    };

    // Starts sending at once; `queue` must outlive the sender.
    HttpAnalyticsSender(AnalyticsQueue& queue, Options options);
    ~HttpAnalyticsSender();
    HttpAnalyticsSender(const HttpAnalyticsSender&) = delete;
    HttpAnalyticsSender& operator=(const HttpAnalyticsSender&) = delete;

    // A new event is queued: send without waiting for the next look.
    void Wake();
    // Ends the worker (an open request is cut); what was not acknowledged stays queued.
    void Stop();
    Stats GetStats() const;

    static constexpr size_t kMaxBatch = 1000;

private:
    void Run();
    // Empty when the server took the batch, else why not.
    std::string Post(const std::string& body);
    void WaitFor(int ms);

    AnalyticsQueue& m_queue;
    Options m_options;
    std::string m_host;
    std::string m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_woken = false;
    Stats m_stats;
    std::function<void()> m_cancel;  // cuts the open request; guarded by m_mutex
    std::thread m_worker;
};

}  // namespace qv
