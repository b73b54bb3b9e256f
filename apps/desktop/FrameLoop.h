#pragma once

#include <exception>
#include <utility>
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // the browser build's libc++ 13
#endif

namespace qv {

namespace co {
#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif
}  // namespace co

// A frame loop written as a plain loop that can also run where the page owns the loop (the browser):
// the window's loops are coroutines that `co_await FrameLoop::NextFrame()` after each frame. In the
// desktop window the next frame is always ready, so nothing suspends and the loop runs on as a plain
// loop; in the browser the frame suspends and the page's animation callback resumes it (WebFrameDriver).
// A loop awaiting another loop (the game awaiting its frame loop) resumes when that one has returned.
class FrameLoop {
public:
    struct promise_type {
        int result = 0;
        std::exception_ptr error;
        co::coroutine_handle<> continuation;

        FrameLoop get_return_object() {
            return FrameLoop(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }  // started by Start or co_await
        auto final_suspend() noexcept {
            // The loop awaiting this one goes on in the same frame (handed to ResumeParked, without a
            // tail call: the browser's WebAssembly has none).
            struct HandOver {
                bool await_ready() noexcept { return false; }
                void await_suspend(co::coroutine_handle<promise_type> self) noexcept {
                    if (self.promise().continuation) {
                        Continue(self.promise().continuation);
                    }
                }
                void await_resume() noexcept {}
            };
            return HandOver{};
        }
        void return_value(int code) { result = code; }
        void unhandled_exception() { error = std::current_exception(); }
    };

    // What a loop awaits between two frames.
    struct NextFrameAwaiter {
        bool await_ready() const noexcept { return !Suspends(); }
        void await_suspend(co::coroutine_handle<> frame) noexcept { Park(frame); }
        void await_resume() const noexcept {}
    };
    static NextFrameAwaiter NextFrame() { return {}; }

    // Awaiting a loop starts it; the caller goes on at once when it has returned within that frame, else
    // when it returns in a later one. The result is its exit code (its exception rethrown).
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<> caller) {
        m_handle.resume();
        if (m_handle.done()) {
            return false;
        }
        m_handle.promise().continuation = caller;
        return true;
    }
    int await_resume() const { return Result(); }

    // Runs the loop up to its first suspended frame (in the desktop window: to its end).
    void Start() { m_handle.resume(); }

    explicit FrameLoop(co::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    FrameLoop(FrameLoop&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    FrameLoop& operator=(FrameLoop&& other) noexcept {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    ~FrameLoop() {
        if (m_handle) {
            m_handle.destroy();
        }
    }

    bool Done() const noexcept { return !m_handle || m_handle.done(); }
    // The exit code of a loop that has returned; rethrows what escaped it.
    int Result() const {
        if (m_handle.promise().error) {
            std::rethrow_exception(m_handle.promise().error);
        }
        return m_handle.promise().result;
    }

    // True where frames suspend (the browser); false in the desktop window.
    static bool Suspends() noexcept;
    // Resumes the frame parked last, and the loops awaiting it when it returns; false when none is parked.
    static bool ResumeParked();

private:
    static void Park(co::coroutine_handle<> frame) noexcept;
    static void Continue(co::coroutine_handle<> caller) noexcept;

    co::coroutine_handle<promise_type> m_handle;
};

}  // namespace qv
