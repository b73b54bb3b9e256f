#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Accessibility.h"
#include "AudioOutput.h"
#include "DesktopOptions.h"
#include "FontSet.h"
#include "FrameLoop.h"
#include "FramePacer.h"
#include "FrameStats.h"
#include "FrameWaker.h"
#include "GameSession.h"
#include "PointerTracker.h"
#include "SoundCues.h"

namespace qv {

class DesktopReminders;
class Screen;
class SoundBank;
class SoundMixer;
class World;

// The desktop window: SDL2 + OpenGL 3 + Dear ImGui around one game session. Runs the frame loop (60 frames a
// second while anything moves, far fewer while nothing does: FramePacer), turns the window's events into
// the game's pause and quit, builds the screen from the registered panels, plays the game's sounds, and
// takes the --screenshot.
// Exit codes: 0 fine, 2 the game could not start (message shown), 3 a self-test click found no tap area,
// 4 no window, 5 the state could not be written, 6 the screenshot could not be written.
class DesktopApp {
public:
    using Clock = std::chrono::steady_clock;

    DesktopApp(DesktopOptions options, Clock::time_point started);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window, boots the game and runs until the window closes; the process exit code. In the
    // browser it returns at the first frame and the page's animation callback runs the frames on.
    FrameLoop Run();
    // The centre of a view in the last frame shown (window pixels); false when it is not on screen.
    bool ViewCentre(const std::string& path, float& x, float& y) const;
    // What the window shows: "boot", "game", "error" (the message of a game that could not start) or
    // "recovery" (the backups of a save that is no usable save).
    const char* Showing() const { return m_showing; }
    // The time per frame of the game logic and the screen's building (what --timing prints at the end).
    std::string FrameCpuSummary() const { return m_cpuStats.Summary(); }

private:
    bool OpenWindow();
    // Creates the Dear ImGui context on the font atlas (waiting for it) and its SDL and OpenGL backends.
    void StartImGui();
    void CloseWindow();
    FrameLoop RunGame(GameSession& session);
    // The message of a game that could not start, until the player closes it; exit code 2.
    FrameLoop RunError(StartError error);
    // A session booted on the save (a new one in `session`), or none with the reason in `failed`.
    FrameLoop Boot(std::unique_ptr<GameSession>& session, std::optional<StartError>& failed);
    // Handles the pending events; false when the window is to close.
    bool PollEvents(GameSession* session);
    void BeginImGuiFrame();
    // Renders, takes the screenshot on the last frame, swaps. False when the screenshot failed.
    bool Present(bool takeScreenshot);
    void PushSelftestClick(bool press);
    float FrameSeconds(Clock::time_point& last) const;
    void Pace(Clock::time_point frameStart) const;
    double MsSinceStart() const;
    // The recovery screen for a save that is no usable save: a session on the backup the player restored
    // in `session`, or none (quit, or no backup at all) and the exit code.
    FrameLoop RunRecovery(StartError error, std::unique_ptr<GameSession>& session);
    double SecondsSinceStart() const { return MsSinceStart() * 1e-3; }
    // Opens the sound (silent without a device) and follows the game's cues and settings each frame.
    void StartSound();
    void UpdateSound(World& world);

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
    FramePacer m_pacer;
    FrameWaker m_waker;           // ends the wait when a service thread hands the game work
    uint64_t m_shownPicture = 0;  // fingerprint of the picture on screen
    bool m_forceDraw = true;      // the window was uncovered or resized: draw whatever the picture
    bool m_drawScreen = true;     // false while the game plays a wait's earlier steps
    long long m_presented = 0;
    std::unique_ptr<SoundBank> m_sounds;
    std::unique_ptr<SoundMixer> m_mixer;
    AudioOutput m_audio;
    SoundCues m_cues;
    bool m_debugOverlay = false;
    bool m_pausedByWindow = false;
    std::unique_ptr<DesktopReminders> m_reminders;  // while the game runs
    Accessibility m_access;                         // scale, motion, palette and the keyboard's play
    bool m_selftestMissed = false;
    bool m_restartOnImport = false;  // an imported save was written: the game starts again on it
    long long m_frame = 0;
    const char* m_showing = "boot";
    double m_uiTime = 0.0;
    float m_uiDt = 0.0f;
    double m_windowMs = 0.0, m_fontsWaitMs = 0.0, m_bootMs = 0.0;
};

}  // namespace qv
