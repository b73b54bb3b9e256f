#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "FontSet.h"
#include "FrameStats.h"
#include "PointerTracker.h"

namespace qv {

class GameSession;
class Screen;
class StartError;
class World;

// The desktop window: SDL2 + OpenGL 3 + Dear ImGui around one game session. Runs the frame loop at
// 60 frames a second, turns the window's events into the game's pause and quit, builds the screen from
// the registered panels every frame, and takes the --screenshot.
// Exit codes: 0 fine, 2 the game could not start (message shown), 3 a self-test click found no tap area,
// 4 no window, 5 the state could not be written, 6 the screenshot could not be written.
class DesktopApp {
public:
    using Clock = std::chrono::steady_clock;

    DesktopApp(DesktopOptions options, Clock::time_point started);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window, boots the game and runs until the window closes; the process exit code.
    int Run();

private:
    bool OpenWindow();
    // Creates the Dear ImGui context on the font atlas (waiting for it) and its SDL and OpenGL backends.
    void StartImGui();
    void CloseWindow();
    int RunGame(GameSession& session);
    int RunError(const StartError& error);
    // Handles the pending events; false when the window is to close.
    bool PollEvents(GameSession* session);
    void BeginImGuiFrame();
    // Renders, takes the screenshot on the last frame, swaps. False when the screenshot failed.
    bool Present(bool takeScreenshot);
    void PushSelftestClick(bool press);
    float FrameSeconds(Clock::time_point& last) const;
    void Pace(Clock::time_point frameStart) const;
    double MsSinceStart() const;
    // The recovery screen for a save that is no usable save: a session on the backup the player restored,
    // or none (quit, or no backup at all) with the exit code in `code`.
    std::unique_ptr<GameSession> RunRecovery(const StartError& error, int& code);

    DesktopOptions m_options;
    Clock::time_point m_started;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_gl = nullptr;
    bool m_imgui = false;
    FontSet m_fonts;
    PointerTracker m_pointer;
    std::unique_ptr<Screen> m_screen;  // while the game runs
    FrameStats m_cpuStats;
    FrameStats m_wallStats;
    bool m_debugOverlay = false;
    bool m_pausedByWindow = false;
    bool m_selftestMissed = false;
    long long m_frame = 0;
    double m_uiTime = 0.0;
    float m_uiDt = 0.0f;
    double m_windowMs = 0.0, m_fontsWaitMs = 0.0, m_bootMs = 0.0;
};

}  // namespace qv
