#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/AnalyticsQueue.h"
#include "platform/HttpAnalyticsSender.h"

namespace qv {

// An analytics parameter value: events carry ints, doubles and texts.
using AnalyticsValue = std::variant<bool, int64_t, double, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    std::string sink;  // which of the game's analytics services received it
    std::string name;
    AnalyticsParams params;
    int64_t timeMs = 0;
    std::string id;  // unique across installs while a sending queue is attached; empty otherwise
};

// One analytics service brought up at start: which sink, when, and how it was set up (never its keys).
struct AnalyticsStart {
    std::string sink;
    AnalyticsParams setup;
    int64_t timeMs = 0;
};

// Receives every analytics event of every sink. Keeps the newest in memory (the console's `analytics`
// command hands out what arrived since its last call), counts all of them by name, and appends them to
// a JSON Lines file when asked. Memory and disk stay bounded however long the game runs: the file is
// turned over at a size, one old file kept beside it.
class Analytics {
public:
    Analytics() = default;
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void Report(std::string sink, std::string name, AnalyticsParams params, int64_t timeMs);
    // A service of `sink` is up. Events sent to it earlier were handed on all the same.
    void Start(std::string sink, AnalyticsParams setup, int64_t timeMs);
    // The services brought up this run, in the order they came up.
    const std::vector<AnalyticsStart>& Starts() const { return m_starts; }
    bool IsStarted(const std::string& sink) const;
    // Appends to `path`; once it holds `maxBytes`, it becomes path + ".1" (replacing the one before) and a
    // new file starts, so the two never hold much more than twice that. False when it cannot be opened.
    bool OpenFile(const std::string& path, int64_t maxBytes = kDefaultFileBytes);
    // Every later event is also kept in `queue` (before any other sink sees it) and handed to `sender`,
    // when there is one, to go to the studio's server.
    void SendThrough(std::unique_ptr<AnalyticsQueue> queue, std::unique_ptr<HttpAnalyticsSender> sender);
    AnalyticsQueue* Queue() const { return m_queue.get(); }
    HttpAnalyticsSender* Sender() const { return m_sender.get(); }

    // The newest events (at most kKeep), oldest first.
    const std::vector<AnalyticsEvent>& Events() const { return m_events; }
    // Events since the last call (at most the newest kKeep).
    std::vector<AnalyticsEvent> TakeNew();
    // Every event of that name this run, kept or not.
    int Count(const std::string& name) const;

    static constexpr size_t kKeep = 2048;
    static constexpr int64_t kDefaultFileBytes = 8 * 1024 * 1024;

    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    void WriteLine(const std::string& line);
    void TurnFileOver();

    std::vector<AnalyticsEvent> m_events;
    std::map<std::string, int> m_counts;
    std::vector<AnalyticsStart> m_starts;
    size_t m_taken = 0;
    std::FILE* m_file = nullptr;
    std::string m_filePath;
    int64_t m_fileMax = kDefaultFileBytes;
    int64_t m_fileBytes = 0;
    std::unique_ptr<AnalyticsQueue> m_queue;
    std::unique_ptr<HttpAnalyticsSender> m_sender;  // before the queue it reads in the order of ending
};

}  // namespace qv
