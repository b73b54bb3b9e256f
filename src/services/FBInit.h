#pragma once

#include "engine/Singleton.h"

namespace qv {

// The social platform's app events, named after GPGevent. The platform comes up when the game does;
// events before that are dropped. "game_start" goes 5 s into the game, "game_end" when the app is paused.
class FBInit : public Singleton<FBInit> {
public:
    enum class GPGevent {
        game_start = 0,
        game_end = 1,
        game_end_endless = 2,
        game_end_levels = 3,
        level_complete = 4,
        interstitial_shown = 5,
        rewarded_shown = 6,
        banner_shown = 7,
        skin_bought = 8,
        player_died = 9,
    };
    static constexpr float kGameStartDelaySeconds = 5.0f;

    void Initialize() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Logs the event's name; level_complete carries its value ("level_complete 0").
    static void LogEvent(GPGevent event, int value = 0);
    static const char* Name(GPGevent event);

    bool IsInitialized() const { return m_initialized; }

private:
    void Activate();

    bool m_initialized = false;
    float m_startTimer = kGameStartDelaySeconds;
    bool m_startLogged = false;
};

}  // namespace qv
