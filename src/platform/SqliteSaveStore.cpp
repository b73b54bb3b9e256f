#include "platform/SqliteSaveStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace qv {

namespace {

namespace fs = std::filesystem;

constexpr int32_t kApplicationId = SqliteSaveStore::kApplicationId;
// A second copy of the game holding the save waits this long before giving up.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kTableName = "save_values";

// Type codes in the "type" column; the value column holds INTEGER, REAL or TEXT to match.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Each entry moves a save from schema version N to N + 1. It runs in one transaction together with
// the version bump, so a save is never left half migrated. Version 0 is a new, empty file.
constexpr const char* kMigrations[] = {
    // 0 -> 1: one row per key; the key holds one type at a time.
    "CREATE TABLE save_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (1, 2, 3)),"
    " value"
    ") WITHOUT ROWID",
    // 1 -> 2: the same table with a type check that costs nothing per write. SQLite checks
    // "IN (1, 2, 3)" through a temporary index that it builds again at every write.
    "CREATE TABLE save_values_v2 ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type BETWEEN 1 AND 3),"
    " value"
    ") WITHOUT ROWID;"
    "INSERT INTO save_values_v2 (key, type, value) SELECT key, type, value FROM save_values;"
    "DROP TABLE save_values;"
    "ALTER TABLE save_values_v2 RENAME TO save_values",
};
static_assert(std::size(kMigrations) == SqliteSaveStore::kSchemaVersion,
              "every schema version needs the migration step that leads to it");

using Problem = SaveStoreError::Problem;

[[noreturn]] void Fail(const fs::path& path, const std::string& problem, Problem kind = Problem::Other) {
    throw SaveStoreError("save file \"" + path.string() + "\": " + problem, kind);
}

[[noreturn]] void Refuse(const fs::path& path, const std::string& problem, Problem kind = Problem::Other) {
    Fail(path, problem + "; the file was left untouched", kind);
}

fs::path Sidecar(const fs::path& path, const char* suffix) {
    return fs::path(path.string() + suffix);
}

std::string ErrorText(sqlite3* db) {
    std::string message = sqlite3_errmsg(db);
    std::string code = sqlite3_errstr(sqlite3_extended_errcode(db));
    return code == message ? message : message + " [" + code + "]";
}

// SQLite's integrity report starts with a banner line and may run over several lines; the player's
// log wants the complaint on one line.
std::string FirstComplaint(std::string report) {
    static constexpr std::string_view kBanner = "*** in database main ***\n";
    if (report.starts_with(kBanner)) {
        report.erase(0, kBanner.size());
    }
    for (size_t at; (at = report.find('\n')) != std::string::npos;) {
        report.replace(at, 1, "; ");
    }
    return report;
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Describes a failed read of an existing file in the player's terms.
std::string ReadProblem(sqlite3* db) {
    switch (sqlite3_errcode(db)) {
        case SQLITE_NOTADB:
            return "it is not a Quivanta save, not even a database (" + ErrorText(db) + ")";
        case SQLITE_CORRUPT:
            return "it is damaged (" + ErrorText(db) + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "it is in use by another running copy of the game (" + ErrorText(db) + ")";
        default:
            return "it cannot be read (" + ErrorText(db) + ")";
    }
}

// Whether a failed read means the file itself is no usable save (rather than locked or unreadable).
Problem ReadProblemKind(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Problem::Unusable : Problem::Other;
}

// The first column of every row as text; empty when the query fails (the error stays on `db`).
std::optional<std::vector<std::string>> QueryTexts(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    StmtHandle stmt(raw);
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        rows.emplace_back(text ? text : "");
    }
    if (rc != SQLITE_DONE) {
        return std::nullopt;
    }
    return rows;
}

std::optional<int64_t> QueryInt(sqlite3* db, const char* sql) {
    auto rows = QueryTexts(db, sql);
    if (!rows || rows->empty()) {
        return std::nullopt;
    }
    return std::strtoll(rows->front().c_str(), nullptr, 10);
}

void Exec(sqlite3* db, const fs::path& path, const std::string& sql, const std::string& what) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : ErrorText(db);
        sqlite3_free(message);
        Fail(path, what + " failed (" + why + ")");
    }
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) {
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

std::string Hex(int64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    auto bits = static_cast<uint32_t>(value);
    std::string out = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) {
        out += kDigits[(bits >> shift) & 0xF];
    }
    return out;
}

