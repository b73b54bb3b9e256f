#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

// A simulation option that cannot be used; the message says which and why.
class SimOptionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Which rewarded videos the bot watches: none, only the video levels of the general upgrades, or every
// video the game offers (week and offline rewards tripled too).
enum class SimVideos { None, Upgrades, All };

// What one run of the balance simulator plays.
struct SimOptions {
    std::string profile = "active";
    uint64_t seed = 1;
    double fps = 60.0;
    // Stop once this baby is born (person 0-4, baby 1-3); -1: when all fifteen are, or at the time limit.
    int untilPerson = -1;
    int untilBaby = 0;
    double hours = 90.0 * 24.0;  // simulated hours in all, play and breaks
    SimVideos videos = SimVideos::None;
    // Tests that click the screen freely start as a player who went through the tutorial; the report plays
    // it.
    bool startPastTutorial = false;
    std::string contentDir = QV_CONTENT_DIR;
    std::string settingsPath;      // settings file; built-in settings when empty
    std::string remoteConfigPath;  // a JSON file used as the fetched remote values

    // Throws SimOptionError naming the option when one is out of range or unknown.
    void Validate() const;
    // "person:baby", e.g. "0:1" for the first woman's first baby.
    void SetUntil(std::string_view text);
    static SimVideos ParseVideos(std::string_view text);
    static const char* VideosName(SimVideos videos);
};

}  // namespace qv
