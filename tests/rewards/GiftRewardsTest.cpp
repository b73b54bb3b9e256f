// The gift chain in a booted game: the panel opening by itself at the unlock, each gift its own minutes
// after the take before it, the chain starting over 24 hours after the cycle's first take, the fifth take,
// the countdowns, the prizes, restarts, a clock moved either way and damaged saves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DailyGiftTestSupport.h"
#include "income/IncomeSaveKeys.h"
#include "income/PassiveEnergy.h"
#include "localization/LanguageLocalizationGame.h"
#include "rewards/DailyGiftSaveKeys.h"
#include "rewards/RewardsSaveKeys.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

using test::kDay;
using test::kHour;
using test::kMinute;

// Runs the gift chain through its panel and icon on a test clock and checks the index, the two
// clocks behind it, the countdown texts and the amounts paid. A take moves the index on and starts
// the next gift's wait; the first take of a cycle also starts the 24 hours after which the chain
// begins again. These values live in the save, so tests read and write them there as well as
// through the manager. Waits are set before the unlock, since the first gift's wait begins with
// it. Restart and damage tests run two games over one save.
class GiftRewardsTest : public test::DailyGiftGame {
protected:
    // The chain's waits, in minutes.
    void Waits(std::initializer_list<int> minutes) {
        // Fills the chain from its first gift. A shorter list leaves the later waits unchanged; a
        // longer one would index past the gifts.
        int i = 0;
        for (int m : minutes) {
            g().balance().giftData.gifts[static_cast<size_t>(i++)].waitMinutes = m;
        }
    }
    // Lowers the week from the 99 of the base setup. The two frames let the chain unlock, open its
    // panel and start the first wait.
    void Unlock() {
        g().balance().giftData.weekToShow = 1;
        world.Frames(2);
    }
    bool PanelOpen() { return v("GiftRewardPanel/panelAnimator").GetBool("IsOpen"); }
    void Close() {
        // May be called when the panel is already closed; it then does nothing.
        if (PanelOpen()) {
            ASSERT_TRUE(v("GiftRewardPanel/closeButton").Click());
            world.Frames(1);
        }
    }
    // Opens the chain from its icon and takes the gift once.
    void Take(const std::function<void()>& beforeClick = {}) {
        // The panel may still be open from the unlock, so the icon is needed only when it is
        // closed.
        if (!PanelOpen()) {
            ASSERT_TRUE(v("UIManager/openGiftRewardPanelButton").Click());
            world.Frames(1);
        }
        ASSERT_TRUE(PanelOpen());
        Settle();
        // Comes after the settling time and directly before the click, so no frame can change what
        // it sets.
        if (beforeClick) {
            beforeClick();
        }
        ASSERT_TRUE(v("GiftRewardPanel/getRewardButton").Click());
        world.Frames(1);
    }
    // Returns normally when the video is skipped or fails, so the caller checks the index to learn
    // whether the gift was taken.
    void TakeTwice(AdOutcome outcome = AdOutcome::Watch) {
        world.world().Ads().SetNextOutcome(outcome);
        if (!PanelOpen()) {
            ASSERT_TRUE(v("UIManager/openGiftRewardPanelButton").Click());
            world.Frames(1);
        }
        Settle();
        ASSERT_TRUE(v("GiftRewardPanel/getRewardX2Button").Click());
        PlayOutVideo();
    }
    // Counts from 0, so 4 is the fifth and last gift.
    int Index() { return gifts().CurrentIndex(); }
    SaveStore& store() { return world.store(); }
};

