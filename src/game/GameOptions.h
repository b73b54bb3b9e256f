#pragma once

#include <string>

namespace qv {

// How the app assembles its scenes: where the shipped content lives.
struct GameOptions {
    std::string contentDir = QV_CONTENT_DIR;
    // The roulette opens by itself at its first unlock, as for a player at the screen. The window, the
    // console and the simulator turn it on; off for the unit tests' games, which play on without closing it.
    bool rouletteOpensAtUnlock = false;
    // The same for the daily calendar on its first day and the gift chain at its unlock.
    bool dailyGiftOpensAtUnlock = false;
    // The game starts past the tutorial, as for a player who went through every part of it. For the test
    // harnesses, which click freely from an empty save; the game itself shows the tutorial.
    bool startPastTutorial = false;
};

}  // namespace qv
