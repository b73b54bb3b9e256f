#include "core/SaveBackupScheduler.h"

#include <string>

#include "core/GameManager.h"
#include "engine/World.h"
#include "platform/SaveBackups.h"
#include "platform/SqliteSaveStore.h"
#include "progression/Person.h"

namespace qv {

void SaveBackupScheduler::Update() {
    World& w = world();
    if (w.IsPaused()) {
        return;
    }
    const double dt = w.Time().unscaledDeltaTime;
    m_sinceBackup += dt;
    m_sinceBirthCheck += dt;
    if (m_sinceBirthCheck >= kBirthCheckSeconds) {
        m_sinceBirthCheck = 0.0;
        if (BirthSinceLastLook()) {
            Backup("a birth");
            return;
        }
    }
    if (m_sinceBackup >= kPlaySecondsBetween) {
        Backup("ten minutes of play");
    }
}

void SaveBackupScheduler::OnApplicationQuit() {
    Backup("quit");
}

bool SaveBackupScheduler::BirthSinceLastLook() {
    GameManager* game = GameManager::Instance();
    if (!game) {
        return false;
    }
    bool born = false;
    m_complete.resize(game->persons.size(), false);
    for (size_t i = 0; i < game->persons.size(); ++i) {
        const bool complete = game->persons[i] && game->persons[i]->isComplete;
        born = born || (m_looked && complete && !m_complete[i]);
        m_complete[i] = complete;
    }
    m_looked = true;
    return born;
}

void SaveBackupScheduler::Backup(const char* why) {
    World& w = world();
    SaveBackups* backups = w.Services().backups.get();
    auto* store = dynamic_cast<SqliteSaveStore*>(&w.Store());
    if (!backups || !store) {
        return;
    }
    m_sinceBackup = 0.0;
    try {
        const SaveBackup made = backups->Make(*store, w.Clock().NowUnixMs());
        ++m_made;
        w.GetLog().Write("save backed up after " + std::string(why) + ": " + made.path.filename().string());
    } catch (const SaveStoreError& e) {
        // The game goes on; the next backup tries again.
        ++m_failed;
        w.GetLog().Error(std::string("the save could not be backed up after ") + why + ": " + e.what());
    }
}

}  // namespace qv