std::string NewerVersionProblem(int64_t version) {
    return "it was written by a newer version of the game (save schema " + std::to_string(version) +
           ", this version reads up to " + std::to_string(SqliteSaveStore::kSchemaVersion) + ")";
}

std::string ForeignProblem(const std::string& what) {
    return "it is another program's database, not a Quivanta save (" + what + ")";
}

// What is at the save's path before SQLite opens it.
enum class Found {
    Nothing,    // no file: a first start
    EmptyFile,  // an empty file and no log beside it: a first start too
    Save,       // a database that may be ours
};

// The file the save lives in: the path itself, or the file a link at the path leads to (SQLite keeps
// the log beside the file it opens, so every step works on that file). A link that leads nowhere is
// refused rather than replaced by a new save.
fs::path ResolveSaveFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) {
        return path;
    }
    fs::path target = fs::read_symlink(path, ec);
    fs::path resolved = fs::canonical(path, ec);
    if (ec) {
        Refuse(path, "it is a link to \"" + target.string() + "\", which cannot be followed (" +
                         ec.message() + "); no new save was made in its place");
    }
    return resolved;
}

// A save that is gone or empty while its write-ahead log or its index is still there lost its file,
// not its progress: the log may hold every change since the last checkpoint. A new game there would
// consume the log, so it is refused. Unless the file has filled since it was looked at: another copy of
// the game, started at the same moment, has just put its new save there and opened it (its log is that
// save's). Then the answer is false, and the caller looks at the file again.
bool RefuseOrphanedLog(const fs::path& path, const fs::path& file, const char* state) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path sidecar = Sidecar(file, suffix);
        if (fs::exists(fs::symlink_status(sidecar, ec))) {
            std::error_code sizeError;
            const uintmax_t size = fs::file_size(file, sizeError);
            if (!sizeError && size > 0) {
                return false;
            }
            Refuse(path,
                   std::string("it is damaged: the file is ") + state + " but \"" + sidecar.string() +
                       "\" beside it is still there (move the save and its \"-wal\" and \"-shm\" files "
                       "away to start a new game)",
                   Problem::Unusable);
        }
    }
    return true;
}

// Looks at the file with plain reads before SQLite opens it: whatever is plainly not ours (garbage,
// another program's marked database, a newer save, a save without its file) is refused without SQLite
// ever having had it open for writing. `path` is the player's name for the save, used in messages.
// Nothing when the file filled while it was being looked at.
std::optional<Found> ScreenOnce(const fs::path& path, const fs::path& file) {
    std::error_code ec;
    // A rollback journal is never ours (the save always logs ahead, and is created aside); opening
    // the database would replay it into the file.
    if (fs::exists(Sidecar(file, "-journal"), ec)) {
        Refuse(path,
               "another program left an unfinished transaction in \"" + Sidecar(file, "-journal").string() +
                   "\"",
               Problem::Unusable);
    }
    fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        if (!RefuseOrphanedLog(path, file, "missing")) {
            return std::nullopt;
        }
        return Found::Nothing;
    }
    if (ec) {
        Refuse(path, "it cannot be examined (" + ec.message() + ")");
    }
    if (!fs::is_regular_file(status)) {
        Refuse(path, "it is not a regular file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Refuse(path, "it cannot be read (" + std::error_code(errno, std::generic_category()).message() + ")");
    }
    unsigned char header[100] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0) {
        if (!RefuseOrphanedLog(path, file, "empty")) {
            return std::nullopt;
        }
        return Found::EmptyFile;
    }
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    if (got < sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        Refuse(path, "it is not a Quivanta save, not even a database", Problem::Unusable);
    }
    auto bigEndian = [&header](size_t at) {
        return static_cast<int64_t>(
            static_cast<int32_t>(uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
                                 uint32_t{header[at + 2]} << 8 | uint32_t{header[at + 3]}));
    };
    // Page size: a power of two from 512 to 32768, or 1 for 65536.
    const unsigned pageSize = unsigned{header[16]} << 8 | header[17];
    if (pageSize != 1 && (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)) {
        Refuse(path, "it is damaged or not a database (its database header is invalid)", Problem::Unusable);
    }
    const int64_t version = bigEndian(60);
    const int64_t applicationId = bigEndian(68);
    if (applicationId != 0 && applicationId != kApplicationId) {
        Refuse(path, ForeignProblem("application id " + Hex(applicationId)), Problem::Unusable);
    }
    if (applicationId == kApplicationId && version > SqliteSaveStore::kSchemaVersion) {
        Refuse(path, NewerVersionProblem(version), Problem::Unusable);
    }
    return Found::Save;
}

