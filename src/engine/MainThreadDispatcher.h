#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace qv {

// Hands work from service threads (ads, remote config) to the main thread. Post from any thread;
// the World drains it at the start of every frame, so game state is only touched on the main thread.
class MainThreadDispatcher {
public:
    void Post(std::function<void()> work);
    // Called from the posting thread when work arrives in an empty queue, so a front end waiting for
    // input (a quiet window) starts the next frame at once and a reward is not held back by the wait.
    // It must be quick, safe to call from any thread and post nothing; an empty one wakes nothing.
    void SetWaker(std::function<void()> waker);
    // Runs everything posted before this call, in order. Work posted while draining waits for the next frame.
    void Drain();
    size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    // Set with the queue under the lock; read without it, so a frame with nothing posted takes no lock.
    std::atomic<bool> m_posted{false};
    std::vector<std::function<void()>> m_queue;
    std::vector<std::function<void()>> m_running;
    std::function<void()> m_waker;
};

}  // namespace qv
