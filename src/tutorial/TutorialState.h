#pragma once

#include <nlohmann/json.hpp>

namespace qv {

class World;

// The tutorial for the console's `state`: the step, whether it is live, what is on screen with its live
// control and hint, the wait for the general-upgrades step, and every saved key.
nlohmann::json TutorialStateJson(World& world);

}  // namespace qv
