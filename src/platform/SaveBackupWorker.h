#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/SaveBackups.h"

namespace qv {

// Finishes backups on a thread of its own, so the frame that makes one only copies the save: the sync, the
// check, the naming and the rotation wait for the disk there. One backup at a time; the thread lives as
// long as the worker, which waits for the backup in hand when it goes.
class SaveBackupWorker {
public:
    // What came of one backup: the backup made, or why none was.
    struct Outcome {
        std::optional<SaveBackup> made;
        std::string error;
    };

    // Finishes the backups of `backups`'s save (its own copy of the paths).
    explicit SaveBackupWorker(SaveBackups backups);
    ~SaveBackupWorker();
    SaveBackupWorker(const SaveBackupWorker&) = delete;
    SaveBackupWorker& operator=(const SaveBackupWorker&) = delete;

    // A backup is being finished, or its outcome has not been taken yet.
    bool Busy() const;
    // Hands over a copy to finish; false, with the copy dropped, while another is in hand.
    bool Start(SaveBackupDraft draft, int64_t nowUnixMs);
    // The outcome of the finished backup, once; nothing while it is still being finished.
    std::optional<Outcome> TakeFinished();
    // Waits until the backup in hand is finished and returns its outcome (nothing when none was in hand).
    std::optional<Outcome> Wait();

private:
    void Run();

    SaveBackups m_backups;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<SaveBackupDraft> m_draft;  // handed over, not yet taken by the thread
    int64_t m_nowUnixMs = 0;
    bool m_working = false;
    std::optional<Outcome> m_outcome;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace qv
