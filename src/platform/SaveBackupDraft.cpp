#include "platform/SaveBackupDraft.h"

#include <string>
#include <system_error>

namespace qv {

SaveBackupDraft::~SaveBackupDraft() {
    Remove();
}

SaveBackupDraft::SaveBackupDraft(SaveBackupDraft&& other) noexcept : m_path(std::move(other.m_path)) {
    other.m_path.clear();
}

SaveBackupDraft& SaveBackupDraft::operator=(SaveBackupDraft&& other) noexcept {
    if (this != &other) {
        Remove();
        m_path = std::move(other.m_path);
        other.m_path.clear();
    }
    return *this;
}

void SaveBackupDraft::Remove() {
    if (m_path.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        std::filesystem::remove(std::filesystem::path(m_path.string() + sidecar), ec);
    }
    m_path.clear();
}

}  // namespace qv
