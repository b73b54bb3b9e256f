#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "DesktopNotifier.h"
#include "DesktopOptions.h"

namespace qv {

class World;

// While the window is minimised (the phone's app in the background), the reminders the game scheduled on
// leaving are shown on the desktop when their time comes, each once: a shown one leaves the schedule. Back
// in the window the game cancels what is left, so nothing more is shown. The tests' self-test minimises
// the window at a frame, lets the game clock run through the time away, then brings the window back.
class DesktopReminders {
public:
    // Records to the options' file when one is given, else the desktop's notification daemon.
    explicit DesktopReminders(const DesktopOptions& options);
    ~DesktopReminders();

    // Every built frame, before its events are handled.
    void OnFrame(World& world, SDL_Window* window, long long frame);
    // Every turn of the loop while minimised: shows what is due. True when the self-test runs the clock, so
    // the loop need not wait for events.
    bool WhileMinimised(World& world, SDL_Window* window);
    // Shows what is due at `nowMs`; the number shown.
    int ShowDue(World& world, int64_t nowMs);

    static constexpr int64_t kSelftestStepMs = 5 * 60 * 1000;

private:
    void Advance(World& world, int64_t ms);
    static void PushWindowEvent(SDL_Window* window, Uint8 event);

    std::unique_ptr<DesktopNotifier> m_notifier;
    long long m_minimiseFrame = -1;
    int64_t m_awayMs = 0;
    int64_t m_awaySoFar = 0;
    bool m_away = false;
    bool m_back = false;
};

}  // namespace qv
