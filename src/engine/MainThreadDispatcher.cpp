#include "engine/MainThreadDispatcher.h"

#include <utility>

namespace qv {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    const bool wasEmpty = m_queue.empty();
    m_queue.push_back(std::move(work));
    m_posted.store(true, std::memory_order_release);
    // One wake per batch: later posts before the drain find the frame already on its way.
    if (wasEmpty && m_waker) {
        m_waker();
    }
}

void MainThreadDispatcher::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(m_mutex);
    m_waker = std::move(waker);
}

void MainThreadDispatcher::Drain() {
    if (!m_posted.load(std::memory_order_acquire)) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_posted.store(false, std::memory_order_relaxed);
        if (m_queue.empty()) {
            return;
        }
        m_running.swap(m_queue);
    }
    for (auto& work : m_running) {
        work();
    }
    m_running.clear();
}

size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

}  // namespace qv
