// The seven-day calendar in a booted game: its first day opening by itself, one day per 24 hours from the
// last claim, the prizes with and without a video, the panel turning claimable while open, restarts, a
// clock moved either way, and damaged saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DailyGiftTestSupport.h"
#include "income/IncomeSaveKeys.h"
#include "income/PassiveEnergy.h"
#include "localization/LanguageLocalizationGame.h"
#include "rewards/BonusController.h"
#include "rewards/BonusUI.h"
#include "rewards/DailyGiftClock.h"
#include "rewards/DailyGiftSaveKeys.h"
#include "rewards/DailyRewardPanel.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

using test::kDay;
using test::kHour;
using test::kMinute;

// Plays the seven-day calendar by clicking its views and moving a test clock, then compares the
// manager, the views and the save with figures worked out by hand. The base setup keeps the
// calendar locked until Unlock lowers its week; after that a claim goes from the icon through a
// settling pause to one of the two claim buttons. Frames alone do not move the wall clock, so the
// remaining waits can be compared exactly. Restart and damage tests run two games one after the
// other over a single in-memory save. Date and countdown texts are checked without a game.
class DailyRewardsTest : public test::DailyGiftGame {
protected:
    // The base setup leaves weekToShow at 99, so this is the moment the calendar appears. Tests
    // that check a changed prize on the panel edit the balance before calling it.
    void Unlock() {
        g().balance().dailyData.weekToShow = 1;
        world.Frames(2);
    }
    bool PanelOpen() { return v("DailyRewardPanel/panelAnimator").GetBool("IsOpen"); }
    // A failed ASSERT returns from this helper only; the failure is recorded and the calling test
    // carries on.
    void OpenFromIcon() {
        ASSERT_TRUE(v("UIManager/openDailyRewardPanelButton").Click());
        world.Frames(1);
        ASSERT_TRUE(PanelOpen());
    }
    // Opens the calendar and takes the day once, as a player would.
    void ClaimOnce(const std::function<void()>& beforeClick = {}) {
        // The first day opens by itself and a panel may have been left open, so the icon is
        // clicked only when the panel is closed.
        if (!PanelOpen()) {
            OpenFromIcon();
        }
        Settle();
        // Runs after the settling time with no frame before the click, so a value it sets is still
        // in place when the claim reads it.
        if (beforeClick) {
            beforeClick();
        }
        ASSERT_TRUE(v("DailyRewardPanel/getRewardButton").Click());
        world.Frames(1);
    }
    // The outcome is handed to the ad service before the click that requests the video. Skip and
    // Fail pass through here without an error, so the caller has to check whether the day was
    // paid.
    void ClaimTwice(AdOutcome outcome = AdOutcome::Watch) {
        world.world().Ads().SetNextOutcome(outcome);
        if (!PanelOpen()) {
            OpenFromIcon();
        }
        Settle();
        ASSERT_TRUE(v("DailyRewardPanel/getRewardX2Button").Click());
        // Runs frames while the time scale is zero, up to 3,600 of them, so a video that does not
        // end cannot hang the test.
        PlayOutVideo();
    }
    int Days() { return daily().dailyRewardDaysCount; }
    int StoredDays() { return store().GetInt(DailyGiftSaveKeys::DailyRewardDaysCount, -1); }
    SaveStore& store() { return world.store(); }
};

