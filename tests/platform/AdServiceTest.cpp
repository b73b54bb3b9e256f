/*
 * Exercises the loading, showing, failing and refusing of simulated ads, and the thread that hands
 * ad events to subscribers. A Recorder listens to a service while the test moves time on with
 * Advance, then takes the recorded events and compares them in order. Taking empties the recorder,
 * so a test drops the events it does not mean to check before the step it does. Start brings a
 * simulated service to its first loaded video. The delivery tests use a scripted service with
 * lockstep off and steer its handlers through atomics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <ostream>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "platform/ScriptedAdService.h"
#include "platform/Settings.h"
#include "platform/SimulatedAdService.h"

namespace qv {

// Readable failures.
static void PrintTo(AdEventType type, std::ostream* out) {
    *out << AdEventTypeName(type);
}

namespace {

using T = AdEventType;
using Types = std::vector<AdEventType>;

// Sixty frames make a second, the base of the frame counts below: a load takes 60, a rewarded
// video of five seconds 300.
constexpr float kFrame = 1.0f / 60.0f;
const std::string kPlacement = "DefaultRewardedVideo";

// Hears every event of a service and notes the threads they came on.
class Recorder {
public:
    // Handlers run on the service's thread while the test reads from its own, hence the lock on
    // both sides. The cast from 0 up to kAdEventTypeCount needs the enum's values to be contiguous
    // from zero.
    explicit Recorder(AdService& service) {
        for (int t = 0; t < kAdEventTypeCount; ++t) {
            service.Subscribe(static_cast<AdEventType>(t), [this](const AdEvent& e) {
                std::lock_guard lock(m_mutex);
                m_events.push_back(e);
                m_threads.insert(std::this_thread::get_id());
            });
        }
    }
    // Hands over the events and leaves the list empty, so no event is reported twice. The set of
    // threads is not emptied and covers the recorder's whole life.
    std::vector<AdEvent> Take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_events, {});
    }
    Types TakeTypes() {
        Types types;
        for (const auto& e : Take()) {
            types.push_back(e.type);
        }
        return types;
    }
    std::set<std::thread::id> Threads() {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::vector<AdEvent> m_events;
    std::set<std::thread::id> m_threads;
};

// Takes chance out of loading and showing. The other options keep their defaults, and tests rely
// on them, among them the video of 300 frames.
SimulatedAdService::Options Sure() {
    SimulatedAdService::Options o;
    o.fillRate = 1.0;
    o.failureRate = 0.0;
    return o;
}

// Frames of the World's length, as the World hands them to the service.
void Frames(AdService& service, int frames) {
    // One call per frame, not one long step, lets a test stop a single frame before an event is
    // due.
    for (int i = 0; i < frames; ++i) {
        service.Advance(kFrame);
    }
}

void Start(SimulatedAdService& service, Recorder& recorder) {
    // Init starts loading a rewarded video by itself, while an interstitial waits for
    // LoadInterstitial. A failed ASSERT here leaves this helper, not the test that called it.
    service.Init("", {AdUnit::RewardedVideo, AdUnit::Interstitial});
    Frames(service, 60);  // the first load answers after a second
    ASSERT_TRUE(service.IsRewardedVideoAvailable());
    recorder.Take();
}

TEST(SimulatedAdServiceTest, VideosSendTheirEventsInOrderFromTheServiceThreadAndPlayInFrameTime) {
    struct Case {
        const char* name;
        AdOutcome outcome;
        // atShow is what must have arrived by the time ShowRewardedVideo returns; atEnd is what
        // the frame numbered framesToEnd brings.
        Types atShow;
        int framesToEnd;  // 0: nothing plays
        Types atEnd;
    };
    const Types opening = {T::RewardedVideoAvailabilityChanged, T::RewardedVideoOpened,
                           T::RewardedVideoStarted};
    // A watched video runs its 300 frames. A skipped one stops at 150 with Closed, but without
    // Ended or Rewarded. A failed show reports the failure first and the change of availability
    // after it.
    for (const Case& c : {
             Case{"watched",
                  AdOutcome::Watch,
                  opening,
                  300,
                  {T::RewardedVideoEnded, T::RewardedVideoRewarded, T::RewardedVideoClosed}},
             Case{"skipped half way", AdOutcome::Skip, opening, 150, {T::RewardedVideoClosed}},
             Case{"failed",
                  AdOutcome::Fail,
                  {T::RewardedVideoShowFailed, T::RewardedVideoAvailabilityChanged},
                  0,
                  {}},
         }) {
        SCOPED_TRACE(c.name);
        SimulatedAdService service(Sure());
        Recorder recorder(service);
        Start(service, recorder);
        service.SetNextOutcome(c.outcome);
        // Deciding an outcome can itself raise ready events, as
        // ADecidedOutcomeFillsAtOnceAndHoldsForOneVideo shows. They are dropped here so that the
        // next Take holds the show's events alone.
        recorder.Take();
        service.ShowRewardedVideo(kPlacement);
        auto shown = recorder.Take();
        Types types;
        for (const auto& e : shown) {
            types.push_back(e.type);
            EXPECT_EQ(e.placement, kPlacement) << AdEventTypeName(e.type);
        }
        EXPECT_EQ(types, c.atShow) << "handed over before the call returns";
        EXPECT_FALSE(service.IsRewardedVideoAvailable());
        if (c.framesToEnd > 0) {
            // Stopping one frame short and then stepping once pins the end to its exact frame: 299
            // and 1 for the watched video, 149 and 1 for the skipped one.
            Frames(service, c.framesToEnd - 1);
            EXPECT_TRUE(recorder.Take().empty()) << "one frame early";
            EXPECT_TRUE(service.Playback().Playing());
            Frames(service, 1);
            EXPECT_EQ(recorder.TakeTypes(), c.atEnd);
            EXPECT_FALSE(service.Playback().Playing());
        } else {
            EXPECT_EQ(shown[0].error.code, SimulatedAdService::kPlaybackFailed);
            EXPECT_FALSE(shown[0].error.description.empty());
        }
        // A second later the next video has loaded without a request, after a failure just as
        // after a play. The single event also shows that nothing of the previous video trails in.
        Frames(service, 60);
        auto reloaded = recorder.Take();
        ASSERT_EQ(reloaded.size(), 1u) << "the next video loads";
        EXPECT_EQ(reloaded[0].type, T::RewardedVideoAvailabilityChanged);
        EXPECT_TRUE(reloaded[0].available);
        auto threads = recorder.Threads();
        EXPECT_EQ(threads.size(), 1u);
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "never on the caller's thread";
    }
}

TEST(SimulatedAdServiceTest, SomeNetworksSendTheRewardAfterTheClose) {
    SimulatedAdService::Options o = Sure();
    o.lateRewardRate = 1.0;
    SimulatedAdService service(o);
    Recorder recorder(service);
    Start(service, recorder);
    service.ShowRewardedVideo(kPlacement);
    Frames(service, 300);
    Types types = recorder.TakeTypes();
    // Nothing was taken since the show, so the list still begins with the opening events. The last
    // three are those of the ending.
    EXPECT_EQ(Types(types.end() - 3, types.end()),
              (Types{T::RewardedVideoEnded, T::RewardedVideoClosed, T::RewardedVideoRewarded}));
}

TEST(SimulatedAdServiceTest, NoFillAndFailuresAreReportedWithACodeAndADescription) {
    SimulatedAdService::Options none = Sure();
    none.fillRate = 0.0;
    SimulatedAdService empty(none);
    Recorder emptyEvents(empty);
    empty.Init("", {AdUnit::RewardedVideo, AdUnit::Interstitial});
    empty.LoadInterstitial();
    // Thirty seconds of frames. The one event is the interstitial's failed load; a rewarded video
    // that finds no fill sends nothing and shows only in its availability.
    Frames(empty, 60 * 30);
    EXPECT_FALSE(empty.IsRewardedVideoAvailable()) << "no fill, however long one waits";
    auto loads = emptyEvents.Take();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].type, T::InterstitialLoadFailed);
    EXPECT_EQ(loads[0].error.code, SimulatedAdService::kNoFill);
    empty.ShowRewardedVideo(kPlacement);
    empty.ShowInterstitial();
    auto refused = emptyEvents.Take();
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].type, T::RewardedVideoShowFailed);
    EXPECT_EQ(refused[1].type, T::InterstitialShowFailed);
    for (const auto& e : refused) {
        EXPECT_EQ(e.error.code, SimulatedAdService::kNoFill);
        EXPECT_EQ(e.error.description, "Show Fail - No ads to show");
    }

    SimulatedAdService::Options failing = Sure();
    // Fill stays at 1, so each round has a video to show and the failure comes from the playback.
    // A second of frames then brings the next video.
    failing.failureRate = 1.0;
    SimulatedAdService broken(failing);
    Recorder brokenEvents(broken);
    Start(broken, brokenEvents);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(broken.IsRewardedVideoAvailable());
        broken.ShowRewardedVideo(kPlacement);
        auto events = brokenEvents.Take();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0].type, T::RewardedVideoShowFailed);
        EXPECT_EQ(events[0].error.code, SimulatedAdService::kPlaybackFailed);
        EXPECT_FALSE(broken.Playback().Playing());
        Frames(broken, 60);
        brokenEvents.Take();
    }
}

TEST(SimulatedAdServiceTest, FailuresFollowTheEngineDrawsOnEveryStandardLibrary) {
    // A show fails when its draw of the 64-bit engine (the same numbers everywhere) falls below the share
    // of failures: with shares of quarters, below that share of 2^64. Fill and late rewards draw nothing
    // at 1 and 0, so each show takes exactly one draw.
    for (uint64_t seed : {1ull, 7ull}) {
        for (double rate : {0.25, 0.5, 0.75}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", failure share " << rate);
            SimulatedAdService::Options o = Sure();
            o.failureRate = rate;
            o.seed = seed;
            SimulatedAdService service(o);
            Recorder recorder(service);
            Start(service, recorder);
            std::mt19937_64 engine(seed);
            // 0.25 gives 1 << 62, a quarter of 2^64, and 0.75 gives 3 << 62. A share of 1 would
            // give 4 << 62, which wraps to 0 in 64 bits, so the formula holds for shares below 1.
            const uint64_t below = static_cast<uint64_t>(rate * 4) << 62;
            for (int show = 0; show < 24; ++show) {
                ASSERT_TRUE(service.IsRewardedVideoAvailable());
                service.ShowRewardedVideo(kPlacement);
                // The first event tells the result: the failure, or the change of availability
                // that comes before a play.
                const bool failed = recorder.Take().front().type == T::RewardedVideoShowFailed;
                // One engine() call per show, failed or not, keeps this engine in step with the
                // one in the service. An extra or missing draw would shift the shows after it.
                EXPECT_EQ(failed, engine() < below) << "show " << show;
                // After a failure 60 frames cover the reload; after a play it takes 300 for the
                // video and 60 for the reload.
                Frames(service, failed ? 60 : 360);
                recorder.Take();
            }
        }
    }
}

TEST(SimulatedAdServiceTest, RefusedShowsSayWhy) {
    // This service gets no Init, so the refusal names that reason although its options would fill
    // an ad.
    SimulatedAdService idle(Sure());
    Recorder idleEvents(idle);
    idle.ShowRewardedVideo(kPlacement);
    auto events = idleEvents.Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].error.code, SimulatedAdService::kNotInitialized);
    EXPECT_FALSE(idle.IsRewardedVideoAvailable());

    SimulatedAdService busy(Sure());
    Recorder busyEvents(busy);
    Start(busy, busyEvents);
    // The interstitial is loaded beforehand, so that its refusal can come only from the video
    // already playing and not from a missing ad.
    busy.LoadInterstitial();
    Frames(busy, 60);
    busy.ShowRewardedVideo(kPlacement);
    busyEvents.Take();
    busy.ShowInterstitial();
    events = busyEvents.Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, T::InterstitialShowFailed);
    EXPECT_EQ(events[0].error.code, SimulatedAdService::kAlreadyShowing);
}

TEST(SimulatedAdServiceTest, AnInterstitialPlaysItsLengthAndMustBeLoadedAgain) {
    SimulatedAdService::Options o = Sure();
    // Three seconds are 180 frames, checked below as 179 and 1. The load before it takes 60,
    // checked as 59 and 1.
    o.interstitialSeconds = 3.0;
    SimulatedAdService service(o);
    Recorder recorder(service);
    Start(service, recorder);
    EXPECT_FALSE(service.IsInterstitialReady()) << "nothing asked for yet";
    service.LoadInterstitial();
    Frames(service, 59);
    EXPECT_FALSE(service.IsInterstitialReady());
    Frames(service, 1);
    EXPECT_EQ(recorder.TakeTypes(), Types{T::InterstitialReady});
    service.ShowInterstitial();
    EXPECT_EQ(recorder.TakeTypes(), (Types{T::InterstitialOpened, T::InterstitialShowSucceeded}));
    EXPECT_EQ(service.Playback().kind, AdPlayback::Kind::Interstitial);
    Frames(service, 179);
    EXPECT_TRUE(recorder.Take().empty());
    Frames(service, 1);
    EXPECT_EQ(recorder.TakeTypes(), Types{T::InterstitialClosed});
    // Two seconds, twice the time of a load. A rewarded video would be back by now, but an
    // interstitial needs another LoadInterstitial.
    Frames(service, 120);
    EXPECT_FALSE(service.IsInterstitialReady()) << "the game loads the next one itself";
}

TEST(SimulatedAdServiceTest, InTheBackgroundNothingPlays) {
    SimulatedAdService service(Sure());
    Recorder recorder(service);
    Start(service, recorder);
    service.ShowRewardedVideo(kPlacement);
    recorder.Take();
    // Two seconds play, then twenty pass in the background without moving the playback. The three
    // seconds left take 180 frames after the return. The elapsed time is compared with a
    // tolerance, since frame lengths are fractions that add up inexactly.
    Frames(service, 120);
    service.OnApplicationPause(true);
    Frames(service, 60 * 20);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_NEAR(service.Playback().elapsedSeconds, 2.0, 1e-3);
    service.OnApplicationPause(false);
    Frames(service, 179);
    EXPECT_TRUE(recorder.Take().empty());
    Frames(service, 1);
    EXPECT_EQ(recorder.TakeTypes(),
              (Types{T::RewardedVideoEnded, T::RewardedVideoRewarded, T::RewardedVideoClosed}));
}

TEST(SimulatedAdServiceTest, TheCloseButtonEndsTheVideoWithoutItsReward) {
    SimulatedAdService service(Sure());
    Recorder recorder(service);
    // ClosePlayback tells whether there was something to close: false here before Init, and false
    // again at the end, when the video is gone.
    EXPECT_FALSE(service.ClosePlayback());
    Start(service, recorder);
    service.ShowRewardedVideo(kPlacement);
    recorder.Take();
    Frames(service, 60);
    AdPlayback playing = service.Playback();
    EXPECT_EQ(playing.kind, AdPlayback::Kind::Rewarded);
    EXPECT_EQ(playing.placement, kPlacement);
    // One second of the five has played. Closing now sends Closed alone, with no Ended and no
    // reward.
    EXPECT_NEAR(playing.SecondsLeft(), 4.0, 1e-3);
    EXPECT_TRUE(service.ClosePlayback());
    EXPECT_EQ(recorder.TakeTypes(), Types{T::RewardedVideoClosed});
    EXPECT_FALSE(service.Playback().Playing());
    EXPECT_FALSE(service.ClosePlayback());
}

TEST(SimulatedAdServiceTest, ADecidedOutcomeFillsAtOnceAndHoldsForOneVideo) {
    SimulatedAdService::Options o;
    // With no fill and certain failure, chance could neither load nor play a video, so what
    // happens after the decision can be put down to the decision.
    o.fillRate = 0.0;
    o.failureRate = 1.0;
    SimulatedAdService service(o);
    Recorder recorder(service);
    service.Init("", {AdUnit::RewardedVideo, AdUnit::Interstitial});
    Frames(service, 120);
    ASSERT_FALSE(service.IsRewardedVideoAvailable());

    // Fills both kinds of ad at once, without a frame passing, and announces them in this order.
    service.SetNextOutcome(AdOutcome::Watch);
    EXPECT_TRUE(service.IsRewardedVideoAvailable());
    EXPECT_TRUE(service.IsInterstitialReady());
    EXPECT_EQ(recorder.TakeTypes(), (Types{T::RewardedVideoAvailabilityChanged, T::InterstitialReady}));
    service.ShowRewardedVideo(kPlacement);
    Frames(service, 300);
    Types types = recorder.TakeTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), T::RewardedVideoRewarded), 1)
        << "watched despite the failure rate";
    EXPECT_EQ(service.NextOutcome(), AdOutcome::Random);
    // The interstitial filled above is still there, but the video used up the decision, so the
    // failure rate of 1 applies to it.
    service.ShowInterstitial();
    EXPECT_EQ(recorder.TakeTypes(), Types{T::InterstitialShowFailed})
        << "the next one is left to chance again";
}

TEST(SimulatedAdServiceTest, DemandOnlyVideosLoadAndPlayByInstance) {
    SimulatedAdService service(Sure());
    Recorder recorder(service);
    Start(service, recorder);
    EXPECT_FALSE(service.IsISDemandOnlyRewardedVideoAvailable(kPlacement));
    // These videos are loaded on request and for one placement. Their events have no Started or
    // Ended, and after a play the placement is empty until the next request.
    service.LoadISDemandOnlyRewardedVideo(kPlacement);
    Frames(service, 60);
    EXPECT_TRUE(service.IsISDemandOnlyRewardedVideoAvailable(kPlacement));
    EXPECT_FALSE(service.IsISDemandOnlyRewardedVideoAvailable("Other"));
    EXPECT_EQ(recorder.TakeTypes(), Types{T::DemandOnlyRewardedLoaded});
    service.ShowISDemandOnlyRewardedVideo(kPlacement);
    Frames(service, 300);
    auto events = recorder.Take();
    Types types;
    for (const auto& e : events) {
        types.push_back(e.type);
        EXPECT_EQ(e.placement, kPlacement);
    }
    EXPECT_EQ(types, (Types{T::DemandOnlyRewardedOpened, T::DemandOnlyRewardedRewarded,
                            T::DemandOnlyRewardedClosed}));
    EXPECT_FALSE(service.IsISDemandOnlyRewardedVideoAvailable(kPlacement));
}

TEST(SimulatedAdServiceTest, TheGamesKeyWinsOverTheConfiguredOne) {
    SimulatedAdService::Options o;
    o.appKey = "0a1b2c3d";
    // Both services start from the same options, so the difference in their keys comes from the
    // Init calls alone.
    SimulatedAdService configured(o), given(o);
    configured.Init("", {AdUnit::RewardedVideo});
    given.Init("ffee0011", {AdUnit::RewardedVideo});
    EXPECT_EQ(configured.AppKey(), "0a1b2c3d");
    EXPECT_EQ(given.AppKey(), "ffee0011");
}

TEST(SimulatedAdServiceTest, SettingsOutOfRangeAreRefusedByName) {
    struct Case {
        const char* key;
        double value;
    };
    for (Case c : {Case{"ads_fill_rate", 1.5}, Case{"ads_failure_rate", -0.1}, Case{"ads_video_seconds", 0.0},
                   Case{"ads_interstitial_seconds", -3.0}, Case{"ads_video_seconds", NAN}}) {
        // Set takes the value as it comes; the refusal is due from OptionsFromSettings. NAN is in
        // the list because it compares false with every bound, so a check written as value <= 0
        // would let it through.
        Settings settings;
        settings.Set(c.key, c.value);
        try {
            SimulatedAdService::OptionsFromSettings(settings);
            // ADD_FAILURE records the miss and lets the loop go on to the remaining cases.
            ADD_FAILURE() << c.key << " = " << c.value << " was taken";
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
    Settings settings;
    settings.Set("ads_fill_rate", 0.25);
    settings.Set("ads_video_seconds", 30);
    settings.Set("ads_app_key", "85460dcd");
    SimulatedAdService::Options o = SimulatedAdService::OptionsFromSettings(settings);
    EXPECT_EQ(o.fillRate, 0.25);
    EXPECT_EQ(o.videoSeconds, 30.0);
    EXPECT_EQ(o.appKey, "85460dcd");
    // A setting left alone must come out with the default that Settings itself reports.
    EXPECT_EQ(o.failureRate, Settings().GetNumber("ads_failure_rate"));
}

// Unsubscribed while its tenth call runs, with most of the events still queued: the unsubscription waits for
// that call to end, and the handler is not called again.
TEST(AdServiceDeliveryTest, AnUnsubscribedHandlerIsNeverCalledAgain) {
    // With lockstep off the test runs on while handlers are being called, so it can act in the
    // middle of a delivery.
    ScriptedAdService service(/*lockstep=*/false);
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};
    int id = service.Subscribe(T::RewardedVideoClicked, [&](const AdEvent&) {
        if (++calls == 10) {
            while (!release.load()) {
                std::this_thread::yield();
            }
        }
    });
    service.Send(std::vector<AdEvent>(2000, AdEvent{T::RewardedVideoClicked}));
    while (calls.load() < 10) {
        std::this_thread::yield();
    }
    std::atomic<bool> returned{false};
    // Unsubscribe blocks until the held call ends, and this test's thread is the one that releases
    // that call. Calling it directly here would hang.
    std::thread unsubscriber([&] {
        service.Unsubscribe(id);
        returned = true;
    });
    // Gives an Unsubscribe that fails to wait the time to return and be caught. On a slow machine
    // the pause cannot make a correct service fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned.load()) << "returned while the handler still ran";
    release = true;
    unsubscriber.join();
    EXPECT_EQ(calls.load(), 10);
    // The other 1990 events of the 2000 are worked off here, and the count must stay at 10.
    service.WaitForDelivery();
    EXPECT_EQ(calls.load(), 10) << "called after the unsubscription returned";
    EXPECT_TRUE(service.DeliveryIdle());
}

