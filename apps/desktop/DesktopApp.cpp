#include "DesktopApp.h"

#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "DesktopClipboard.h"
#include "DesktopReminders.h"
#include "ErrorScreen.h"
#include "GameSession.h"
#include "Layout.h"
#include "PanelContract.h"
#include "PictureHash.h"
#include "Screen.h"
#include "Screenshot.h"
#include "SoundBank.h"
#include "SoundMixer.h"
#include "Theme.h"
#include "contracts/TapAreaContract.h"
#include "game/GameOptions.h"
#include "game/GameScenes.h"
#include "game/SaveTransferUI.h"
#include "localization/TextCatalogue.h"

namespace qv {

namespace {

constexpr int kSelftestReleaseAfter = 2;  // frames between the synthesized press and release
constexpr double kBootMsPerFrame = 8.0;   // the page's boot: its frames' time per animation frame

double ThreadCpuMs() {
    timespec ts{};
#ifdef __EMSCRIPTEN__
    clock_gettime(CLOCK_MONOTONIC, &ts);  // the page's one thread: its frame callback's time
#else
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
#endif
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

std::filesystem::path TextsDir(const DesktopOptions& options) {
    std::filesystem::path content =
        options.contentDir.empty() ? GameOptions{}.contentDir : options.contentDir;
    return content / "texts";
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options, Clock::time_point started)
    : m_options(std::move(options)), m_started(started), m_debugOverlay(m_options.debugOverlay) {}

DesktopApp::~DesktopApp() {
    CloseWindow();
}

double DesktopApp::MsSinceStart() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - m_started).count();
}

bool DesktopApp::OpenWindow() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR,
                "0");  // a small window: keep the desktop's compositor
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "quivanta: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
#ifdef __EMSCRIPTEN__
    // WebGL2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // Phone proportions; a screen too short for 960 pixels gets a smaller window of the same shape.
    const float scale = m_access.Settings().interfaceScale;
    int width = static_cast<int>(std::lround(static_cast<float>(m_options.width) * scale));
    int height = static_cast<int>(std::lround(static_cast<float>(m_options.height) * scale));
    SDL_Rect usable{};
    if (m_options.screenshotPath.empty() && !FrameLoop::Suspends() &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h - 40) {
        height = std::max(480, usable.h - 40);
        width = height * m_options.width / m_options.height;
    }
    m_window = SDL_CreateWindow(
        "Quivanta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!m_window) {
        std::fprintf(stderr, "quivanta: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, 270, 480);
    m_gl = SDL_GL_CreateContext(m_window);
    if (!m_gl) {
        std::fprintf(stderr, "quivanta: no OpenGL 3.2 context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_gl);
    SDL_GL_SetSwapInterval(1);  // vsync where the driver has it; the loop paces itself as well
    m_windowMs = MsSinceStart();
    return true;
}

void DesktopApp::StartImGui() {
    double waitStart = MsSinceStart();
    ImFontAtlas* atlas = m_fonts.Finish();
    m_fontsWaitMs = MsSinceStart() - waitStart;
    for (const std::string& problem : m_fonts.Problems()) {
        std::fprintf(stderr, "quivanta: font: %s\n", problem.c_str());
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(atlas);
    m_imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.LogFilename = nullptr;
    io.FontDefault = m_fonts.body;
    ImGui_ImplSDL2_InitForOpenGL(m_window, m_gl);
    // Ctrl+V in a text field takes no more than the longest save code.
    io.GetClipboardTextFn = DesktopClipboard::TextForImGui;
#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 150");
#endif
    Theme::Apply(ImGui::GetStyle(), 1.0f);
}

void DesktopApp::CloseWindow() {
    m_audio.Close();
    if (m_imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        m_imgui = false;
    }
    if (m_gl) {
        SDL_GL_DeleteContext(m_gl);
        m_gl = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_Quit();
    }
}

FrameLoop DesktopApp::Run() {
    // The window's own settings come first: the window opens at their scale, the fonts are cut for it.
    try {
        m_access.Load(m_options.app.savePath.empty() ? GameSession::DefaultSavePath()
                                                     : m_options.app.savePath);
    } catch (const StartError&) {
        // no save folder: the defaults, and the start below says what is wrong
    }
    m_fonts.StartLoading(TextsDir(m_options), m_access.Settings().interfaceScale);
    if (!OpenWindow()) {
        co_return 4;
    }
    std::unique_ptr<GameSession> session;
    std::optional<StartError> failed;
    double bootStart = MsSinceStart();
    if (m_options.app.savePath.empty()) {
        try {
            m_options.app.savePath = GameSession::DefaultSavePath();
        } catch (const StartError& e) {
            failed = e;
        }
    }
    if (!failed) {
        co_await Boot(session, failed);
    }
    if (session && !m_options.scriptPath.empty()) {
        try {
            session->RunScript(m_options.scriptPath, std::cout);
        } catch (const StartError& e) {
            failed = e;
        }
    }
    if (failed) {
        session.reset();
        std::fprintf(stderr, "quivanta: %s: %s\n", failed->Title().c_str(), failed->what());
        StartImGui();
        if (failed->RecoverableSave().empty()) {
            co_return co_await RunError(*failed);
        }
        const int code = co_await RunRecovery(*failed, session);
        if (!session) {
            co_return code;
        }
    }
    m_bootMs = MsSinceStart() - bootStart;
    int code = 0;
    if (!session->QuitRequested()) {
        if (!m_imgui) {
            StartImGui();
        }
        code = co_await RunGame(*session);
        // An import wrote another save: this game ends without its quit calls (they would write its
        // clocks over the imported save) and the window goes on with a game booted on it.
        while (m_restartOnImport && code == 0) {
            m_restartOnImport = false;
            session.reset();
            co_await Boot(session, failed);
            if (failed) {
                std::fprintf(stderr, "quivanta: %s: %s\n", failed->Title().c_str(), failed->what());
                co_return co_await RunError(*failed);
            }
            code = co_await RunGame(*session);
        }
        session->Quit();
    }
    // else the script quit the game: no window frame at all.
    if (!m_options.dumpStatePath.empty()) {
        try {
            session->DumpState(m_options.dumpStatePath);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quivanta: %s\n", e.what());
            code = code == 0 ? 5 : code;
        }
    }
    if (m_options.timing) {
        std::fprintf(stderr, "quivanta: logic + screen building, CPU time per frame: %s\n",
                     m_cpuStats.Summary().c_str());
        std::fprintf(stderr, "quivanta: logic + screen building, wall time per frame: %s\n",
                     m_wallStats.Summary().c_str());
    }
    co_return code;
}

bool DesktopApp::PollEvents(GameSession* session) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m_waker.IsWake(e)) {
            continue;  // the frame it asked for is this one; it is not the player's input
        }
        m_pacer.OnInput(SecondsSinceStart());
        ImGui_ImplSDL2_ProcessEvent(&e);
        m_pointer.Handle(e);
        if (e.type == SDL_QUIT) {
            open = false;
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
            m_debugOverlay = !m_debugOverlay;
        } else if (session && m_access.HandleEvent(e)) {
            // played on the screen the player sees, at the start of the next frame
        } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(m_window)) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    open = false;
                    break;
                // Minimised is the phone's "app in the background"; losing the focus is not: an idle
                // game keeps running beside other windows.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (session && !m_pausedByWindow) {
                        m_pausedByWindow = true;
                        session->GetWorld().Pause(true);
                    }
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m_forceDraw = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    m_forceDraw = true;
                    if (session && m_pausedByWindow) {
                        m_pausedByWindow = false;
                        session->GetWorld().Pause(false);
                    }
                    break;
                default:
                    break;
            }
        }
    }
    return open;
}

