#include "sim/PlayerProfile.h"

namespace qv {

namespace {

constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;

std::vector<PlayerProfile> MakeProfiles() {
    std::vector<PlayerProfile> all;

    PlayerProfile active;
    active.name = "active";
    active.description = "20 minutes of play, 3 hours away, over and over; 5 taps a second";
    active.tapsPerSecond = 5.0;
    active.sessions = {{20 * kMinute, 3 * kHour}};
    all.push_back(active);

    PlayerProfile idle;
    idle.name = "idle";
    idle.description = "5 minutes of play a day; 3 taps a second";
    idle.tapsPerSecond = 3.0;
    idle.sessions = {{5 * kMinute, 24 * kHour - 5 * kMinute}};
    all.push_back(idle);

    PlayerProfile hardcore;
    hardcore.name = "hardcore";
    hardcore.description =
        "six rounds of 2 hours of play and 30 minutes away, then 9 hours of sleep; 8 taps a second";
    hardcore.tapsPerSecond = 8.0;
    hardcore.patienceSeconds = 30.0;
    for (int i = 0; i < 5; ++i) {
        hardcore.sessions.push_back({2 * kHour, 30 * kMinute});
    }
    hardcore.sessions.push_back({2 * kHour, 9 * kHour});
    all.push_back(hardcore);

    // The model player of content/balance/README.md, for comparing the game with the balance script.
    PlayerProfile model;
    model.name = "model";
    model.description =
        "the balance script's model player: the first baby in one sitting, then 5 minutes every 4 hours; "
        "3 taps a second, one level at a time before week 3";
    model.tapsPerSecond = 3.0;
    model.firstSessionUntilFirstBaby = true;
    model.singleLevelsUntilWeek = 3;
    model.sessions = {{5 * kMinute, 4 * kHour}};
    all.push_back(model);
    return all;
}

}  // namespace

double PlayerProfile::CycleSeconds() const {
    double total = 0.0;
    for (const Session& s : sessions) {
        total += s.playSeconds + s.awaySeconds;
    }
    return total;
}

double PlayerProfile::CyclePlaySeconds() const {
    double total = 0.0;
    for (const Session& s : sessions) {
        total += s.playSeconds;
    }
    return total;
}

const std::vector<PlayerProfile>& PlayerProfile::All() {
    static const std::vector<PlayerProfile> all = MakeProfiles();
    return all;
}

const PlayerProfile* PlayerProfile::Find(std::string_view name) {
    for (const PlayerProfile& p : All()) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

std::string PlayerProfile::Names() {
    std::string names;
    for (const PlayerProfile& p : All()) {
        names += (names.empty() ? "" : ", ") + p.name;
    }
    return names;
}

}  // namespace qv
