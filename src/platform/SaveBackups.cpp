#include "platform/SaveBackups.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/SqliteSaveStore.h"

namespace qv {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBackupInfix = ".backup-";
constexpr const char* kBackupDraftInfix = ".backup-draft-";
constexpr const char* kRestoreDraftInfix = ".restore-draft-";
constexpr const char* kDamagedInfix = ".damaged-";
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

fs::path DirectoryOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

std::string SystemError(int error) {
    return std::error_code(error, std::generic_category()).message();
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// A file name in a URI: the characters a URI gives a meaning of its own are escaped.
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Opens a save file to read only: no lock, no log replayed, nothing made beside it.
DbHandle OpenToRead(const fs::path& file, std::string& problem) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(FileUri(file).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        problem =
            std::string("it cannot be opened (") + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)) + ")";
        return nullptr;
    }
    return db;
}

bool FirstText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    StmtHandle stmt(raw);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        return false;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    out = text ? text : "";
    return true;
}

// Empty when `db` is a whole Quivanta save this version reads; otherwise what is wrong with it.
std::string CheckSave(sqlite3* db) {
    std::string text;
    if (!FirstText(db, "PRAGMA application_id", text)) {
        return std::string("it is not a readable database (") + sqlite3_errmsg(db) + ")";
    }
    if (std::strtoll(text.c_str(), nullptr, 10) != SqliteSaveStore::kApplicationId) {
        return "it is not a Quivanta save";
    }
    if (!FirstText(db, "PRAGMA user_version", text)) {
        return std::string("it cannot be read (") + sqlite3_errmsg(db) + ")";
    }
    const long long version = std::strtoll(text.c_str(), nullptr, 10);
    if (version < 1 || version > SqliteSaveStore::kSchemaVersion) {
        return "its save schema " + text + " is not one this version reads";
    }
    if (!FirstText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'save_values'",
                   text) ||
        text != "1") {
        return "it is damaged (the table of values is missing)";
    }
    if (!FirstText(db, "PRAGMA integrity_check(1)", text)) {
        return std::string("it is damaged (") + sqlite3_errmsg(db) + ")";
    }
    if (text != "ok") {
        return "it is damaged (integrity check: " + text + ")";
    }
    return {};
}

std::string CheckFile(const fs::path& file) {
    std::string problem;
    DbHandle db = OpenToRead(file, problem);
    return db ? CheckSave(db.get()) : problem;
}

void SyncFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gives `from` the name `to` only while nothing has that name; false when something has.
bool RenameNoReplace(const fs::path& from, const fs::path& to, int& error) {
#if defined(__linux__)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    error = errno;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP) {
        return false;
    }
#endif
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    error = errno;
    return false;
}

std::string DraftName(const fs::path& save, const char* infix) {
    uint32_t random = 0;
    sqlite3_randomness(sizeof random, &random);
    char tail[32];
    std::snprintf(tail, sizeof tail, "%ld-%08x", static_cast<long>(::getpid()), random);
    return save.string() + infix + tail;
}

// A draft "<save><infix><pid>-<random>" whose process is gone: a backup killed half way.
bool IsStaleDraft(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix)) {
        return false;
    }
    const std::string rest = name.substr(prefix.size());
    long pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc{} || end == rest.data() || *end != '-' || pid <= 0) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

struct BackupName {
    uint64_t sequence = 0;
    int64_t madeUnixMs = 0;
};

// "<sequence>-<unix ms>", both plain decimals, and nothing after.
bool ParseBackupName(std::string_view rest, BackupName& out) {
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 >= rest.size()) {
        return false;
    }
    auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view seq = rest.substr(0, dash);
    const std::string_view ms = rest.substr(dash + 1);
    if (!digits(seq) || !digits(ms)) {
        return false;
    }
    auto a = std::from_chars(seq.data(), seq.data() + seq.size(), out.sequence);
    auto b = std::from_chars(ms.data(), ms.data() + ms.size(), out.madeUnixMs);
    return a.ec == std::errc{} && b.ec == std::errc{};
}

struct Found {
    BackupName name;
    fs::path path;
};

