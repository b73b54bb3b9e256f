#include "WebFrameDriver.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "DesktopApp.h"
#include "FrameLoop.h"

// The save's folder on the browser's storage (web/WebSave.js).
extern "C" {
void qv_web_mount_save();
int qv_web_save_ready();
void qv_web_sync_if_changed();
void qv_web_stopped(int code);
}

namespace qv {

namespace {

std::unique_ptr<DesktopApp> g_app;
std::optional<FrameLoop> g_run;

double g_tickMs = 0.0;  // time spent in the frame callbacks, for the CPU-per-frame figure
long long g_ticks = 0;

void Tick() {
    const double start = emscripten_get_now();
    if (!g_run) {
        if (!qv_web_save_ready()) {
            return;
        }
        g_run.emplace(g_app->Run());
        g_run->Start();
    } else {
        FrameLoop::ResumeParked();
    }
    qv_web_sync_if_changed();
    g_tickMs += emscripten_get_now() - start;
    ++g_ticks;
    if (g_run->Done()) {
        int code = 1;
        try {
            code = g_run->Result();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quivanta: %s\n", e.what());
        }
        emscripten_cancel_main_loop();
        qv_web_stopped(code);
    }
}

}  // namespace

// For the page's scripts (and the browser test): where a view is, as "x y" in window pixels or "".
extern "C" EMSCRIPTEN_KEEPALIVE const char* qv_web_view_centre(const char* path) {
    static std::string answer;
    float x = 0.0f, y = 0.0f;
    answer =
        g_app && path && g_app->ViewCentre(path, x, y) ? std::to_string(x) + " " + std::to_string(y) : "";
    return answer.c_str();
}

// What the page shows: "boot", "game", "error" or "recovery" ("" before the game has started).
extern "C" EMSCRIPTEN_KEEPALIVE const char* qv_web_showing() {
    return g_app ? g_app->Showing() : "";
}

// The game logic and the screen's building per frame, as the native window's --timing summary (the GPU's
// work and the page's compositing left out): "frames N: mean ... ms, median ..., p95 ..., max ...".
extern "C" EMSCRIPTEN_KEEPALIVE const char* qv_web_frame_cpu() {
    static std::string answer;
    answer = g_app ? g_app->FrameCpuSummary() : "";
    return answer.c_str();
}

// The frames run so far and the milliseconds their callbacks took, as "frames ms".
extern "C" EMSCRIPTEN_KEEPALIVE const char* qv_web_frame_time() {
    static std::string answer;
    answer = std::to_string(g_ticks) + " " + std::to_string(g_tickMs);
    return answer.c_str();
}

void WebFrameDriver::Start(std::unique_ptr<DesktopApp> app) {
    g_app = std::move(app);
    setenv("XDG_DATA_HOME", "/data", 1);
    qv_web_mount_save();
    emscripten_set_main_loop(&Tick, 0, 0);
}

}  // namespace qv
