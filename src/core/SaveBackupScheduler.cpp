#include "core/SaveBackupScheduler.h"

#include <string>
#include <utility>

#include "core/GameManager.h"
#include "engine/World.h"
#include "platform/SaveBackupWorker.h"
#include "platform/SaveBackups.h"
#include "platform/SqliteSaveStore.h"
#include "progression/Person.h"

namespace qv {

SaveBackupScheduler::SaveBackupScheduler() = default;

SaveBackupScheduler::~SaveBackupScheduler() = default;

void SaveBackupScheduler::Update() {
    TakeOutcome(false);
    if (!m_pendingWhy.empty() && !(m_worker && m_worker->Busy())) {
        const std::string why = std::exchange(m_pendingWhy, std::string());
        Backup(why.c_str());
    }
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
    WaitForBackup();
    Backup("quit");
    WaitForBackup();  // the game ends with its last backup named
}

void SaveBackupScheduler::WaitForBackup() {
    TakeOutcome(true);
}

void SaveBackupScheduler::TakeOutcome(bool wait) {
    if (!m_worker) {
        return;
    }
    std::optional<SaveBackupWorker::Outcome> outcome = wait ? m_worker->Wait() : m_worker->TakeFinished();
    if (!outcome) {
        return;
    }
    World& w = world();
    if (outcome->made) {
        ++m_made;
        w.GetLog().Write("save backed up after " + m_why + ": " + outcome->made->path.filename().string());
    } else {
        // The game goes on; the next backup tries again.
        ++m_failed;
        w.GetLog().Error("the save could not be backed up after " + m_why + ": " + outcome->error);
    }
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
    if (!m_worker) {
        m_worker = std::make_unique<SaveBackupWorker>(*backups);
    }
    if (m_worker->Busy()) {
        m_pendingWhy = why;  // the last one is still being finished: this one comes on a later frame
        return;
    }
    m_sinceBackup = 0.0;
    try {
        // The copy is the save as it is on this frame; the rest waits for the disk off the frame.
        SaveBackupDraft draft = backups->Copy(*store);
        m_why = why;
        m_worker->Start(std::move(draft), w.Clock().NowUnixMs());
    } catch (const SaveStoreError& e) {
        // The game goes on; the next backup tries again.
        ++m_failed;
        w.GetLog().Error(std::string("the save could not be backed up after ") + why + ": " + e.what());
    }
}

}  // namespace qv
