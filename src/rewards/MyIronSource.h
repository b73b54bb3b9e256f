#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "platform/AdService.h"
#include "platform/Analytics.h"
#include "rewards/BonusTypeEnum.h"

namespace qv {

// The adapter to the ad-mediation service: rewarded requests with their one pending reward, the availability
// cache, interstitials, demand-only videos, and the service's events turned into game effects on the main
// thread.
class MyIronSource : public Singleton<MyIronSource> {
public:
    static constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";
    static constexpr double kAvailabilityCacheSeconds = 1.0;
    // The wait before asking again for an interstitial that found none: doubled after every failure in a row,
    // from the first to the last value (wall seconds).
    static constexpr double kFirstReloadSeconds = 2.0;
    static constexpr double kLongestReloadSeconds = 64.0;

    // Settings. An empty key lets the service use the key it was set up with (the build's settings).
    std::string m_yourAppAndroidKey;
    std::string m_yourAppIosKey;
    std::string m_rewardInstanceID = kRewardedPlacement;
    std::string m_interstitialInstanceID = kRewardedPlacement;
    bool m_isValidateDebug = true;
    // A run without an ad service (the development editor): every rewarded request grants at once.
    bool isEditor = false;
    // Counts one ad for the attribution milestones ("_adsCounter"); empty until the attribution events are
    // wired.
    std::function<void()> addAdsCounter;

    // The latest rewarded request: its placement, its pending reward (one slot), and whether it earned it.
    BonusTypeEnum m_bonusTypeEnum = BonusTypeEnum::offline_bonus;
    std::function<void()> m_rewardAction;
    bool m_isRewarded = false;
    // The availability answer and until when (game seconds) it holds; nothing is cached at first.
    double _timeCheck = -1.0;
    bool _result = false;

    // Asks for a rewarded video: `rewardAction` runs once, on the main thread, if the video earns its reward.
    void ShowRewardedVideo(BonusTypeEnum bonusTypeEnum, std::function<void()> rewardAction);
    // Whether a rewarded video is available; the service is asked at most once per second of game time.
    bool IsVideoReady();
    bool IsInterstitialReady();
    void ShowInterstitial();
    // A request for `autoclicker` whose reward only writes a debug line (a debug control's entry).
    void ShowTestingDebugRewardedVideo();
    // Demand-only videos; no reward is attached to them.
    void LoadDemandOnlyRewardedVideo();
    void ShowDemandOnlyRewardedVideo();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // What the service's events do, on the main thread.
    void RewardedVideoOnAdStartedEvent();
    void RewardedVideoOnAdRewardedEvent();
    void RewardedVideoOnAdClosedEvent();
    void RewardedVideoOnAdShowFailedEvent(const AdError& error);
    void InterstitialOnAdReadyEvent();
    void InterstitialOnAdLoadFailedEvent(const AdError& error);
    void InterstitialOnAdShowSucceededEvent();
    void InterstitialOnAdOpenedEvent();
    void InterstitialOnAdClosedEvent();
    void InterstitialOnAdShowFailedEvent(const AdError& error);

    // The "error" parameter of a failure: "Code:{0},Description:{1}".
    static std::string ErrorText(const AdError& error);

protected:
    void Initialize() override;

private:
    using Effect = void (*)(MyIronSource&, const AdEvent&);
    // The handler runs on the service's thread and only posts `effect` to the main thread; an empty effect is
    // an event the game subscribes to and ignores.
    void Subscribe(AdEventType type, Effect effect);
    AnalyticsParams PlacementParameters() const;
    void SetTimeScale(float scale);

    std::vector<int> m_subscriptions;
    // Failed interstitial loads since the last one that loaded, and the wall seconds until the next load is
    // asked for (negative: none waits).
    int m_interstitialLoadFailures = 0;
    double m_interstitialReloadIn = -1.0;
};

}  // namespace qv
