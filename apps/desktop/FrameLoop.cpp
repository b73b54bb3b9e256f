#include "FrameLoop.h"

namespace qv {

namespace {
co::coroutine_handle<> g_parked;     // the frame waiting for the page's next animation callback
co::coroutine_handle<> g_continued;  // a loop whose awaited loop has just returned
}  // namespace

bool FrameLoop::Suspends() noexcept {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void FrameLoop::Park(co::coroutine_handle<> frame) noexcept {
    g_parked = frame;
}

void FrameLoop::Continue(co::coroutine_handle<> caller) noexcept {
    g_continued = caller;
}

bool FrameLoop::ResumeParked() {
    co::coroutine_handle<> frame = std::exchange(g_parked, {});
    if (!frame) {
        return false;
    }
    frame.resume();
    while (g_continued) {
        std::exchange(g_continued, {}).resume();
    }
    return true;
}

}  // namespace qv
