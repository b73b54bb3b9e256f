#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoroutineActions.h"
#include "platform/SimulatedAdService.h"
#include "rewards/AdsScene.h"

namespace qv {
namespace {

using T = AdEventType;
using test::AdsScene;

AdEvent Event(AdEventType type) {
    return AdEvent{type, MyIronSource::kRewardedPlacement, false, {}};
}

AdEvent Failure(AdEventType type, int code, std::string description) {
    return AdEvent{type, MyIronSource::kRewardedPlacement, false, AdError{code, std::move(description)}};
}

std::string Text(const AnalyticsParams& params, const std::string& key) {
    auto it = params.find(key);
    return it == params.end() ? "<missing>" : std::get<std::string>(it->second);
}

TEST(AdsStartUpTest, TheAdapterInitialisesTheServiceWithBothAdUnitsAndLoadsAnInterstitial) {
    AdsScene ads;
    EXPECT_EQ(ads.scripted().calls,
              (std::vector<std::string>{"Init", "LoadInterstitial", "ShouldTrackNetworkState true",
                                        "ValidateIntegration", "SetAdaptersDebug true"}));
    EXPECT_EQ(ads.scripted().adUnits, (std::vector<AdUnit>{AdUnit::RewardedVideo, AdUnit::Interstitial}));
}

struct RequestCase {
    const char* name;
    std::vector<AdEvent> events;
    int rewards;
    std::vector<std::string> reported;
    float timeScale;
};

TEST(RewardedRequestTest, EndsInExactlyOneRewardOrInNothing) {
    const std::vector<RequestCase> cases = {
        {"watched to the end",
         {Event(T::RewardedVideoOpened), Event(T::RewardedVideoStarted), Event(T::RewardedVideoEnded),
          Event(T::RewardedVideoRewarded), Event(T::RewardedVideoClosed)},
         1,
         {"rewarded_start", "rewarded_show", "rewarded_closed"},
         1.0f},
        {"rewarded after closed still pays, without the closing report",
         {Event(T::RewardedVideoOpened), Event(T::RewardedVideoStarted), Event(T::RewardedVideoClosed),
          Event(T::RewardedVideoRewarded)},
         1,
         {"rewarded_start", "rewarded_show"},
         1.0f},
        {"a second rewarded pays nothing",
         {Event(T::RewardedVideoStarted), Event(T::RewardedVideoRewarded), Event(T::RewardedVideoRewarded),
          Event(T::RewardedVideoClosed), Event(T::RewardedVideoRewarded)},
         1,
         {"rewarded_start", "rewarded_show", "rewarded_show", "rewarded_closed", "rewarded_show"},
         1.0f},
        {"closed before the end",
         {Event(T::RewardedVideoOpened), Event(T::RewardedVideoStarted), Event(T::RewardedVideoClosed)},
         0,
         {"rewarded_start"},
         1.0f},
        {"the show fails", {Failure(T::RewardedVideoShowFailed, 520, "boom")}, 0, {"rewarded_failed"}, 1.0f},
        {"still on screen",
         {Event(T::RewardedVideoOpened), Event(T::RewardedVideoStarted)},
         0,
         {"rewarded_start"},
         0.0f},
        {"events without effect",
         {Event(T::RewardedVideoOpened), AdEvent{T::RewardedVideoAvailabilityChanged, {}, true, {}},
          Event(T::RewardedVideoClicked), Event(T::RewardedVideoEnded), Event(T::DemandOnlyRewardedRewarded),
          Event(T::InterstitialReady)},
         0,
         {},
         0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsScene ads;
        int rewards = 0;
        ads.showAds().ShowRewardAd(BonusTypeEnum::x2_daily, [&] { ++rewards; });
        EXPECT_EQ(ads.scripted().CallCount("ShowRewardedVideo DefaultRewardedVideo"), 1);
        EXPECT_EQ(ads.TimeScale(), 0.0f) << "the game stands still from the request on";

        ads.scripted().Send(c.events);
        EXPECT_EQ(rewards, 0) << "nothing happens on the service's thread";
        ads.Frame();
        ads.Frame();
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(ads.TimeScale(), c.timeScale);
        std::vector<std::string> names;
        for (const auto& e : ads.TakeEvents()) {
            names.push_back(e.name);
            EXPECT_EQ(Text(e.params, "placement"), "x2_daily") << e.name;
            EXPECT_TRUE(e.params.count("level_number") && e.params.count("event_timestamp")) << e.name;
            if (e.name == "rewarded_failed") {
                EXPECT_EQ(Text(e.params, "error"), "Code:520,Description:boom");
            }
        }
        EXPECT_EQ(names, c.reported);
        EXPECT_EQ(ads.adapter().m_isRewarded, c.rewards == 1);
    }
}

TEST(RewardedRequestTest, OneSlotHoldsTheLatestRequestOnly) {
    AdsScene ads;
    std::vector<std::string> paid;
    auto pay = [&](std::string who) { return [&paid, who] { paid.push_back(who); }; };

    // A request replaces an unfinished one: its video's reward goes to the new one.
    ads.showAds().ShowRewardAd(BonusTypeEnum::x2_energy, pay("first"));
    ads.scripted().Send({Event(T::RewardedVideoStarted)});
    ads.Frame();
    ads.showAds().ShowRewardAd(BonusTypeEnum::x2_gift, pay("second"));
    ads.scripted().Send({Event(T::RewardedVideoRewarded), Event(T::RewardedVideoClosed)});
    ads.Frame();
    EXPECT_EQ(paid, std::vector<std::string>{"second"});

    // A failed show keeps its reward in the slot, but only a reward event could run it; the next request
    // replaces it.
    ads.showAds().ShowRewardAd(BonusTypeEnum::free_spin, pay("failed"));
    ads.scripted().Send({Failure(T::RewardedVideoShowFailed, 509, "no fill")});
    ads.Frame();
    EXPECT_TRUE(ads.adapter().m_rewardAction);
    ads.showAds().ShowRewardAd(BonusTypeEnum::free_item, pay("after failure"));
    ads.scripted().Send({Event(T::RewardedVideoRewarded), Event(T::RewardedVideoClosed)});
    ads.Frame();
    EXPECT_EQ(paid, (std::vector<std::string>{"second", "after failure"}));

    // A reward that asks for the next video keeps that new request's reward in the slot.
    ads.showAds().ShowRewardAd(BonusTypeEnum::x2_spins, [&] {
        paid.push_back("spin");
        ads.showAds().ShowRewardAd(BonusTypeEnum::free_spin, pay("chained"));
    });
    ads.scripted().Send({Event(T::RewardedVideoRewarded)});
    ads.Frame();
    ads.scripted().Send({Event(T::RewardedVideoRewarded), Event(T::RewardedVideoClosed)});
    ads.Frame();
    EXPECT_EQ(paid, (std::vector<std::string>{"second", "after failure", "spin", "chained"}));
    EXPECT_EQ(ads.adapter().m_bonusTypeEnum, BonusTypeEnum::free_spin);
}

TEST(RewardedRequestTest, WithoutAVideoOnlyTheRequestTheInterstitialClockAndTheAppEventChange) {
    AdsScene ads;
    int adsCounted = 0;
    ads.adapter().addAdsCounter = [&] { ++adsCounted; };
    int oldRewards = 0, newRewards = 0;
    // A finished earlier request and a due interstitial.
    ads.showAds().ShowRewardAd(BonusTypeEnum::next_week, [&] { ++oldRewards; });
    ads.scripted().Send({Event(T::RewardedVideoRewarded), Event(T::RewardedVideoClosed)});
    ads.Frame();
    ads.adapter().m_rewardAction = [&] { ++oldRewards; };
    ads.timer().timer = 50.0f;
    ads.timer().isRequestedInterstitialAd = true;
    ads.TakeEvents();
    const int shownBefore = ads.SocialCount("rewarded_shown");
    const int showsBefore = ads.scripted().CallCount("ShowRewardedVideo DefaultRewardedVideo");
    const int countedBefore = adsCounted;

    ads.scripted().rewardedAvailable = false;
    ads.showAds().ShowRewardAd(BonusTypeEnum::free_item, [&] { ++newRewards; });

    MyIronSource& adapter = ads.adapter();
    EXPECT_EQ(adapter.m_bonusTypeEnum, BonusTypeEnum::free_item);
    EXPECT_FALSE(adapter.m_isRewarded);
    EXPECT_TRUE(adapter.m_rewardAction);
    EXPECT_EQ(ads.timer().timer, 0.0f);
    EXPECT_FALSE(ads.timer().isRequestedInterstitialAd);
    EXPECT_EQ(ads.SocialCount("rewarded_shown"), shownBefore + 1);
    // Nothing else, now or later.
    EXPECT_EQ(ads.TimeScale(), 1.0f);
    EXPECT_EQ(ads.scripted().CallCount("ShowRewardedVideo DefaultRewardedVideo"), showsBefore);
    EXPECT_EQ(adsCounted, countedBefore);
    for (int i = 0; i < 120; ++i) {
        ads.Frame();
    }
    EXPECT_EQ(oldRewards, 1);
    EXPECT_EQ(newRewards, 0);
    EXPECT_TRUE(ads.TakeEventNames().empty());
}

TEST(RewardedRequestTest, TheDevelopmentEditorGrantsAtOnceWithoutAVideo) {
    AdsScene ads;
    ads.adapter().isEditor = true;
    int rewards = 0;
    ads.showAds().ShowRewardAd(BonusTypeEnum::autoclicker, [&] { ++rewards; });
    EXPECT_EQ(rewards, 1) << "granted inside the request";
    EXPECT_FALSE(ads.adapter().m_isRewarded);
    EXPECT_EQ(ads.TimeScale(), 1.0f);
    EXPECT_EQ(ads.scripted().rewardedAvailabilityQueries, 0);
    EXPECT_EQ(ads.scripted().CallCount("ShowRewardedVideo DefaultRewardedVideo"), 0);
    ads.scripted().Send({Event(T::RewardedVideoRewarded)});
    ads.Frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads.TakeEventNames(), (std::vector<std::string>{"rewarded_show"}))
        << "only the stray event reports; the editor's request itself sends no ad event";
    EXPECT_EQ(ads.SocialCount("rewarded_shown"), 1);
}

TEST(RewardedRequestTest, EveryVideoAskedOfTheServiceCountsForTheAttributionMilestones) {
    AdsScene ads;
    ads.adapter().addAdsCounter = [&] { ads.scripted().calls.push_back("AddAdsCounter"); };
    ads.scripted().calls.clear();
    ads.showAds().ShowRewardAd(BonusTypeEnum::bonus_energy, [] {});
    ads.scripted().rewardedAvailable = false;
    ads.showAds().ShowRewardAd(BonusTypeEnum::bonus_energy, [] {});
    ads.showAds().ShowInterstitialAd();
    EXPECT_EQ(ads.scripted().calls,
              (std::vector<std::string>{"AddAdsCounter", "ShowRewardedVideo DefaultRewardedVideo",
                                        "AddAdsCounter", "ShowInterstitial"}));
    EXPECT_EQ(ads.SocialCount("interstitial_shown"), 1);
}

TEST(RewardedRequestTest, AvailabilityIsAskedAtMostOncePerSecondOfGameTime) {
    AdsScene ads;
    const float dt = 0.25f;
    ShowAds& showAds = ads.showAds();
    ScriptedAdService& service = ads.scripted();
    EXPECT_TRUE(showAds.RewardAdsIsReady());
    service.rewardedAvailable = false;
    std::vector<float> changedAt;
    bool last = true;
    while (ads.GameTime() < 3.0f) {
        ads.Frame(dt);
        if (showAds.RewardAdsIsReady() != last) {
            last = !last;
            changedAt.push_back(ads.GameTime());
        }
    }
    EXPECT_EQ(service.rewardedAvailabilityQueries, 3) << "at 0, 1.25 and 2.5 s";
    EXPECT_EQ(changedAt, std::vector<float>{1.25f}) << "the old answer holds for a second";

    // While an ad is on screen game time stands still, and so does the cached answer.
    service.rewardedAvailable = true;
    ads.world().Time().timeScale = 0.0f;
    for (int i = 0; i < 100; ++i) {
        ads.Frame(dt);
        EXPECT_FALSE(showAds.RewardAdsIsReady());
    }
    EXPECT_EQ(service.rewardedAvailabilityQueries, 3);
}

TEST(InterstitialFlowTest, OpenedShownAndClosedRestartTheClockAndLoadTheNext) {
    AdsScene ads;
    ads.timer().RequestInterstitialAd();
    ads.timer().ShowInterstitialAd();
    ASSERT_EQ(ads.scripted().CallCount("ShowInterstitial"), 1);
    EXPECT_EQ(ads.SocialCount("interstitial_shown"), 1);

    ads.scripted().Send({AdEvent{T::InterstitialOpened}, AdEvent{T::InterstitialShowSucceeded}});
    ads.Frame();
    EXPECT_EQ(ads.TimeScale(), 0.0f);
    EXPECT_EQ(ads.TakeEventNames(), std::vector<std::string>{"interstitial_start"});
    EXPECT_TRUE(ads.timer().isRequestedInterstitialAd) << "due until it closes";

    const int loadsBefore = ads.scripted().CallCount("LoadInterstitial");
    ads.scripted().Send({AdEvent{T::InterstitialClosed}});
    ads.Frame();
    EXPECT_EQ(ads.TimeScale(), 1.0f);
    EXPECT_EQ(ads.TakeEventNames(), std::vector<std::string>{"interstitial_show"});
    EXPECT_FALSE(ads.timer().isRequestedInterstitialAd);
    EXPECT_EQ(ads.scripted().CallCount("LoadInterstitial"), loadsBefore + 1);
    EXPECT_TRUE(ads.world().GetLog().Contains("isRequestedInterstitialAd CLOSED !!!!!!!!!!!!!!"));
    EXPECT_TRUE(ads.world().GetLog().Contains("isRequestedInterstitialAd = true !!!!!!!!!!!!!!"));
}

TEST(InterstitialFlowTest, AFailedShowIsReportedAndChangesNothingElse) {
    AdsScene ads;
    ads.timer().RequestInterstitialAd();
    ads.timer().ShowInterstitialAd();
    ads.scripted().Send(
        {AdEvent{T::InterstitialShowFailed, {}, false, AdError{509, "Show Fail - No ads to show"}}});
    ads.Frame();
    auto events = ads.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "interstitial_failed");
    EXPECT_EQ(Text(events[0].params, "error"), "Code:509,Description:Show Fail - No ads to show");
    EXPECT_TRUE(events[0].params.count("gems_level"));
    EXPECT_EQ(ads.TimeScale(), 1.0f);
    EXPECT_TRUE(ads.timer().isRequestedInterstitialAd) << "still due for the next purchase";
}

// A load that finds no interstitial is asked again, each time a little later, so that one failure does not
// end the interstitials of the run and a network without fill is not asked in a loop.
TEST(InterstitialFlowTest, AFailedLoadIsAskedAgainEachTimeLaterUntilOneLoads) {
    AdsScene ads;
    ScriptedAdService& service = ads.scripted();
    const float dt = 0.05f;
    const AdEvent noFill{T::InterstitialLoadFailed, {}, false, AdError{509, "Load Fail - No Fill"}};
    auto Loads = [&] { return service.CallCount("LoadInterstitial"); };
    auto RunFor = [&](float seconds) {
        for (float t = 0.0f; t < seconds - dt / 2; t += dt) {
            ads.Frame(dt);
        }
    };
    ASSERT_EQ(Loads(), 1) << "the first load at start-up";

    // After `ready`, the run of failures starts again from the shortest wait.
    for (bool readyInBetween : {false, true}) {
        SCOPED_TRACE(readyInBetween ? "after an interstitial loaded" : "from start-up");
        for (float wait : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 64.0f}) {
            SCOPED_TRACE("wait " + std::to_string(wait));
            const int before = Loads();
            service.Send({noFill});
            RunFor(wait - 0.2f);
            EXPECT_EQ(Loads(), before) << "not asked again at once";
            RunFor(0.4f);
            EXPECT_EQ(Loads(), before + 1);
            if (readyInBetween) {
                break;  // one failure is enough to see the wait start again
            }
        }
        service.Send({AdEvent{T::InterstitialReady}});
        ads.Frame(dt);
    }
    EXPECT_TRUE(ads.world().GetLog().Contains("Code:509,Description:Load Fail - No Fill"));
    EXPECT_TRUE(ads.TakeEventNames().empty()) << "a failed load is no analytics event";
}

