#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/SaveBackupDraft.h"
#include "platform/SaveStore.h"

namespace qv {

class SqliteSaveStore;

// One value of a save as it is stored: its key, and an int, a float or a text.
struct SavedValue {
    std::string key;
    std::variant<int32_t, float, std::string> value;

    SaveStore::Type Type() const;
    bool operator==(const SavedValue&) const = default;
};

// A backup beside the save, as the listing finds it.
struct SaveBackup {
    int number = 0;          // 1 is the newest; what the player and the console pick by
    uint64_t sequence = 0;   // made in this order (never reused)
    int64_t madeUnixMs = 0;  // the game's clock when it was made
    std::filesystem::path path;
    bool good = false;    // opens read-only as a Quivanta save and passes SQLite's integrity check
    std::string problem;  // why it is not good
};

// The rotating backups of one save file: copies beside it, named "<save>.backup-<sequence>-<unix ms>",
// each written under a temporary name, checked and only then renamed, so a copy under a backup's name
// is always whole. Restoring puts a backup in the save's place and keeps the file it replaces.
class SaveBackups {
public:
    static constexpr int kKept = 8;

    explicit SaveBackups(std::filesystem::path savePath);

    // Copies the open save into a new backup and drops the oldest beyond kKept. Throws SaveStoreError
    // when the copy cannot be made or fails its check; the backups already there are kept as they are.
    SaveBackup Make(const SqliteSaveStore& store, int64_t nowUnixMs);
    // Make in two halves. Copy is SQLite's online backup of the open save into a draft: quick, and on the
    // thread that owns the store. Finish syncs and checks the draft, names it and rotates the backups: the
    // slow file work, which touches no store and may run on another thread (one Finish at a time).
    SaveBackupDraft Copy(const SqliteSaveStore& store) const;
    SaveBackup Finish(SaveBackupDraft draft, int64_t nowUnixMs);

    // Every backup, newest first, each checked.
    std::vector<SaveBackup> List() const;

    // Puts backup `number` (1 = newest) in the save's place. The file at the save's path, if any, and
    // its log are kept byte for byte under "<save>.damaged-<unix ms>" (returned; empty when there was
    // no file). Throws SaveStoreError, leaving the save as it was, when the backup is not good or the
    // files cannot be moved.
    std::filesystem::path Restore(int number, int64_t nowUnixMs);

    // Every value of a save file, read without changing it (no log, no lock, no file made beside it).
    // Throws SaveStoreError when it is no readable Quivanta save.
    static std::vector<SavedValue> ReadValues(const std::filesystem::path& file);

    const std::filesystem::path& SavePath() const { return m_savePath; }

private:
    std::filesystem::path m_savePath;
};

}  // namespace qv
