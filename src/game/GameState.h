#pragma once

#include <nlohmann/json.hpp>

#include "engine/World.h"

namespace qv {

// The console's `state`: the figures QA and the end-to-end tests look at.
nlohmann::json GameStateJson(World& world);

}  // namespace qv