TEST(InterstitialFlowTest, AFailedShowAsksForTheNextOneOnlyWhenNoneIsLoaded) {
    for (bool stillLoaded : {true, false}) {
        SCOPED_TRACE(stillLoaded ? "the interstitial is still loaded" : "nothing is loaded");
        AdsScene ads;
        ads.timer().RequestInterstitialAd();
        ads.timer().ShowInterstitialAd();
        const int before = ads.scripted().CallCount("LoadInterstitial");
        ads.scripted().interstitialReady = stillLoaded;
        ads.scripted().Send(
            {AdEvent{T::InterstitialShowFailed, {}, false, AdError{520, "Show Fail - could not play"}}});
        ads.Frame();
        EXPECT_EQ(ads.scripted().CallCount("LoadInterstitial"), before + (stillLoaded ? 0 : 1));
        EXPECT_TRUE(ads.timer().isRequestedInterstitialAd) << "still due for the next purchase";
    }
}

// A whole session over a network that often has no fill and often fails to play: every kind of failure
// happens, and still interstitials and rewarded videos come to the end.
TEST(AdsOverAPoorNetworkTest, InterstitialsAndVideosKeepComingForTheWholeRun) {
    SimulatedAdService::Options options;
    options.fillRate = 0.4;
    options.failureRate = 0.3;
    options.videoSeconds = 5.0;
    options.interstitialSeconds = 3.0;
    options.seed = 5;
    auto owned = std::make_unique<SimulatedAdService>(options);
    SimulatedAdService& service = *owned;
    AdsScene ads(std::move(owned), test::AdsDelays(30.0f, 30.0f));
    const float dt = 0.1f;
    int rewards = 0;
    int interstitialsInLastHalf = 0, rewardsInLastHalf = 0;
    constexpr float kRunSeconds = 3600.0f;
    for (int frame = 0; static_cast<float>(frame) * dt < kRunSeconds; ++frame) {
        ads.Frame(dt);
        if (service.Playback().Playing()) {
            continue;
        }
        const bool lastHalf = static_cast<float>(frame) * dt > kRunSeconds / 2;
        ads.timer().ShowInterstitialAd();  // a purchase every frame; shown only when due and loaded
        interstitialsInLastHalf += lastHalf && service.Playback().Playing() ? 1 : 0;
        // A video asked for every five minutes, when the watch button would be enabled.
        if (frame % 3000 == 0 && ads.showAds().RewardAdsIsReady()) {
            ads.showAds().ShowRewardAd(BonusTypeEnum::x2_energy, [&, lastHalf] {
                ++rewards;
                rewardsInLastHalf += lastHalf ? 1 : 0;
            });
        }
    }
    EXPECT_GT(service.EmittedCount(T::InterstitialLoadFailed), 3);
    EXPECT_GT(service.EmittedCount(T::InterstitialShowFailed), 0);
    EXPECT_GT(service.EmittedCount(T::RewardedVideoShowFailed), 0);
    EXPECT_GT(interstitialsInLastHalf, 10) << "interstitials still come in the second half hour";
    EXPECT_GT(rewardsInLastHalf, 0) << "videos still pay in the second half hour";
    EXPECT_EQ(ads.world().GetAnalytics().Count("interstitial_show"),
              service.EmittedCount(T::InterstitialClosed));
    EXPECT_EQ(rewards, service.EmittedCount(T::RewardedVideoRewarded));
}