TEST_F(GiftRewardsTest, TheUnlockOpensThePanelOnceAndTheFirstGiftWaitsItsOwnMinutes) {
    Waits({5, 15, 30, 60, 120});
    world.Frames(10);
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(v("UIManager/openGiftRewardPanelButton").active);
    Unlock();
    ASSERT_TRUE(PanelOpen());
    // The mark is saved, so the automatic opening stays used up in later sessions too.
    EXPECT_EQ(store().GetInt(DailyGiftSaveKeys::TakeGiftFirst), 1);
    EXPECT_EQ(Count("gift_open"), 1);
    // The first gift is not due at the unlock: the panel opens on a gift that still has 5 minutes
    // to wait.
    EXPECT_FALSE(gifts().NextGiftAvailable());
    EXPECT_EQ(v("GiftRewardPanel/readyToGiftText").text, LLG::Get("gifts.playForGifts"));
    EXPECT_TRUE(v("GiftRewardPanel/selectImagesGOs/0").active);
    EXPECT_FALSE(v("GiftRewardPanel/getRewardX2Button").active);
    Close();
    EXPECT_EQ(Count("gift_closed"), 1);
    EXPECT_TRUE(v("UIManager/giftTimerMainUIParent").active);
    EXPECT_EQ(v("UIManager/giftTimerMainUIText").text, "00:05:00");
    // One second short of the 5 minutes, so the main screen shows 00:00:01 and the gift is still
    // held back.
    Move(5 * kMinute - 1000);
    EXPECT_FALSE(gifts().NextGiftAvailable());
    EXPECT_EQ(v("UIManager/giftTimerMainUIText").text, "00:00:01");
    Move(1000);
    EXPECT_TRUE(gifts().NextGiftAvailable());
    EXPECT_FALSE(v("UIManager/giftTimerMainUIParent").active) << "hidden while a gift waits to be taken";
    EXPECT_TRUE(v("GiftRewardPanel/openPanelButtonAnimator").GetBool("IsShow"));
    // A gift is now ready, but that alone must not open the panel a second time.
    world.Frames(30);
    EXPECT_FALSE(PanelOpen()) << "it opened by itself once";
}

TEST_F(GiftRewardsTest, TheChainStartsOverTwentyFourHoursAfterTheCyclesFirstTake) {
    Waits({5, 15, 30, 60, 120});
    // The unlock at 9:00, the first take at 10:00 and the last at 12:00 are kept apart, so a cycle
    // counted from the wrong one would miss the 10:00 reset.
    At(9 * kHour);
    Unlock();
    Close();
    At(10 * kHour);
    Take();  // 10:00, the cycle's first take
    // The second gift waits 15 minutes from 10:00 and is due at 10:15. Taken at 10:30, it makes
    // the third due at 11:00, before the 12:00 take.
    At(10 * kHour + 30 * kMinute);
    Take();
    At(12 * kHour);
    Take();
    ASSERT_EQ(Index(), 3);
    // One second before the 24 hours are over the chain still stands on its fourth gift.
    At(kDay + 10 * kHour - 1000);
    EXPECT_EQ(Index(), 3) << "09:59:59 the next day";
    At(kDay + 10 * kHour);
    EXPECT_EQ(Index(), 0) << "10:00 the next day";
    // After a reset the first gift does not wait its 5 minutes again.
    EXPECT_TRUE(gifts().NextGiftAvailable()) << "the first gift at once";
    EXPECT_FALSE(gifts().IsLastGiftReward());
    // The next take starts the next cycle.
    Take();
    EXPECT_EQ(Index(), 1);
    // The full 24 hours count from this take, which falls at the same moment as the reset.
    EXPECT_EQ(gifts().CycleRemainingMs(), kDay);
}

