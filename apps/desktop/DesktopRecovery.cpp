// The desktop window's recovery from a save that is no usable save (DesktopApp::RunRecovery).
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "DesktopApp.h"
#include "GameSession.h"
#include "Layout.h"
#include "RecoveryScreen.h"
#include "game/SaveSummary.h"
#include "platform/Clock.h"
#include "platform/SaveBackups.h"

namespace qv {

namespace {

std::vector<RecoveryScreen::Row> Rows(const SaveBackups& backups) {
    std::vector<RecoveryScreen::Row> rows;
    for (const SaveBackup& b : backups.List()) {
        RecoveryScreen::Row row;
        row.number = b.number;
        row.madeUnixMs = b.madeUnixMs;
        row.good = b.good;
        if (b.good) {
            try {
                const SaveSummary s = SaveSummary::FromValues(SaveBackups::ReadValues(b.path));
                row.progress = "Woman " + std::to_string(s.woman + 1) + "  \xC2\xB7  baby " +
                               std::to_string(s.baby) + "  \xC2\xB7  week " + std::to_string(s.week) +
                               "  \xC2\xB7  " + RecoveryScreen::AmountText(s.energy) + " energy";
            } catch (const SaveStoreError& e) {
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

std::unique_ptr<GameSession> DesktopApp::RunRecovery(const StartError& error, int& code) {
    SaveBackups backups(error.RecoverableSave());
    std::vector<RecoveryScreen::Row> rows = Rows(backups);
    if (rows.empty() || FrameLoop::Suspends()) {  // the browser: no blocking loop for the choice
        code = RunError(error);                   // nothing to go back to: the plain message
        return nullptr;
    }
    RecoveryScreen screen(error.Title(), error.what(), std::move(rows));
    SDL_ShowWindow(m_window);
    const bool screenshot = !m_options.screenshotPath.empty();
    const long long frames = screenshot ? std::max(1, m_options.frames) : -1;
    Clock::time_point last = Clock::now();
    for (bool open = true; open;) {
        Clock::time_point frameStart = Clock::now();
        open = PollEvents(nullptr);
        m_uiDt = FrameSeconds(last);
        BeginImGuiFrame();
        const RecoveryScreen::Choice choice = screen.Draw(Layout::Compute(ImGui::GetIO().DisplaySize),
                                                          m_fonts, m_frame, SDL_GetWindowID(m_window));
        ImGui::Render();
        m_pointer.EndFrame();
        const bool lastFrame = screenshot && m_frame + 1 >= frames;
        Present(lastFrame);
        ++m_frame;
        if (choice.restore > 0) {
            const int64_t now =
                m_options.app.clockMs >= 0 ? m_options.app.clockMs : SystemClock().NowUnixMs();
            try {
                const std::filesystem::path kept = backups.Restore(choice.restore, now);
                std::fprintf(stderr, "quivanta: backup %d restored; the damaged save is kept as %s\n",
                             choice.restore, kept.string().c_str());
            } catch (const SaveStoreError& e) {
                std::fprintf(stderr, "quivanta: %s\n", e.what());
                screen.SetProblem(e.what());
                continue;
            }
            try {
                return std::make_unique<GameSession>(m_options);
            } catch (const StartError& again) {
                std::fprintf(stderr, "quivanta: %s: %s\n", again.Title().c_str(), again.what());
                code = RunError(again);
                return nullptr;
            }
        }
        if (choice.quit || lastFrame) {
            break;
        }
        Pace(frameStart);
    }
    code = 2;
    return nullptr;
}

}  // namespace qv