// An unsubscription waits for a call of its own handler only: another handler that keeps the delivery busy
// does not hold it up, and the events queued behind that call no longer reach the unsubscribed handler.
TEST(AdServiceDeliveryTest, AnUnsubscriptionDoesNotWaitForAnotherHandler) {
    ScriptedAdService service(/*lockstep=*/false);
    std::atomic<int> unsubscribedCalls{0};
    std::atomic<bool> busy{false};
    std::atomic<bool> release{false};
    const int id = service.Subscribe(T::RewardedVideoClicked, [&](const AdEvent&) { ++unsubscribedCalls; });
    service.Subscribe(T::InterstitialClicked, [&](const AdEvent&) {
        busy = true;
        while (!release.load()) {
            std::this_thread::yield();
        }
    });
    // The order matters: the interstitial click goes first and holds the delivery in its handler,
    // with the rewarded click queued behind it.
    service.Send({AdEvent{T::InterstitialClicked}, AdEvent{T::RewardedVideoClicked}});
    while (!busy.load()) {
        std::this_thread::yield();
    }
    std::atomic<bool> returned{false};
    std::thread unsubscriber([&] {
        service.Unsubscribe(id);
        returned = true;
    });
    // At least 5000 waits of a millisecond, then the test gives up, so that a blocked Unsubscribe
    // is reported and does not hang the run.
    for (int i = 0; i < 5000 && !returned.load(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // EXPECT and not ASSERT: returning here would destroy a joinable std::thread, which ends the
    // whole program, and would leave release unset.
    EXPECT_TRUE(returned.load()) << "still waiting after 5 s, behind the other handler's call";
    release = true;
    unsubscriber.join();
    service.WaitForDelivery();
    EXPECT_EQ(unsubscribedCalls.load(), 0);
}

TEST(AdServiceDeliveryTest, StoppingHandsOverWhatIsQueuedAndDropsWhatComesLater) {
    ScriptedAdService service(/*lockstep=*/false);
    std::atomic<int> calls{0};
    service.Subscribe(T::InterstitialClicked, [&](const AdEvent&) { ++calls; });
    service.Send(std::vector<AdEvent>(500, AdEvent{T::InterstitialClicked}));
    // Returns once the 500 queued events have been handed over. Events sent afterwards are
    // dropped, and WaitForDelivery must still return although delivery has stopped.
    service.StopDelivery();
    EXPECT_EQ(calls.load(), 500);
    service.Send({AdEvent{T::InterstitialClicked}});
    service.WaitForDelivery();
    EXPECT_EQ(calls.load(), 500);
}

}  // namespace
}  // namespace qv
