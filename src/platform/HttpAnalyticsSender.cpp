/*
 * Drains the analytics queue over HTTP from one worker thread. Run peeks at the oldest events,
 * joins their JSON into one body and hands it to Post; an empty error text means success and lets
 * the batch leave the queue. After a failure the batch stays put and is read again after the wait.
 * m_mutex guards the stop and wake flags, the counters and the cancel hook, and is not held while
 * a request is under way.
 */
#include "platform/HttpAnalyticsSender.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace qv {

HttpAnalyticsSender::HttpAnalyticsSender(AnalyticsQueue& queue, Options options)
    : m_queue(queue), m_options(std::move(options)) {
    m_options.batchSize = std::clamp<size_t>(m_options.batchSize, 1, kMaxBatch);
    m_options.timeoutMs = std::clamp(m_options.timeoutMs, 1, 60'000);
    m_options.retryMs = std::clamp(m_options.retryMs, 1, 3'600'000);
    // The lower bound is the retry wait already clamped above, so the longest wait can't fall
    // below the first.
    m_options.maxRetryMs = std::clamp(m_options.maxRetryMs, m_options.retryMs, 3'600'000);
    const std::string& url = m_options.url;
    const size_t scheme = url.find("://");
    const size_t pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    m_host = url.substr(0, pathStart);
    m_path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    // Started last, because Run reads the options, host and path set above.
    m_worker = std::thread([this] { Run(); });
}

HttpAnalyticsSender::~HttpAnalyticsSender() {
    Stop();
}

void HttpAnalyticsSender::Wake() {
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_wake.notify_all();
}

void HttpAnalyticsSender::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // Called under the lock: Post must take it to clear the hook, so its client is still alive
        // here.
        if (m_cancel) {
            m_cancel();
        }
    }
    m_wake.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

HttpAnalyticsSender::Stats HttpAnalyticsSender::GetStats() const {
    std::lock_guard lock(m_mutex);
    return m_stats;
}

void HttpAnalyticsSender::WaitFor(int ms) {
    std::unique_lock lock(m_mutex);
    // Only a stop ends this wait early; Wake doesn't shorten the pause after a failure.
    m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; });
}

void HttpAnalyticsSender::Run() {
    int backoffMs = m_options.retryMs;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            if (m_stop) {
                return;
            }
        }
        std::vector<AnalyticsQueue::Entry> batch = m_queue.Peek(m_options.batchSize);
        if (batch.empty()) {
            // Nothing to send: sleep until an event arrives (a late wake is caught by the timed look).
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stop || m_woken; });
            m_woken = false;
            continue;
        }
        std::string body = "{\"events\":[";
        for (size_t i = 0; i < batch.size(); ++i) {
            body += i ? "," : "";
            body += batch[i].body;
        }
        body += "]}";
        const std::string error = Post(body);
        if (error.empty()) {
            // Removal goes by the last sequence number sent, so events queued during the request
            // stay for the next batch.
            m_queue.RemoveThrough(batch.back().seq);
            backoffMs = m_options.retryMs;
            std::lock_guard lock(m_mutex);
            ++m_stats.batchesSent;
            m_stats.eventsSent += static_cast<int64_t>(batch.size());
            continue;
        }
        {
            std::lock_guard lock(m_mutex);
            ++m_stats.failures;
            m_stats.lastError = error;
        }
        WaitFor(backoffMs);
        // With the default options the waits run 500, 1000, 2000 and so on to 32000, then 60000
        // ms.
        backoffMs = std::min(m_options.maxRetryMs, backoffMs * 2);
    }
}

std::string HttpAnalyticsSender::Post(const std::string& body) {
    httplib::Client client(m_host);
    if (!client.is_valid()) {
        return "the analytics address \"" + m_options.url + "\" is not an HTTP address";
    }
    const time_t sec = m_options.timeoutMs / 1000;
    const time_t usec = (m_options.timeoutMs % 1000) * 1000;
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    {
        std::lock_guard lock(m_mutex);
        // Checking the flag and setting the hook under one lock means a Stop is either seen here
        // or finds the hook to call.
        if (m_stop) {
            return "stopped";
        }
        m_cancel = [&client] { client.stop(); };
    }
    auto response = client.Post(m_path, body, "application/json");
    {
        std::lock_guard lock(m_mutex);
        m_cancel = nullptr;
    }
    if (!response) {
        return "the analytics request failed: " + httplib::to_string(response.error());
    }
    if (response->status < 200 || response->status > 299) {
        return "the analytics server answered HTTP " + std::to_string(response->status);
    }
    return {};
}

}  // namespace qv