void DesktopApp::BeginImGuiFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    m_pointer.ApplyTo(io);
    if (m_options.fixedDt) {
        io.DeltaTime = GameSession::kFrameSeconds;
    }
    ImGui::NewFrame();
}

float DesktopApp::FrameSeconds(Clock::time_point& last) const {
    Clock::time_point now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (m_options.fixedDt) {
        return GameSession::kFrameSeconds;
    }
    // A stall (the window being dragged) does not jump the game forward.
    return std::clamp(dt, 0.0f, 0.1f);
}

void DesktopApp::Pace(Clock::time_point frameStart) const {
    if (!m_options.screenshotPath.empty() || FrameLoop::Suspends()) {
        return;  // screenshots render as fast as they can; the browser paces its own frames
    }
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    std::this_thread::sleep_until(frameStart + period);
}

bool DesktopApp::ViewCentre(const std::string& path, float& x, float& y) const {
    const HitMap::Element* view = m_screen ? m_screen->Shown().FindView(path) : nullptr;
    if (!view) {
        return false;
    }
    x = view->Center().x;
    y = view->Center().y;
    return true;
}

void DesktopApp::PushSelftestClick(bool press) {
    const HitMap::Element* tap = m_screen->Shown().FindView(tap_area::kTapButton.path);
    if (!tap) {
        m_selftestMissed = true;
        std::fprintf(stderr, "quivanta: self-test: the tap area is not on screen\n");
        return;
    }
    PointerTracker::PushSyntheticClick(SDL_GetWindowID(m_window), tap->Center(), press);
}