// The first ten frames run with the week still at 99. They show that the later opening comes from
// the unlock and not from booting.
TEST_F(DailyRewardsTest, TheFirstDayOpensTheCalendarByItselfOnceTheWeekIsReached) {
    world.Frames(10);
    EXPECT_FALSE(PanelOpen()) << "locked before its week";
    EXPECT_FALSE(v("UIManager/openDailyRewardPanelButton").active);
    Unlock();
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(UIManager::PanelIsOpen());
    EXPECT_TRUE(v("UIManager/openDailyRewardPanelButton").active);
    EXPECT_TRUE(v("DailyRewardPanel/rewardFrameImagesGos/0").active);
    EXPECT_EQ(v("DailyRewardPanel/dayTexts/0").text, LLG::Get("dailyReward.today"));
    std::string dayTwo = LLG::Get("dailyReward.dayN");
    // The number takes the place of the two-character mark in the localized text. If the text had
    // no mark, find would return npos and replace would throw, which fails the test.
    dayTwo.replace(dayTwo.find("%@"), 2, "2");
    EXPECT_EQ(v("DailyRewardPanel/dayTexts/1").text, dayTwo);
    EXPECT_TRUE(v("DailyRewardPanel/getRewardX2Button").active);
    EXPECT_FALSE(v("DailyRewardPanel/infoPanel").active);
    EXPECT_EQ(Count("daily_open"), 1);

    // Closed without a claim, so day 1 is still due during the next 30 frames. Only the rule of
    // opening once keeps the panel shut.
    ASSERT_TRUE(v("DailyRewardPanel/closeButton").Click());
    world.Frames(30);
    EXPECT_FALSE(PanelOpen()) << "it opens by itself once, not again after a close";
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_TRUE(v("DailyRewardPanel/openButtonAnimator").GetBool("IsShow")) << "the icon calls";
}

// Claims are made at 21:00 so that a rule based on midnight and one based on 24 hours give
// different answers.
TEST_F(DailyRewardsTest, TheNextDayComesTwentyFourHoursAfterTheLastClaimAndMissedDaysNeverSkip) {
    At(21 * kHour);
    Unlock();
    ClaimOnce();  // day 1, day 1 21:00
    // Exactly 24 hours is enough: the limit itself counts as due, otherwise the next claim would
    // fail.
    Move(kDay);
    ClaimOnce();  // day 2, day 2 21:00
    Move(kDay);
    ClaimOnce();  // day 3, day 3 21:00
    ASSERT_EQ(Days(), 3);

    // Three of the 24 hours have passed, which leaves 21.
    Move(3 * kHour);  // midnight: a calendar day later, not 24 hours
    EXPECT_FALSE(daily().canGetReward);
    EXPECT_EQ(daily().RemainingMs(), 21 * kHour);
    Move(21 * kHour - 1000);
    EXPECT_FALSE(daily().canGetReward) << "20:59:59";
    Move(1000);
    EXPECT_TRUE(daily().canGetReward) << "21:00, 24 hours after the claim";

    // The clock now stands four days after the third claim. Frame index 3 is day 4 and index 4 is
    // day 5, so only the next day in order is offered.
    Move(3 * kDay);  // three days away still gives the fourth day only
    OpenFromIcon();
    EXPECT_TRUE(v("DailyRewardPanel/rewardFrameImagesGos/3").active);
    EXPECT_FALSE(v("DailyRewardPanel/rewardFrameImagesGos/4").active);
    EXPECT_EQ(v("DailyRewardPanel/dayTexts/2").text, LLG::Get("dailyReward.taken"));
    ClaimOnce();
    EXPECT_EQ(Days(), 4);
    EXPECT_FALSE(daily().canGetReward);
    // The new wait runs from the moment of this claim, not from the time the day became due three
    // days earlier.
    EXPECT_EQ(daily().RemainingMs(), kDay) << "the days owed are not stacked up";
}

// A day's prize, taken once or twice for a video.
struct PrizeCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    RewardType type;
    // The unit follows the type: a number of spins, diamonds or energy, seconds of a booster, or
    // seconds of income for Ips.
    double value;
    // Each row has to fill this in, but the test looks at a booster only when boosterSeconds is
    // above zero.
    BonusType booster;
    bool twice;
    // Energy per second at the moment of the claim. It is used on the single claim only, so rows
    // with twice set leave it at 0.
    double ips;
    // The text on the panel for one claim; it is not doubled, and a booster's 600 seconds read as
    // "10" minutes.
    std::string shownValue;
    // What it paid: energy, diamonds, spins and seconds of the booster.
    double energy, diamonds;
    int spins;
    float boosterSeconds;
};