Found ScreenExistingFile(const fs::path& path, const fs::path& file) {
    // A few looks at most: a file that fills between two looks was placed by another copy of the game.
    for (int look = 0; look < 3; ++look) {
        std::optional<Found> found = ScreenOnce(path, file);
        if (found) {
            return *found;
        }
    }
    return ScreenOnce(path, file).value_or(Found::Save);
}

// WAL with synchronous=NORMAL makes every commit a write into the log, which the operating system
// keeps even if the game process is killed the instant after. Only a power loss or an OS crash can
// drop the last few commits (never corrupting the file); that is the trade for not waiting on the
// disk at every tap.
void LogAhead(sqlite3* db, const fs::path& path) {
    auto mode = QueryTexts(db, "PRAGMA journal_mode = WAL");
    if (!mode || mode->empty() || mode->front() != "wal") {
        Fail(path, "the write-ahead log could not be switched on (" +
                       (mode && !mode->empty() ? "journal mode \"" + mode->front() + "\"" : ErrorText(db)) +
                       ")");
    }
    Exec(db, path, "PRAGMA synchronous = NORMAL", "setting the sync mode");
}

void Migrate(sqlite3* db, const fs::path& path, int fromVersion) {
    for (int step = fromVersion; step < SqliteSaveStore::kSchemaVersion; ++step) {
        Exec(db, path,
             std::string("BEGIN IMMEDIATE;") + kMigrations[step] +
                 ";PRAGMA application_id = " + std::to_string(kApplicationId) +
                 ";PRAGMA user_version = " + std::to_string(step + 1) + ";COMMIT",
             "bringing the save to schema " + std::to_string(step + 1));
    }
}

// A new save is built under a name of its own, "<save>.new-<process>-<random>", so two copies of the
// game starting at once never build in the same file.
constexpr const char* kDraftInfix = ".new";
constexpr const char* kLogSuffixes[] = {"-journal", "-wal", "-shm"};

fs::path DraftName(const fs::path& file) {
    uint32_t random = 0;
    sqlite3_randomness(sizeof random, &random);
    return Sidecar(
        file,
        (std::string(kDraftInfix) + "-" + std::to_string(::getpid()) + "-" + Hex(random).substr(2)).c_str());
}

// Removes the drafts of first starts that were killed: those named after a process that is gone (and
// the fixed ".new" name of earlier versions), with their logs. A draft of a running copy is left.
void RemoveStaleDrafts(const fs::path& file) {
    const std::string prefix = file.filename().string() + kDraftInfix;
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        std::string_view rest = std::string_view(name).substr(prefix.size());
        for (std::string_view suffix : kLogSuffixes) {
            if (rest.ends_with(suffix)) {
                rest.remove_suffix(suffix.size());
                break;
            }
        }
        bool gone = rest.empty();
        if (rest.starts_with('-')) {
            const std::string_view owner = rest.substr(1, rest.find('-', 1) - 1);
            char* digitsEnd = nullptr;
            const std::string digits(owner);
            const long pid = std::strtol(digits.c_str(), &digitsEnd, 10);
            gone = !digits.empty() && *digitsEnd == '\0' && pid > 0 &&
                   ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        }
        if (gone) {
            stale.push_back(it->path());
        }
    }
    for (const fs::path& draft : stale) {
        fs::remove(draft, ec);
    }
}

// Removes a draft and its logs unless it became the save; so a failed first start (a full disk, a
// write error) leaves nothing behind, not even an empty file.
class DraftFiles {
public:
    explicit DraftFiles(fs::path draft) : m_draft(std::move(draft)) {}
    ~DraftFiles() {
        std::error_code ec;
        fs::remove(m_draft, ec);
        for (const char* suffix : kLogSuffixes) {
            fs::remove(Sidecar(m_draft, suffix), ec);
        }
    }
    DraftFiles(const DraftFiles&) = delete;
    DraftFiles& operator=(const DraftFiles&) = delete;
    const fs::path& Path() const { return m_draft; }

private:
    fs::path m_draft;
};

