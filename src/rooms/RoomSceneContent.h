#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "engine/View.h"

namespace qv {

// The rooms' scene data (content/scene/rooms.json): which decor variants each person is offered, and where
// the room camera stands for its close and its wide view.
struct RoomSceneContent {
    static constexpr const char* kFile = "rooms.json";

    // Person number -> offered variant indexes (0..14, each once).
    std::map<int, std::vector<int>> awailableDecorIndexes;
    Vec3 withChairView{0.0f, 2.2f, -5.0f};
    Vec3 withoutChairView{0.0f, 1.6f, -3.2f};

    // Reads and checks the file of `directory` for `persons` persons. Throws ContentError naming file and
    // field of every fault.
    static RoomSceneContent Load(const std::filesystem::path& directory, int persons);
};

}  // namespace qv