// Joins the fixture with the table, so each row gets a freshly booted game and the claim helpers.
class DailyPrizes : public DailyRewardsTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(DailyPrizes, PayWhatTheDayShows) {
    const PrizeCase& c = GetParam();
    // A new game stands before day 1, so index 0 is the prize that gets claimed.
    auto& day = g().balance().dailyData.rewards[0];
    day.rewardType = c.type;
    day.value = c.value;
    day.optionalBoosterType = c.booster;
    // Balances are compared as differences, so whatever a new game starts with does not matter.
    const int spinsBefore = Spins();
    Unlock();
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(v("DailyRewardPanel/valueTexts/0").text, c.shownValue);
    const double energy = g().data().StoredEnergy();
    const double diamonds = g().data().StoredDiamonds();
    if (c.twice) {
        ClaimTwice();
    } else {
        // The income of this moment: the amount is fixed at the claim.
        ClaimOnce([&] { PassiveEnergy::Instance()->addEnergy = c.ips; });
    }
    EXPECT_EQ(Days(), 1);
    // The base setup turned the upgrades' income off, so the difference holds the prize alone.
    EXPECT_DOUBLE_EQ(g().data().StoredEnergy() - energy, c.energy);
    EXPECT_DOUBLE_EQ(g().data().StoredDiamonds() - diamonds, c.diamonds);
    EXPECT_EQ(Spins() - spinsBefore, c.spins);
    if (c.boosterSeconds > 0.0f) {
        BonusController& boosters = *BonusController::Instance();
        // The cast carries the bare number across, so the day's booster type and the controller's
        // must number the boosters alike.
        BonusUI& panel = *boosters.Panel(static_cast<BonusController::BonusType>(c.booster));
        // Length minus time already run is what is left. The one-second tolerance covers the
        // frames that ran after the claim.
        EXPECT_NEAR(panel.workTime - panel.runTimer, c.boosterSeconds, 1.0f);
    }
    // A doubled prize is still one claim.
    EXPECT_EQ(Count("daily_claim"), 1);
}

