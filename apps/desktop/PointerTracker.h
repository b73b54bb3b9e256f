#pragma once

#include <SDL.h>
#include <imgui.h>

#include "HitMap.h"
#include "engine/Input.h"

namespace qv {

// The pointer as the window sees it: mouse events (touch arrives as mouse events too), including the
// ones a self-test pushes, which SDL's own mouse state never sees. Feeds Dear ImGui and the game's Input.
class PointerTracker {
public:
    // Pushes a left-button press (with the move to `at` before it) or release into SDL's event queue, as
    // the self-tests' synthesized clicks.
    static void PushSyntheticClick(Uint32 windowId, ImVec2 at, bool press);

    void Handle(const SDL_Event& event);
    // Overrides the platform backend's mouse position and left button for this frame.
    void ApplyTo(ImGuiIO& io) const;
    // The game's Input for this frame; `hits` (the previous frame's screen) names what lies under it.
    void ApplyTo(Input& input, const HitMap& hits) const;
    // Clears the press and release of the frame just run.
    void EndFrame();

    ImVec2 Position() const { return m_position; }
    bool Inside() const { return m_inside; }

private:
    ImVec2 m_position{0.0f, 0.0f};
    ImVec2 m_positionAtFrameStart{0.0f, 0.0f};
    bool m_inside = false;
    bool m_held = false;
    bool m_pressed = false;   // went down during this frame
    bool m_released = false;  // went up during this frame
};

}  // namespace qv