// The chain keeps its index, its last-gift mark and its countdown text between frames; each follows a
// write straight into the save (the console's `store set`) and the passing seconds.
TEST_F(GiftRewardsTest, WhatTheChainKeepsBetweenFramesFollowsTheSaveAndTheClock) {
    Waits({1, 1, 1, 1, 10});
    Unlock();
    Close();
    Move(kMinute);
    Take();
    Close();
    ASSERT_EQ(Index(), 1);
    View& countdown = v("UIManager/giftTimerInPanelText");
    EXPECT_EQ(countdown.text, "00:01:00");
    // 60 s less 1.5 s leaves 58.5 s, shown as 59. Another half second leaves exactly 58, which
    // needs no rounding.
    Move(1500);
    world.Frames(1);
    EXPECT_EQ(countdown.text, "00:00:59") << "58.5 s left, rounded up";
    Move(500);
    world.Frames(1);
    EXPECT_EQ(countdown.text, "00:00:58");

    // Written past the manager and read back with no frame in between, so a kept index has to
    // notice the change at the read.
    store().SetInt(RewardsSaveKeys::GiftManagerCurrentIndex, 4);
    EXPECT_EQ(Index(), 4);
    // Index 4 only means that the chain stands on its last gift. The separate mark says that this
    // gift was taken.
    EXPECT_FALSE(gifts().IsLastGiftReward());
    store().SetInt(DailyGiftSaveKeys::IsLastGiftReward, 1);
    EXPECT_TRUE(gifts().IsLastGiftReward());
    // The manager answers at once, but the views follow only when a frame runs.
    world.Frames(1);
    EXPECT_EQ(countdown.text, "00:00") << "the last gift taken: no countdown";
    EXPECT_FALSE(v("UIManager/giftTimerMainUIParent").active);
}

TEST_F(GiftRewardsTest, AChainAtItsFirstGiftIsNeverReset) {
    Unlock();
    Close();
    // The saved text is compared rather than a remaining time, so any rewrite to another moment
    // would show.
    const std::string due = store().GetString(IncomeSaveKeys::GiftNextTime);
    // Three whole days pass with no take. No cycle has begun, so there is nothing to start over,
    // and the first gift simply stays ready.
    for (int day = 0; day < 3; ++day) {
        Move(kDay);
        world.Frames(5);
    }
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(store().GetString(IncomeSaveKeys::GiftNextTime), due) << "no reset touched its clock";
    EXPECT_TRUE(gifts().NextGiftAvailable());
}

TEST_F(GiftRewardsTest, TheFifthTakeHidesTheCountdownsAndTheFifthGiftRepeats) {
    Waits({1, 1, 1, 1, 10});
    g().balance().giftData.gifts[4].rewardType = RewardType::Diamonds;
    g().balance().giftData.gifts[4].value = 7;
    Unlock();
    Close();
    // Takes gifts 0 to 3, each after its one minute, and leaves the chain on index 4 with that
    // gift still untaken.
    for (int i = 0; i < 4; ++i) {
        Move(kMinute);
        Take();
    }
    ASSERT_EQ(Index(), 4);
    EXPECT_FALSE(gifts().IsLastGiftReward());
    Move(kMinute);
    EXPECT_FALSE(gifts().NextGiftAvailable()) << "the fifth gift waits its own 10 minutes";
    // One minute and nine more make up the fifth gift's 10.
    Move(9 * kMinute);
    const double diamonds = g().data().StoredDiamonds();
    Take();
    EXPECT_DOUBLE_EQ(g().data().StoredDiamonds() - diamonds, 7.0);
    EXPECT_TRUE(gifts().IsLastGiftReward());
    EXPECT_EQ(store().GetInt(DailyGiftSaveKeys::IsLastGiftReward), 1);
    // There is no sixth gift, so the index stays at 4 and the same prize can be earned again.
    EXPECT_EQ(Index(), 4) << "after the last gift the chain stays on it";
    world.Frames(1);
    EXPECT_FALSE(v("UIManager/giftTimerMainUIParent").active);
    EXPECT_EQ(v("UIManager/giftTimerInPanelText").text, "00:00");
    // Less than half an hour has passed since the first take, so the chain is still in the same
    // cycle and this is a true repeat.
    Move(10 * kMinute);
    Take();
    // Two takes of 7 give 14.
    EXPECT_DOUBLE_EQ(g().data().StoredDiamonds() - diamonds, 14.0) << "the fifth gift again after its wait";
}

struct GiftPrizeCase {
    const char* name;
    RewardType type;
    // A number of spins, diamonds or energy, or for Ips the seconds of income to pay.
    double value;
    BonusType booster;
    bool twice;
    // Energy per second set just before a single take; rows with twice set do not use it.
    double ips;
    double energy, diamonds;
    int spins;
};

// Gives each row the chain's helpers and a newly booted game.
class GiftPrizes : public GiftRewardsTest, public ::testing::WithParamInterface<GiftPrizeCase> {};

