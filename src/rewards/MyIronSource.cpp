#include "rewards/MyIronSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/LifetimeStats.h"
#include "core/MainData.h"
#include "rewards/InterstitialAdTimer.h"
#include "services/AnalyticsReporter.h"

namespace qv {

void MyIronSource::Initialize() {
    AdService& ads = world().Ads();
    ads.Init(m_yourAppAndroidKey, {AdUnit::RewardedVideo, AdUnit::Interstitial});
    ads.LoadInterstitial();
    ads.ShouldTrackNetworkState(true);
    ads.ValidateIntegration();
    ads.SetAdaptersDebug(m_isValidateDebug);

    using T = AdEventType;
    Subscribe(T::RewardedVideoOpened, nullptr);
    Subscribe(T::RewardedVideoClosed,
              [](MyIronSource& a, const AdEvent&) { a.RewardedVideoOnAdClosedEvent(); });
    Subscribe(T::RewardedVideoAvailabilityChanged, nullptr);
    Subscribe(T::RewardedVideoStarted,
              [](MyIronSource& a, const AdEvent&) { a.RewardedVideoOnAdStartedEvent(); });
    Subscribe(T::RewardedVideoEnded, nullptr);
    Subscribe(T::RewardedVideoRewarded,
              [](MyIronSource& a, const AdEvent&) { a.RewardedVideoOnAdRewardedEvent(); });
    Subscribe(T::RewardedVideoShowFailed,
              [](MyIronSource& a, const AdEvent& e) { a.RewardedVideoOnAdShowFailedEvent(e.error); });
    Subscribe(T::RewardedVideoClicked, nullptr);
    // Demand-only videos pay nothing: their events are heard and ignored (a failed load not even heard).
    for (T type :
         {T::DemandOnlyRewardedOpened, T::DemandOnlyRewardedClosed, T::DemandOnlyRewardedLoaded,
          T::DemandOnlyRewardedRewarded, T::DemandOnlyRewardedShowFailed, T::DemandOnlyRewardedClicked}) {
        Subscribe(type, nullptr);
    }
    Subscribe(T::InterstitialReady, [](MyIronSource& a, const AdEvent&) { a.InterstitialOnAdReadyEvent(); });
    Subscribe(T::InterstitialLoadFailed,
              [](MyIronSource& a, const AdEvent& e) { a.InterstitialOnAdLoadFailedEvent(e.error); });
    Subscribe(T::InterstitialShowSucceeded,
              [](MyIronSource& a, const AdEvent&) { a.InterstitialOnAdShowSucceededEvent(); });
    Subscribe(T::InterstitialShowFailed,
              [](MyIronSource& a, const AdEvent& e) { a.InterstitialOnAdShowFailedEvent(e.error); });
    Subscribe(T::InterstitialClicked, nullptr);
    Subscribe(T::InterstitialOpened,
              [](MyIronSource& a, const AdEvent&) { a.InterstitialOnAdOpenedEvent(); });
    Subscribe(T::InterstitialClosed,
              [](MyIronSource& a, const AdEvent&) { a.InterstitialOnAdClosedEvent(); });
    enabled = true;
}

void MyIronSource::Subscribe(AdEventType type, Effect effect) {
    if (!effect) {
        m_subscriptions.push_back(world().Ads().Subscribe(type, [](const AdEvent&) {}));
        return;
    }
    // Only the dispatcher is touched on the service's thread. The effect finds the adapter when it runs, so
    // an adapter gone in between is never reached.
    MainThreadDispatcher* dispatcher = &world().Dispatcher();
    m_subscriptions.push_back(world().Ads().Subscribe(type, [dispatcher, effect](const AdEvent& event) {
        dispatcher->Post([effect, event] {
            if (MyIronSource* adapter = InstanceIfInitialized()) {
                effect(*adapter, event);
            }
        });
    }));
}

void MyIronSource::OnDestroy() {
    for (int id : m_subscriptions) {
        world().Ads().Unsubscribe(id);
    }
    m_subscriptions.clear();
}

void MyIronSource::Update() {
    if (m_interstitialReloadIn < 0.0) {
        return;
    }
    // Wall time: the network does not stand still while a video is on screen.
    m_interstitialReloadIn -= world().Time().unscaledDeltaTime;
    if (m_interstitialReloadIn <= 0.0) {
        m_interstitialReloadIn = -1.0;
        world().Ads().LoadInterstitial();
    }
}

void MyIronSource::OnApplicationPause(bool paused) {
    world().Ads().OnApplicationPause(paused);
}

void MyIronSource::ShowRewardedVideo(BonusTypeEnum bonusTypeEnum, std::function<void()> rewardAction) {
    m_isRewarded = false;
    m_bonusTypeEnum = bonusTypeEnum;
    m_rewardAction = std::move(rewardAction);
    if (isEditor) {
        std::function<void()> reward = std::move(m_rewardAction);
        m_rewardAction = nullptr;
        if (reward) {
            reward();
        }
        return;
    }
    AdService& ads = world().Ads();
    if (!ads.IsRewardedVideoAvailable()) {
        return;
    }
    if (addAdsCounter) {
        addAdsCounter();
    }
    ads.ShowRewardedVideo(kRewardedPlacement);
    SetTimeScale(0.0f);
}

bool MyIronSource::IsVideoReady() {
    const double now = world().Time().time;
    if (_timeCheck < now) {
        _result = world().Ads().IsRewardedVideoAvailable();
        _timeCheck = now + kAvailabilityCacheSeconds;
    }
    return _result;
}

bool MyIronSource::IsInterstitialReady() {
    return world().Ads().IsInterstitialReady();
}

void MyIronSource::ShowInterstitial() {
    if (addAdsCounter) {
        addAdsCounter();
    }
    world().Ads().ShowInterstitial();
}

void MyIronSource::ShowTestingDebugRewardedVideo() {
    World* w = &world();
    ShowRewardedVideo(BonusTypeEnum::autoclicker, [w] { w->GetLog().Write("Recieved test-debug reward!"); });
}

void MyIronSource::LoadDemandOnlyRewardedVideo() {
    world().Dispatcher().Post([] {
        if (MyIronSource* adapter = InstanceIfInitialized()) {
            adapter->world().Ads().LoadISDemandOnlyRewardedVideo(adapter->m_rewardInstanceID);
        }
    });
}

void MyIronSource::ShowDemandOnlyRewardedVideo() {
    world().Dispatcher().Post([] {
        if (MyIronSource* adapter = InstanceIfInitialized()) {
            AdService& ads = adapter->world().Ads();
            if (ads.IsISDemandOnlyRewardedVideoAvailable(adapter->m_rewardInstanceID)) {
                ads.ShowISDemandOnlyRewardedVideo(adapter->m_rewardInstanceID);
            }
        }
    });
}

AnalyticsParams MyIronSource::PlacementParameters() const {
    return MainData::Combine({MainData::GetStandartParameters(),
                              AnalyticsParams{{"placement", BonusTypeEnumName(m_bonusTypeEnum)}}});
}

std::string MyIronSource::ErrorText(const AdError& error) {
    return "Code:" + std::to_string(error.code) + ",Description:" + error.description;
}

void MyIronSource::SetTimeScale(float scale) {
    world().Time().timeScale = scale;
}

void MyIronSource::RewardedVideoOnAdStartedEvent() {
    AnalyticsReporter::Report("rewarded_start", PlacementParameters());
    SetTimeScale(0.0f);
}

void MyIronSource::RewardedVideoOnAdRewardedEvent() {
    m_isRewarded = true;
    AnalyticsReporter::Report("rewarded_show", PlacementParameters());
    // Taken out of the slot before it runs: a reward that asks for the next video keeps that request's
    // action.
    std::function<void()> reward = std::move(m_rewardAction);
    m_rewardAction = nullptr;
    if (reward) {
        // The video's reward and its count in the statistics are one change.
        MainData::InOneChange([&] {
            LifetimeStats::CountVideo(world());
            reward();
        });
    }
}

void MyIronSource::RewardedVideoOnAdClosedEvent() {
    if (m_isRewarded) {
        AnalyticsReporter::Report("rewarded_closed", PlacementParameters());
    }
    SetTimeScale(1.0f);
}

void MyIronSource::RewardedVideoOnAdShowFailedEvent(const AdError& error) {
    AnalyticsReporter::Report("rewarded_failed",
                              MainData::Combine({PlacementParameters(), MainData::Error(ErrorText(error))}));
    SetTimeScale(1.0f);
}

void MyIronSource::InterstitialOnAdReadyEvent() {
    m_interstitialLoadFailures = 0;
}

void MyIronSource::InterstitialOnAdLoadFailedEvent(const AdError& error) {
    // Without a new load no interstitial would come for the rest of the run; a network without fill is asked
    // again later each time, not in a loop.
    const int doublings = std::min(m_interstitialLoadFailures, 5);
    ++m_interstitialLoadFailures;
    const double wait = std::min(kLongestReloadSeconds, kFirstReloadSeconds * std::pow(2.0, doublings));
    if (m_interstitialReloadIn < 0.0) {
        m_interstitialReloadIn = wait;
    }
    world().GetLog().Write(fmt::format("interstitial load failed ({}); asking again in {:g} s",
                                       ErrorText(error), m_interstitialReloadIn));
}

void MyIronSource::InterstitialOnAdShowSucceededEvent() {
    AnalyticsReporter::Report("interstitial_start", MainData::GetStandartParameters());
}

void MyIronSource::InterstitialOnAdOpenedEvent() {
    SetTimeScale(0.0f);
}

void MyIronSource::InterstitialOnAdClosedEvent() {
    world().GetLog().Write("isRequestedInterstitialAd CLOSED !!!!!!!!!!!!!!");
    if (InterstitialAdTimer* timer = InterstitialAdTimer::Instance()) {
        timer->InterstitialAdShowed();
    }
    world().Ads().LoadInterstitial();
    AnalyticsReporter::Report("interstitial_show", MainData::GetStandartParameters());
    SetTimeScale(1.0f);
}

void MyIronSource::InterstitialOnAdShowFailedEvent(const AdError& error) {
    AnalyticsReporter::Report("interstitial_failed", MainData::Combine({MainData::Error(ErrorText(error)),
                                                                        MainData::GetStandartParameters()}));
    // A show that failed may have used up the loaded one: the next purchase needs another.
    if (m_interstitialReloadIn < 0.0 && !world().Ads().IsInterstitialReady()) {
        world().Ads().LoadInterstitial();
    }
}

}  // namespace qv
