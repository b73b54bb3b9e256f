#pragma once

#include <string>

namespace qv {

// How the app assembles its scenes: where the shipped content lives.
struct GameOptions {
    std::string contentDir = QV_CONTENT_DIR;
    // The roulette opens by itself at its first unlock, as for a player at the screen. Off for the
    // simulator's bot and the test harnesses, which play on without closing it.
    bool rouletteOpensAtUnlock = false;
    // The same for the daily calendar on its first day and the gift chain at its unlock.
    bool dailyGiftOpensAtUnlock = false;
};

}  // namespace qv
