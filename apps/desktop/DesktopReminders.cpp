/*
 * Takes the reminders that have come due from the world and shows them through a notifier picked
 * at construction. It also plays a self-test's absence: OnFrame posts the minimise event,
 * WhileMinimised moves the game clock on in steps and shows what falls due, then posts the restore
 * event. The next OnFrame moves the clock by the same time once more.
 */
#include "DesktopReminders.h"

#include <cstdio>

#include "DbusNotifier.h"
#include "RecordedNotifier.h"
#include "engine/World.h"
#include "platform/Clock.h"
#include "platform/NotificationService.h"

namespace qv {

DesktopReminders::DesktopReminders(const DesktopOptions& options)
    : m_minimiseFrame(options.selftestMinimiseFrame),
      m_awayMs(static_cast<int64_t>(options.selftestAwayMinutes) * 60 * 1000) {
    if (options.notificationsRecordPath.empty()) {
        m_notifier = std::make_unique<DbusNotifier>();
    } else {
        m_notifier = std::make_unique<RecordedNotifier>(options.notificationsRecordPath);
    }
}

DesktopReminders::~DesktopReminders() = default;

int DesktopReminders::ShowDue(World& world, int64_t nowMs) {
    if (auto* recorded = dynamic_cast<RecordedNotifier*>(m_notifier.get())) {
        // The recorder is told the time before any Show of this round.
        recorded->SetNow(nowMs);
    }
    int shown = 0;
    for (const ScheduledNotification& due : world.Notifications().TakeDue(nowMs)) {
        // One the desktop could not show is not tried again: its time has come and gone.
        shown += m_notifier->Show({due.title, due.text, due.largeIcon, due.fireTimeMs}) ? 1 : 0;
    }
    return shown;
}

void DesktopReminders::OnFrame(World& world, SDL_Window* window, long long frame) {
    if (m_minimiseFrame >= 0 && frame == m_minimiseFrame) {
        PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    }
    if (m_back) {
        // Back in the window, the same time again passes: the reminders the game cancelled stay unshown.
        m_back = false;
        Advance(world, m_awayMs);
    }
}

// True while the self-test's absence runs, including the call that ends it, because `selftest` is
// read before m_away is set. In a normal run it just shows what is due.
bool DesktopReminders::WhileMinimised(World& world, SDL_Window* window) {
    const bool selftest = m_minimiseFrame >= 0 && !m_away;
    if (selftest && m_awaySoFar < m_awayMs) {
        // The last step is cut short so that the steps add up to exactly m_awayMs. The clock moves
        // before ShowDue, so reminders due within this step are shown now.
        Advance(world, std::min(kSelftestStepMs, m_awayMs - m_awaySoFar));
    }
    ShowDue(world, world.Clock().NowUnixMs());
    if (selftest && m_awaySoFar >= m_awayMs) {
        m_away = true;
        m_back = true;
        PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    }
    return selftest;
}

void DesktopReminders::Advance(World& world, int64_t ms) {
    auto* clock = dynamic_cast<AdjustableClock*>(&world.Clock());
    if (!clock) {
        std::fprintf(stderr, "quivanta: self-test: the time away needs --clock\n");
        // Counts the absence as over, or WhileMinimised would never reach the restore event.
        m_awaySoFar = m_awayMs;
        return;
    }
    clock->Advance(ms);
    m_awaySoFar += ms;
}

// Only queues the event, as if the window had sent it; the window itself is not minimised or
// restored. SDL copies the event, so a local one will do.
void DesktopReminders::PushWindowEvent(SDL_Window* window, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = event;
    SDL_PushEvent(&e);
}

}  // namespace qv
