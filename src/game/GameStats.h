#pragma once

#include <nlohmann/json.hpp>

#include "engine/World.h"

namespace qv {

// The console's `stats`: the income per second by source, by woman and by upgrade, and the lifetime figures.
nlohmann::json GameStatsJson(World& world);

}  // namespace qv
