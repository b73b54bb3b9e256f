/*
 * Plays the boot one step per call. Next() first tests for the two good ends, the game scene and
 * the consent screen, then spends a budget of simulated seconds, and after that plays on against a
 * deadline on the steady clock. The switch from budget to deadline happens once and is not undone.
 */
#include "game/GameBoot.h"

#include "game/GameScenes.h"
#include "services/GDPRManager.h"

namespace qv {

GameBoot::GameBoot(World& world, float dt, float maxSeconds)
    : m_world(world), m_dt(dt), m_maxSeconds(maxSeconds) {}

bool GameBoot::InGame() const {
    Scene* active = m_world.ActiveScene();
    // While the loading scene still exists the boot is not over, even with the game scene active.
    return active && active->Name() == "Game" && !m_world.GetScene("Loading");
}

GameBoot::Step GameBoot::Next() {
    World::Scope scope(m_world);
    if (InGame()) {
        return Step::InGame;
    }
    if (ConsentIsAsked(m_world)) {
        return Step::ConsentAsked;
    }
    if (!m_waitingForServices) {
        if (m_played < m_maxSeconds) {
            // Read before the frame, which may itself end the wait, so the step describes the
            // frame just played.
            const GDPRManager* consent = GDPRManager::InstanceIfInitialized();
            const bool waitsForCountry = consent && consent->IsWaitingForCountry();
            m_world.Frame(m_dt);
            m_played += m_dt;
            return waitsForCountry ? Step::AfterAFrame : Step::Again;
        }
        // Frames run far faster than the wall clock here; a service may still be on its way.
        m_waitingForServices = true;
        m_deadline = Clock::now() + std::chrono::seconds(kServiceWaitSeconds);
        return Step::AfterAMoment;
    }
    if (Clock::now() >= m_deadline) {
        return Step::TimedOut;
    }
    m_world.Frame(m_dt);
    return Step::AfterAMoment;
}

}  // namespace qv
