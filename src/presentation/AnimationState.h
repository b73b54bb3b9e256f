#pragma once

#include <nlohmann/json.hpp>

namespace qv {

// The console's view of the current woman's animation: the state her model and copy play, the belly, the
// queued special animation, and the movements of the children shown beside her.
nlohmann::json AnimationStateJson();

}  // namespace qv
