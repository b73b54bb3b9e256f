#include "platform/AdService.h"

#include <algorithm>

namespace qv {

const char* AdEventTypeName(AdEventType type) {
    switch (type) {
        case AdEventType::RewardedVideoOpened:
            return "RewardedVideoOpened";
        case AdEventType::RewardedVideoClosed:
            return "RewardedVideoClosed";
        case AdEventType::RewardedVideoAvailabilityChanged:
            return "RewardedVideoAvailabilityChanged";
        case AdEventType::RewardedVideoStarted:
            return "RewardedVideoStarted";
        case AdEventType::RewardedVideoEnded:
            return "RewardedVideoEnded";
        case AdEventType::RewardedVideoRewarded:
            return "RewardedVideoRewarded";
        case AdEventType::RewardedVideoShowFailed:
            return "RewardedVideoShowFailed";
        case AdEventType::RewardedVideoClicked:
            return "RewardedVideoClicked";
        case AdEventType::DemandOnlyRewardedOpened:
            return "DemandOnlyRewardedOpened";
        case AdEventType::DemandOnlyRewardedClosed:
            return "DemandOnlyRewardedClosed";
        case AdEventType::DemandOnlyRewardedLoaded:
            return "DemandOnlyRewardedLoaded";
        case AdEventType::DemandOnlyRewardedLoadFailed:
            return "DemandOnlyRewardedLoadFailed";
        case AdEventType::DemandOnlyRewardedRewarded:
            return "DemandOnlyRewardedRewarded";
        case AdEventType::DemandOnlyRewardedShowFailed:
            return "DemandOnlyRewardedShowFailed";
        case AdEventType::DemandOnlyRewardedClicked:
            return "DemandOnlyRewardedClicked";
        case AdEventType::InterstitialReady:
            return "InterstitialReady";
        case AdEventType::InterstitialLoadFailed:
            return "InterstitialLoadFailed";
        case AdEventType::InterstitialShowSucceeded:
            return "InterstitialShowSucceeded";
        case AdEventType::InterstitialShowFailed:
            return "InterstitialShowFailed";
        case AdEventType::InterstitialClicked:
            return "InterstitialClicked";
        case AdEventType::InterstitialOpened:
            return "InterstitialOpened";
        case AdEventType::InterstitialClosed:
            return "InterstitialClosed";
    }
    return "?";
}

const char* AdPlayback::KindName(Kind kind) {
    switch (kind) {
        case Kind::None:
            return "";
        case Kind::Rewarded:
            return "rewarded";
        case Kind::DemandOnly:
            return "demand_only";
        case Kind::Interstitial:
            return "interstitial";
    }
    return "";
}

AdService::~AdService() {
    StopDelivery();
}

int AdService::Subscribe(AdEventType type, Handler handler) {
    auto subscription = std::make_unique<Subscription>(Subscription{0, type, std::move(handler)});
    std::lock_guard lock(m_handlerMutex);
    subscription->id = m_nextId++;
    m_handlers.push_back(std::move(subscription));
    return m_handlers.back()->id;
}

void AdService::Unsubscribe(int id) {
    auto byId = [id](const std::unique_ptr<Subscription>& s) { return s->id == id; };
    std::unique_ptr<Subscription> gone;  // the handler is destroyed here, after the lock is let go
    {
        std::unique_lock lock(m_handlerMutex);
        auto it = std::find_if(m_handlers.begin(), m_handlers.end(), byId);
        if (it == m_handlers.end()) {
            return;
        }
        (*it)->removed = true;  // the delivery calls it no more
        // A call already running ends before we return, so what the handler uses may go as soon as we do.
        m_callEnded.wait(lock, [this, id] { return m_calling != id; });
        it = std::find_if(m_handlers.begin(), m_handlers.end(), byId);  // the list may have grown meanwhile
        if (it != m_handlers.end()) {
            gone = std::move(*it);
            m_handlers.erase(it);
        }
    }
}

void AdService::Emit(std::vector<AdEvent> events) {
    if (events.empty()) {
        return;
    }
    {
        std::lock_guard lock(m_queueMutex);
        if (m_stopped || m_stopping) {
            return;
        }
        for (auto& e : events) {
            ++m_emitted[static_cast<int>(e.type)];
            m_queue.push_back(std::move(e));
        }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    }
    // No threads: the events are handed over at once, in order, as lockstep delivery hands them over.
    DeliverQueued();
    return;
#else
        if (!m_worker.joinable()) {
            m_worker = std::thread([this] { DeliveryLoop(); });
        }
    }
#endif
    m_queued.notify_one();
    if (m_lockstep) {
        WaitForDelivery();
    }
}

void AdService::DeliveryLoop() {
    std::unique_lock lock(m_queueMutex);
    for (;;) {
        m_queued.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty()) {
            return;  // stopping, and everything is handed over
        }
        AdEvent event = std::move(m_queue.front());
        m_queue.pop_front();
        m_delivering = true;
        lock.unlock();
        Deliver(event);
        lock.lock();
        m_delivering = false;
        if (m_queue.empty()) {
            m_idle.notify_all();
        }
    }
}

void AdService::DeliverQueued() {
    std::unique_lock lock(m_queueMutex);
    while (!m_queue.empty()) {
        AdEvent event = std::move(m_queue.front());
        m_queue.pop_front();
        m_delivering = true;
        lock.unlock();
        Deliver(event);
        lock.lock();
        m_delivering = false;
    }
}

void AdService::Deliver(const AdEvent& event) {
    std::unique_lock lock(m_handlerMutex);
    // The list may change while a handler runs (the lock is not held then), so the next handler is looked up
    // after each call: the first one subscribed after the last called.
    for (int after = 0;;) {
        const Subscription* next = nullptr;
        for (const auto& s : m_handlers) {
            if (s->id > after && s->type == event.type && !s->removed) {
                next = s.get();
                break;
            }
        }
        if (!next) {
            return;
        }
        after = next->id;
        m_calling = next->id;  // Unsubscribe keeps the subscription alive until this call ends
        lock.unlock();
        next->handler(event);
        lock.lock();
        m_calling = 0;
        m_callEnded.notify_all();
    }
}

void AdService::WaitForDelivery() {
    std::unique_lock lock(m_queueMutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_delivering; });
}

bool AdService::DeliveryIdle() const {
    std::lock_guard lock(m_queueMutex);
    return m_queue.empty() && !m_delivering;
}

void AdService::StopDelivery() {
    {
        std::lock_guard lock(m_queueMutex);
        if (m_stopped) {
            return;
        }
        m_stopping = true;
    }
    m_queued.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
    std::lock_guard lock(m_queueMutex);
    m_stopped = true;
    m_idle.notify_all();
}

int AdService::EmittedCount(AdEventType type) const {
    std::lock_guard lock(m_queueMutex);
    return m_emitted[static_cast<int>(type)];
}

}  // namespace qv
