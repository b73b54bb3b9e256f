#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace qv {

// Makes the save's backups while the game runs: after every ten minutes of play, after a baby is born
// and at quit. Play time is the frames' own time while the game is not in the background, never the wall
// clock. A game whose save lives in memory has nothing to back up.
class SaveBackupScheduler : public Behaviour {
public:
    static constexpr double kPlaySecondsBetween = 600.0;
    // How often the women are looked at for a birth.
    static constexpr double kBirthCheckSeconds = 1.0;

    void Update() override;
    void OnApplicationQuit() override;

    // Backups made in this run, and the ones that failed (each failure is an ERROR line in the log).
    int Made() const { return m_made; }
    int Failed() const { return m_failed; }
    double PlaySecondsSinceBackup() const { return m_sinceBackup; }

private:
    void Backup(const char* why);
    bool BirthSinceLastLook();

    double m_sinceBackup = 0.0;
    double m_sinceBirthCheck = 0.0;
    std::vector<bool> m_complete;  // per woman, at the last look
    bool m_looked = false;
    int m_made = 0;
    int m_failed = 0;
};

}  // namespace qv
