#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace qv {

class AnalyticsQueueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The events waiting to be sent, kept in a SQLite file of their own beside the save: a kill or a day
// offline loses nothing, and the save's one-change-per-action writes never wait on the outbox. Bounded:
// when full, the oldest event is dropped and counted. Each event gets an id unique across installs
// (the file's random id and its sequence number), so a server can drop a batch it already has. Safe to
// use from the game's thread and the sender's at once.
class AnalyticsQueue {
public:
    struct Entry {
        int64_t seq = 0;
        std::string id;
        std::string body;  // one event as a JSON object, its "id" included
    };

    // Opens or creates the queue at `path`; throws AnalyticsQueueError naming the file on any problem.
    AnalyticsQueue(const std::filesystem::path& path, int64_t capacity);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Stores one event; `makeBody` turns its id into the event's JSON text. Returns the id; empty when the
    // disk refused the write (the event is then only in the other sinks, and counted as dropped).
    template <class MakeBody>
    std::string Push(MakeBody&& makeBody) {
        std::lock_guard lock(m_mutex);
        const std::string id = m_installId + "-" + std::to_string(m_nextSeq);
        return Insert(m_nextSeq, id, makeBody(id)) ? id : std::string();
    }

    // The oldest `count` events, oldest first.
    std::vector<Entry> Peek(size_t count) const;
    // Forgets every event up to and including `seq` (a sent batch).
    void RemoveThrough(int64_t seq);

    int64_t Size() const;
    // Events dropped because the queue was full or the disk refused them, over the file's whole life.
    int64_t Dropped() const;
    int64_t Capacity() const { return m_capacity; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    bool Insert(int64_t seq, const std::string& id, const std::string& body);
    void Exec(const char* sql, const char* what) const;
    int64_t QueryInt(const char* sql) const;
    void AddDropped(int64_t n);

    std::filesystem::path m_path;
    int64_t m_capacity;
    sqlite3* m_db = nullptr;
    std::string m_installId;
    int64_t m_nextSeq = 1;
    int64_t m_size = 0;
    mutable std::mutex m_mutex;
};

}  // namespace qv
