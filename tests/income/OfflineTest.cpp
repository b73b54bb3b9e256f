/*
 * Tests the reward for time spent away and the deadlines kept in the save, with a wall clock that
 * the tests move by hand. The store carries the data: leaving writes CloseTime, the income tick
 * writes PassiveEnergy, and OfflineBonus turns the two into an offer after 3 s of game time. Its
 * tests use a small hand-made scene for exact figures and the booted game for shipped values and
 * real panels. The TimeManager tests need little more than the store and the clock, and cover the
 * first launch, the roulette, gift and daily waits, clocks set back and damaged texts. Values that
 * stand for an earlier run must be stored before the scene loads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "balance/FirebaseParser.h"
#include "core/CoroutineActions.h"
#include "core/MainData.h"
#include "core/StoredNumber.h"
#include "core/Utility.h"
#include "income/OfflineBonus.h"
#include "income/TimeManager.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// Both constants are in milliseconds, the unit of NowUnixMs and of the clock's Advance.
constexpr int64_t kMinute = 60'000;
constexpr int64_t kHour = 60 * kMinute;

// Stands in for the income tick in a scene without persons: it stores the income per second every second of
// game time, as the tick does.
class IncomeTickDouble : public Behaviour {
public:
    explicit IncomeTickDouble(double ips) : m_ips(ips) {}
    // Nothing is stored until a full second of game time has passed, so a test has to let the
    // scene run before it reads the income.
    void Update() override {
        m_timer += world().Time().deltaTime;
        if (m_timer >= 1.0f) {
            m_timer = 0.0f;
            world().Store().SetString("PassiveEnergy", FormatStoredDouble(m_ips));
        }
    }

private:
    double m_ips;
    float m_timer = 0.0f;
};

// A game scene with the offline clock over hand-made general upgrades: percent 25, cap 120 minutes.
class OfflineBonusTest : public ::testing::Test {
protected:
    // Kept apart from SetUp so that a test can first fill the store as an earlier run would have
    // left it.
    void Load() {
        world().world().RegisterScene("Game", [this](Scene& scene) {
            scene.CreateObject("CoroutineActions").AddComponent<CoroutineActions>();
            auto& parser = scene.CreateObject("FirebaseParser").AddComponent<FirebaseParser>();
            parser.generalUpgradesData.bonusInMinProc = 25;
            parser.generalUpgradesData.offlineTimeLimitBase = 120;
            scene.CreateObject("MainData").AddComponent<MainData>();
            scene.CreateObject("GeneralUpgrades").AddComponent<GeneralUpgrades>();
            scene.CreateObject("TimeManager").AddComponent<TimeManager>();
            scene.CreateObject("OfflineBonus").AddComponent<OfflineBonus>();
        });
        world().world().LoadSceneNow("Game");
    }
    // The app was left `awayMs` ago with an income of `ips` per second.
    void LeftAgo(int64_t awayMs, double ips) {
        world().store().SetString(TimeManager::FirstLaunchKey, "no");
        world().store().SetString("CloseTime", FormatStoredDouble(static_cast<double>(Now() - awayMs)));
        world().store().SetString("PassiveEnergy", FormatStoredDouble(ips));
    }
    int64_t Now() { return world().clock().NowUnixMs(); }
    View& panel() { return world().world().Views().Get("UIManager/offlineRewardPanel"); }
    // Usable after Load, which adds the component that Instance() finds.
    OfflineBonus& bonus() { return *OfflineBonus::Instance(); }

    void SetUp() override { Fresh(); }
    // A new run of the app on a new device.
    void Fresh() {
        // The old world is destroyed before the next is built. Assigning the new one directly
        // would construct it while the old one was still alive.
        m_world.reset();
        m_world = std::make_unique<test::TestWorld>();
    }
    test::TestWorld& world() { return *m_world; }

private:
    std::unique_ptr<test::TestWorld> m_world;
};

TEST_F(OfflineBonusTest, AnAbsenceOfFourFullMinutesOrMorePaysItsShareUpToTheCap) {
    struct Case {
        const char* name;
        int64_t awayMs;
        double ips;
        // Whether the log line of the calculation appears. It differs from offered: a small reward
        // is worked out and logged but opens no panel.
        bool computed;
        double reward;
        bool offered;
    };
    // The reward is percent x (income x 60 x minutes / 100), with the minutes cut at 120. Ten
    // hours at 10 a second give 25 x (10 x 60 x 120 / 100) = 18000. Four minutes at 1 a second
    // give 25 x 2.4 = 60, too little to be offered, while 3 min 59 s and a negative absence are
    // not calculated at all.
    const Case cases[] = {
        {"3 min 59 s", 3 * kMinute + 59'000, 10, false, 0, false},
        {"4 min", 4 * kMinute, 10, true, 25 * (10 * 60 * 4 / 100.0), true},
        {"10 h, capped at 120 min", 10 * kHour, 10, true, 18000, true},
        {"clock set back 1 h", -kHour, 10, false, 0, false},
        {"4 min of a small income: computed, not offered", 4 * kMinute, 1, true, 60, false},
        {"no stored income", 10 * kHour, 0, true, 0, false},
    };
    for (const Case& c : cases) {
        Fresh();
        LeftAgo(c.awayMs, c.ips);
        Load();
        // The two runs, 2.9 s and then 0.2 s more, enclose the 3 s wait: nothing may be logged
        // before it and the result must stand after it.
        world().Seconds(2.9f);
        EXPECT_FALSE(world().world().GetLog().Contains("OFFLINE BONUS")) << c.name << ": checked before 3 s";
        world().Seconds(0.2f);
        EXPECT_EQ(world().world().GetLog().Contains("OFFLINE BONUS"), c.computed) << c.name;
        EXPECT_DOUBLE_EQ(bonus().reward, c.reward) << c.name;
        EXPECT_EQ(panel().GetBool("IsOpen"), c.offered) << c.name;
        if (c.offered) {
            EXPECT_EQ(panel().text, Utility::FormatK(c.reward).value()) << c.name;
        }
    }
}

TEST_F(OfflineBonusTest, TheRewardLineNamesMinutesRewardAndPercent) {
    LeftAgo(10 * kHour, 10);
    Load();
    world().Seconds(3.2f);
    // timeToReward is the whole absence, 600 minutes, although the reward is paid for 120 of them.
    EXPECT_DOUBLE_EQ(bonus().timeToReward, 600.0);
    EXPECT_TRUE(world().world().GetLog().Contains(
        "OFFLINE BONUS: TimeNotInGameMinutes = 600, Reward = 18000, Proc = 25"));
    EXPECT_EQ(bonus().GetOfflineReward(), 18000.0) << "showing and paying compute the same amount";
    EXPECT_EQ(MainData::Instance()->energy, 0.0) << "the offer pays nothing by itself";
}

TEST_F(OfflineBonusTest, TheOfferNamesTheTimeAwayTheRateAndTheCapItIsPaidFrom) {
    struct Case {
        const char* name;
        int64_t awayMs;
        double ips;
        double away, paid, rate;
    };
    // The rate is the income cut to 25 percent: 10 a second becomes 2.5, and 2.5 x 60 x 4 minutes
    // gives the 600 that four minutes pay. Away and paid differ just where the cap applies.
    const Case cases[] = {
        {"4 min", 4 * kMinute, 10, 4, 4, 2.5},
        {"10 h, capped at 120 min", 10 * kHour, 10, 600, 120, 2.5},
        {"30 min of a large income", 30 * kMinute, 4e6, 30, 30, 1e6},
    };
    for (const Case& c : cases) {
        Fresh();
        LeftAgo(c.awayMs, c.ips);
        Load();
        world().Seconds(3.2f);
        const OfflineBonus::Offer offer = bonus().LastOffer();
        EXPECT_DOUBLE_EQ(offer.minutesAway, c.away) << c.name;
        EXPECT_DOUBLE_EQ(offer.minutesPaid, c.paid) << c.name;
        EXPECT_DOUBLE_EQ(offer.capMinutes, 120.0) << c.name;
        EXPECT_DOUBLE_EQ(offer.energyPerSecond, c.rate) << c.name;
        // What the offer shows is what it pays.
        EXPECT_NEAR(offer.energyPerSecond * 60.0 * offer.minutesPaid, bonus().reward, bonus().reward * 1e-12)
            << c.name;
    }
}

TEST_F(OfflineBonusTest, AFirstStartHasNothingToPay) {
    // LeftAgo is not called, so the store has no close time and no income, and the load itself has
    // to write the first-launch mark.
    Load();
    world().Seconds(3.5f);
    EXPECT_EQ(world().store().GetString("FirstLaunch"), "no");
    EXPECT_FALSE(world().world().GetLog().Contains("OFFLINE BONUS"));
    EXPECT_FALSE(panel().GetBool("IsOpen"));
}

TEST_F(OfflineBonusTest, PauseMovingTheClockAndResumeOffersTheCappedReward) {
    Load();
    world().world().GetScene("Game")->CreateObject("PassiveEnergy").AddComponent<IncomeTickDouble>(50.0);
    // Lets the check made at the start run out and the tick store its income before the app is
    // paused.
    world().Seconds(5.0f);
    ASSERT_EQ(world().store().GetString("PassiveEnergy"), "50");

    world().world().Pause(true);
    EXPECT_EQ(ParseStoredDouble(world().store().GetString("CloseTime")), static_cast<double>(Now()));
    // 36,000,000 ms, ten hours. The wall clock moves while the game is paused, so no game time
    // passes and no income tick runs.
    world().clock().Advance(36'000 * 1000);
    world().world().Pause(false);
    world().Seconds(1.0f);
    EXPECT_FALSE(panel().GetBool("IsOpen")) << "the offer waits 3 s of game time";
    world().Seconds(2.5f);
    // 600 minutes away, paid for the cap of 120: 25 x (50 x 60 x 120 / 100).
    EXPECT_DOUBLE_EQ(bonus().timeToReward, 600.0);
    EXPECT_DOUBLE_EQ(bonus().reward, 90000.0);
    EXPECT_TRUE(panel().GetBool("IsOpen"));
    EXPECT_EQ(panel().text, "90.0k");
}

TEST(OfflineBonusInTheGame, IncomeBoughtBeforeTenHoursAwayIsPaidForTheShippedOfflineTimeCap) {
    test::TestWorld world;
    world.Boot();
    MainData::Instance()->AddEnergy(1e6, true, false);
    world.Frames(1);
    ASSERT_TRUE(world.world().Views().Get("PersonUpgradesUI/upgradeButtons/0").Click());
    world.Seconds(2.5f);
    // Read before the pause, because this stored figure is what the absence is paid from. An
    // unreadable text becomes 0 and stops the test at the next line.
    const double ips = ParseStoredDouble(world.store().GetString("PassiveEnergy")).value_or(0.0);
    ASSERT_GT(ips, 0.0) << "the bought upgrade earns";
    const GeneralUpgrades& upgrades = *GeneralUpgrades::Instance();
    // With a cap of ten hours or more the reward would follow the absence itself, and the test
    // would say nothing about the cap.
    ASSERT_LT(upgrades.offlineTimeValue, 600.0) << "the cap must bite for this case";

    world.world().Pause(true);
    world.clock().Advance(36'000 * 1000);
    world.world().Pause(false);
    world.Seconds(3.5f);
    const double expected = upgrades.bonusInMinValue * (ips * 60 * upgrades.offlineTimeValue / 100);
    EXPECT_DOUBLE_EQ(OfflineBonus::Instance()->timeToReward, 600.0);
    EXPECT_DOUBLE_EQ(OfflineBonus::Instance()->reward, expected);
    ASSERT_GT(expected, OfflineBonus::kMinimumOffer) << "large enough to be offered";
    EXPECT_TRUE(world.world().Views().Get("RewardPanel.Offline/panelAnimator").GetBool("IsOpen"));
    EXPECT_EQ(world.world().Views().Get("RewardPanel.Offline/rewardText").text,
              Utility::FormatK(expected).value());
    EXPECT_TRUE(UIManager::PanelIsOpen());
    // Taking it once pays the amount shown.
    const double before = MainData::Instance()->energy;
    ASSERT_TRUE(world.world().Views().Get("RewardPanel.Offline/closePanelButton").Click());
    EXPECT_DOUBLE_EQ(MainData::Instance()->energy, before + expected);
    EXPECT_FALSE(UIManager::PanelIsOpen());
}

// The wall clock is the player's: time away is paid once for any span of it, and time played is not time
// away.
TEST(OfflineBonusInTheGame, MovingTheClockBackAndForthPaysNoTimeAway) {
    test::TestWorld world;
    world.Boot();
    MainData::Instance()->AddEnergy(1e6, true, false);
    world.Frames(1);
    ASSERT_TRUE(world.world().Views().Get("PersonUpgradesUI/upgradeButtons/0").Click());
    world.Seconds(2.5f);
    View& offline = world.world().Views().Get("RewardPanel.Offline/panelAnimator");
    int offers = 0;
    // One departure and return with the clock moved by ms in between. The 4.5 s leave room for the
    // 3 s wait, and an offer that opens is counted and closed, since an open panel would hold back
    // the next one.
    auto away = [&](int64_t ms) {
        world.world().Pause(true);
        world.clock().Advance(ms);
        world.world().Pause(false);
        world.Seconds(4.5f);
        if (offline.GetBool("IsOpen")) {
            ++offers;
            world.world().Views().Get("RewardPanel.Offline/closePanelButton").Click();
        }
    };
    // From a clock at T, the first call returns at T - 1 h, a negative absence. The second leaves
    // at T - 1 h and returns at T, which looks like an hour by its own close time, yet the clock
    // had already been at T, so it must not be paid.
    for (int round = 0; round < 10; ++round) {
        away(-kHour);
        away(kHour);
    }
    EXPECT_EQ(offers, 0) << "90 s of play are no time away";

    // Set back while the game runs: the hour that follows is played, not spent away.
    world.clock().Advance(-kHour);
    world.Seconds(1.0f);
    away(kHour);
    EXPECT_EQ(offers, 0);

    // Two hours ahead goes past the latest time the clock has shown, so it counts. The following
    // pair goes back and returns over that same span, which is already paid for.
    away(2 * kHour);
    EXPECT_EQ(offers, 1) << "a real absence after the games still pays";
    away(-2 * kHour);
    away(2 * kHour);
    EXPECT_EQ(offers, 1) << "and is not paid again";
    EXPECT_FALSE(UIManager::PanelIsOpen());
}

TEST_F(OfflineBonusTest, TheOfferWaitsForAnOpenPanelAndGoesThroughTheHookWhenWired) {
    LeftAgo(30 * kMinute, 10);
    Load();
    int requests = 0;
    // Set after Load and before the 3 s are over, so the request goes to the hook instead of the
    // panel. It is expected even though a panel is marked open.
    bonus().openOfflineRewardPanel = [&](double) { ++requests; };
    UIManager::PanelIsOpen(true);
    world().Seconds(3.5f);
    EXPECT_EQ(requests, 1) << "the UI manager's request does its own waiting";

    // Without the hook the bonus has to watch the open-panel flag itself: the offer is ready after
    // 3 s, stays hidden, and appears within a frame once the flag is cleared.
    bonus().openOfflineRewardPanel = nullptr;
    world().world().Pause(true);
    world().clock().Advance(30 * kMinute);
    world().world().Pause(false);
    world().Seconds(3.5f);
    EXPECT_FALSE(panel().GetBool("IsOpen")) << "another panel is on screen";
    UIManager::PanelIsOpen(false);
    world().Frames(1);
    EXPECT_TRUE(panel().GetBool("IsOpen"));
}

TEST_F(OfflineBonusTest, AQuickSecondReturnIsPaidForItsOwnAbsenceToo) {
    Load();
    // Written by hand after the load. This scene has no income tick, so the value stays as it is
    // through both absences.
    world().store().SetString("PassiveEnergy", "10");
    std::vector<double> offers;
    bonus().openOfflineRewardPanel = [&](double amount) { offers.push_back(amount); };
    for (int i = 0; i < 2; ++i) {
        world().world().Pause(true);
        world().clock().Advance(2 * kHour);
        world().world().Pause(false);
        // One second is shorter than the 3 s wait, so the second departure begins while the first
        // offer is still pending. Both must arrive, the earlier neither dropped nor replaced.
        world().Seconds(1.0f);
    }
    world().Seconds(3.0f);
    // Each return measured its own two hours, paid for the cap of 120 minutes.
    EXPECT_EQ(offers, (std::vector<double>{18000.0, 18000.0}));
}

TEST_F(OfflineBonusTest, QuittingStoresTheCloseTimeAndADamagedOneIsReportedNotPaid) {
    Load();
    world().clock().Advance(5000);
    world().world().Quit();
    EXPECT_EQ(world().store().GetString("CloseTime"), std::to_string(Now()));

    // A separate world whose scene holds the coroutine runner and the bonus but no upgrades: the
    // bad close time has to end the check before a reward is worked out. The log must name both
    // the key and the text found.
    test::TestWorld other;
    other.store().SetString("CloseTime", "yesterday");
    other.store().SetString("PassiveEnergy", "10");
    other.world().RegisterScene("Game", [](Scene& scene) {
        scene.CreateObject("CoroutineActions").AddComponent<CoroutineActions>();
        scene.CreateObject("OfflineBonus").AddComponent<OfflineBonus>();
    });
    other.world().LoadSceneNow("Game");
    other.Seconds(3.5f);
    EXPECT_TRUE(other.world().GetLog().Contains("\"CloseTime\" holds \"yesterday\""));
    EXPECT_FALSE(other.world().GetLog().Contains("OFFLINE BONUS"));
    EXPECT_EQ(other.store().GetString("CloseTime"), "yesterday")
        << "left for the next departure to overwrite";
}

class TimeManagerTest : public ::testing::Test {
protected:
    void Load() {
        world.world().RegisterScene(
            "Game", [](Scene& scene) { scene.CreateObject("TimeManager").AddComponent<TimeManager>(); });
        world.world().LoadSceneNow("Game");
    }
    int64_t Now() { return world.clock().NowUnixMs(); }
    // Stores an instant relative to the current clock: a positive offset lies in the future, a
    // negative one in the past.
    void StoreFromNow(std::string_view key, int64_t offsetMs) {
        world.store().SetString(key, std::to_string(Now() + offsetMs));
    }

    test::TestWorld world;
};

TEST_F(TimeManagerTest, TheFirstLaunchMakesTheFirstSpinDueInThreeHoursAndTheGiftsAtOnce) {
    // Taken before the load, and the deadlines are compared with it exactly, so the clock must not
    // move while the scene loads.
    const int64_t start = Now();
    Load();
    EXPECT_EQ(world.store().GetString("FirstLaunch"), "no");
    EXPECT_EQ(TimeManager::DTOLoad(TimeManager::Roulette::RouletteKey), start + 3 * kHour);
    EXPECT_EQ(TimeManager::DTOLoad(TimeManager::Gift::GiftNextTimeKey), start);
    EXPECT_EQ(TimeManager::DTOLoad(TimeManager::Gift::GiftFirstTakeTime), start);
    EXPECT_EQ(TimeManager::DTOLoad(TimeManager::Offline::OfflineTimeKey), start);
    EXPECT_FALSE(world.store().HasKey(TimeManager::DailyReward::LastRewardDateTime));
    EXPECT_EQ(TimeManager::Roulette::GetCurrentTimeDifference(), (TimeDifference{3, 0, 0}));
    // At the stored instant itself the gift is not due yet, as the comparison is strict; one
    // millisecond later it is.
    world.clock().Advance(1);
    EXPECT_TRUE(TimeManager::Gift::IsNextGiftCouldBeTaken());
    EXPECT_FALSE(TimeManager::Roulette::IsNewSpinRewardAvailable());
}

TEST_F(TimeManagerTest, ALaterStartKeepsTheStoredDeadlines) {
    world.store().SetString("FirstLaunch", "no");
    StoreFromNow(TimeManager::Roulette::RouletteKey, -kHour);
    Load();
    EXPECT_TRUE(TimeManager::Roulette::IsNewSpinRewardAvailable());
    // The gift key stays absent, which shows that the first-launch setup was skipped rather than
    // repeated with the same values.
    EXPECT_FALSE(world.store().HasKey(TimeManager::Gift::GiftNextTimeKey));
}

TEST_F(TimeManagerTest, DifferencesKeepHoursMinutesAndSecondsWithTheirSign) {
    Load();
    struct Case {
        int64_t storedFromNowMs;
        bool isCurrentMore;
        TimeDifference expected;
    };
    // The default direction is stored minus now, and isCurrentMore turns it round. Parts are cut
    // towards zero: 49 h 5 min loses two days and leaves 1:05, and 999 ms in the past leave 0:0:0
    // instead of -1 s.
    const Case cases[] = {
        {30 * kHour, false, {6, 0, 0}},  // whole days are dropped
        {49 * kHour + 5 * kMinute, false, {1, 5, 0}},
        {59'900, false, {0, 0, 59}},                                // so are fractions of a second
        {-(kHour + 30 * kMinute + 15'700), false, {-1, -30, -15}},  // past: negative in every part
        {-2 * kHour, true, {2, 0, 0}},
        {2 * kHour, true, {-2, 0, 0}},
        {-999, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        StoreFromNow("deadline", c.storedFromNowMs);
        const TimeDifference d = TimeManager::GetTimeDifference("deadline", c.isCurrentMore);
        EXPECT_EQ(d, c.expected) << c.storedFromNowMs << " ms, isCurrentMore " << c.isCurrentMore << ": "
                                 << d.hours << ":" << d.minutes << ":" << d.seconds;
    }
    StoreFromNow("deadline", 0);
    EXPECT_FALSE(TimeManager::IsCurrentTimeMoreThanSavedValue("deadline")) << "strictly later only";
    // -60 - 30 - 15 / 60 = -90.25: the seconds count as a fraction and each part keeps its sign.
    EXPECT_EQ((TimeDifference{-1, -30, -15}).TotalMinutes(), -90.25);
}

TEST_F(TimeManagerTest, TheDailyDifferenceNeverGoesBelowZeroTheRouletteAndGiftOnesDo) {
    Load();
    TimeManager::DailyReward::Time_BackTo_ForFirstTime();
    EXPECT_EQ(TimeManager::DailyReward::Time_GetBackTo(), Now() - 24 * kHour);
    // Is24HoursLeft turns true when the day is over, not while it remains. The daily reward is due
    // here without moving the clock, while the gift's check further down needs 1 ms beyond 24 h.
    EXPECT_TRUE(TimeManager::DailyReward::Is24HoursLeft());
    EXPECT_EQ(TimeManager::DailyReward::GetCurrentTimeDifference(), TimeDifference{});

    TimeManager::DailyReward::Time_DailyTaken();
    EXPECT_FALSE(TimeManager::DailyReward::Is24HoursLeft());
    world.clock().Advance(1000);
    EXPECT_EQ(TimeManager::DailyReward::GetCurrentTimeDifference(), (TimeDifference{23, 59, 59}));

    TimeManager::Roulette::Time_SetRouletteFreeSpin(minutes(10));
    world.clock().Advance(11 * kMinute);
    EXPECT_TRUE(TimeManager::Roulette::IsNewSpinRewardAvailable());
    // Ten minutes set and eleven passed leave -1 minute, so a caller that shows this difference
    // must expect negative parts once the spin is due.
    EXPECT_EQ(TimeManager::Roulette::GetCurrentTimeDifference(), (TimeDifference{0, -1, 0}));

    TimeManager::Gift::Time_SetActiveNextGiftTime(minutes(30));
    EXPECT_FALSE(TimeManager::Gift::IsNextGiftCouldBeTaken());
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 30, 0}));
    world.clock().Advance(31 * kMinute);
    EXPECT_TRUE(TimeManager::Gift::IsNextGiftCouldBeTaken());
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, -1, 0}));

    TimeManager::Gift::Time_SetGiftFirstTakeTime();
    world.clock().Advance(24 * kHour);
    EXPECT_FALSE(TimeManager::Gift::Is24HoursLeft());
    world.clock().Advance(1);
    EXPECT_TRUE(TimeManager::Gift::Is24HoursLeft());

    // The five-hour wait would keep the gift closed, so its being due 1 ms later comes from the
    // Hack call alone.
    TimeManager::Gift::Time_SetActiveNextGiftTime(hours(5));
    TimeManager::Gift::Hack_SetNextGiftTime();
    world.clock().Advance(1);
    EXPECT_TRUE(TimeManager::Gift::IsNextGiftCouldBeTaken());
}

TEST_F(TimeManagerTest, AClockSetBackNeverMakesAWaitLongerThanItsOwnLength) {
    Load();
    TimeManager::Roulette::Time_SetRouletteFreeSpin(hours(3));
    TimeManager::Gift::Time_SetActiveNextGiftTime(minutes(30));
    // Measured against the old deadlines, the spin would now be 13 h away and the gift 10 h 30
    // min. Each is pulled back to its own length, 3 h and 30 min, counted from the new time. No
    // frame runs in between, so the readings themselves have to do it.
    world.clock().Advance(-10 * kHour);
    EXPECT_EQ(TimeManager::Roulette::GetCurrentTimeDifference(), (TimeDifference{3, 0, 0}));
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 30, 0}));
    world.clock().Advance(30 * kMinute + 1);
    EXPECT_TRUE(TimeManager::Gift::IsNextGiftCouldBeTaken()) << "its own length after the clock went back";
    EXPECT_FALSE(TimeManager::Roulette::IsNewSpinRewardAvailable());
    // Together with the 30 minutes and 1 ms above this makes 3 h and 1 ms since the clock went
    // back, just past the spin's own wait.
    world.clock().Advance(150 * kMinute);
    EXPECT_TRUE(TimeManager::Roulette::IsNewSpinRewardAvailable());

    TimeManager::DailyReward::Time_DailyTaken();
    world.clock().Advance(-5 * kHour);
    EXPECT_FALSE(TimeManager::DailyReward::Is24HoursLeft());
    // Counted from the time after the clock went back. Measured from the original moment of
    // taking, this would be 19 h and the reward not yet due.
    world.clock().Advance(24 * kHour + 1);
    EXPECT_TRUE(TimeManager::DailyReward::Is24HoursLeft());

    // A clock that runs on normally changes nothing.
    TimeManager::Roulette::Time_SetRouletteFreeSpin(hours(3));
    world.clock().Advance(kHour);
    EXPECT_EQ(TimeManager::Roulette::GetCurrentTimeDifference(), (TimeDifference{2, 0, 0}));
}

TEST_F(TimeManagerTest, StoredInstantsReadBackInBothFormsAndBadOnesAreErrorsThatLoseNothing) {
    Load();
    EXPECT_EQ(TimeManager::ToStrCurrentTime(seconds(5)), std::to_string(Now() + 5000));
    EXPECT_EQ(TimeManager::ToStrCurrentTime(milliseconds(-1)), std::to_string(Now() - 1));
    world.store().SetString("a", "1767225600000");
    world.store().SetString("b", FormatStoredDouble(1767225600000.0));
    EXPECT_EQ(TimeManager::DTOLoad("a"), TimeManager::DTOLoad("b"));

    // Both texts must raise an error that names the key, and the stored text must survive the
    // failed read unchanged.
    for (const char* text : {"", "soon"}) {
        world.store().SetString(TimeManager::DailyReward::LastRewardDateTime, text);
        try {
            TimeManager::DailyReward::Is24HoursLeft();
            FAIL() << "read \"" << text << "\" as a time";
        } catch (const SaveDataError& e) {
            EXPECT_NE(std::string(e.what()).find("Last Reward Date Time"), std::string::npos) << e.what();
        }
        EXPECT_EQ(world.store().GetString(TimeManager::DailyReward::LastRewardDateTime), text);
    }
    // A missing key is an error as well, not a time of zero.
    EXPECT_THROW(TimeManager::DTOLoad("never written"), SaveDataError);
}

// The clocks read whole milliseconds without the decimal reader; every text must still read as that reader
// reads it, rounded to the millisecond, and what it refuses stays an error.
TEST_F(TimeManagerTest, ClockTextsReadAsTheDecimalReaderReadsThem) {
    Load();
    const char* texts[] = {
        "1767225600000",
        "-1767225600000",
        "0",
        "-0",
        "007",
        "999999999999999",
        "-999999999999999",
        "9999999999999999",  // 16 digits: more than a double holds exactly
        "9007199254740993",  // 2^53 + 1: read as the nearest double, 2^53
        " 12",
        "12 ",
        "+12",
        "12.5",
        "12.4999",
        "1e3",
        "-",
        "+",
        "",
        "--1",
        "1-2",
        "12a",
        "0x10",
        "nan",
        "inf",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        world.store().SetString("deadline", text);
        const std::optional<double> reference = ParseStoredDouble(text);
        // The decimal reader decides which texts count as times, so the table lists no expected
        // values. An empty text has to be refused whatever the reader makes of it. Halves round
        // away from zero: 12.5 would become 13.
        if (reference && *text != '\0') {
            EXPECT_EQ(TimeManager::DTOLoad("deadline"), std::llround(*reference));
        } else {
            EXPECT_THROW(TimeManager::DTOLoad("deadline"), SaveDataError);
        }
    }
}

// What the clocks keep of the save between frames follows every write, and a change the save refused
// puts the deadline read inside it back.
TEST_F(TimeManagerTest, AKeptDeadlineFollowsEveryWriteAndAnUndoneChange) {
    Load();
    TimeManager::Gift::Time_SetActiveNextGiftTime(minutes(30));
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 30, 0}));

    // The reading inside the change sees 10 minutes and may be kept for later calls. When the
    // exception undoes the write, that kept value must go too, or the next reading would still
    // give 10 instead of 30.
    EXPECT_THROW(world.store().InOneChange([&] {
        TimeManager::Gift::Time_SetActiveNextGiftTime(minutes(10));
        EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 10, 0}));
        throw std::runtime_error("the gift panel closed");
    }),
                 std::runtime_error);
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 30, 0}))
        << "the deadline of the undone change";

    // Written straight into the save (the console's `store set`): the deadline, then its wait.
    StoreFromNow(TimeManager::Gift::GiftNextTimeKey, 20 * kMinute);
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 20, 0}));
    world.store().SetString(IncomeSaveKeys::GiftNextWait, std::to_string(5 * kMinute));
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 5, 0}))
        << "a wait shortened in the save brings the deadline within it";
    EXPECT_EQ(TimeManager::DTOLoad(TimeManager::Gift::GiftNextTimeKey), Now() + 5 * kMinute);
}

// A deadline kept between frames is looked at again when the clock goes back, though nothing was written.
TEST_F(TimeManagerTest, AKeptDeadlineIsCheckedAgainWhenTheClockGoesBack) {
    Load();
    TimeManager::Gift::Time_SetActiveNextGiftTime(minutes(30));
    TimeManager::Roulette::Time_SetRouletteFreeSpin(hours(3));
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 30, 0}));
    EXPECT_EQ(TimeManager::Roulette::GetCurrentTimeDifference(), (TimeDifference{3, 0, 0}));
    world.clock().Advance(10 * kMinute);
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 20, 0}));
    // The clock stands at 10 minutes into the wait minus 10 h, so the kept deadline lies 10 h 20
    // min ahead until it is held to 30 minutes. The new deadline is also written to the save, so a
    // restart would find the shortened wait.
    world.clock().Advance(-10 * kHour);
    EXPECT_EQ(TimeManager::Gift::GetCurrentTimeToNextGiftDifference(), (TimeDifference{0, 30, 0}))
        << "held to its own length";
    EXPECT_EQ(TimeManager::Roulette::GetCurrentTimeDifference(), (TimeDifference{3, 0, 0}));
    EXPECT_EQ(TimeManager::DTOLoad(TimeManager::Gift::GiftNextTimeKey), Now() + 30 * kMinute) << "saved so";
    world.clock().Advance(30 * kMinute + 1);
    EXPECT_TRUE(TimeManager::Gift::IsNextGiftCouldBeTaken());
}

}  // namespace
}  // namespace qv
