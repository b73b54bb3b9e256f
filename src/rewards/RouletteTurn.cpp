/*
 * Turns an angle in degrees from a normalized start to a goal that lies the set number of turns
 * below the target. The constructor fixes both ends, then each Step moves the angle by the current
 * speed times dt until it arrives. The speed depends only on the distance from either end, not on
 * elapsed time.
 */
#include "rewards/RouletteTurn.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
double Sound(float value, double fallback) {
    return std::isfinite(value) && value > 0.0f ? static_cast<double>(value) : fallback;
}
}  // namespace

double RouletteTurn::Normalized(double angle) {
    if (!std::isfinite(angle)) {
        return 0.0;
    }
    double a = std::fmod(angle, 360.0);
    if (a < 0.0) {
        a += 360.0;
    }
    // A tiny negative remainder plus 360 can round to exactly 360, which would leave the range [0,
    // 360).
    return a >= 360.0 ? 0.0 : a;
}

RouletteTurn::RouletteTurn(float currentAngle, float target, const Settings& settings) {
    // A damaged balance still gives a turn that ends: a positive top speed and a speed factor above 0.
    m_speed = Sound(settings.spinSpeed, kFallbackSpeed);
    m_minFactor = std::clamp(Sound(settings.minSpinSpeed, kLowestFactor), kLowestFactor, 1.0);
    m_speedUp = Sound(settings.startSlowAngle, 0.0);
    m_slowDown = Sound(settings.beginSlowAngle, 0.0);
    const double turns = std::clamp(Sound(settings.spinCount, 0.0), 0.0, kMostTurns);
    m_start = Normalized(currentAngle);
    m_target = std::isfinite(target) ? static_cast<double>(target) : 0.0;
    // Target 90 with 3 turns gives -990, so the angle runs down through negative values and is not
    // wrapped on the way.
    m_goal = m_target - turns * 360.0;
    m_angle = m_start;
    m_running = std::abs(m_angle - m_goal) > kArrived;
}

double RouletteTurn::Speed() const {
    const double done = std::abs(m_angle - m_start);
    const double left = std::abs(m_angle - m_goal);
    if (done < m_speedUp) {
        // At the start done is 0; without the lowest factor the speed would be 0 and the turn
        // would never begin.
        return m_speed * std::clamp(done / m_speedUp, m_minFactor, 1.0);
    }
    if (left < m_slowDown) {
        return m_speed * std::clamp(left / m_slowDown, m_minFactor, 1.0);
    }
    return m_speed;
}

double RouletteTurn::Step(float dt) {
    if (!m_running) {
        return m_angle;
    }
    const double step = Speed() * std::max(0.0, static_cast<double>(dt));
    // Towards the goal and never past it.
    if (m_angle > m_goal) {
        m_angle = std::max(m_goal, m_angle - step);
    } else {
        m_angle = std::min(m_goal, m_angle + step);
    }
    if (std::abs(m_angle - m_goal) <= kArrived) {
        m_running = false;
    }
    return m_angle;
}

}  // namespace qv
