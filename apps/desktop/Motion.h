#pragma once

namespace qv {

// Whether the player asked the window to keep still: with reduced motion on, nothing moves for show —
// no floating numbers, no reward bursts, no gliding lists or camera (they jump to where they go). Every
// effect that moves things only to delight reads Motion::Reduced() before it draws; fades stay.
class Motion {
public:
    static bool Reduced() { return s_reduced; }
    static void SetReduced(bool on) { s_reduced = on; }

private:
    static inline bool s_reduced = false;
};

}  // namespace qv
