#pragma once

#include <vector>

#include "SoundBank.h"

namespace qv {

class World;

// What the game did this frame that has a sound, read from the views the panels draw (so a sound is heard
// for exactly what is shown): a tap's floating number, a purchase's bounce of an upgrade button, the week
// reward opening, a reward's sparks, the birth's congratulations, a video ending. Also the player's sound
// settings. The first look only takes the counts in: what was there before makes no sound.
class SoundCues {
public:
    struct Settings {
        bool on = true;
        float volume = 0.7f;  // 0..1
    };

    // The effects since the last call.
    std::vector<SoundEffect> Take(World& world);
    static Settings ReadSettings(World& world);

private:
    struct Counts {
        int taps = 0;
        int purchases = 0;
        int rewards = 0;
        bool week = false;
        bool birth = false;
        bool video = false;
    };
    static Counts Read(World& world);

    Counts m_last;
    bool m_first = true;
};

}  // namespace qv
