#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv {

// The events the ad-mediation service delivers.
enum class AdEventType : int32_t {
    RewardedVideoOpened,
    RewardedVideoClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoRewarded,
    RewardedVideoShowFailed,
    RewardedVideoClicked,
    DemandOnlyRewardedOpened,
    DemandOnlyRewardedClosed,
    DemandOnlyRewardedLoaded,
    DemandOnlyRewardedLoadFailed,
    DemandOnlyRewardedRewarded,
    DemandOnlyRewardedShowFailed,
    DemandOnlyRewardedClicked,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
};
inline constexpr int kAdEventTypeCount = 22;
const char* AdEventTypeName(AdEventType type);

// The error of a failed load or show: the network's code and its description.
struct AdError {
    int code = 0;
    std::string description;
};

struct AdEvent {
    AdEventType type = AdEventType::RewardedVideoOpened;
    std::string placement{};  // placement name of a rewarded video, instance id of a demand-only one
    bool available = false;   // RewardedVideoAvailabilityChanged
    AdError error{};          // the failures
};

enum class AdUnit : int32_t { RewardedVideo, Interstitial };

// What the service has on screen; front ends draw it as an overlay with a countdown.
struct AdPlayback {
    enum class Kind { None, Rewarded, DemandOnly, Interstitial };
    Kind kind = Kind::None;
    std::string placement;
    double elapsedSeconds = 0.0;
    double lengthSeconds = 0.0;

    bool Playing() const { return kind != Kind::None; }
    double SecondsLeft() const {
        return lengthSeconds > elapsedSeconds ? lengthSeconds - elapsedSeconds : 0.0;
    }
    static const char* KindName(Kind kind);
};

// How the next video ends, when the service lets itself be steered (the console's `ad watch|skip|fail`).
enum class AdOutcome { Random, Watch, Skip, Fail };

// The ad-mediation service: rewarded videos by placement, interstitials, demand-only videos and their events.
// Events are delivered on the service's own thread, in the order they happened; a handler only hands its work
// to the main thread and never calls back into the service.
class AdService {
public:
    using Handler = std::function<void(const AdEvent&)>;

    AdService() = default;
    virtual ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The mediation itself. Main thread only.
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadISDemandOnlyRewardedVideo(const std::string& instanceId) = 0;
    virtual bool IsISDemandOnlyRewardedVideoAvailable(const std::string& instanceId) = 0;
    virtual void ShowISDemandOnlyRewardedVideo(const std::string& instanceId) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // Driving and watching the service from the app. The World calls Advance once per frame with the frame's
    // wall seconds: videos play in wall time, not in game time (which stands still while they are on screen).
    virtual void Advance(double /*unscaledSeconds*/) {}
    virtual AdPlayback Playback() const { return {}; }
    // The player's close button on the video; false when nothing is on screen.
    virtual bool ClosePlayback() { return false; }
    // Decides the outcome of the next video; false when the service cannot be steered.
    virtual bool SetNextOutcome(AdOutcome /*outcome*/) { return false; }
    // The player's consent to personalised ads, passed on to the mediation (the consent screen gives it).
    void SetConsent(bool given) { m_consent = given; }
    bool ConsentGiven() const { return m_consent; }

    // Subscriptions, from any thread. A handler must not subscribe, unsubscribe or call the service.
    int Subscribe(AdEventType type, Handler handler);
    // Once this returns the handler is not running and is never called again: a call of it in progress is
    // waited for, and only that call (not another handler's, nor the events still queued).
    void Unsubscribe(int id);

    // Blocks until every event emitted so far has been handed to the handlers.
    void WaitForDelivery();
    // Whether nothing waits to be delivered.
    bool DeliveryIdle() const;
    // Hands over what is queued and ends the delivery thread; events emitted later are dropped. The World
    // calls it before its dispatcher goes.
    void StopDelivery();
    // How many events of the type were emitted since the start.
    int EmittedCount(AdEventType type) const;

protected:
    // Queues events for the delivery thread, in order. In lockstep the call returns once they are handed
    // over, so their work is on the main thread's queue before the next frame; otherwise they arrive whenever
    // the thread gets to them, as on a phone. Never call with a lock held that a handler could want.
    void Emit(std::vector<AdEvent> events);
    void SetLockstep(bool lockstep) { m_lockstep = lockstep; }

private:
    struct Subscription {
        int id;
        AdEventType type;
        Handler handler;
        bool removed = false;  // unsubscribed; kept only while its call in progress ends
    };
    void DeliveryLoop();
    // Hands over everything queued on the calling thread (a build without threads).
    void DeliverQueued();
    void Deliver(const AdEvent& event);

    mutable std::mutex m_queueMutex;
    std::condition_variable m_queued;
    std::condition_variable m_idle;
    std::deque<AdEvent> m_queue;
    bool m_delivering = false;
    bool m_stopping = false;
    bool m_stopped = false;
    int m_emitted[kAdEventTypeCount] = {};
    std::thread m_worker;

    // Held only to read and change the subscriptions, never while a handler runs, so an unsubscription
    // cannot be kept waiting by a busy delivery.
    mutable std::mutex m_handlerMutex;
    std::condition_variable m_callEnded;
    std::vector<std::unique_ptr<Subscription>> m_handlers;  // in the order of subscription (rising ids)
    int m_calling = 0;  // the subscription whose handler runs now; 0 when none does
    int m_nextId = 1;

    bool m_lockstep = true;
    bool m_consent = false;
};

}  // namespace qv