// The backups beside `save` by their names alone, newest first; drafts of runs that were killed are
// removed on the way.
std::vector<Found> Scan(const fs::path& save, bool removeStaleDrafts) {
    const std::string file = save.filename().string();
    const std::string backupPrefix = file + kBackupInfix;
    const std::string draftPrefix = file + kBackupDraftInfix;
    std::vector<Found> found;
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(DirectoryOf(save), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(draftPrefix)) {
            std::string base = name;
            for (const char* sidecar : kSidecars) {
                if (base.ends_with(sidecar)) {
                    base.resize(base.size() - std::string_view(sidecar).size());
                }
            }
            if (removeStaleDrafts && IsStaleDraft(base, draftPrefix)) {
                stale.push_back(it->path());
            }
            continue;
        }
        BackupName parsed;
        if (name.starts_with(backupPrefix) &&
            ParseBackupName(std::string_view(name).substr(backupPrefix.size()), parsed)) {
            found.push_back({parsed, it->path()});
        }
    }
    for (const fs::path& draft : stale) {
        fs::remove(draft, ec);
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.name.sequence > b.name.sequence; });
    return found;
}

// Removes a draft unless it was given its real name.
class Draft {
public:
    explicit Draft(fs::path path) : m_path(std::move(path)) {}
    ~Draft() {
        if (!m_kept) {
            std::error_code ec;
            fs::remove(m_path, ec);
            for (const char* sidecar : kSidecars) {
                fs::remove(WithSuffix(m_path, sidecar), ec);
            }
        }
    }
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;
    const fs::path& Path() const { return m_path; }
    void Keep() { m_kept = true; }

private:
    fs::path m_path;
    bool m_kept = false;
};

[[noreturn]] void Fail(const std::string& message) {
    throw SaveStoreError(message);
}

}  // namespace

SaveStore::Type SavedValue::Type() const {
    switch (value.index()) {
        case 0:
            return SaveStore::Type::Int;
        case 1:
            return SaveStore::Type::Float;
        default:
            return SaveStore::Type::String;
    }
}

SaveBackups::SaveBackups(std::filesystem::path savePath) : m_savePath(std::move(savePath)) {}

SaveBackup SaveBackups::Make(const SqliteSaveStore& store, int64_t nowUnixMs) {
    return Finish(Copy(store), nowUnixMs);
}

SaveBackupDraft SaveBackups::Copy(const SqliteSaveStore& store) const {
    SaveBackupDraft draft{fs::path(DraftName(m_savePath, kBackupDraftInfix))};
    store.CopyTo(draft.Path());
    return draft;
}

SaveBackup SaveBackups::Finish(SaveBackupDraft draft, int64_t nowUnixMs) {
    if (draft.Empty()) {
        Fail("backup of \"" + m_savePath.string() + "\": there is no copy to finish");
    }
    std::vector<Found> existing = Scan(m_savePath, true);
    uint64_t sequence = existing.empty() ? 1 : existing.front().name.sequence + 1;

    SyncFile(draft.Path());
    if (std::string problem = CheckFile(draft.Path()); !problem.empty()) {
        Fail("backup of \"" + m_savePath.string() + "\": the copy failed its check (" + problem + ")");
    }
    const int64_t made = std::max<int64_t>(0, nowUnixMs);
    fs::path named;
    for (int attempt = 0;; ++attempt) {
        named = WithSuffix(m_savePath, kBackupInfix + std::to_string(sequence) + "-" + std::to_string(made));
        int error = 0;
        if (RenameNoReplace(draft.Path(), named, error)) {
            break;
        }
        if (error != EEXIST || attempt == 16) {
            Fail("backup of \"" + m_savePath.string() + "\": the copy could not be named \"" +
                 named.string() + "\" (" + SystemError(error) + ")");
        }
        ++sequence;  // another copy of the game made one at the same moment
    }
    draft.Keep();
    SyncDirectory(DirectoryOf(m_savePath));

    // The oldest beyond the kept number go, whatever their state: the newest are what a player restores.
    std::vector<Found> all = Scan(m_savePath, false);
    std::error_code ec;
    for (size_t i = kKept; i < all.size(); ++i) {
        fs::remove(all[i].path, ec);
    }
    SaveBackup made_{};
    made_.number = 1;
    made_.sequence = sequence;
    made_.madeUnixMs = made;
    made_.path = named;
    made_.good = true;
    return made_;
}

std::vector<SaveBackup> SaveBackups::List() const {
    std::vector<SaveBackup> out;
    int number = 0;
    for (const Found& found : Scan(m_savePath, false)) {
        SaveBackup backup;
        backup.number = ++number;
        backup.sequence = found.name.sequence;
        backup.madeUnixMs = found.name.madeUnixMs;
        backup.path = found.path;
        backup.problem = CheckFile(found.path);
        backup.good = backup.problem.empty();
        out.push_back(std::move(backup));
    }
    return out;
}

