#include "FramePacer.h"

#include <algorithm>
#include <cmath>

namespace qv {

void FramePacer::Restart(double now) {
    m_lastFrame = now;
    m_lastInput = now;
    m_changed = true;
    m_planned = kFrameSeconds;
}

void FramePacer::OnInput(double now) {
    m_lastInput = now;
}

void FramePacer::OnFrameBuilt(double now, bool changed) {
    m_changed = changed;
    m_planned = Period(now);
}

double FramePacer::Period(double now) const {
    const double sinceInput = now - m_lastInput;
    if (sinceInput < kInputHoldSeconds) {
        return kFrameSeconds;
    }
    if (!m_changed) {
        return kIdleSeconds;
    }
    return sinceInput < kRestAfterSeconds ? kAmbientSeconds : kRestSeconds;
}

double FramePacer::WaitSeconds(double now) const {
    const double sinceFrame = m_lastFrame < 0.0 ? 0.0 : now - m_lastFrame;
    return std::max(0.0, Period(now) - sinceFrame);
}

double FramePacer::FrameSeconds(double now) {
    if (m_lastFrame < 0.0) {
        m_lastFrame = now;
        return kFrameSeconds;
    }
    const double elapsed = std::max(0.0, now - m_lastFrame);
    m_lastFrame = now;
    return std::min(elapsed, m_planned + kStallSeconds);
}

int FramePacer::Steps(double seconds) {
    if (!(seconds > 0.0)) {
        return 1;
    }
    // A little slack, so 1/60 s of a frame measured a hair long is still one step.
    return std::max(1, static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-3)));
}

bool FramePacer::Idle(double now) const {
    return now - m_lastInput >= kInputHoldSeconds && !m_changed;
}

}  // namespace qv
