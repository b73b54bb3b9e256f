#include "FrameWaker.h"

namespace qv {

bool FrameWaker::Register() {
    const uint32_t type = SDL_RegisterEvents(1);
    if (type == static_cast<uint32_t>(-1)) {
        return false;
    }
    m_type = type;
    return true;
}

void FrameWaker::Wake() const {
    if (m_type == 0) {
        return;
    }
    SDL_Event e{};
    e.type = m_type;
    SDL_PushEvent(&e);
}

bool FrameWaker::IsWake(const SDL_Event& event) const {
    return m_type != 0 && event.type == m_type;
}

}  // namespace qv
