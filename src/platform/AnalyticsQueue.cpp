/*
 * Keeps analytics events in an SQLite file until they are removed, so that they outlast the run
 * that reported them. Insert adds an event under a rising sequence number and pushes out the
 * oldest when the queue is full; Peek reads from the old end without removing, and RemoveThrough
 * then deletes up to a given number. The meta table holds what must survive an empty queue: the
 * install id, the last number used and the count of dropped events. m_size mirrors the row count
 * and changes only after a commit. m_mutex guards the connection and these members.
 */
#include "platform/AnalyticsQueue.h"

#include <sqlite3.h>

#include <algorithm>
#include <random>

namespace qv {

namespace {

// Owns one prepared statement for its scope. A failed prepare leaves s null, which finalize
// accepts, so users test s before stepping.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
};

// Sixteen hex digits make 64 random bits; a draw of 11, for example, adds "b".
std::string RandomId() {
    std::random_device device;
    std::uniform_int_distribution<uint32_t> nibble(0, 15);
    std::string id;
    for (int i = 0; i < 16; ++i) {
        id += "0123456789abcdef"[nibble(device)];
    }
    return id;
}

}  // namespace

AnalyticsQueue::AnalyticsQueue(const std::filesystem::path& path, int64_t capacity)
    : m_path(path), m_capacity(std::max<int64_t>(1, capacity)) {
    const std::string file = path.string();
    // NOMUTEX turns off SQLite's own locking of the connection, so calls on m_db from several
    // threads have to be serialised by m_mutex.
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        // The message is copied first because it belongs to that handle.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw AnalyticsQueueError("analytics queue \"" + file + "\" cannot be opened: " + why);
    }
    try {
        sqlite3_busy_timeout(m_db, 2000);
        // With a write-ahead log and NORMAL sync, a commit survives a crash of the process; a
        // power cut may lose the latest commits but does not corrupt the file.
        Exec("PRAGMA journal_mode = WAL", "setting the journal");
        Exec("PRAGMA synchronous = NORMAL", "setting the sync mode");
        // The value column has no type because it holds both the install id as text and the
        // counters as integers.
        Exec(
            "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY, id TEXT NOT NULL, body TEXT NOT "
            "NULL);"
            "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value) WITHOUT ROWID;",
            "creating the tables");
        {
            Stmt get(m_db, "SELECT value FROM meta WHERE key = 'install_id'");
            if (get.s && sqlite3_step(get.s) == SQLITE_ROW && sqlite3_column_type(get.s, 0) == SQLITE_TEXT) {
                m_installId = reinterpret_cast<const char*>(sqlite3_column_text(get.s, 0));
            }
        }
        if (m_installId.empty()) {
            m_installId = RandomId();
            Stmt put(m_db, "INSERT OR REPLACE INTO meta (key, value) VALUES ('install_id', ?)");
            sqlite3_bind_text(put.s, 1, m_installId.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(put.s) != SQLITE_DONE) {
                throw AnalyticsQueueError("analytics queue \"" + file +
                                          "\": writing its id: " + sqlite3_errmsg(m_db));
            }
        }
        // Sequence numbers never repeat, even once the queue is empty: an id names one event for good.
        m_nextSeq =
            std::max(QueryInt("SELECT COALESCE(MAX(seq), 0) FROM events"),
                     QueryInt("SELECT COALESCE((SELECT value FROM meta WHERE key = 'last_seq'), 0)")) +
            1;
        m_size = QueryInt("SELECT COUNT(*) FROM events");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here. The statements above are already finalized by then, as their scopes have ended.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

AnalyticsQueue::~AnalyticsQueue() {
    sqlite3_close(m_db);
}

void AnalyticsQueue::Exec(const char* sql, const char* what) const {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw AnalyticsQueueError("analytics queue \"" + m_path.string() + "\": " + what + ": " + why);
    }
}

// Takes no lock, because Dropped calls it with m_mutex held. The queries passed in use COALESCE or
// COUNT to give a row even when there is no data, so a missing row means a read error.
int64_t AnalyticsQueue::QueryInt(const char* sql) const {
    Stmt q(m_db, sql);
    if (!q.s || sqlite3_step(q.s) != SQLITE_ROW) {
        throw AnalyticsQueueError("analytics queue \"" + m_path.string() +
                                  "\": reading: " + sqlite3_errmsg(m_db));
    }
    return sqlite3_column_int64(q.s, 0);
}

