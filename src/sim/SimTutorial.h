#pragma once

#include <optional>

namespace qv {

class World;

// The bot's finger on the tutorial: while a step, hint or room step shows, the bot taps the one control it
// lets through, as a new player does.
class SimTutorial {
public:
    // Puts a tap on the live control into the next frame; false while the tutorial shows nothing.
    static bool TouchLiveControl(World& world);
    // What pressing the live control spends (a SimReport::Spending): the first upgrade, the tap upgrade, the
    // first bed; none for the controls that only open something.
    static std::optional<int> SpendOfLiveControl();
};

}  // namespace qv
