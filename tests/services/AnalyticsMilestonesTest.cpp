/*
 * Replays starts of the game, ad requests and pauses, and checks which milestone events reach the
 * attribution, suite and social sinks. StartGame() boots a new TestWorld on a copy of the caller's
 * save, reads what was sent, then copies the store back, so a chain of calls on one save acts like
 * one phone over several starts. SentTo() picks one sink's names out of the world's event list and
 * Only() narrows them by prefix. The counters under test live in the save, so the order of the
 * starts matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "platform/LocalTime.h"
#include "platform/MemorySaveStore.h"
#include "rewards/MyIronSource.h"
#include "services/AFFEventsManager.h"
#include "services/AnalyticsReporter.h"
#include "services/FBInit.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

// Unix ms of a local date and time, as the player's phone shows it.
int64_t LocalMs(int year, int month, int day, int hour, int minute) {
    // std::tm counts years from 1900 and months from 0, so March 2026 becomes 126 and 2. mktime
    // reads the fields in the machine's own time zone.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
    // claim standard time and could shift summer dates by an hour.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

// The names each sink received, in order.
std::vector<std::string> SentTo(World& world, const std::string& sink) {
    std::vector<std::string> names;
    for (const auto& e : world.GetAnalytics().Events()) {
        if (e.sink == sink) {
            names.push_back(e.name);
        }
    }
    return names;
}

// Names sent during one start only, since each start has its own world and event list.
struct Start {
    std::vector<std::string> attribution;
    std::vector<std::string> suite;
};

// One start of the game on `save` at `clockMs`; the save keeps what the start wrote.
Start StartGame(MemorySaveStore& save, int64_t clockMs) {
    // The world owns a copy, so the caller's save stays unchanged until the copy back below.
    test::TestWorld world(7, std::make_unique<MemorySaveStore>(save));
    // The clock is set before Boot(), because the day check runs during the start.
    world.clock().Set(clockMs);
    world.Boot();
    Start out{SentTo(world.world(), AnalyticsReporter::kAttribution),
              SentTo(world.world(), AnalyticsReporter::kSuite)};
    // The cast holds because the store passed in above is a MemorySaveStore.
    save = static_cast<MemorySaveStore&>(world.store());
    return out;
}

std::vector<std::string> Only(const std::vector<std::string>& names, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& n : names) {
        // With position 0, rfind can match only at the very start, so this is a prefix test.
        if (n.rfind(prefix, 0) == 0) {
            out.push_back(n);
        }
    }
    return out;
}

TEST(AnalyticsMilestones, StartsCountOnceEachAndOnlyTheThresholdsAreSent) {
    MemorySaveStore save;
    const int64_t day = LocalMs(2026, 3, 10, 12, 0);
    // Start n -> the start milestone it sends (empty: none).
    const std::vector<std::string> expected = {
        "sessions_start_1",  "", "sessions_start_3", "", "sessions_start_5", "", "", "", "",
        "sessions_start_10", ""};
    // Index i is start i + 1: i = 2 is the third start and wants exactly one name,
    // sessions_start_3. Comparing whole lists also catches a milestone sent twice.
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("start " + std::to_string(i + 1));
        const Start s = StartGame(save, day);
        const auto want =
            expected[i].empty() ? std::vector<std::string>{} : std::vector<std::string>{expected[i]};
        EXPECT_EQ(Only(s.attribution, "sessions_start_"), want);
        EXPECT_EQ(Only(s.suite, "sessions_start_"), want) << "the hosted suite gets every milestone too";
        EXPECT_EQ(save.GetInt("_sesionCounter"), static_cast<int>(i + 1));
    }
}

// "day_1_session" on the first start, then on each start that falls on another day of the month.
TEST(AnalyticsMilestones, TheDayCheckSendsOnTheFirstStartAndOnEachNewDay) {
    struct Step {
        int64_t when;
        int sent;  // how many "day_1_session" this start sends
    };
    // Each step is judged against the day the step before it stored, so the order is part of the
    // test. 11 March and 11 April both give 11 and send nothing; 12 April differs and sends.
    const Step steps[] = {
        {LocalMs(2026, 3, 10, 9, 0), 1},   // the first start
        {LocalMs(2026, 3, 10, 21, 0), 0},  // the same day
        {LocalMs(2026, 3, 11, 8, 0), 1},   // the next day
        {LocalMs(2026, 3, 11, 23, 0), 0},
        {LocalMs(2026, 4, 11, 10, 0),
         0},  // the same day of the month a month later: the check goes by the day
        {LocalMs(2026, 4, 12, 10, 0), 1},
    };
    MemorySaveStore save;
    for (const Step& step : steps) {
        const Start s = StartGame(save, step.when);
        const auto count = [](const std::vector<std::string>& names) {
            return static_cast<int>(std::count(names.begin(), names.end(), "day_1_session"));
        };
        EXPECT_EQ(count(s.attribution), step.sent) << LocalTime::FromUnixMs(step.when).dayOfMonth;
        EXPECT_EQ(count(s.suite), step.sent);
        // The stored day follows the latest start. The default -1 is no day of a month, so a
        // missing key fails.
        EXPECT_EQ(save.GetInt("_firstOpenDay", -1), LocalTime::FromUnixMs(step.when).dayOfMonth);
    }
}

TEST(AnalyticsMilestones, EveryAdAskedForCountsAndTheFifthSendsItsMilestone) {
    test::TestWorld world;
    world.Boot();
    MyIronSource& ads = *MyIronSource::Instance();
    std::vector<size_t> sentAfter;
    for (int i = 1; i <= 10; ++i) {
        // Odd requests are interstitials and even ones are failing rewarded videos, so the fifth
        // is an interstitial and the tenth a failed video. Both kinds share one counter.
        if (i % 2) {
            ads.ShowInterstitial();
        } else {
            world.world().Ads().SetNextOutcome(AdOutcome::Fail);
            ads.ShowRewardedVideo(BonusTypeEnum::x2_energy,
                                  [] {});  // asked for; that it fails does not matter
        }
        world.Frames(2);
        sentAfter.push_back(
            Only(SentTo(world.world(), AnalyticsReporter::kAttribution), "ad_performed_inter_").size());
    }
    EXPECT_EQ(AFFEventsManager::Instance()->AdsCounter(), 10);
    EXPECT_EQ(world.store().GetInt("_adsCounter"), 10);
    // Entry 4 is the total after the fifth request and entry 9 the total after the tenth.
    EXPECT_EQ(sentAfter, (std::vector<size_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(Only(SentTo(world.world(), AnalyticsReporter::kAttribution), "ad_performed_inter_"),
              (std::vector<std::string>{"ad_performed_inter_5", "ad_performed_inter_10"}));
}

TEST(AnalyticsMilestones, ADamagedCounterCountsOnFromZeroWithAnErrorLine) {
    auto store = std::make_unique<MemorySaveStore>();
    // Counting on from -40 would give -39 and no milestone; starting again from zero makes this
    // start number 1.
    store->SetInt("_sesionCounter", -40);
    test::TestWorld world(7, std::move(store));
    world.Boot();
    EXPECT_EQ(Only(SentTo(world.world(), AnalyticsReporter::kAttribution), "sessions_start_"),
              (std::vector<std::string>{"sessions_start_1"}));
    EXPECT_TRUE(world.world().GetLog().Contains("_sesionCounter"));
}

TEST(SocialAppEvents, GameStartFiveSecondsInAndGameEndOnEveryPause) {
    test::TestWorld world;
    // The scene holds nothing but FBInit and Boot() is not called, so the timing starts with the
    // scene load.
    world.world().RegisterScene("Game",
                                [](Scene& scene) { scene.CreateObject("FBInit").AddComponent<FBInit>(); });
    world.world().LoadSceneNow("Game");
    auto count = [&](const std::string& name) {
        const auto names = SentTo(world.world(), AnalyticsReporter::kSocial);
        return std::count(names.begin(), names.end(), name);
    };
    // 4.5 s and then 5.5 s lie half a second either side of the limit, so frame rounding cannot
    // decide the result.
    world.Seconds(4.5f);
    EXPECT_EQ(count("game_start"), 0) << "before its five seconds";
    world.Seconds(1.0f);
    EXPECT_EQ(count("game_start"), 1);
    world.Seconds(20.0f);
    EXPECT_EQ(count("game_start"), 1) << "once a run";
    // Two pauses with a resume between them give two game_end events, so the resume itself sends
    // none.
    world.world().Pause(true);
    world.world().Pause(false);
    world.world().Pause(true);
    EXPECT_EQ(count("game_end"), 2);
    FBInit::LogEvent(FBInit::GPGevent::level_complete, 0);
    EXPECT_EQ(count("level_complete 0"), 1);
}

}  // namespace
}  // namespace qv
