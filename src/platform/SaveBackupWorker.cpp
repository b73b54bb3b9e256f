#include "platform/SaveBackupWorker.h"

#include <utility>

namespace qv {

namespace {

SaveBackupWorker::Outcome FinishNow(SaveBackups& backups, SaveBackupDraft draft, int64_t nowUnixMs) {
    SaveBackupWorker::Outcome outcome;
    try {
        outcome.made = backups.Finish(std::move(draft), nowUnixMs);
    } catch (const std::exception& e) {
        outcome.error = e.what();
    }
    return outcome;
}

}  // namespace

SaveBackupWorker::SaveBackupWorker(SaveBackups backups) : m_backups(std::move(backups)) {
#if !defined(__EMSCRIPTEN__)
    m_thread = std::thread([this] { Run(); });
#endif
}

SaveBackupWorker::~SaveBackupWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();  // the thread finishes the backup in hand before it stops
    }
}

bool SaveBackupWorker::Busy() const {
    std::lock_guard lock(m_mutex);
    return m_draft.has_value() || m_working || m_outcome.has_value();
}

bool SaveBackupWorker::Start(SaveBackupDraft draft, int64_t nowUnixMs) {
    {
        std::lock_guard lock(m_mutex);
        if (m_draft || m_working || m_outcome) {
            return false;
        }
#if defined(__EMSCRIPTEN__)
        // The browser build has no threads: the backup is finished here, on the frame.
        m_outcome = FinishNow(m_backups, std::move(draft), nowUnixMs);
        return true;
#else
        m_draft = std::move(draft);
        m_nowUnixMs = nowUnixMs;
#endif
    }
    m_changed.notify_all();
    return true;
}

std::optional<SaveBackupWorker::Outcome> SaveBackupWorker::TakeFinished() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_outcome, std::nullopt);
}

std::optional<SaveBackupWorker::Outcome> SaveBackupWorker::Wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_draft && !m_working; });
    return std::exchange(m_outcome, std::nullopt);
}

void SaveBackupWorker::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_draft.has_value(); });
        if (!m_draft) {
            return;  // stopping with nothing in hand
        }
        SaveBackupDraft draft = std::move(*m_draft);
        m_draft.reset();
        m_working = true;
        const int64_t now = m_nowUnixMs;
        lock.unlock();
        Outcome outcome = FinishNow(m_backups, std::move(draft), now);
        lock.lock();
        m_outcome = std::move(outcome);
        m_working = false;
        m_changed.notify_all();
    }
}

}  // namespace qv