// Builds the whole new save in `draft`: schema, log mode, and every change checkpointed into the file,
// so that the one file moved into place is the complete save. Switching a fresh file to WAL goes
// through a rollback journal, which must never sit beside the real save.
void BuildDraft(const fs::path& path, const fs::path& draft) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(draft.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        Fail(path, "a new save cannot be created (" + (db ? ErrorText(db.get()) : sqlite3_errstr(rc)) + ")");
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // Rows are a key and a short value, and every Set logs one whole page: small pages keep the
    // log small, and so the flush of the log to disk at each checkpoint short.
    Exec(db.get(), path, "PRAGMA page_size = 1024", "setting the page size");
    LogAhead(db.get(), path);
    Migrate(db.get(), path, 0);
    Exec(db.get(), path, "PRAGMA wal_checkpoint(TRUNCATE)", "completing the new save");
    if (sqlite3_close(db.release()) != SQLITE_OK) {
        Fail(path, "a new save could not be completed");
    }
    // Closing checkpoints the log into the file and removes it; a log still there holds part of the
    // save, and the file alone would be an empty database.
    std::error_code ec;
    if (fs::exists(Sidecar(draft, "-wal"), ec) && fs::file_size(Sidecar(draft, "-wal"), ec) != 0) {
        Fail(path, "a new save could not be completed (its log could not be written into the file)");
    }
}