// The last four figures of a row are energy, diamonds, spins and booster seconds. Doubling gives 2
// x 2 = 4 spins and 2 x 600 = 1200 seconds. An income of 4 pays 60 x 4 = 240, while 0.5 is raised
// to 1 and pays 60 instead of 30. The room item adds to none of these amounts, yet its day is
// counted as taken.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyPrizes,
    ::testing::Values(
        PrizeCase{"spinsTwice", RewardType::FreeSpin, 2, BonusType::autoClick, true, 0, "2", 0, 0, 4, 0},
        PrizeCase{"spinsOnce", RewardType::FreeSpin, 2, BonusType::autoClick, false, 0, "2", 0, 0, 2, 0},
        PrizeCase{"boosterTwice", RewardType::Booster, 600, BonusType::energyX2, true, 0, "10", 0, 0, 0,
                  1200},
        PrizeCase{"boosterOnce", RewardType::Booster, 600, BonusType::autoClick, false, 0, "10", 0, 0, 0,
                  600},
        PrizeCase{"ipsBelowOne", RewardType::Ips, 60, BonusType::autoClick, false, 0.5, "60", 60, 0, 0, 0},
        PrizeCase{"ips", RewardType::Ips, 60, BonusType::autoClick, false, 4, "60", 240, 0, 0, 0},
        PrizeCase{"diamonds", RewardType::Diamonds, 20, BonusType::autoClick, true, 0, "20", 0, 40, 0, 0},
        PrizeCase{"energy", RewardType::Energy, 1500, BonusType::autoClick, false, 0, "1500", 1500, 0, 0, 0},
        PrizeCase{"roomItem", RewardType::RoomItem, 0, BonusType::autoClick, false, 0, "0", 0, 0, 0, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The fourth day is edited while day 1 is current, so the panel must fill in later days too. 600
// seconds are 10 minutes.
TEST_F(DailyRewardsTest, TheBoosterDayShowsItsMinutes) {
    g().balance().dailyData.rewards[3].rewardType = RewardType::Booster;
    g().balance().dailyData.rewards[3].value = 600;
    Unlock();
    EXPECT_EQ(v("DailyRewardPanel/valueTexts/3").text, "10");
    EXPECT_EQ(v("DailyRewardPanel/unitTexts/3").text, LLG::Get("global.min"));
}

TEST_F(DailyRewardsTest, TheOpenPanelTurnsClaimableWhenTheClockPasses) {
    Unlock();
    ClaimOnce();
    // With day 1 just taken the panel still opens, now in its waiting form: a countdown, no claim
    // by video, and day 2 marked as next.
    OpenFromIcon();
    EXPECT_TRUE(v("DailyRewardPanel/infoPanel").active);
    EXPECT_FALSE(v("DailyRewardPanel/getRewardX2Button").active);
    EXPECT_TRUE(v("DailyRewardPanel/selectImagesGOs/1").active);
    EXPECT_EQ(v("DailyRewardPanel/timer").text, "24:00:00");
    Move(kDay - kMinute);
    EXPECT_EQ(v("DailyRewardPanel/timer").text, "00:01:00");
    Move(kMinute);
    // Move has already run one frame; the second gives the open panel time to redraw after the
    // manager's change.
    world.Frames(1);
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(v("DailyRewardPanel/rewardFrameImagesGos/1").active) << "claimable without reopening";
    EXPECT_TRUE(v("DailyRewardPanel/getRewardX2Button").active);
    EXPECT_FALSE(v("DailyRewardPanel/infoPanel").active);
    ClaimOnce();
    EXPECT_EQ(Days(), 2);
}

TEST_F(DailyRewardsTest, AnOpeningPaysOnceWhateverArrivesInOneFrame) {
    Unlock();
    Settle();
    const double diamonds = g().data().StoredDiamonds();
    // The prize is changed after the panel opened, and the claim still pays 2 x 10 = 20, so the
    // amount is read from the balance at the claim.
    g().balance().dailyData.rewards[0].rewardType = RewardType::Diamonds;
    g().balance().dailyData.rewards[0].value = 10;
    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    View& once = v("DailyRewardPanel/getRewardButton");
    View& twice = v("DailyRewardPanel/getRewardX2Button");
    // Click reports whether the button took the click. The two refused ones come before any frame
    // has run, so the panel must close within the first click.
    EXPECT_TRUE(twice.Click());
    EXPECT_FALSE(once.Click()) << "the panel closed with the video request";
    EXPECT_FALSE(twice.Click());
    PlayOutVideo();
    EXPECT_DOUBLE_EQ(g().data().StoredDiamonds() - diamonds, 20.0);
    EXPECT_EQ(Days(), 1);
    // The day after, a double click takes one day.
    Move(kDay);
    OpenFromIcon();
    Settle();
    // The results are ignored on purpose: what counts is that two clicks before one frame move the
    // count from 1 to 2 and no further.
    once.Click();
    once.Click();
    world.Frames(1);
    EXPECT_EQ(Days(), 2);
    // Asking for a claim with nothing due pays nothing.
    daily().GetReward(2.0f);
    // The call goes round the panel, so the manager itself has to refuse while the new 24 hours
    // run.
    EXPECT_EQ(Days(), 2);
}

TEST_F(DailyRewardsTest, AVideoThatNeverComesLeavesTheDayClaimable) {
    Unlock();
    // The second pass starts from a closed panel and an unpaid day, so it also shows that the icon
    // can reopen the calendar after a skipped video.
    for (AdOutcome outcome : {AdOutcome::Skip, AdOutcome::Fail}) {
        ClaimTwice(outcome);
        EXPECT_FALSE(PanelOpen());
        EXPECT_EQ(Days(), 0);
        EXPECT_TRUE(daily().canGetReward);
    }
    ClaimOnce();
    EXPECT_EQ(Days(), 1);
}

TEST_F(DailyRewardsTest, ARequestWhileAnotherPanelShowsWaitsForItToClose) {
    Unlock();
    // This uses up the automatic opening, so the one at the end of the test can come only from the
    // request made in between.
    ASSERT_TRUE(v("DailyRewardPanel/closeButton").Click());
    UIManager::Instance()->OpenOfflineRewardPanel(100.0);
    world.Frames(1);
    ASSERT_TRUE(v("RewardPanel.Offline/panelAnimator").GetBool("IsOpen"));
    // Taken after the close above, because a request that has to wait logs the same event as a
    // real close.
    const int waited = Count("daily_closed");
    UIManager::Instance()->ShowDailyRewardPanelPanel();
    EXPECT_EQ(Count("daily_closed"), waited + 1);
    world.Frames(5);
    EXPECT_FALSE(PanelOpen());
    ASSERT_TRUE(v("RewardPanel.Offline/closePanelButton").Click());
    world.Frames(2);
    // No second request is made: the first was kept and carried out once the other panel had
    // closed.
    EXPECT_TRUE(PanelOpen());
}

TEST_F(DailyRewardsTest, AfterTheSeventhDayNothingIsClaimableAgain) {
    Unlock();
    for (int day = 0; day < 7; ++day) {
        ClaimOnce();
        Move(kDay);
    }
    ASSERT_EQ(Days(), 7);
    // A month passes, so it is the full calendar and not a running wait that blocks the claim.
    Move(30 * kDay);
    EXPECT_FALSE(daily().canGetReward);
    OpenFromIcon();
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(v("DailyRewardPanel/dayTexts/" + std::to_string(day)).text, LLG::Get("dailyReward.taken"));
    }
    EXPECT_FALSE(v("DailyRewardPanel/getRewardX2Button").active);
    EXPECT_FALSE(v("DailyRewardPanel/timer").active);
    daily().GetReward(1.0f);
    EXPECT_EQ(Days(), 7);
}

TEST_F(DailyRewardsTest, AClockSetBackNeverMakesTheWaitLongerOrTheDayEarly) {
    Unlock();
    ClaimOnce();
    // Ten days back would leave eleven days to wait for a due time one day ahead. The wait is cut
    // to 24 hours from the new time.
    Move(-10 * kDay);
    EXPECT_FALSE(daily().canGetReward);
    EXPECT_EQ(daily().RemainingMs(), kDay) << "the wait is cut to its own length";
    EXPECT_TRUE(Logged("the clock was set back"));
    // The shortened due time is written to the save, so the steps forward below count from the
    // clock as it now stands.
    EXPECT_EQ(store().GetString(IncomeSaveKeys::DailyRewardTime),
              std::to_string(world.clock().NowUnixMs() + kDay))
        << "brought back once, in the save";
    Move(kDay - 1000);
    EXPECT_FALSE(daily().canGetReward);
    Move(1000);
    EXPECT_TRUE(daily().canGetReward);
    // A clock set far forward gives one day per claim.
    Move(365 * kDay);
    // A year ahead, the single claim moves the count from 1 to 2 and starts a new wait.
    ClaimOnce();
    EXPECT_EQ(Days(), 2);
    EXPECT_FALSE(daily().canGetReward);
}

TEST_F(DailyRewardsTest, ARestartFindsTheCalendarAsItWasLeft) {
    MemorySaveStore save;
    int64_t now = 0;
    {
        // The store writes into the outer save, and the inner scope ends this game before the next
        // begins, so the save is what links the two.
        test::TestWorld first(7, std::make_unique<test::SharedStore>(save));
        first.Boot();
        test::PlayerAtTheScreen();
        test::GameView g1{first.world()};
        g1.balance().dailyData.weekToShow = 1;
        first.Frames(3);
        ASSERT_TRUE(g1.view("DailyRewardPanel/panelAnimator").GetBool("IsOpen"));
        first.Seconds(3.0f);
        ASSERT_TRUE(g1.view("DailyRewardPanel/getRewardButton").Click());
        first.Frames(1);
        now = first.clock().NowUnixMs();
    }
    EXPECT_EQ(save.GetInt(DailyGiftSaveKeys::DailyRewardDaysCount), 1);
    // The fallback is 1, so reading 0 proves that the flag of day 1 was really written.
    EXPECT_EQ(save.GetInt(DailyGiftSaveKeys::CanGetReward(0), 1), 0);
    test::TestWorld second(7, std::make_unique<test::SharedStore>(save));
    // Set before Boot, so the game loads its save at the later time. Two of the 24 hours are gone,
    // which leaves the 22 checked below.
    second.clock().Set(now + 2 * kHour);
    second.Boot();
    test::PlayerAtTheScreen();
    test::GameView g2{second.world()};
    // The week belongs to the balance, which each game starts afresh, so it has to be lowered
    // again.
    g2.balance().dailyData.weekToShow = 1;
    second.Frames(3);
    DailyRewardManager& manager = *DailyRewardManager::Instance();
    EXPECT_EQ(manager.dailyRewardDaysCount, 1);
    EXPECT_FALSE(manager.canGetReward);
    EXPECT_FALSE(g2.view("DailyRewardPanel/panelAnimator").GetBool("IsOpen"))
        << "only the first day opens it";
    EXPECT_EQ(manager.RemainingMs(), 22 * kHour);
    EXPECT_EQ(manager.lastRewardDateTime, save.GetString(DailyGiftSaveKeys::LastRewardDateTime));
    second.clock().Advance(22 * kHour);
    second.Frames(1);
    EXPECT_TRUE(manager.canGetReward);
}

// A save damaged by hand or by another writer: an error line, a value that pays nothing twice, and the
// save as it was.
struct DamagedCase {
    const char* name;
    // Runs between the two games, when the first can no longer write over the damage.
    std::function<void(SaveStore&)> damage;
    // The entry that must keep its type and content through the second start.
    std::string key;
    int expectedDays;
    bool claimable;
    // A fragment that the second game's log must contain.
    std::string logged;
};

class DamagedCalendar : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedCalendar, IsReadSafelyAndLeftAsItIs) {
    const DamagedCase& c = GetParam();
    MemorySaveStore save;
    {
        // Takes day 1 at the start time and day 2 exactly 24 hours later, so an undamaged save
        // holds a count of 2.
        test::TestWorld first(7, std::make_unique<test::SharedStore>(save));
        first.Boot();
        test::PlayerAtTheScreen();
        test::GameView g1{first.world()};
        g1.balance().dailyData.weekToShow = 1;
        first.Frames(3);
        first.Seconds(3.0f);
        ASSERT_TRUE(g1.view("DailyRewardPanel/getRewardButton").Click());
        first.Frames(1);
        first.clock().Advance(kDay);
        first.Frames(1);
        ASSERT_TRUE(g1.view("UIManager/openDailyRewardPanelButton").Click());
        first.Seconds(3.0f);
        ASSERT_TRUE(g1.view("DailyRewardPanel/getRewardButton").Click());
        first.Frames(1);
    }
    c.damage(save);
    // Recorded after the damage, since the damaged entry is what must survive. Each getter is
    // called only for its own type.
    const SaveStore::Type type = save.TypeOf(c.key);
    const std::string text = type == SaveStore::Type::String ? save.GetString(c.key) : "";
    const int32_t number = type == SaveStore::Type::Int ? save.GetInt(c.key) : 0;

