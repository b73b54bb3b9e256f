#pragma once

#include <filesystem>

namespace qv {

// A copy of the save under a draft name, not yet checked: it is removed, with any file SQLite made beside
// it, unless it is given a backup's name. It moves between threads as a backup is finished off the frame.
class SaveBackupDraft {
public:
    SaveBackupDraft() = default;
    explicit SaveBackupDraft(std::filesystem::path path) : m_path(std::move(path)) {}
    ~SaveBackupDraft();
    SaveBackupDraft(SaveBackupDraft&& other) noexcept;
    SaveBackupDraft& operator=(SaveBackupDraft&& other) noexcept;
    SaveBackupDraft(const SaveBackupDraft&) = delete;
    SaveBackupDraft& operator=(const SaveBackupDraft&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    bool Empty() const { return m_path.empty(); }
    // The draft was named a backup: it stays.
    void Keep() { m_path.clear(); }

private:
    void Remove();

    std::filesystem::path m_path;
};

}  // namespace qv
