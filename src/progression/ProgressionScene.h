#pragma once

#include <filesystem>

#include "engine/Scene.h"

namespace qv {

// Adds the persons, the baby panels, the person-upgrade list, the selector and the income to the game scene,
// from the scene content of `contentDir` (content/scene). Call after the GameManager object exists. Throws
// ContentError when the scene content is broken: the game does not start on it.
void AddProgressionObjects(Scene& scene, const std::filesystem::path& contentDir);

}  // namespace qv