    test::TestWorld second(7, std::make_unique<test::SharedStore>(save));
    second.clock().Set(test::kStart + 2 * kDay + kHour);  // the third day is due
    second.Boot();
    test::PlayerAtTheScreen();
    test::GameView g2{second.world()};
    g2.balance().dailyData.weekToShow = 1;
    second.Frames(3);
    DailyRewardManager& manager = *DailyRewardManager::Instance();
    // Expected to be 2 even where the count entry is ruined, so the number of days taken has to
    // come from other entries in the save.
    EXPECT_EQ(manager.dailyRewardDaysCount, c.expectedDays);
    EXPECT_EQ(manager.canGetReward, c.claimable);
    EXPECT_TRUE(second.world().GetLog().Contains(c.logged)) << c.logged;
    // A replacement value used in memory must not be written back over the damaged entry, not even
    // as another type.
    EXPECT_EQ(save.TypeOf(c.key), type);
    EXPECT_EQ(type == SaveStore::Type::String ? save.GetString(c.key) : "", text);
    EXPECT_EQ(type == SaveStore::Type::Int ? save.GetInt(c.key) : 0, number);
}

// An unreadable due time is the one case that blocks the claim, so damage there cannot bring a day
// early. An unreadable last-claim date leaves the due time readable, and day 3 stays claimable.
INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedCalendar,
    ::testing::Values(
        DamagedCase{"countPastTheCalendar",
                    [](SaveStore& s) { s.SetInt(DailyGiftSaveKeys::DailyRewardDaysCount, 99); },
                    std::string(DailyGiftSaveKeys::DailyRewardDaysCount), 2, true, "not a day count"},
        DamagedCase{"countNegative",
                    [](SaveStore& s) { s.SetInt(DailyGiftSaveKeys::DailyRewardDaysCount, -3); },
                    std::string(DailyGiftSaveKeys::DailyRewardDaysCount), 2, true, "not a day count"},
        DamagedCase{"countAsText",
                    [](SaveStore& s) { s.SetString(DailyGiftSaveKeys::DailyRewardDaysCount, "two"); },
                    std::string(DailyGiftSaveKeys::DailyRewardDaysCount), 2, true, "not a day count"},
        DamagedCase{"clockNotADate",
                    [](SaveStore& s) { s.SetString(IncomeSaveKeys::DailyRewardTime, "tomorrow"); },
                    std::string(IncomeSaveKeys::DailyRewardTime), 2, false, "which is not a time"},
        DamagedCase{"referenceNotADate",
                    [](SaveStore& s) { s.SetString(DailyGiftSaveKeys::LastRewardDateTime, "12/25 9pm"); },
                    std::string(DailyGiftSaveKeys::LastRewardDateTime), 2, true, "which is not a date"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(DailyDateText, ReadsBackWhatItWrites) {
    const int64_t at = 1'766'696'400'000;  // 2025-12-25 21:00 UTC
    const std::string text = DailyRewardManager::DateTimeText(at);
    EXPECT_EQ(text, "2025-12-25T21:00:00Z");
    int64_t back = 0;
    ASSERT_TRUE(DailyRewardManager::ParseDateTimeText(text, back));
    EXPECT_EQ(back, at);
    // Each text breaks one thing: nothing at all, no date, month 13, no closing Z, a space in
    // place of the T, and hour 25.
    for (const char* bad : {"", "tomorrow", "2025-13-25T21:00:00Z", "2025-12-25T21:00:00",
                            "2025-12-25 21:00:00Z", "2025-12-25T25:00:00Z"}) {
        EXPECT_FALSE(DailyRewardManager::ParseDateTimeText(bad, back)) << bad;
    }
}

// The countdown text, written by hand for the frames that show it: at least two digits a part, hours not
// wrapped at a day, a part-second rounded up, nothing below zero. Each answer is worked out by hand.
TEST(DailyGiftClockFormat, ReadsAsHoursMinutesAndSecondsRoundedUp) {
    struct Case {
        int64_t ms;
        const char* text;
    };
    // For example, 9,999 ms round up to 10 s, and 90,061 s are 25 hours with 61 s over, shown as
    // 25:01:01. The last row is the largest wait to which 999 can be added without overflow.
    const Case cases[] = {
        {INT64_MIN, "00:00:00"},
        {-1'000, "00:00:00"},
        {-1, "00:00:00"},
        {0, "00:00:00"},
        {1, "00:00:01"},  // a wait not yet over never reads 00:00:00
        {999, "00:00:01"},
        {1'000, "00:00:01"},
        {1'001, "00:00:02"},
        {9'999, "00:00:10"},
        {10'000, "00:00:10"},
        {59'999, "00:01:00"},
        {60'000, "00:01:00"},
        {599'999, "00:10:00"},
        {3'599'999, "01:00:00"},
        {3'600'000, "01:00:00"},
        {35'999'999, "10:00:00"},
        {36'000'000, "10:00:00"},
        {86'399'001, "24:00:00"},  // 86,399.001 s rounds up to a whole day
        {86'400'000, "24:00:00"},
        {90'061'000, "25:01:01"},
        {359'999'999, "100:00:00"},
        {360'000'000, "100:00:00"},
        {3'600'000'000'000, "1000000:00:00"},
        // 9,223,372,036,854,775 s: 2,562,047,788,015 hours, 12 minutes and 55 seconds.
        {INT64_MAX - 999, "2562047788015:12:55"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyGiftClock::Format(c.ms), c.text) << c.ms << " ms";
    }
}

}  // namespace
}  // namespace qv
