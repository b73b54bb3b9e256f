#pragma once

#include <string_view>

#include "engine/Behaviour.h"

namespace qv {

class World;

// The lifetime figures of the save: taps, energy earned, videos, babies and time played. The counters are
// written by the actions they count, inside the action's change of the save; the time played is kept here
// and written every few seconds of play and when the game goes to the background or quits.
class LifetimeStats : public Behaviour {
public:
    static constexpr double kWriteEverySeconds = 10.0;

    struct Figures {
        long long taps = 0;
        double energyEarned = 0.0;
        long long videos = 0;
        long long babies = 0;
        double playSeconds = 0.0;  // the stored seconds and this run's share not yet written
    };

    static void CountTap(World& world);
    static void CountEnergyEarned(World& world, double gain);
    static void CountVideo(World& world);
    static void CountBaby(World& world);

    // The figures as the save holds them (a damaged value reads as 0 with an ERROR line; the save is
    // not written over), with the play time of this run not yet written.
    static Figures Read(World& world);

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void WritePlayTime();

    double m_unwritten = 0.0;  // seconds played since the last write
    double m_sinceWrite = 0.0;
};

}  // namespace qv
