#pragma once

#include <SDL.h>

#include <cstdint>

namespace qv {

// Ends the window's wait for input when work arrives from another thread (a video's end, a reward): an
// event of its own kind is pushed into SDL's queue, which is safe from any thread. Quiet screens wait up
// to a quarter second between frames; without the wake a reward would sit out that wait.
class FrameWaker {
public:
    // Takes an event kind from SDL; needs SDL's events started. False when SDL has none left.
    bool Register();
    // From any thread: the next wait for events ends at once. Does nothing before Register.
    void Wake() const;
    // Whether `event` is a wake (not the player's input).
    bool IsWake(const SDL_Event& event) const;

private:
    uint32_t m_type = 0;
};

}  // namespace qv
