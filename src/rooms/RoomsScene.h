#pragma once

#include <filesystem>

namespace qv {

class Scene;

// Adds the rooms to the game scene: the room and its manager, the room camera, the room panel with its
// cells and preview rigs, and the preview panel; the offers per person come from content/scene/rooms.json.
void AddRoomObjects(Scene& scene, const std::filesystem::path& contentDir);

}  // namespace qv