void SyncDirectory(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Moves the draft to where no file is, never over a save that another copy placed meanwhile. False
// when something is at the path now (or the draft went): the caller looks again.
bool PlaceDraft(const fs::path& path, const fs::path& draft, const fs::path& file) {
#if defined(__linux__)
    if (::renameat2(AT_FDCWD, draft.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    int error = errno;
    if (error == EEXIST || error == ENOENT) {
        return false;
    }
#else
    int error = ENOSYS;
#endif
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        // The file system cannot rename without replacing; a hard link fails the same way when the save
        // exists.
        if (::link(draft.c_str(), file.c_str()) == 0) {
            ::unlink(draft.c_str());
            return true;
        }
        error = errno;
        if (error == EEXIST || error == ENOENT) {
            return false;
        }
        // EMLINK: the browser's file systems have no hard links at all.
        if (error == EPERM || error == ENOTSUP || error == EMLINK) {
            // Neither: a plain rename, the only way such a file system offers.
            if (::rename(draft.c_str(), file.c_str()) == 0) {
                return true;
            }
            error = errno;
        }
    }
    Fail(path, "a new save could not be moved into place (" +
                   std::error_code(error, std::generic_category()).message() + ")");
}

// Replaces the empty file at the path by the draft. The empty file is locked meanwhile and must still be
// the one at the path, so of two copies only one replaces it and the other opens the save it made.
bool ReplaceEmptyFile(const fs::path& path, const fs::path& draft, const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;  // gone: another copy replaced it
    }
    bool replaced = false;
    struct stat held {};
    struct stat atPath {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0 && held.st_size == 0 &&
        ::stat(file.c_str(), &atPath) == 0 && atPath.st_dev == held.st_dev && atPath.st_ino == held.st_ino) {
        if (::rename(draft.c_str(), file.c_str()) != 0) {
            const int error = errno;
            ::close(fd);
            Fail(path, "a new save could not be moved into place (" +
                           std::error_code(error, std::generic_category()).message() + ")");
        }
        replaced = true;
    }
    ::close(fd);
    return replaced;
}

// One try at making the new save. Returns once something is at the path: the save made here, or the
// one another copy of the game made at the same moment.
void CreateNewSave(const fs::path& path, const fs::path& file, Found found) {
    RemoveStaleDrafts(file);
    DraftFiles draft(DraftName(file));
    BuildDraft(path, draft.Path());
    const bool placed = found == Found::EmptyFile ? ReplaceEmptyFile(path, draft.Path(), file)
                                                  : PlaceDraft(path, draft.Path(), file);
    if (placed) {
        SyncDirectory(file);
    }
}

// The connection while an existing file is checked. Until Accept() it never checkpoints the log
// into the file, and a refusal closes it and removes only an empty log that it created itself.
class Opening {
public:
    // `path` names the save in messages; `file` is where it is (the file a link leads to).
    Opening(const fs::path& path, const fs::path& file) : m_path(path), m_file(file) {
        std::error_code ec;
        m_walExisted = fs::exists(Sidecar(file, "-wal"), ec);
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        m_db.reset(raw);
        if (rc != SQLITE_OK) {
            Refuse("it cannot be opened (" +
                   (m_db ? ErrorText(m_db.get()) : std::string(sqlite3_errstr(rc))) + ")");
        }
        sqlite3_extended_result_codes(db(), 1);
        sqlite3_busy_timeout(db(), kBusyTimeoutMs);
        sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Exclusive locking keeps the log's index in this process (no shared-memory file, fewer system
        // calls per write) and keeps a second copy of the game from interleaving its balance changes
        // with ours. Set before the first read, so it holds from the start.
        if (sqlite3_exec(db(), "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Refuse(ReadProblem(db()), ReadProblemKind(db()));
        }
    }

    sqlite3* db() const { return m_db.get(); }

    // Checks that the file is a save this version can use; returns its schema version.
    int Verify() {
        if (sqlite3_db_readonly(db(), "main") == 1) {
            Refuse("it is read-only, so progress could not be saved");
        }
        auto tables = QueryTexts(db(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        if (!tables) {
            Refuse(ReadProblem(db()),
                   ReadProblemKind(db()));  // the first read is where garbage, damage or a lock shows
        }
        auto applicationId = QueryInt(db(), "PRAGMA application_id");
        auto version = QueryInt(db(), "PRAGMA user_version");
        if (!applicationId || !version) {
            Refuse(ReadProblem(db()), ReadProblemKind(db()));
        }
        if (*applicationId != kApplicationId) {
            std::string what =
                *applicationId == 0 ? std::string() : "application id " + Hex(*applicationId) + ", ";
            Refuse(ForeignProblem(what + (tables->empty() ? "no tables" : "tables: " + Join(*tables))),
                   Problem::Unusable);
        }
        if (*version > SqliteSaveStore::kSchemaVersion) {
            Refuse(NewerVersionProblem(*version), Problem::Unusable);
        }
        if (*version < 1) {
            Refuse("it is damaged (a Quivanta save without a schema version)", Problem::Unusable);
        }
        if (std::find(tables->begin(), tables->end(), kTableName) == tables->end()) {
            Refuse(std::string("it is damaged (the table \"") + kTableName + "\" is missing)",
                   Problem::Unusable);
        }
        // The full check: the quick one misses keys out of order, and a write to such a save can land
        // where no read finds it again. A save is a few hundred rows, so it costs well under a millisecond.
        auto check = QueryTexts(db(), "PRAGMA integrity_check(1)");
        if (!check) {
            Refuse(ReadProblem(db()), ReadProblemKind(db()));
        }
        if (check->empty() || check->front() != "ok") {
            Refuse("it is damaged (integrity check: " +
                       (check->empty() ? std::string("no answer") : FirstComplaint(check->front())) + ")",
                   Problem::Unusable);
        }
        return static_cast<int>(*version);
    }

    // The file is ours: from now on closing checkpoints the log into it again.
    DbHandle Accept() {
        sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return std::move(m_db);
    }

    [[noreturn]] void Refuse(const std::string& problem, Problem kind = Problem::Other) {
        m_db.reset();
        const fs::path wal = Sidecar(m_file, "-wal");
        std::error_code ec;
        if (!m_walExisted && fs::exists(wal, ec) && fs::file_size(wal, ec) == 0) {
            fs::remove(wal, ec);
        }
        qv::Refuse(m_path, problem, kind);
    }

private:
    const fs::path& m_path;
    const fs::path& m_file;
    DbHandle m_db;
    bool m_walExisted = false;
};

SaveStore::Type TypeFromCode(int code) {
    switch (code) {
        case kTypeInt:
            return SaveStore::Type::Int;
        case kTypeFloat:
            return SaveStore::Type::Float;
        case kTypeString:
            return SaveStore::Type::String;
        default:
            return SaveStore::Type::None;
    }
}

// Binds text with an explicit length. An empty view may have no data pointer, and SQLite would
// store NULL for that, so an empty text would come back as a missing value.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return SQLITE_TOOBIG;
    }
    return sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

}  // namespace

// The two statements every Get and Set runs, prepared once for the life of the store.
struct SqliteSaveStore::Statements {
    StmtHandle select;
    StmtHandle upsert;
    StmtHandle remove;
    StmtHandle keys;
    StmtHandle begin;
    StmtHandle commit;
    StmtHandle rollback;

    // Runs a statement without results; the error text when it fails.
    static std::optional<std::string> Run(SqliteSaveStore& store, sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        std::optional<std::string> error;
        if (rc != SQLITE_DONE) {
            error = ErrorText(store.m_db);
        }
        sqlite3_reset(stmt);
        return error;
    }

    // The stored row of one key while it is read; `type` is None when the key is absent.
    class Row {
    public:
        Row(const SqliteSaveStore& store, std::string_view key) : m_stmt(store.m_stmts->select.get()) {
            BindText(m_stmt, 1, key);
            int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_ROW) {
                type = TypeFromCode(sqlite3_column_int(m_stmt, 0));
            } else if (rc != SQLITE_DONE) {
                std::string error = ErrorText(store.m_db);
                Reset();
                Fail(store.m_path, "reading key \"" + std::string(key) + "\" failed (" + error + ")");
            }
        }
        ~Row() { Reset(); }
        Row(const Row&) = delete;
        Row& operator=(const Row&) = delete;

        // The storage class SQLite holds for the value; checked so a hand-edited row reads as absent.
        int ValueClass() const { return sqlite3_column_type(m_stmt, 1); }
        sqlite3_stmt* Stmt() const { return m_stmt; }

        Type type = Type::None;

    private:
        void Reset() {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);  // drop the borrowed key text
        }
        sqlite3_stmt* m_stmt;
    };

    // One UPSERT, its own transaction or part of the open change: the row is replaced whatever type
    // it held before. A failure inside a change dooms the change.
    // Once SQLite has taken the row, `remember` puts it in the store's known rows.
    template <typename BindValue, typename RememberValue>
    static void Write(SqliteSaveStore& store, std::string_view key, int type, BindValue bindValue,
                      RememberValue remember) {
        ++store.m_writeCount;
        store.CheckWritable("saving key", key);
        sqlite3_stmt* stmt = store.m_stmts->upsert.get();
        int rc = BindText(stmt, 1, key);
        if (rc == SQLITE_OK) {
            rc = sqlite3_bind_int(stmt, 2, type);
        }
        if (rc == SQLITE_OK) {
            rc = bindValue(stmt);
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
        }
        std::string error = rc == SQLITE_DONE ? std::string() : ErrorText(store.m_db);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            store.m_known.clear();  // SQLite may have ended the change: the file says what stands
            if (store.m_changeDepth > 0) {
                store.m_changeFailure = "saving key \"" + std::string(key) + "\" failed (" + error + ")";
            }
            Fail(store.m_path, "saving key \"" + std::string(key) + "\" failed (" + error + ")");
        }
        store.Remember(key, remember);
    }
};

