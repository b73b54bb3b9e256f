#include "engine/MainThreadDispatcher.h"

namespace qv {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
    m_posted.store(true, std::memory_order_release);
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