bool DesktopApp::Present(bool takeScreenshot) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.29f, 0.24f, 0.36f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    bool ok = true;
    if (takeScreenshot) {
        std::string error = WriteScreenshot(m_options.screenshotPath, w, h);
        if (!error.empty()) {
            std::fprintf(stderr, "quivanta: screenshot: %s\n", error.c_str());
            ok = false;
        }
    }
    SDL_GL_SwapWindow(m_window);
    return ok;
}

FrameLoop DesktopApp::RunGame(GameSession& session) {
    // A game started again after an import keeps the window's panels (and the self-tests' frame count).
    if (!m_screen) {
        m_screen = std::make_unique<Screen>();
    }
    World& world = session.GetWorld();
    SaveTransferUI::UseClipboard(world, std::make_shared<DesktopClipboard>());
    if (m_waker.Register()) {
        world.Dispatcher().SetWaker([this] { m_waker.Wake(); });
    }
    // A name a panel draws that the game does not have is a wiring fault: said at once, the window goes on.
    // Behind the first start's consent screen the game is not loaded yet: checked once it is.
    bool contractsChecked = false;
    auto checkContracts = [&] {
        contractsChecked = true;
        for (const auto& panel : m_screen->Panels()) {
            World::Scope scope(world);
            for (const std::string& fault :
                 CheckContract(panel->Contract(), world.Views(), TextCatalogue::Current())) {
                std::fprintf(stderr, "quivanta: panel contract: %s\n", fault.c_str());
            }
        }
    };
    if (!ConsentIsAsked(world)) {
        checkContracts();
    }
    world.SetDrawCallback([this, &world] {
        if (m_drawScreen) {
            m_screen->Build(world, m_fonts, ImGui::GetIO().DisplaySize, m_uiDt, m_uiTime, m_debugOverlay);
            m_access.AfterBuild(m_screen->Drawn(), Layout::Compute(ImGui::GetIO().DisplaySize).scale);
        }
    });
    m_screen->SetDesktopSettings(m_access.Editable());
    m_showing = "game";
    SDL_ShowWindow(m_window);
    StartSound();
    m_reminders = std::make_unique<DesktopReminders>(m_options);

    const bool screenshot = !m_options.screenshotPath.empty();
    const long long frames = screenshot ? std::max(1, m_options.frames) : -1;
    // Repeatable runs (screenshots, a fixed step) draw every frame, as they always did.
    const bool everyFrame = screenshot || m_options.fixedDt;
    int code = 0;
    Clock::time_point last = Clock::now();
    bool open = true;
    // In the browser the page paces the frames: each one is an animation callback.
    for (; open; co_await FrameLoop::NextFrame()) {
        if (!everyFrame && !FrameLoop::Suspends()) {
            // Any event ends the wait at once: input is never held back by a quiet screen.
            const double wait = m_pacer.WaitSeconds(SecondsSinceStart());
            if (wait > FramePacer::kFrameSeconds) {
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
            } else if (wait > 0.0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
        Clock::time_point frameStart = Clock::now();
        if (!m_pausedByWindow) {
            m_reminders->OnFrame(world, m_window, m_frame);
        }
        open = PollEvents(&session);
        if (!open) {
            break;
        }
        if (m_pausedByWindow) {
            // Minimised: nothing drawn and the game stands still until the window comes back; the
            // reminders it left are shown on the desktop as they fall due.
            if (!m_reminders->WhileMinimised(world, m_window)) {
                SDL_WaitEventTimeout(nullptr, 500);
            }
            last = Clock::now();
            m_pacer.Restart(SecondsSinceStart());
            continue;
        }
        for (int at : m_options.selftestClickTapFrames) {
            if (m_frame == at || m_frame == at + kSelftestReleaseAfter) {
                PushSelftestClick(m_frame == at);
            }
        }

        // The time since the last frame, played by the game in steps of a normal frame: a long quiet wait
        // counts on its clocks exactly as sixty short frames would.
        const double seconds = everyFrame ? FrameSeconds(last) : m_pacer.FrameSeconds(SecondsSinceStart());
        const int steps = everyFrame ? 1 : FramePacer::Steps(seconds);
        const float dt = static_cast<float>(seconds / steps);
        // A fade that starts after a wait starts from its beginning.
        m_uiDt = static_cast<float>(std::min(seconds, 2.0 * FramePacer::kFrameSeconds));
        m_uiTime += seconds;
        double cpu0 = ThreadCpuMs();
        Clock::time_point wall0 = Clock::now();
        m_access.BeforeFrame(world, m_screen->Shown());
        m_drawScreen = false;
        for (int step = 1; step < steps; ++step) {
            world.Frame(dt);
        }
        m_drawScreen = true;
        m_pointer.ApplyTo(world.GetInput(), m_screen->Shown());
        BeginImGuiFrame();
        world.Frame(dt);  // runs BuildScreen between the game's Update and its end of frame
        if (!contractsChecked && world.ActiveScene() && world.ActiveScene()->Name() == "Game") {
            checkContracts();
        }
        ImGui::Render();
        UpdateSound(world);
        m_cpuStats.Add(ThreadCpuMs() - cpu0);
        m_wallStats.Add(std::chrono::duration<double, std::milli>(Clock::now() - wall0).count());
        m_screen->EndFrame();
        m_pointer.EndFrame();

        const bool lastFrame = screenshot && m_frame + 1 >= frames;
        // The same picture as the one on screen is not drawn again.
        const uint64_t picture = PictureHash(ImGui::GetDrawData());
        const bool changed = everyFrame || m_forceDraw || picture != m_shownPicture;
        if (changed) {
            if (!Present(lastFrame)) {
                code = 6;
            }
            m_shownPicture = picture;
            m_forceDraw = false;
            ++m_presented;
        }
        m_pacer.OnFrameBuilt(SecondsSinceStart(), changed);
        {
            const ImGuiIO& io = ImGui::GetIO();
            m_access.AfterFrame(m_window, m_fonts,
                                Layout::Compute(io.DisplaySize).scale * io.DisplayFramebufferScale.x);
        }
        if (m_frame == 0 && m_options.timing) {
            std::fprintf(
                stderr,
                "quivanta: first interactive frame after %.1f ms (window open at %.1f ms; game boot and "
                "script %.1f ms; font atlas %.1f ms on a worker, %zu catalogue characters, %.1f ms waited "
                "for it)\n",
                MsSinceStart(), m_windowMs, m_bootMs, m_fonts.BuildMs(), m_fonts.CatalogueCharacters(),
                m_fontsWaitMs);
        }
        if (m_frame == 0) {
            // The first frame uploaded the font atlas to the GPU: its pixels need not stay in memory.
            ImGui::GetIO().Fonts->ClearTexData();
        }
        ++m_frame;
        if (lastFrame) {
            break;
        }
        if (SaveTransferUI::RestartAsked(world)) {
            m_restartOnImport = true;
            break;
        }
        if (everyFrame) {
            Pace(frameStart);
        }
    }
    world.SetDrawCallback(nullptr);
    world.Dispatcher().SetWaker(nullptr);
    if (m_options.timing) {
        std::fprintf(stderr, "quivanta: %lld frames built, %lld drawn in %.1f s\n", m_frame, m_presented,
                     SecondsSinceStart());
    }
    if (m_selftestMissed) {
        code = code == 0 ? 3 : code;
    }
    co_return code;
}

void DesktopApp::StartSound() {
    if (m_sounds) {
        return;  // a game started again after an import keeps the window's sound
    }
    m_sounds = std::make_unique<SoundBank>();
    m_mixer = std::make_unique<SoundMixer>(*m_sounds);
    // QUIVANTA_MUSIC=0 leaves the music out (the sound tests listen to the effects alone).
    const char* music = std::getenv("QUIVANTA_MUSIC");
    m_mixer->SetMusic(!(music && std::string(music) == "0"));
    if (!m_audio.Open(*m_mixer)) {
        std::fprintf(stderr, "quivanta: %s; the game stays silent\n", m_audio.Problem().c_str());
    }
}

void DesktopApp::UpdateSound(World& world) {
    if (!m_mixer) {
        return;
    }
    World::Scope scope(world);
    const SoundCues::Settings settings = SoundCues::ReadSettings(world);
    m_mixer->SetMuted(!settings.on);
    m_mixer->SetVolume(settings.volume);
    for (SoundEffect effect : m_cues.Take(world)) {
        m_mixer->Play(effect);
    }
}

FrameLoop DesktopApp::Boot(std::unique_ptr<GameSession>& session, std::optional<StartError>& failed) {
    failed.reset();
    try {
        // The window boots at once; the page plays the boot a few frames per animation frame, so what
        // answers between frames (the country lookup) answers during the boot.
        session = std::make_unique<GameSession>(m_options, !FrameLoop::Suspends());
        while (!session->ContinueBoot(kBootMsPerFrame)) {
            co_await FrameLoop::NextFrame();
        }
    } catch (const StartError& e) {
        failed = e;
    }
    if (failed) {
        session.reset();
    }
    co_return 0;
}

FrameLoop DesktopApp::RunError(StartError error) {
    ErrorScreen screen(error.Title(), error.what());
    m_showing = "error";
    SDL_ShowWindow(m_window);
    const bool screenshot = !m_options.screenshotPath.empty();
    const long long frames = screenshot ? std::max(1, m_options.frames) : -1;
    Clock::time_point last = Clock::now();
    // In the browser each frame is one of the page's animation frames.
    for (bool open = true; open; co_await FrameLoop::NextFrame()) {
        Clock::time_point frameStart = Clock::now();
        open = PollEvents(nullptr);
        m_uiDt = FrameSeconds(last);
        BeginImGuiFrame();
        if (screen.Draw(Layout::Compute(ImGui::GetIO().DisplaySize), m_fonts)) {
            open = false;
        }
        ImGui::Render();
        m_pointer.EndFrame();
        const bool lastFrame = screenshot && m_frame + 1 >= frames;
        Present(lastFrame);
        ++m_frame;
        if (lastFrame) {
            break;
        }
        Pace(frameStart);
    }
    co_return 2;
}

}  // namespace qv
