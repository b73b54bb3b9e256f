#pragma once

#include <cstdint>

namespace qv {

// How often the window draws. While the player acts or something on screen moves it draws 60 frames a
// second; when a frame comes out the same as the one shown it waits for input (or a short timeout) instead,
// and ambient motion (breathing, a heartbeat) with nobody at the window is drawn at half the rate, then at
// ten frames a second once the window has been left alone for a while. The game's time stays whole: the
// time a wait took is handed to the game in steps no longer than a normal frame, so its clocks (income,
// boosters, timers) count exactly as they do at 60 frames a second.
class FramePacer {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kAmbientSeconds = 1.0 / 30.0;  // motion with nobody at the window
    static constexpr double kRestSeconds = 1.0 / 10.0;     // motion in a window left alone
    static constexpr double kRestAfterSeconds = 10.0;      // since the last input
    static constexpr double kIdleSeconds = 0.25;           // longest wait while nothing moves
    static constexpr double kInputHoldSeconds = 2.0;       // full rate after the last input
    static constexpr double kStallSeconds = 0.1;           // more than this beyond the plan: a stall

    // The game starts counting again from now (back from minimised, where it stood still).
    void Restart(double now);
    // An input event arrived (pointer, key, window): the next frames are drawn at the full rate.
    void OnInput(double now);
    // The frame just built: whether its picture differs from the one on screen.
    void OnFrameBuilt(double now, bool changed);
    // How long to wait for events before the next frame starts (0: go at once).
    double WaitSeconds(double now) const;
    // The game time of a frame starting now: the wall time since the last one, with a stall (a dragged
    // window, a debugger) cut to the planned wait plus kStallSeconds, so the game never jumps forward.
    double FrameSeconds(double now);
    // How many steps of at most kFrameSeconds the frame's time is played in.
    static int Steps(double seconds);
    // Whether the wait ahead is the idle one (nothing moved): for the figures.
    bool Idle(double now) const;

private:
    // The time between frame starts the state asks for.
    double Period(double now) const;

    double m_lastFrame = -1.0;  // when the last frame started
    double m_lastInput = -1e9;
    double m_planned = kFrameSeconds;  // the wait planned after the last frame
    bool m_changed = true;             // the last frame built differed from the one before
};

}  // namespace qv