std::filesystem::path SaveBackups::Restore(int number, int64_t nowUnixMs) {
    const std::vector<SaveBackup> all = List();
    auto it =
        std::find_if(all.begin(), all.end(), [number](const SaveBackup& b) { return b.number == number; });
    if (it == all.end()) {
        Fail("there is no backup " + std::to_string(number) + " of \"" + m_savePath.string() + "\" (" +
             std::to_string(all.size()) + " found)");
    }
    if (!it->good) {
        Fail("backup " + std::to_string(number) + " (\"" + it->path.string() +
             "\") cannot be restored: " + it->problem);
    }
    // The restored save is made whole under a name of its own first; the save's name changes only once it is.
    Draft draft{fs::path(DraftName(m_savePath, kRestoreDraftInfix))};
    std::error_code ec;
    if (!fs::copy_file(it->path, draft.Path(), ec)) {
        Fail("backup " + std::to_string(number) + " could not be copied (" + ec.message() + ")");
    }
    SyncFile(draft.Path());
    if (std::string problem = CheckFile(draft.Path()); !problem.empty()) {
        Fail("backup " + std::to_string(number) + " could not be copied whole (" + problem + ")");
    }

    fs::path kept;
    const bool saveThere = fs::exists(fs::symlink_status(m_savePath, ec));
    bool sidecarThere = false;
    for (const char* sidecar : kSidecars) {
        sidecarThere = sidecarThere || fs::exists(fs::symlink_status(WithSuffix(m_savePath, sidecar), ec));
    }
    if (saveThere || sidecarThere) {
        const std::string base =
            m_savePath.string() + kDamagedInfix + std::to_string(std::max<int64_t>(0, nowUnixMs));
        kept = base;
        for (int n = 2; fs::exists(fs::symlink_status(kept, ec)); ++n) {
            kept = base + "-" + std::to_string(n);
        }
        // Its log first: the restored save must never find the old one beside it.
        for (const char* sidecar : kSidecars) {
            const fs::path from = WithSuffix(m_savePath, sidecar);
            if (!fs::exists(fs::symlink_status(from, ec))) {
                continue;
            }
            int error = 0;
            if (!RenameNoReplace(from, WithSuffix(kept, sidecar), error)) {
                Fail("\"" + from.string() + "\" could not be moved aside (" + SystemError(error) +
                     "); the save was not changed");
            }
        }
        // A second name for the old file, then the restored one takes the save's name in one step: there
        // is never a moment without a file at the save's path.
        if (saveThere && ::link(m_savePath.c_str(), kept.c_str()) != 0) {
            int error = 0;
            if (!RenameNoReplace(m_savePath, kept, error)) {
                Fail("\"" + m_savePath.string() + "\" could not be moved aside (" + SystemError(error) +
                     "); the save was not changed");
            }
        }
    }
    if (::rename(draft.Path().c_str(), m_savePath.c_str()) != 0) {
        const int error = errno;
        Fail("the restored save could not be put at \"" + m_savePath.string() + "\" (" + SystemError(error) +
             ")" + (kept.empty() ? std::string() : "; the old file is kept as \"" + kept.string() + "\""));
    }
    draft.Keep();
    SyncDirectory(DirectoryOf(m_savePath));
    return kept;
}

std::vector<SavedValue> SaveBackups::ReadValues(const std::filesystem::path& file) {
    std::string problem;
    DbHandle db = OpenToRead(file, problem);
    if (db) {
        problem = CheckSave(db.get());
    }
    if (!problem.empty()) {
        Fail("\"" + file.string() + "\": " + problem);
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM save_values ORDER BY key", -1, &raw,
                           nullptr) != SQLITE_OK) {
        Fail("\"" + file.string() + "\": its values cannot be read (" + sqlite3_errmsg(db.get()) + ")");
    }
    StmtHandle stmt(raw);
    std::vector<SavedValue> values;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        SavedValue value;
        value.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)));
        const int type = sqlite3_column_int(stmt.get(), 1);
        const int storage = sqlite3_column_type(stmt.get(), 2);
        // As the store reads them: a value not in its declared storage reads as absent.
        if (type == 1 && storage == SQLITE_INTEGER) {
            const int64_t v = sqlite3_column_int64(stmt.get(), 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                continue;
            }
            value.value = static_cast<int32_t>(v);
        } else if (type == 2 && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            value.value = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                 : static_cast<float>(sqlite3_column_double(stmt.get(), 2));
        } else if (type == 3 && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 2));
            value.value =
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 2)));
        } else {
            continue;
        }
        values.push_back(std::move(value));
    }
    if (rc != SQLITE_DONE) {
        Fail("\"" + file.string() + "\": its values cannot be read (" + sqlite3_errmsg(db.get()) + ")");
    }
    return values;
}

}  // namespace qv
