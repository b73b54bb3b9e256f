#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/SaveStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

// The save store on disk: one SQLite file in WAL mode, one autocommit write per Set and one per
// change, so every acknowledged write survives the process being killed; reads come from the rows this
// run has read or written. The schema carries a version and migrates forward; a save from a newer
// version is refused.
class SqliteSaveStore : public SaveStore {
public:
    static constexpr int kSchemaVersion = 2;
    // Marks the file as a Quivanta save ("QVNT"), so another program's database is never taken for ours.
    static constexpr int32_t kApplicationId = 0x51564E54;

    // Opens or creates the save at `path`. Throws SaveStoreError naming the file on any problem. Two
    // copies of the game starting at once on a new save make one save: the other copy opens it or is
    // told it is in use.
    explicit SqliteSaveStore(const std::filesystem::path& path);
    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    bool HasKey(std::string_view key) const override;
    Type TypeOf(std::string_view key) const override;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::vector<std::string> Keys() const override;
    void Remove(std::string_view key) override;

    // A change is one SQLite transaction: BEGIN IMMEDIATE … COMMIT, one write to the log.
    void BeginChange() override;
    void CommitChange() override;
    void RollbackChange() override;
    const uint64_t* WriteCount() const override { return &m_writeCount; }

    // "ok" when SQLite's integrity check passes, otherwise its first complaint.
    std::string IntegrityCheck() const;
    const std::filesystem::path& Path() const { return m_path; }

    // Copies the whole save as it stands (its log included) into a new file at `copy` with SQLite's
    // online backup; the copy is a save in its own right, with no log beside it. Not inside a change:
    // a half-made action is never copied. Throws SaveStoreError naming the copy.
    void CopyTo(const std::filesystem::path& copy) const;

private:
    struct Statements;
    // What the save holds under one key, as SQLite gave it: its type code and the value's own storage
    // class are checked at every read, so a hand-edited row reads as absent as it does from the file.
    struct KnownRow {
        Type type = Type::None;  // None: the save has no such key
        int valueClass = 0;      // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
        int64_t integer = 0;
        double real = 0.0;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using KnownRows = std::unordered_map<std::string, KnownRow, KeyHash, std::equal_to<>>;

    const KnownRow& Known(std::string_view key) const;
    template <typename RememberValue>
    void Remember(std::string_view key, RememberValue remember) noexcept;
    void CheckWritable(std::string_view what, std::string_view key) const;
    void EndFailedChange();

    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Statements> m_stmts;
    int m_changeDepth = 0;
    uint64_t m_writeCount = 0;
    std::string m_changeFailure;  // why the open change can no longer commit; empty while it can
    std::string m_stuck;          // why the save takes no more writes in this run; empty while it does
    // Every key read or written in this run, as the save holds it: a tap reads the balance and the
    // lifetime figures it adds to, and each read would be a query. The save's lock is held for the life
    // of the store, so nothing else writes the file; a write is remembered once SQLite has taken it, and
    // every failed write or undone change forgets them all, so the next reads ask the file again.
    mutable KnownRows m_known;
};

}  // namespace qv
