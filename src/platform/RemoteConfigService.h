#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace qv {

// The remote-configuration service: defaults, an asynchronous fetch, activation and typed reads.
// Completion callbacks may arrive on a worker thread; callers hand them to the main thread.
class RemoteConfigService {
public:
    using Value = std::variant<bool, int64_t, std::string>;
    enum class TaskResult { Completed, Failed, Cancelled };
    enum class FetchStatus { None, Success, Failure, Pending };
    enum class FailureReason { None, Throttled, Error };

    virtual ~RemoteConfigService();

    // Whether the service can run; `done(ok, status)`.
    virtual void CheckAvailability(std::function<void(bool, std::string)> done);
    void SetDefaults(std::map<std::string, Value> defaults);
    // False when there is nowhere to fetch from: the game then plays with defaults and kept values.
    virtual bool HasSource() const = 0;
    // Fetches every value; `done` gets the task's end. A fetch never takes longer than the timeout.
    void FetchAsync(int64_t cacheExpirationSeconds, std::function<void(TaskResult)> done);
    // Makes the fetched values the active ones (and keeps them for the next start).
    bool Activate();

    bool GetBool(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    std::vector<std::string> Keys() const;
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) const;

    FetchStatus LastFetchStatus() const;
    FailureReason LastFailureReason() const;
    int64_t ThrottledEndTimeMs() const;
    int64_t LastFetchTimeMs() const;
    // Why the last fetch failed (the source's answer, the parse error and where); empty after a success.
    std::string LastFetchError() const;
    // Why values kept from an earlier start were not used (a damaged kept file); empty when they were.
    std::string KeptProblem() const;
    // Waits for a running fetch to end (tests, shutdown).
    void WaitForFetch();

    // Turns a JSON object text into values: booleans, integers and texts; objects and arrays are kept as
    // their JSON text (remote balance may be given either way). The text is bounded in size and nesting.
    static bool ParseValues(std::string_view text, std::map<std::string, Value>& out, std::string& error);
    static std::string ValuesToJson(const std::map<std::string, Value>& values);

protected:
    struct FetchOutcome {
        bool ok = false;
        std::map<std::string, Value> values;
        std::string error;
    };
    // Runs on the worker thread.
    virtual FetchOutcome DoFetch() = 0;
    // Starts the fetch and calls `finish` once with its outcome: DoFetch on a worker thread, or where there
    // are no threads, on the calling thread; a source that is asynchronous itself (the browser's fetch)
    // answers between frames.
    virtual void StartFetch(std::function<void(FetchOutcome)> finish);
    // Values kept from an earlier start, active until a fetch is activated.
    void SetKept(std::map<std::string, Value> kept);
    void SetKeptProblem(std::string problem);
    virtual void Keep(const std::map<std::string, Value>& /*values*/) {}
    virtual int64_t NowMs() const;

private:
    const Value* Find(const std::string& key) const;

    mutable std::mutex m_mutex;
    std::map<std::string, Value> m_defaults;
    std::map<std::string, Value> m_active;
    std::map<std::string, Value> m_fetched;
    bool m_hasFetched = false;
    FetchStatus m_status = FetchStatus::None;
    FailureReason m_reason = FailureReason::None;
    int64_t m_lastFetchMs = 0;
    std::string m_lastError;
    std::string m_keptProblem;
    std::thread m_worker;
};

// No source: every read gives the registered default (or a kept value). Tests can set values and the
// outcome of the next fetch.
class OfflineRemoteConfigService : public RemoteConfigService {
public:
    bool HasSource() const override { return m_online; }
    void SetOnline(bool online) { m_online = online; }
    void SetNextFetch(bool ok, std::map<std::string, Value> values, std::string error = {});

protected:
    FetchOutcome DoFetch() override;

private:
    bool m_online = false;
    FetchOutcome m_next;
};

// Fetches from a local JSON file: the console's `--remote-config FILE`.
class FileRemoteConfigService : public RemoteConfigService {
public:
    explicit FileRemoteConfigService(std::string path) : m_path(std::move(path)) {}
    bool HasSource() const override { return true; }

protected:
    FetchOutcome DoFetch() override;

private:
    std::string m_path;
};

// HTTP GET of a JSON object of key → value from a URL in the settings, with a timeout. The last good
// values are written to `keptPath` and are in force at the next start, before (or without) a fetch.
class HttpRemoteConfigService : public RemoteConfigService {
public:
    // A timeout outside these bounds is taken as the nearer bound.
    static constexpr int kMinTimeoutMs = 1;
    static constexpr int kMaxTimeoutMs = 60'000;

    HttpRemoteConfigService(std::string url, int timeoutMs, std::string keptPath);
    bool HasSource() const override { return !m_url.empty(); }
    // What an answer that arrived gives: the values of an HTTP 200 with a valid JSON object, else why not.
    static FetchOutcome FromAnswer(int status, std::string_view body);

protected:
    FetchOutcome DoFetch() override;
    void Keep(const std::map<std::string, Value>& values) override;
#ifdef __EMSCRIPTEN__
    void StartFetch(std::function<void(FetchOutcome)> finish) override;
#endif

private:
    std::string m_url;
    int m_timeoutMs;
    std::string m_keptPath;
#ifdef __EMSCRIPTEN__
    // Held while the service lives; an answer that comes after it is dropped.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
#endif
};

}  // namespace qv
