#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace qv {

class SaveBackupWorker;

// Makes the save's backups while the game runs: after every ten minutes of play, after a baby is born
// and at quit. Play time is the frames' own time while the game is not in the background, never the wall
// clock. A game whose save lives in memory has nothing to back up. The frame only copies the save; the
// copy is checked and named on a worker thread, and the quit waits for it.
class SaveBackupScheduler : public Behaviour {
public:
    SaveBackupScheduler();
    ~SaveBackupScheduler() override;

    static constexpr double kPlaySecondsBetween = 600.0;
    // How often the women are looked at for a birth.
    static constexpr double kBirthCheckSeconds = 1.0;

    void Update() override;
    void OnApplicationQuit() override;

    // Backups made in this run, and the ones that failed (each failure is an ERROR line in the log).
    int Made() const { return m_made; }
    int Failed() const { return m_failed; }
    double PlaySecondsSinceBackup() const { return m_sinceBackup; }
    // Waits for the backup being finished, if any, and books its outcome.
    void WaitForBackup();

private:
    void Backup(const char* why);
    // Books the outcome of a finished backup: the count, and a log line.
    void TakeOutcome(bool wait);
    bool BirthSinceLastLook();

    double m_sinceBackup = 0.0;
    double m_sinceBirthCheck = 0.0;
    std::vector<bool> m_complete;  // per woman, at the last look
    bool m_looked = false;
    int m_made = 0;
    int m_failed = 0;
    std::unique_ptr<SaveBackupWorker> m_worker;
    std::string m_why;         // of the backup in hand
    std::string m_pendingWhy;  // of one asked for while the last was being finished
};

}  // namespace qv