TEST_P(GiftPrizes, PayWhatTheGiftShows) {
    const GiftPrizeCase& c = GetParam();
    // A wait of 0 makes the first gift ready at the unlock, so the prize can be tested without
    // moving the clock.
    Waits({0, 5, 5, 5, 5});
    auto& gift = g().balance().giftData.gifts[0];
    gift.rewardType = c.type;
    gift.value = c.value;
    gift.optionalBoosterType = c.booster;
    const int spinsBefore = Spins();
    Unlock();
    ASSERT_TRUE(gifts().NextGiftAvailable());
    // Read after the unlock and before the take, so the differences below hold only what the gift
    // paid.
    const double energy = g().data().StoredEnergy();
    const double diamonds = g().data().StoredDiamonds();
    if (c.twice) {
        TakeTwice();
    } else {
        Take([&] { PassiveEnergy::Instance()->addEnergy = c.ips; });
    }
    // The chain moves on by one whatever the prize is, even for the room item, which adds to none
    // of the amounts checked.
    EXPECT_EQ(Index(), 1);
    EXPECT_DOUBLE_EQ(g().data().StoredEnergy() - energy, c.energy);
    EXPECT_DOUBLE_EQ(g().data().StoredDiamonds() - diamonds, c.diamonds);
    EXPECT_EQ(Spins() - spinsBefore, c.spins);
    EXPECT_EQ(Count("gift_claim"), 1);
}