// Takes no lock, so the caller must hold m_mutex. On false nothing of the event is stored, the
// eviction is undone and the loss is counted as one dropped event.
bool AnalyticsQueue::Insert(int64_t seq, const std::string& id, const std::string& body) {
    // The new event and the oldest one it pushes out change together.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        AddDropped(1);
        return false;
    }
    bool ok = true;
    int64_t evicted = 0;
    if (m_size >= m_capacity) {
        Stmt drop(m_db, "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?)");
        // Makes room for exactly one more. With capacity 100 and 100 stored, one row goes; if the
        // file was filled under a larger capacity and holds 120, 21 go and the insert brings it to
        // 100.
        sqlite3_bind_int64(drop.s, 1, m_size - m_capacity + 1);
        ok = drop.s && sqlite3_step(drop.s) == SQLITE_DONE;
        evicted = sqlite3_changes(m_db);
    }
    if (ok) {
        Stmt put(m_db, "INSERT INTO events (seq, id, body) VALUES (?, ?, ?)");
        sqlite3_bind_int64(put.s, 1, seq);
        // SQLITE_STATIC avoids a copy: id and body outlive the statement.
        sqlite3_bind_text(put.s, 2, id.c_str(), static_cast<int>(id.size()), SQLITE_STATIC);
        sqlite3_bind_text(put.s, 3, body.c_str(), static_cast<int>(body.size()), SQLITE_STATIC);
        ok = put.s && sqlite3_step(put.s) == SQLITE_DONE;
    }
    if (ok && evicted > 0) {
        Stmt count(m_db,
                   "INSERT INTO meta (key, value) VALUES ('dropped', ?) "
                   "ON CONFLICT(key) DO UPDATE SET value = value + excluded.value");
        sqlite3_bind_int64(count.s, 1, evicted);
        ok = count.s && sqlite3_step(count.s) == SQLITE_DONE;
    }
    if (!ok || sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        AddDropped(1);
        return false;
    }
    m_size += 1 - evicted;
    // Advanced only after the commit, so a failed insert does not use up its number.
    m_nextSeq = seq + 1;
    return true;
}

// Runs after BEGIN has failed or after the rollback, never inside the transaction, so the count is
// not undone with it. A failure here is ignored and the count then stays too low.
void AnalyticsQueue::AddDropped(int64_t n) {
    Stmt count(m_db,
               "INSERT INTO meta (key, value) VALUES ('dropped', ?) "
               "ON CONFLICT(key) DO UPDATE SET value = value + excluded.value");
    sqlite3_bind_int64(count.s, 1, n);
    sqlite3_step(count.s);
}

// Oldest first, so the seq of the last entry can be passed to RemoveThrough to delete just this
// batch and anything older. A read error ends the list early instead of throwing.
std::vector<AnalyticsQueue::Entry> AnalyticsQueue::Peek(size_t count) const {
    std::lock_guard lock(m_mutex);
    std::vector<Entry> out;
    Stmt q(m_db, "SELECT seq, id, body FROM events ORDER BY seq LIMIT ?");
    sqlite3_bind_int64(q.s, 1, static_cast<int64_t>(count));
    while (q.s && sqlite3_step(q.s) == SQLITE_ROW) {
        out.push_back({sqlite3_column_int64(q.s, 0),
                       reinterpret_cast<const char*>(sqlite3_column_text(q.s, 1)),
                       reinterpret_cast<const char*>(sqlite3_column_text(q.s, 2))});
    }
    return out;
}

void AnalyticsQueue::RemoveThrough(int64_t seq) {
    std::lock_guard lock(m_mutex);
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return;  // still queued: sent again later, a duplicate the server drops by id
    }
    Stmt del(m_db, "DELETE FROM events WHERE seq <= ?");
    sqlite3_bind_int64(del.s, 1, seq);
    bool ok = del.s && sqlite3_step(del.s) == SQLITE_DONE;
    const int64_t removed = sqlite3_changes(m_db);
    Stmt last(m_db,
              "INSERT INTO meta (key, value) VALUES ('last_seq', ?) "
              "ON CONFLICT(key) DO UPDATE SET value = MAX(value, excluded.value)");
    // Stores the highest number given out, not the one removed through. With events 1 to 5 and a
    // removal through 3 it writes 5, so after the queue empties and the app restarts the next
    // number is still 6.
    sqlite3_bind_int64(last.s, 1, m_nextSeq - 1);
    ok = ok && last.s && sqlite3_step(last.s) == SQLITE_DONE;
    if (ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_size -= removed;
    } else {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

int64_t AnalyticsQueue::Size() const {
    std::lock_guard lock(m_mutex);
    return m_size;
}

// Read from the file, so it adds up evictions and failed inserts over all runs. Throws
// AnalyticsQueueError when the read fails.
int64_t AnalyticsQueue::Dropped() const {
    std::lock_guard lock(m_mutex);
    return QueryInt("SELECT COALESCE((SELECT value FROM meta WHERE key = 'dropped'), 0)");
}

}  // namespace qv
