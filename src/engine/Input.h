#pragma once

#include <string>
#include <vector>

namespace qv {

// Pointer input of the current frame, supplied by the front end (or a test) before the frame runs.
struct Input {
    bool pointerDown = false;  // pressed this frame
    bool pointerHeld = false;
    bool pointerUp = false;  // released this frame
    float x = 0.0f;
    float y = 0.0f;
    float deltaX = 0.0f;  // movement since the last frame while held
    float deltaY = 0.0f;
    // Names of the UI elements under the pointer, topmost first.
    std::vector<std::string> elementsUnderPointer;

    // Clears the one-frame edges after a frame has used them.
    void EndFrame() {
        pointerDown = false;
        pointerUp = false;
        deltaX = deltaY = 0.0f;
    }
};

}  // namespace qv