TEST(AdapterTest, PauseGoesToTheService) {
    AdsScene ads;
    ads.world().Pause(true);
    ads.world().Pause(false);
    EXPECT_EQ(ads.scripted().pauses, (std::vector<bool>{true, false}));
}

TEST(AdapterTest, TheDebugRequestOnlyWritesALogLine) {
    AdsScene ads;
    ads.adapter().ShowTestingDebugRewardedVideo();
    EXPECT_EQ(ads.adapter().m_bonusTypeEnum, BonusTypeEnum::autoclicker);
    ads.scripted().Send(
        {Event(T::RewardedVideoStarted), Event(T::RewardedVideoRewarded), Event(T::RewardedVideoClosed)});
    ads.Frame();
    EXPECT_TRUE(ads.world().GetLog().Contains("Recieved test-debug reward!"));
    EXPECT_EQ(ads.TimeScale(), 1.0f);
}

TEST(AdapterTest, DemandOnlyVideosGoThroughTheMainThreadAndPayNothing) {
    AdsScene ads;
    ScriptedAdService& service = ads.scripted();
    ads.adapter().LoadDemandOnlyRewardedVideo();
    EXPECT_EQ(service.CallCount("LoadISDemandOnlyRewardedVideo DefaultRewardedVideo"), 0)
        << "posted, not done at once";
    ads.Frame();
    EXPECT_EQ(service.CallCount("LoadISDemandOnlyRewardedVideo DefaultRewardedVideo"), 1);

    service.demandOnlyAvailable = false;
    ads.adapter().ShowDemandOnlyRewardedVideo();
    ads.Frame();
    EXPECT_EQ(service.CallCount("ShowISDemandOnlyRewardedVideo DefaultRewardedVideo"), 0);
    service.demandOnlyAvailable = true;
    ads.adapter().ShowDemandOnlyRewardedVideo();
    ads.Frame();
    EXPECT_EQ(service.CallCount("ShowISDemandOnlyRewardedVideo DefaultRewardedVideo"), 1);

    // A pending rewarded request is not paid by a demand-only reward.
    int rewards = 0;
    ads.showAds().ShowRewardAd(BonusTypeEnum::x2_gift, [&] { ++rewards; });
    ads.scripted().Send({AdEvent{T::DemandOnlyRewardedOpened, "DefaultRewardedVideo"},
                         AdEvent{T::DemandOnlyRewardedRewarded, "DefaultRewardedVideo"},
                         AdEvent{T::DemandOnlyRewardedClosed, "DefaultRewardedVideo"}});
    ads.Frame();
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(ads.TakeEventNames().empty());
}

