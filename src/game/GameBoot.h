#pragma once

#include <chrono>

#include "engine/World.h"

namespace qv {

// The boot from the loading scene to the game scene (or to the consent screen), one frame at a time, for
// a front end that owns its loop (the browser's page cannot block in a frame) as well as for the blocking
// RunUntilGameScene. Loading frames need no time between them; while the consent screen waits for the
// country a frame stands for a frame of real time, so its 5 s are real seconds for an answer on the way.
// When the boot's frames have run out, frames go on a moment apart until a service answering on its own
// thread (the remote fetch, bounded by its timeout) is through, or the wait for it has run out.
class GameBoot {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kServiceWaitSeconds = 20;

    enum class Step {
        Again,         // one frame played; the next may follow at once
        AfterAFrame,   // one frame played that waited for the country: the next a frame's time after it
        AfterAMoment,  // waiting for a service's thread: the next a moment later
        InGame,        // the game scene is the active one
        ConsentAsked,  // the consent screen waits for the player
        TimedOut,      // the game scene did not come in time
    };

    GameBoot(World& world, float dt, float maxSeconds = 30.0f);

    // Plays at most one frame of the boot (none once it has ended) and says what comes next.
    Step Next();
    static bool Ended(Step step) {
        return step == Step::InGame || step == Step::ConsentAsked || step == Step::TimedOut;
    }

private:
    bool InGame() const;

    World& m_world;
    float m_dt;
    float m_maxSeconds;
    float m_played = 0.0f;
    bool m_waitingForServices = false;
    Clock::time_point m_deadline{};
};

}  // namespace qv