const SqliteSaveStore::KnownRow& SqliteSaveStore::Known(std::string_view key) const {
    if (auto it = m_known.find(key); it != m_known.end()) {
        return it->second;
    }
    KnownRow known;
    {
        Statements::Row row(*this, key);
        known.type = row.type;
        if (row.type != Type::None) {
            known.valueClass = row.ValueClass();
            switch (known.valueClass) {
                case SQLITE_INTEGER:
                    known.integer = sqlite3_column_int64(row.Stmt(), 1);
                    break;
                case SQLITE_FLOAT:
                    known.real = sqlite3_column_double(row.Stmt(), 1);
                    break;
                case SQLITE_TEXT:
                    if (const auto* text =
                            reinterpret_cast<const char*>(sqlite3_column_text(row.Stmt(), 1))) {
                        known.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(row.Stmt(), 1)));
                    }
                    break;
                default:
                    break;
            }
        }
    }
    return m_known.emplace(std::string(key), std::move(known)).first->second;
}

template <typename RememberValue>
void SqliteSaveStore::Remember(std::string_view key, RememberValue remember) noexcept {
    try {
        auto it = m_known.find(key);
        if (it == m_known.end()) {
            it = m_known.emplace(std::string(key), KnownRow{}).first;
        }
        remember(it->second);
    } catch (...) {
        m_known.clear();  // a row half remembered is forgotten with the rest: the file is read again
    }
}

SqliteSaveStore::SqliteSaveStore(const std::filesystem::path& path) : m_path(path) {
    const fs::path file = ResolveSaveFile(m_path);
    // A first start makes the save and looks again: the file there is then the one made here or the
    // one another copy of the game made at the same moment.
    constexpr int kCreateAttempts = 4;
    for (int attempt = 0;; ++attempt) {
        const Found found = ScreenExistingFile(m_path, file);
        if (found == Found::Save) {
            break;
        }
        if (attempt == kCreateAttempts) {
            Fail(m_path, "a new save could not be made (the file kept changing while the game started)");
        }
        CreateNewSave(m_path, file, found);
    }
    Opening opening(m_path, file);
    const int version = opening.Verify();
    DbHandle db = opening.Accept();
    RemoveStaleDrafts(file);
    LogAhead(db.get(), m_path);
    Migrate(db.get(), m_path, version);

    auto prepare = [&](const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            Fail(m_path, "preparing the save's statements failed (" + ErrorText(db.get()) + ")");
        }
        return StmtHandle(raw);
    };
    auto stmts = std::make_unique<Statements>();
    stmts->select = prepare("SELECT type, value FROM save_values WHERE key = ?1");
    stmts->upsert = prepare(
        "INSERT INTO save_values (key, type, value) VALUES (?1, ?2, ?3)"
        " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    stmts->remove = prepare("DELETE FROM save_values WHERE key = ?1");
    stmts->keys = prepare("SELECT key FROM save_values ORDER BY key");
    stmts->begin = prepare("BEGIN IMMEDIATE");
    stmts->commit = prepare("COMMIT");
    stmts->rollback = prepare("ROLLBACK");
    m_stmts = std::move(stmts);
    m_db = db.release();
}

