// Ad events arrive on the service's own thread while frames run; built and run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "core/CoroutineActions.h"
#include "platform/SimulatedAdService.h"
#include "rewards/AdsScene.h"

namespace qv {
namespace {

using T = AdEventType;
using test::AdsScene;

constexpr float kDt = 1.0f / 60.0f;

// Everything the service sent has been handed over and its work has run on the main thread.
bool Settled(AdsScene& ads) {
    return !ads.world().Ads().Playback().Playing() && ads.world().Ads().DeliveryIdle() &&
           ads.world().Dispatcher().Pending() == 0;
}

// Keeps the main thread busy with game-time work of its own between the ad events.
void BusyWork(int& ticks) {
    CoroutineActions::ExecuteAction(0.0f, [&ticks] { ++ticks; });
}

// Frames until everything has settled; a frame that finds the service's thread still busy gives it the
// processor.
bool FramesUntilSettled(AdsScene& ads, int& ticks) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Settled(ads)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        BusyWork(ticks);
        ads.Frame(kDt);
        std::this_thread::yield();
    }
    return true;
}

TEST(AdsThreadStressTest, SimulatedVideosAndInterstitialsPayEveryRewardExactlyOnce) {
    SimulatedAdService::Options o;
    o.fillRate = 0.8;
    o.failureRate = 0.2;
    o.videoSeconds = 0.05;
    o.interstitialSeconds = 0.03;
    o.loadSeconds = 0.02;
    o.retrySeconds = 0.02;
    o.lateRewardRate = 0.3;
    o.seed = 11;
    o.lockstep = false;
    auto owned = std::make_unique<SimulatedAdService>(o);
    SimulatedAdService& service = *owned;
    AdsScene ads(std::move(owned));

    constexpr int kRequests = 1500;
    std::vector<int> paid(kRequests, 0);
    std::vector<int> expected(kRequests, 0);
    int requests = 0, ticks = 0, interstitials = 0, pauses = 0;
    int rewardedBefore = 0;
    bool open = false;  // the latest request is still in flight
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((requests < kRequests || open) && std::chrono::steady_clock::now() < deadline) {
        BusyWork(ticks);
        ads.Frame(kDt);
        if (!Settled(ads) || ads.TimeScale() != 1.0f) {
            std::this_thread::yield();
            continue;
        }
        if (open) {
            expected[requests - 1] = service.EmittedCount(T::RewardedVideoRewarded) - rewardedBefore;
            open = false;
        }
        if (requests == kRequests) {
            break;
        }
        // Every rewarded request restarts the interstitial clock, so every fourth pause is an interstitial
        // falling due and a purchase showing it.
        if (++pauses % 4 == 0) {
            if (service.IsInterstitialReady()) {
                ads.timer().RequestInterstitialAd();
                ads.timer().ShowInterstitialAd();
                ++interstitials;
            } else {
                service.LoadInterstitial();
            }
            continue;
        }
        const int id = requests++;
        rewardedBefore = service.EmittedCount(T::RewardedVideoRewarded);
        ads.showAds().ShowRewardAd(BonusTypeEnum::x2_daily, [&paid, id] { ++paid[id]; });
        open = true;
    }
    ASSERT_EQ(requests, kRequests);
    ASSERT_FALSE(open);
    int totalPaid = 0;
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_EQ(paid[i], expected[i]) << "request " << i;
        ASSERT_LE(paid[i], 1) << "request " << i;
        totalPaid += paid[i];
    }
    EXPECT_EQ(totalPaid, service.EmittedCount(T::RewardedVideoRewarded));
    EXPECT_GT(totalPaid, kRequests / 3) << "most requests found a video";
    EXPECT_EQ(ads.world().GetAnalytics().Count("rewarded_show"), totalPaid);
    EXPECT_EQ(ads.world().GetAnalytics().Count("interstitial_show"),
              service.EmittedCount(T::InterstitialClosed));
    EXPECT_GT(interstitials, 0);
    EXPECT_EQ(ads.TimeScale(), 1.0f);
    int events = 0;
    for (int t = 0; t < kAdEventTypeCount; ++t) {
        events += service.EmittedCount(static_cast<AdEventType>(t));
    }
    EXPECT_GT(events, 5000) << "enough events to make the threads meet";
    EXPECT_GT(ticks, 0);
}

TEST(AdsThreadStressTest, EventsInAnyOrderAndDuplicatesPayOncePerRequest) {
    auto owned = std::make_unique<ScriptedAdService>(/*lockstep=*/false);
    ScriptedAdService& service = *owned;
    AdsScene ads(std::move(owned));

    const AdEvent started{T::RewardedVideoStarted, MyIronSource::kRewardedPlacement};
    const AdEvent rewarded{T::RewardedVideoRewarded, MyIronSource::kRewardedPlacement};
    const AdEvent closed{T::RewardedVideoClosed, MyIronSource::kRewardedPlacement};
    const AdEvent failed{T::RewardedVideoShowFailed, MyIronSource::kRewardedPlacement, false,
                         AdError{520, "x"}};
    const AdEvent noise{T::RewardedVideoAvailabilityChanged, {}, true, {}};
    struct Burst {
        std::vector<AdEvent> events;
        int pays;
    };
    const std::vector<Burst> bursts = {
        {{started, rewarded, closed}, 1},
        {{started, closed, rewarded}, 1},
        {{started, rewarded, rewarded, closed, rewarded}, 1},
        {{noise, started, noise, closed}, 0},
        {{failed}, 0},
        {{failed, rewarded, closed}, 1},
    };
    std::mt19937 rng(5);
    constexpr int kRequests = 2500;
    std::vector<int> paid(kRequests, 0);
    std::vector<int> expected(kRequests, 0);
    int ticks = 0;
    for (int id = 0; id < kRequests; ++id) {
        const Burst& burst = bursts[rng() % bursts.size()];
        expected[id] = burst.pays;
        ads.showAds().ShowRewardAd(BonusTypeEnum::free_spin, [&paid, id] { ++paid[id]; });
        // Sent in parts, so deliveries and frames overlap.
        const size_t split = rng() % (burst.events.size() + 1);
        service.Send({burst.events.begin(), burst.events.begin() + static_cast<long>(split)});
        BusyWork(ticks);
        ads.Frame(kDt);
        service.Send({burst.events.begin() + static_cast<long>(split), burst.events.end()});
        ASSERT_TRUE(FramesUntilSettled(ads, ticks)) << "request " << id;
        ASSERT_EQ(paid[id], expected[id]) << "request " << id;
    }
    int totalPaid = 0;
    for (int p : paid) {
        totalPaid += p;
    }
    EXPECT_EQ(ads.world().GetAnalytics().Count("rewarded_show"),
              service.EmittedCount(T::RewardedVideoRewarded));
    EXPECT_GT(totalPaid, 0);
    EXPECT_EQ(ads.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace qv
