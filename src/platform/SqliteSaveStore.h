#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/SaveStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

// Raised when a save file cannot be opened or is not a Quivanta save (damaged, another program's
// database, or written by a newer version of the game). The file is left untouched.
class SaveStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save store on disk: one SQLite file in WAL mode, one autocommit write per Set, so every
// acknowledged change survives the process being killed. The schema carries a version and migrates
// forward; a save from a newer version is refused.
class SqliteSaveStore : public SaveStore {
public:
    static constexpr int kSchemaVersion = 1;

    // Opens or creates the save at `path`. Throws SaveStoreError naming the file on any problem.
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

    // A change is one SQLite transaction: BEGIN IMMEDIATE … COMMIT, one write to the log.
    void BeginChange() override;
    void CommitChange() override;
    void RollbackChange() override;

    // "ok" when SQLite's integrity check passes, otherwise its first complaint.
    std::string IntegrityCheck() const;
    const std::filesystem::path& Path() const { return m_path; }

private:
    struct Statements;
    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Statements> m_stmts;
    int m_changeDepth = 0;
};

}  // namespace qv