SqliteSaveStore::~SqliteSaveStore() {
    m_stmts.reset();
    sqlite3_close_v2(m_db);  // the last connection checkpoints the log into the file
}

bool SqliteSaveStore::HasKey(std::string_view key) const {
    return TypeOf(key) != Type::None;
}

SaveStore::Type SqliteSaveStore::TypeOf(std::string_view key) const {
    return Known(key).type;
}

int32_t SqliteSaveStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const KnownRow& row = Known(key);
    if (row.type != Type::Int || row.valueClass != SQLITE_INTEGER) {
        return defaultValue;
    }
    if (row.integer < std::numeric_limits<int32_t>::min() ||
        row.integer > std::numeric_limits<int32_t>::max()) {
        return defaultValue;  // not a value this game wrote
    }
    return static_cast<int32_t>(row.integer);
}

float SqliteSaveStore::GetFloat(std::string_view key, float defaultValue) const {
    const KnownRow& row = Known(key);
    if (row.type != Type::Float) {
        return defaultValue;
    }
    switch (row.valueClass) {
        case SQLITE_FLOAT:
            return static_cast<float>(row.real);
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();  // SQLite stores a NaN as NULL
        default:
            return defaultValue;
    }
}

std::string SqliteSaveStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const KnownRow& row = Known(key);
    if (row.type != Type::String || row.valueClass != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    return row.text;
}

void SqliteSaveStore::SetInt(std::string_view key, int32_t value) {
    Statements::Write(
        *this, key, kTypeInt, [value](sqlite3_stmt* stmt) { return sqlite3_bind_int(stmt, 3, value); },
        [value](KnownRow& row) {
            row.type = Type::Int;
            row.valueClass = SQLITE_INTEGER;
            row.integer = value;
        });
}

void SqliteSaveStore::SetFloat(std::string_view key, float value) {
    Statements::Write(
        *this, key, kTypeFloat,
        [value](sqlite3_stmt* stmt) {
            return sqlite3_bind_double(stmt, 3,
                                       static_cast<double>(value));  // exact: every float is a double
        },
        [value](KnownRow& row) {
            row.type = Type::Float;
            row.valueClass = std::isnan(value) ? SQLITE_NULL : SQLITE_FLOAT;  // as SQLite stores it
            row.real = static_cast<double>(value);
        });
}

void SqliteSaveStore::SetString(std::string_view key, std::string_view value) {
    Statements::Write(
        *this, key, kTypeString, [value](sqlite3_stmt* stmt) { return BindText(stmt, 3, value); },
        [value](KnownRow& row) {
            row.type = Type::String;
            row.valueClass = SQLITE_TEXT;
            row.text.assign(value.data() ? value.data() : "", value.size());
        });
}

// A write is refused while it could not reach the save with the rest of its change: after a failure
// in the change, and after SQLite ended the transaction by itself (it may, after an I/O error), when
// the write would otherwise be saved on its own.
void SqliteSaveStore::CheckWritable(std::string_view what, std::string_view key) const {
    auto named = [&] { return std::string(what) + " \"" + std::string(key) + "\""; };
    if (!m_stuck.empty()) {
        Fail(m_path, named() + " failed: " + m_stuck);
    }
    if (m_changeDepth == 0) {
        return;
    }
    if (!m_changeFailure.empty()) {
        Fail(m_path, named() + " failed: its change was already abandoned (" + m_changeFailure + ")");
    }
    if (sqlite3_get_autocommit(m_db)) {
        Fail(m_path, named() + " failed: its change was already abandoned");
    }
}

