#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// How a kind of player plays: how fast she taps, how she buys, and her sessions of play and the breaks
// between them, repeated for as long as the simulation runs.
struct PlayerProfile {
    struct Session {
        double playSeconds = 0.0;
        double awaySeconds = 0.0;
    };

    std::string name;
    std::string description;
    double tapsPerSecond = 5.0;
    // The first session lasts until the first woman's first baby is born; its break is the first session's.
    bool firstSessionUntilFirstBaby = false;
    // One level at a time (x1) before this shown week of the first woman's first baby, as a newcomer does.
    int singleLevelsUntilWeek = 0;
    // How long she waits for the purchase she wants before taking the best one she can pay now.
    double patienceSeconds = 20.0;
    std::vector<Session> sessions;

    // Seconds of one round of the sessions, play and breaks.
    double CycleSeconds() const;
    double CyclePlaySeconds() const;

    // The built-in profiles, the default one first.
    static const std::vector<PlayerProfile>& All();
    // Null when there is no profile of that name.
    static const PlayerProfile* Find(std::string_view name);
    // "active, idle, hardcore, model".
    static std::string Names();
};

}  // namespace qv
