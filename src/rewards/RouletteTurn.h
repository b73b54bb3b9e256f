#pragma once

namespace qv {

// The arrow's turn to a prize slot, frame by frame: it speeds up over its first `startSlowAngle` degrees,
// runs at `spinSpeed`, slows down over its last `beginSlowAngle` degrees and stops exactly on the slot after
// `spinCount` whole turns, turning clockwise (towards lower angles). Game time drives it, so it stands still
// while a video plays.
class RouletteTurn {
public:
    struct Settings {
        float spinCount = 0.0f;       // whole turns beyond the way to the slot
        float spinSpeed = 0.0f;       // degrees per second at top speed
        float minSpinSpeed = 0.0f;    // lowest speed factor at both ends
        float startSlowAngle = 0.0f;  // degrees of speeding up
        float beginSlowAngle = 0.0f;  // degrees of slowing down
    };

    // The top speed a wheel with no sound speed turns at, and the lowest speed factor: a turn always ends.
    static constexpr double kFallbackSpeed = 360.0;
    static constexpr double kLowestFactor = 0.01;
    static constexpr double kMostTurns = 1000.0;
    // Closer than this to its goal, the arrow has arrived.
    static constexpr double kArrived = 0.01;

    RouletteTurn() = default;
    // From the arrow's `currentAngle` (any angle; taken as 0 to 360) to `target`, the slot's angle.
    RouletteTurn(float currentAngle, float target, const Settings& settings);

    // One frame of `dt` seconds; returns the arrow's angle after it.
    double Step(float dt);
    bool Done() const { return !m_running; }

    double Start() const { return m_start; }
    double Goal() const { return m_goal; }
    double Target() const { return m_target; }
    double Angle() const { return m_angle; }
    // The speed, degrees per second, at the arrow's angle now.
    double Speed() const;

    // `angle` brought into [0, 360).
    static double Normalized(double angle);

private:
    double m_start = 0.0;
    double m_target = 0.0;
    double m_goal = 0.0;
    double m_angle = 0.0;
    double m_speed = kFallbackSpeed;
    double m_minFactor = 1.0;
    double m_speedUp = 0.0;
    double m_slowDown = 0.0;
    bool m_running = false;
};

}  // namespace qv