void SqliteSaveStore::BeginChange() {
    if (m_changeDepth > 0) {
        ++m_changeDepth;
        return;
    }
    if (!m_stuck.empty()) {
        Fail(m_path, "starting a change failed: " + m_stuck);
    }
    if (auto error = Statements::Run(*this, m_stmts->begin.get())) {
        Fail(m_path, "starting a change failed (" + *error + ")");
    }
    m_changeDepth = 1;
    m_changeFailure.clear();
}

void SqliteSaveStore::CommitChange() {
    if (m_changeDepth == 0 || --m_changeDepth > 0) {
        return;
    }
    if (!m_changeFailure.empty()) {
        const std::string failure = m_changeFailure;
        EndFailedChange();
        Fail(m_path, "saving a change failed (" + failure + "); the save holds the state before it");
    }
    if (auto error = Statements::Run(*this, m_stmts->commit.get())) {
        EndFailedChange();
        Fail(m_path, "saving a change failed (" + *error + "); the save holds the state before it");
    }
}

void SqliteSaveStore::RollbackChange() {
    if (m_changeDepth == 0) {
        return;
    }
    if (--m_changeDepth > 0) {
        // The writes of the inner change are part of the outer one: it can no longer be saved whole.
        if (m_changeFailure.empty()) {
            m_changeFailure = "a part of it was rolled back";
        }
        return;
    }
    EndFailedChange();
}

void SqliteSaveStore::EndFailedChange() {
    ++m_writeCount;
    m_known.clear();  // the change's writes are undone in the file
    m_changeFailure.clear();
    if (sqlite3_get_autocommit(m_db)) {
        return;  // SQLite already rolled back after the error
    }
    auto error = Statements::Run(*this, m_stmts->rollback.get());
    if (!sqlite3_get_autocommit(m_db)) {
        // Later writes would join a transaction that never commits and be lost without a word.
        m_stuck = "undoing a failed change failed (" + error.value_or("unknown error") +
                  "); the save holds the state before the change, and takes no more progress until the game "
                  "restarts";
    }
}

std::string SqliteSaveStore::IntegrityCheck() const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA integrity_check(1)", -1, &raw, nullptr) != SQLITE_OK) {
        return ErrorText(m_db);
    }
    StmtHandle stmt(raw);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        return ErrorText(m_db);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    return text ? FirstComplaint(text) : "no answer";
}

std::vector<std::string> SqliteSaveStore::Keys() const {
    sqlite3_stmt* stmt = m_stmts->keys.get();
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    std::string error = rc == SQLITE_DONE ? std::string() : ErrorText(m_db);
    sqlite3_reset(stmt);
    if (!error.empty()) {
        Fail(m_path, "listing the keys failed (" + error + ")");
    }
    return keys;
}

void SqliteSaveStore::Remove(std::string_view key) {
    CheckWritable("dropping key", key);
    const std::string what = "dropping key \"" + std::string(key) + "\"";
    ++m_writeCount;
    sqlite3_stmt* stmt = m_stmts->remove.get();
    int rc = BindText(stmt, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
    }
    std::string error = rc == SQLITE_DONE ? std::string() : ErrorText(m_db);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        m_known.clear();
        if (m_changeDepth > 0) {
            m_changeFailure = what + " failed (" + error + ")";
        }
        Fail(m_path, what + " failed (" + error + ")");
    }
    Remember(key, [](KnownRow& row) {
        row.type = Type::None;
        row.text.clear();
    });
}

void SqliteSaveStore::CopyTo(const std::filesystem::path& copy) const {
    auto fail = [&copy](const std::string& why) {
        throw SaveStoreError("save copy \"" + copy.string() + "\": " + why);
    };
    if (m_changeDepth > 0) {
        fail("not made while a change of the save is open");
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(copy.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle dest(raw);
    if (rc != SQLITE_OK) {
        fail("it cannot be created (" + (dest ? ErrorText(dest.get()) : std::string(sqlite3_errstr(rc))) +
             ")");
    }
    // The copy is new and private until it is checked and named: no journal of its own is needed.
    sqlite3_exec(dest.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr,
                 nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(dest.get(), "main", m_db, "main");
    if (!backup) {
        fail("the backup could not start (" + ErrorText(dest.get()) + ")");
    }
    rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finished != SQLITE_OK) {
        fail("the backup failed (" + ErrorText(dest.get()) + ")");
    }
    if (sqlite3_close(dest.release()) != SQLITE_OK) {
        fail("the copy could not be closed");
    }
}

}  // namespace qv
