#pragma once

#include <cstdint>

namespace qv {

// Game time of one World. Scaled time stands still while the time scale is 0 (an ad on screen).
struct GameTime {
    float deltaTime = 0.0f;          // this frame's seconds × timeScale
    float unscaledDeltaTime = 0.0f;  // this frame's wall seconds
    double time = 0.0;               // scaled seconds since the World started
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
};

}  // namespace qv