// An income of 0.5 over 30 seconds pays 15: gifts use the rate as it is, while the calendar raises
// a rate below one to one. Doubled rows pay 2 x 3 = 6 spins and 2 x 5 = 10 diamonds.
INSTANTIATE_TEST_SUITE_P(
    Gifts, GiftPrizes,
    ::testing::Values(
        GiftPrizeCase{"ipsWithoutLowerBound", RewardType::Ips, 30, BonusType::autoClick, false, 0.5, 15, 0,
                      0},
        GiftPrizeCase{"spinsTwice", RewardType::FreeSpin, 3, BonusType::autoClick, true, 0, 0, 0, 6},
        GiftPrizeCase{"diamondsTwice", RewardType::Diamonds, 5, BonusType::autoClick, true, 0, 0, 10, 0},
        GiftPrizeCase{"energy", RewardType::Energy, 250, BonusType::autoClick, false, 0, 250, 0, 0},
        GiftPrizeCase{"roomItem", RewardType::RoomItem, 0, BonusType::autoClick, false, 0, 0, 0, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(GiftRewardsTest, TheOpenPanelTurnsAvailableInPlaceAndPaysOncePerOpening) {
    Waits({5, 15, 30, 60, 120});
    Unlock();
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(v("GiftRewardPanel/giftInfoTextGO").active);
    Move(5 * kMinute);
    // The frame inside Move lets the gift become ready; one more lets the open panel redraw
    // itself.
    world.Frames(1);
    EXPECT_TRUE(v("GiftRewardPanel/rewardFrameImagesGos/0").active);
    EXPECT_TRUE(v("GiftRewardPanel/getRewardX2Button").active);
    EXPECT_EQ(v("GiftRewardPanel/readyToGiftText").text, LLG::Get("gifts.giftIsReady"));
    EXPECT_FALSE(v("GiftRewardPanel/giftInfoTextGO").active);
    Settle();
    View& once = v("GiftRewardPanel/getRewardButton");
    // Two plain clicks and one on the video button arrive before a frame runs. Only one of them
    // may pay, or the index would pass 1 and a second claim would be logged.
    once.Click();
    once.Click();
    v("GiftRewardPanel/getRewardX2Button").Click();
    world.Frames(1);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Count("gift_claim"), 1);
    // Nothing is paid while no gift is available.
    gifts().OnClick_TakeGift();
    // The second gift still has its 15 minutes to wait, and the call does not go through the
    // panel's buttons, so the refusal has to come from the manager.
    EXPECT_EQ(Index(), 1);
}

TEST_F(GiftRewardsTest, AVideoThatNeverComesLeavesTheGiftAvailable) {
    Waits({0, 5, 5, 5, 5});
    Unlock();
    // The failed video closes the panel but uses nothing up: the index stays at 0 and no new wait
    // begins.
    TakeTwice(AdOutcome::Fail);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Index(), 0);
    EXPECT_TRUE(gifts().NextGiftAvailable());
    // Opens the panel again from the icon and takes the same gift without a video.
    Take();
    EXPECT_EQ(Index(), 1);
}

TEST_F(GiftRewardsTest, AClockSetBackNeverMakesAWaitLongerOrAGiftEarly) {
    Waits({0, 30, 30, 30, 30});
    Unlock();
    Take();
    ASSERT_EQ(gifts().NextGiftRemainingMs(), 30 * kMinute);
    // Five hours back would stretch the gift's wait to 5 hours 30 minutes and the cycle to 29
    // hours. Each is cut to its own full length from the new time.
    Move(-5 * kHour);
    EXPECT_FALSE(gifts().NextGiftAvailable());
    EXPECT_EQ(gifts().NextGiftRemainingMs(), 30 * kMinute);
    EXPECT_EQ(gifts().CycleRemainingMs(), kDay) << "the cycle too is held to its 24 hours";
    EXPECT_TRUE(Logged("the clock was set back"));
    EXPECT_EQ(Index(), 1);
    // The shortened wait runs on the new clock, so 30 minutes after the jump are enough.
    Move(30 * kMinute);
    EXPECT_TRUE(gifts().NextGiftAvailable());
    // Far forward: one gift per take, and the chain starts over.
    Move(10 * kDay);
    // Ten days are longer than the cycle, so the chain is back at its first gift instead of having
    // several gifts ready at once.
    EXPECT_EQ(Index(), 0);
    Take();
    EXPECT_EQ(Index(), 1);
    // The take starts the second gift's 30 minutes from the present time, so the days that were
    // skipped do not count towards it.
    EXPECT_FALSE(gifts().NextGiftAvailable());
}

TEST_F(GiftRewardsTest, ARestartFindsTheChainAndItsClocksAsLeft) {
    MemorySaveStore save;
    int64_t now = 0;
    std::string next;
    std::string cycle;
    {
        test::TestWorld first(7, std::make_unique<test::SharedStore>(save));
        first.Boot();
        test::PlayerAtTheScreen();
        test::GameView g1{first.world()};
        g1.balance().giftData.weekToShow = 1;
        // With no wait the first gift can be taken in this short session, which starts both
        // clocks.
        g1.balance().giftData.gifts[0].waitMinutes = 0;
        first.Frames(3);
        first.Seconds(3.0f);
        ASSERT_TRUE(g1.view("GiftRewardPanel/getRewardButton").Click());
        first.Frames(1);
        now = first.clock().NowUnixMs();
        // Both times are copied as saved text while the first game is still running, for an exact
        // comparison after the restart.
        next = save.GetString(IncomeSaveKeys::GiftNextTime);
        cycle = save.GetString(IncomeSaveKeys::GiftFirstTakeTime);
    }
    test::TestWorld second(7, std::make_unique<test::SharedStore>(save));
    // Set before Boot, so loading happens two hours later and 22 of the cycle's 24 hours remain.
    second.clock().Set(now + 2 * kHour);
    second.Boot();
    test::PlayerAtTheScreen();
    test::GameView g2{second.world()};
    g2.balance().giftData.weekToShow = 1;
    second.Frames(3);
    GiftRewardManager& manager = *GiftRewardManager::Instance();
    EXPECT_EQ(manager.CurrentIndex(), 1);
    // A start must carry the clocks on, not begin them again; a fresh wait would write another
    // time here.
    EXPECT_EQ(save.GetString(IncomeSaveKeys::GiftNextTime), next);
    EXPECT_EQ(save.GetString(IncomeSaveKeys::GiftFirstTakeTime), cycle);
    EXPECT_EQ(manager.CycleRemainingMs(), 22 * kHour);
    EXPECT_FALSE(g2.view("GiftRewardPanel/panelAnimator").GetBool("IsOpen")) << "it opens by itself once";
}

struct DamagedGiftCase {
    const char* name;
    // Changes the save after the first game has ended and before the second loads it.
    std::function<void(SaveStore&)> damage;
    // The entry whose type and content must be the same after the second start.
    std::string key;
    int expectedIndex;
    // Whether the gift at the expected index can be taken one hour after the first game's start
    // time.
    bool available;
    std::string logged;
};

// Uses no fixture, because each case builds its own two games over one save.
class DamagedChain : public ::testing::TestWithParam<DamagedGiftCase> {};

TEST_P(DamagedChain, IsReadSafelyAndLeftAsItIs) {
    const DamagedGiftCase& c = GetParam();
    MemorySaveStore save;
    {
        test::TestWorld first(7, std::make_unique<test::SharedStore>(save));
        first.Boot();
        test::PlayerAtTheScreen();
        test::GameView g1{first.world()};
        g1.balance().giftData.weekToShow = 1;
        g1.balance().giftData.gifts[0].waitMinutes = 0;
        first.Frames(3);
        first.Seconds(3.0f);
        // One take: the cycle runs, so no reset rewrites the index at the next start.
        ASSERT_TRUE(g1.view("GiftRewardPanel/getRewardButton").Click());
        first.Frames(1);
    }
    c.damage(save);
    // Noted after the damage has been done, so the checks at the end prove that the bad entry
    // itself was left alone.
    const SaveStore::Type type = save.TypeOf(c.key);
    const std::string text = type == SaveStore::Type::String ? save.GetString(c.key) : "";
    const int32_t number = type == SaveStore::Type::Int ? save.GetInt(c.key) : 0;
    test::TestWorld second(7, std::make_unique<test::SharedStore>(save));
    second.clock().Set(test::kStart + kHour);
    second.Boot();
    test::PlayerAtTheScreen();
    test::GameView g2{second.world()};
    g2.balance().giftData.weekToShow = 1;
    second.Frames(3);
    GiftRewardManager& manager = *GiftRewardManager::Instance();
    // The index in use may differ from the one stored: a saved 9 is read as 4, while the save
    // still holds 9.
    EXPECT_EQ(manager.CurrentIndex(), c.expectedIndex);
    EXPECT_EQ(manager.NextGiftAvailable(), c.available);
    EXPECT_TRUE(second.world().GetLog().Contains(c.logged)) << c.logged;
    EXPECT_EQ(save.TypeOf(c.key), type);
    EXPECT_EQ(type == SaveStore::Type::String ? save.GetString(c.key) : "", text);
    EXPECT_EQ(type == SaveStore::Type::Int ? save.GetInt(c.key) : 0, number);
}

// An index too high is read as the last gift, and one that is negative or text as the first. A due
// time that cannot be read keeps index 1 but holds the gift back, so damage does not make it ready
// early.
INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedChain,
    ::testing::Values(
        DamagedGiftCase{"indexPastTheChain",
                        [](SaveStore& s) { s.SetInt(RewardsSaveKeys::GiftManagerCurrentIndex, 9); },
                        std::string(RewardsSaveKeys::GiftManagerCurrentIndex), 4, true, "outside the chain"},
        DamagedGiftCase{"indexNegative",
                        [](SaveStore& s) { s.SetInt(RewardsSaveKeys::GiftManagerCurrentIndex, -1); },
                        std::string(RewardsSaveKeys::GiftManagerCurrentIndex), 0, true, "outside the chain"},
        DamagedGiftCase{"indexAsText",
                        [](SaveStore& s) { s.SetString(RewardsSaveKeys::GiftManagerCurrentIndex, "three"); },
                        std::string(RewardsSaveKeys::GiftManagerCurrentIndex), 0, true, "not an index"},
        DamagedGiftCase{"nextGiftNotATime",
                        [](SaveStore& s) { s.SetString(IncomeSaveKeys::GiftNextTime, "soon"); },
                        std::string(IncomeSaveKeys::GiftNextTime), 1, false, "which is not a time"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace qv
