#pragma once

#include <string>

namespace qv {

// How the app assembles its scenes: where the shipped content lives.
struct GameOptions {
    std::string contentDir = QV_CONTENT_DIR;
};

}  // namespace qv
