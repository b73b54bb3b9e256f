#include "engine/MainThreadDispatcher.h"

namespace qv {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
    {
        std::lock_guard lock(m_mutex);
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
