#include "PointerTracker.h"

#include <cfloat>

namespace qv {

void PointerTracker::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            m_position = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            m_inside = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_position = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                m_inside = true;
                m_held = true;
                m_pressed = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_position = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                m_held = false;
                m_released = true;
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && !m_held) {
                m_inside = false;
            } else if (event.window.event == SDL_WINDOWEVENT_ENTER) {
                m_inside = true;
            }
            break;
        default:
            break;
    }
}

void PointerTracker::ApplyTo(ImGuiIO& io) const {
    io.MousePos = m_inside || m_held ? m_position : ImVec2(-FLT_MAX, -FLT_MAX);
    // A press and release inside one frame still shows as a press for that frame; the release follows.
    io.MouseDown[0] = m_held || m_pressed;
}

void PointerTracker::ApplyTo(Input& input, const HitMap& hits) const {
    input.pointerDown = m_pressed;
    input.pointerHeld = m_held || m_pressed;
    input.pointerUp = m_released && !m_held && !m_pressed;  // a same-frame release shows next frame
    input.x = m_position.x;
    input.y = m_position.y;
    bool dragging = m_held && !m_pressed;
    input.deltaX = dragging ? m_position.x - m_positionAtFrameStart.x : 0.0f;
    input.deltaY = dragging ? m_position.y - m_positionAtFrameStart.y : 0.0f;
    input.elementsUnderPointer = m_inside || m_held ? hits.NamesAt(m_position) : std::vector<std::string>{};
}

void PointerTracker::EndFrame() {
    // A release right after a press in the same frame is kept for the next one, so it is not lost.
    if (m_pressed && m_released && !m_held) {
        m_pressed = false;
    } else {
        m_pressed = false;
        m_released = false;
    }
    m_positionAtFrameStart = m_position;
}

void PointerTracker::PushSyntheticClick(Uint32 windowId, ImVec2 at, bool press) {
    if (press) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = windowId;
        move.motion.x = static_cast<Sint32>(at.x);
        move.motion.y = static_cast<Sint32>(at.y);
        SDL_PushEvent(&move);
    }
    SDL_Event button{};
    button.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = windowId;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = press ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = static_cast<Sint32>(at.x);
    button.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&button);
}

}  // namespace qv
