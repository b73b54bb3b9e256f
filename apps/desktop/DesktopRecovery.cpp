// The desktop window's recovery from a save that is no usable save (DesktopApp::RunRecovery).
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "DesktopApp.h"
#include "GameSession.h"
#include "Layout.h"
#include "RecoveryScreen.h"
#include "game/SaveSummary.h"
#include "platform/Clock.h"
#include "platform/SaveBackups.h"

namespace qv {

namespace {

// Gives one row for each backup, in the order of List. A damaged one keeps its row with the reason
// in place of the progress, so the player sees why it is no choice.
std::vector<RecoveryScreen::Row> Rows(const SaveBackups& backups) {
    std::vector<RecoveryScreen::Row> rows;
    for (const SaveBackup& b : backups.List()) {
        RecoveryScreen::Row row;
        row.number = b.number;
        row.madeUnixMs = b.madeUnixMs;
        row.good = b.good;
        if (b.good) {
            try {
                // The woman is counted from 0 in the summary and from 1 on screen: 0 shows as
                // "Woman 1". Baby and week are shown as they are stored.
                const SaveSummary s = SaveSummary::FromValues(SaveBackups::ReadValues(b.path));
                row.progress = "Woman " + std::to_string(s.woman + 1) + "  \xC2\xB7  baby " +
                               std::to_string(s.baby) + "  \xC2\xB7  week " + std::to_string(s.week) +
                               "  \xC2\xB7  " + RecoveryScreen::AmountText(s.energy) + " energy";
            } catch (const SaveStoreError& e) {
                // A backup listed as good can still fail when its values are read; the row is then
                // marked bad and the other backups are still listed.
                row.good = false;
                row.progress = e.what();
            }
        } else {
            row.progress = "Damaged: " + b.problem;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// A coroutine: `error` is taken by value so that it lives across the waits, while `session` is a
// reference the caller must keep alive until the end. The result is 0 once a restored backup has
// booted, RunError's code when there is no backup or the restored one will not start, and
// otherwise 2.
FrameLoop DesktopApp::RunRecovery(StartError error, std::unique_ptr<GameSession>& session) {
    SaveBackups backups(error.RecoverableSave());
    std::vector<RecoveryScreen::Row> rows = Rows(backups);
    if (rows.empty()) {
        co_return co_await RunError(error);  // nothing to go back to: the plain message
    }
    RecoveryScreen screen(error.Title(), error.what(), std::move(rows));
    m_showing = "recovery";
    SDL_ShowWindow(m_window);
    const bool screenshot = !m_options.screenshotPath.empty();
    // At least one frame is drawn for a screenshot. Without one, -1 is never compared, since
    // lastFrame tests `screenshot` first.
    const long long frames = screenshot ? std::max(1, m_options.frames) : -1;
    Clock::time_point last = Clock::now();
    // In the browser each frame is one of the page's animation frames.
    for (bool open = true; open; co_await FrameLoop::NextFrame()) {
        Clock::time_point frameStart = Clock::now();
        // No session exists yet, hence the null. When the window is to close, this frame is still
        // drawn before the loop's condition ends it.
        open = PollEvents(nullptr);
        m_uiDt = FrameSeconds(last);
        BeginImGuiFrame();
        const RecoveryScreen::Choice choice = screen.Draw(Layout::Compute(ImGui::GetIO().DisplaySize),
                                                          m_fonts, m_frame, SDL_GetWindowID(m_window));
        ImGui::Render();
        m_pointer.EndFrame();
        // Tested before m_frame is raised: with 3 frames asked for and m_frame starting at 0, the
        // picture is taken when m_frame is 2.
        const bool lastFrame = screenshot && m_frame + 1 >= frames;
        Present(lastFrame);
        ++m_frame;
        if (choice.restore > 0) {
            // A clock time given in the options wins, so that runs can be repeated; a negative one
            // means the system's time.
            const int64_t now =
                m_options.app.clockMs >= 0 ? m_options.app.clockMs : SystemClock().NowUnixMs();
            try {
                const std::filesystem::path kept = backups.Restore(choice.restore, now);
                std::fprintf(stderr, "quivanta: backup %d restored; the damaged save is kept as %s\n",
                             choice.restore, kept.string().c_str());
            } catch (const SaveStoreError& e) {
                std::fprintf(stderr, "quivanta: %s\n", e.what());
                screen.SetProblem(e.what());
                // The loop goes on with the problem set on the screen, so the player can try
                // another backup or quit.
                continue;
            }
            m_showing = "boot";
            std::optional<StartError> again;
            co_await Boot(session, again);
            // Boot's own result is not used here: a reason left in `again` is what marks the
            // failure.
            if (again) {
                std::fprintf(stderr, "quivanta: %s: %s\n", again->Title().c_str(), again->what());
                co_return co_await RunError(*again);
            }
            co_return 0;
        }
        if (choice.quit || lastFrame) {
            break;
        }
        Pace(frameStart);
    }
    // Reached when the player quits, the window closes or the screenshot's last frame is done, all
    // without a session.
    co_return 2;
}

}  // namespace qv