TEST(AdOnScreenTest, ScaledClocksStandStillWhileTheVideoPlaysInWallTime) {
    SimulatedAdService::Options options;
    options.fillRate = 1.0;
    options.failureRate = 0.0;
    options.videoSeconds = 5.0;
    options.interstitialSeconds = 3.0;
    for (bool interstitial : {false, true}) {
        SCOPED_TRACE(interstitial ? "interstitial" : "rewarded video");
        AdsScene ads(std::make_unique<SimulatedAdService>(options));
        World& world = ads.world();
        const float dt = test::TestWorld::kFrame;
        for (int i = 0; i < 90; ++i) {
            ads.Frame(dt);  // the first videos load
        }
        ASSERT_TRUE(world.Ads().IsRewardedVideoAvailable() && world.Ads().IsInterstitialReady());

        int rewards = 0, delayed = 0;
        CoroutineActions::ExecuteAction(1.0f, [&] { ++delayed; });
        if (interstitial) {
            ads.timer().RequestInterstitialAd();
            ads.timer().ShowInterstitialAd();
        } else {
            ads.showAds().ShowRewardAd(BonusTypeEnum::x2_energy, [&] { ++rewards; });
        }
        const double length = interstitial ? options.interstitialSeconds : options.videoSeconds;
        const double wallTime = world.Time().unscaledTime;
        ads.Frame(dt);  // the service's first events reach the game
        const double gameTime = world.Time().time;
        const float clock = ads.timer().timer;
        while (world.Ads().Playback().Playing() && world.Time().unscaledTime - wallTime < length + 1.0) {
            ads.Frame(dt);
            ASSERT_EQ(world.Time().time, gameTime) << "game time stands still";
            EXPECT_EQ(delayed, 0);
            EXPECT_EQ(ads.timer().timer, clock) << "the interstitial clock stands still";
        }
        EXPECT_NEAR(world.Time().unscaledTime - wallTime, length, dt) << "the video counted wall time";
        ads.Frame(dt);
        EXPECT_EQ(ads.TimeScale(), 1.0f);
        EXPECT_EQ(rewards, interstitial ? 0 : 1);
        EXPECT_EQ(delayed, 0);
        test::TestWorld& tw = ads.testWorld();
        tw.Seconds(1.05f, dt);
        EXPECT_EQ(delayed, 1) << "the delayed action runs once game time moves again";
        EXPECT_GT(ads.timer().timer, clock);
    }
}

}  // namespace
}  // namespace qv
