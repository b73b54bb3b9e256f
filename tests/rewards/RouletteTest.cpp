// The roulette in a booted game: the weighted pick, the arrow's turn, the stock and its timed spin on the
// wall clock, each kind of prize taken once or twice, the win panel paying once, the week gate, the queue of
// panels, restarts and damaged saves.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MainData.h"
#include "income/IncomeSaveKeys.h"
#include "income/PassiveEnergy.h"
#include "income/TimeManager.h"
#include "platform/AdService.h"
#include "progression/FailingStore.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/AutoclickScript.h"
#include "rewards/EnergyX2Script.h"
#include "rewards/RouletteFreeSlot.h"
#include "rewards/RouletteManager.h"
#include "rewards/RouletteSaveKeys.h"
#include "rewards/RouletteTurn.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

// Clock values in these tests are whole milliseconds, so waits are written as multiples of this
// constant. It is 64 bits wide because a month, 30 * 24 * 60 minutes, comes to 2,592,000,000 ms,
// which no longer fits a 32-bit int.
constexpr int64_t kMinute = 60 * 1000;

TEST(RoulettePick, ADrawFallsOnTheFirstSlotItUsesUp) {
    const std::vector<float> chances{1.0f, 1.0f, 2.0f, 1.0f};
    struct Case {
        float draw;
        int slot;
    };
    // The running sums of the chances are 1, 2, 4 and 5. A draw of 2.5 is beyond 2 but within 4,
    // so it lands on slot 2. A draw equal to a sum still belongs to the slot that reaches it,
    // which is why 1.0 gives slot 0 and 4.0 gives slot 2.
    for (const Case& c : {Case{2.5f, 2}, Case{1.0f, 0}, Case{0.0f, 0}, Case{1.5f, 1}, Case{4.0f, 2},
                          Case{4.5f, 3}, Case{5.0f, 3}, Case{5.5f, 3}}) {  // past the sum (rounding): slot 3
        EXPECT_EQ(RouletteManager::PickSlot(chances, c.draw), c.slot) << c.draw;
    }
    // A slot without a chance is never the pick, not even of a draw of exactly 0.
    EXPECT_EQ(RouletteManager::PickSlot({0.0f, 0.0f, 3.0f, 1.0f}, 0.0f), 2);
    // The running sums here are 0, 2, 2 and 3. A draw of 2.0 is used up by slot 1, and slot 2,
    // which ends on the same sum without a chance of its own, must not take it.
    EXPECT_EQ(RouletteManager::PickSlot({0.0f, 2.0f, 0.0f, 1.0f}, 2.0f), 1);
}

// The fields are positional: whole turns, top speed in degrees per second, the lowest share of
// that speed, then the degrees spent speeding up and slowing down. The speed profile test below
// repeats 720, 0.08, 120 and 540 by hand, so both places must change together.
RouletteTurn::Settings Shipped(float spinCount) {
    return {spinCount, 720.0f, 0.08f, 120.0f, 540.0f};
}

// Runs a turn to its end at 60 frames a second; returns the frames it took and checks that the arrow only
// ever turns clockwise and never past its goal.
int RunTurn(RouletteTurn& turn) {
    int frames = 0;
    double last = turn.Angle();
    // The cap of 36000 frames is ten minutes of turning. A turn that never ends leaves the loop
    // there instead of hanging the run, and the callers then find Done() false.
    while (!turn.Done() && frames < 60 * 600) {
        const double angle = turn.Step(1.0f / 60.0f);
        // Clockwise means a falling angle, so each step may only lower it or leave it, and the
        // goal is the lower bound.
        EXPECT_LE(angle, last) << "frame " << frames;
        EXPECT_GE(angle, turn.Goal());
        last = angle;
        ++frames;
    }
    return frames;
}

// The wait for the next free spin, worked by hand: whole seconds left, within a day, never below zero.
TEST(RouletteCountdown, TheWaitReadsInHoursMinutesAndSeconds) {
    struct Case {
        int64_t ms;
        const char* text;
    };
    // Parts of a second are cut off, not rounded, so 999 ms still reads as zero. 36061000 ms is
    // ten hours plus 61 seconds, hence 10:01:01. Whole days drop out: 90061000 ms is 25 hours, one
    // minute and one second and reads 01:01:01.
    for (Case c : {Case{-5000, "00:00:00"}, Case{0, "00:00:00"}, Case{999, "00:00:00"},
                   Case{1000, "00:00:01"}, Case{59999, "00:00:59"}, Case{60000, "00:01:00"},
                   Case{3599000, "00:59:59"}, Case{3600000, "01:00:00"}, Case{36061000, "10:01:01"},
                   Case{86399999, "23:59:59"}, Case{86400000, "00:00:00"}, Case{90061000, "01:01:01"}}) {
        EXPECT_EQ(RouletteManager::CountdownText(c.ms), c.text) << c.ms << " ms";
    }
}

TEST(RouletteTurnTest, TheArrowMakesItsWholeTurnsBeyondTheWayToTheSlotAndStopsOnIt) {
    struct Case {
        float spinCount;
        float start;
        float target;
    };
    // The third case by hand: a start of -90 is normalized to 270 and the goal is -45 - 360 =
    // -405. The arrow travels 675 degrees, which is 315 to the slot plus one whole turn. In the
    // second case the slot is already under the arrow, and exactly five turns remain.
    for (const Case& c : {Case{5.0f, 0.0f, -135.0f}, Case{5.0f, 0.0f, 0.0f}, Case{1.0f, -90.0f, -45.0f},
                          Case{4.0f, 270.0f, -315.0f}}) {
        SCOPED_TRACE(testing::Message() << c.spinCount << " turns from " << c.start << " to " << c.target);
        RouletteTurn turn(c.start, c.target, Shipped(c.spinCount));
        const double start = RouletteTurn::Normalized(c.start);
        EXPECT_DOUBLE_EQ(turn.Start(), start);
        EXPECT_DOUBLE_EQ(turn.Goal(), c.target - 360.0 * c.spinCount);
        // The way to the slot, then the whole turns.
        const double travel = start - turn.Goal();
        EXPECT_DOUBLE_EQ(travel - (start - c.target), 360.0 * c.spinCount);
        RunTurn(turn);
        EXPECT_TRUE(turn.Done());
        EXPECT_DOUBLE_EQ(turn.Angle(), turn.Goal());
        // At rest the arrow points where the slot is: the goal less whole turns.
        EXPECT_NEAR(RouletteTurn::Normalized(turn.Angle()), RouletteTurn::Normalized(c.target), 1e-6);
    }
}

TEST(RouletteTurnTest, ItSpeedsUpOverItsFirstDegreesAndSlowsDownOverItsLast) {
    RouletteTurn turn(0.0f, -90.0f, Shipped(5.0f));
    EXPECT_NEAR(turn.Speed(), 720.0 * 0.08, 1e-4) << "starts at the lowest factor";
    std::vector<std::pair<double, double>> profile;  // (degrees done, speed)
    while (!turn.Done()) {
        // The pair is taken before the step, so the speed belongs to the position it was read at.
        // Sampling after the step would pair the wrong degrees with it.
        profile.emplace_back(turn.Start() - turn.Angle(), turn.Speed());
        turn.Step(1.0f / 240.0f);
    }
    const double total = turn.Start() - turn.Goal();
    for (const auto& [done, speed] : profile) {
        const double left = total - done;
        // The way is 90 + 1800 = 1890 degrees, so the two ramps of 120 and 540 never overlap and
        // 1230 degrees run at full speed. Halfway up the first ramp, at 60 degrees, the speed is
        // 360. The floor of 0.08 holds for the first 9.6 and the last 43.2 degrees; without it the
        // arrow would start at speed 0 and stay there.
        if (done < 120.0) {
            EXPECT_NEAR(speed, 720.0 * std::clamp(done / 120.0, 0.08, 1.0), 1e-4) << done;
        } else if (left < 540.0) {
            EXPECT_NEAR(speed, 720.0 * std::clamp(left / 540.0, 0.08, 1.0), 1e-4) << done;
        } else {
            EXPECT_DOUBLE_EQ(speed, 720.0) << done;
        }
    }
}

TEST(RouletteTurnTest, ADamagedBalanceStillGivesATurnThatEnds) {
    const float nan = std::nanf("");
    for (const RouletteTurn::Settings& s : {RouletteTurn::Settings{3.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                                            RouletteTurn::Settings{nan, nan, nan, nan, nan},
                                            RouletteTurn::Settings{-2.0f, -720.0f, 5.0f, -1.0f, -1.0f}}) {
        // The start angle is not a number in any of the three cases, and the settings are all
        // zero, all NaN, or negative with a lowest factor above 1. RunTurn's comparisons are false
        // for NaN, so they also prove that the angle is a real number at each step. The slot at
        // -45 must still be reached, which normalizes to 315.
        RouletteTurn turn(nan, -45.0f, s);
        RunTurn(turn);
        EXPECT_TRUE(turn.Done());
        EXPECT_NEAR(RouletteTurn::Normalized(turn.Angle()), 315.0, 1e-6);
    }
}

// Leaves each test with an unlocked roulette, its wheel already open, no income and a watched
// video ready. Tests that need the wheel closed must close it first, and the helpers below work on
// this fixture's own game, not on a second one a test may boot.
class RouletteTest : public test::BootedGame {
protected:
    void SetUp() override {
        test::BootedGame::SetUp();
        for (auto& upgrade : g().baby().personUpgradesData) {
            upgrade.ips = 0.0;  // no income while the tests watch the balance
        }
        // Both settings have to be in place before the frames below run, because the unlock and
        // the first opening happen in them.
        r().opensAtUnlock = true;
        data().weekToShow = 1;
        world.Frames(2);  // unlocked: the roulette opens by itself the first time
        world.world().Ads().SetNextOutcome(AdOutcome::Watch);
        world.Seconds(2.0f);  // a video is loaded
    }
    RouletteManager& r() { return *RouletteManager::Instance(); }
    RouletteData& data() { return g().balance().rouletteData; }
    View& v(const std::string& field) { return g().view(std::string(RouletteManager::kOwner) + "/" + field); }
    // The animator flag is what says open or closed. The panel's `active` stays true while the
    // closing fade plays, so it would report a closed wheel as open for a while.
    bool WheelOpen() { return v("roulettePanel").GetBool("IsOpen"); }
    bool WinOpen() { return v("rouletteWinPanel").GetBool("IsOpen"); }
    int Count(const std::string& name) { return world.world().GetAnalytics().Count(name); }
    // The save holds the deadline as text, in wall-clock milliseconds comparable with Now().
    // std::stoll throws when the entry is empty or not a number, so this is only for tests with an
    // intact clock.
    int64_t Deadline() { return std::stoll(world.store().GetString(IncomeSaveKeys::RouletteFreeSpinTime)); }
    int64_t Now() { return world.clock().NowUnixMs(); }

    // The next spin stops on `slot`, whose prize becomes `prize`.
    void Force(int slot, RewardType type, double value, BonusType booster = BonusType::autoClick) {
        // The balance itself is changed: the chosen slot gets chance 1 and the others 0, which
        // leaves the weighted pick a single answer. It stays that way until the next call. Init
        // then refills the slot's view, which would otherwise go on showing the former prize.
        RouletteData::Spin& spin = data().spins[static_cast<size_t>(slot)];
        spin.rewardType = type;
        spin.value = value;
        spin.optionalBoosterType = booster;
        for (size_t i = 0; i < data().chances.size(); ++i) {
            data().chances[i] = static_cast<int>(i) == slot ? 1.0f : 0.0f;
        }
        r()._slots[static_cast<size_t>(slot)]->Init(spin, 0.0f);
    }
    // Opens the wheel if it is closed.
    void OpenWheel() {
        // ASSERT_* needs a function returning void, and a failure in it ends only this helper. The
        // test that called it records the failure and carries on with its next line.
        if (!WheelOpen()) {
            ASSERT_TRUE(v("rouletteOpenButton").Click());
            world.Frames(1);
        }
        ASSERT_TRUE(WheelOpen());
    }
    // Spins with the spin button and lets the arrow come to rest on the win panel.
    void SpinToWin() {
        // There must be a spin in stock, since the spin button is switched off when the stock is
        // empty. The loop is limited to 1800 frames, so an arrow that never stops fails the last
        // check instead of hanging the test.
        OpenWheel();
        ASSERT_TRUE(v("rouletteSpinButton").Click());
        for (int i = 0; i < 60 * 30 && !WinOpen(); ++i) {
            world.Frames(1);
        }
        ASSERT_TRUE(WinOpen());
    }
    void PlayOutVideo() {
        // A playing video holds timeScale at 0, and that is what the loop waits out. The two
        // frames before it let the video begin; without them the loop could see running time and
        // end at once. The two after it let the reward and the returning panel take effect.
        world.Frames(2);
        for (int i = 0; i < 60 * 60 && world.world().Time().timeScale == 0.0f; ++i) {
            world.Frames(1);
        }
        world.Frames(2);
    }
};

TEST_F(RouletteTest, TheFirstUnlockOpensTheWheelByItselfOnceAndShowsTheIcon) {
    EXPECT_TRUE(v("rouletteOpenButton").active);
    EXPECT_TRUE(WheelOpen());
    EXPECT_TRUE(UIManager::PanelIsOpen());
    EXPECT_EQ(world.store().GetInt(RouletteSaveKeys::FirstRoulette), 1);
    EXPECT_EQ(Count("spin_open"), 1);
    EXPECT_TRUE(v("openPanelButtonAnimtor").GetBool("IsShow")) << "spins in stock";
    // Closing clears the open flag and the shared panel flag in the same call, while the panel
    // object is switched off only once its fade is over, within the second waited below.
    ASSERT_TRUE(v("rouletteCloseButton").Click());
    EXPECT_FALSE(WheelOpen());
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_EQ(Count("spin_closed"), 1);
    world.Seconds(1.0f);
    EXPECT_FALSE(v("roulettePanel").active) << "switched off after its fade";
    EXPECT_FALSE(v("rouletteCloseButton").Click()) << "a closed panel is dead";
    EXPECT_FALSE(WheelOpen()) << "it opens by itself only the first time";
    // The mark it keeps between frames follows the save: cleared there (the console's `store set`), the
    // wheel opens by itself again.
    world.store().SetInt(RouletteSaveKeys::FirstRoulette, 0);
    world.Frames(1);
    EXPECT_TRUE(WheelOpen());
    EXPECT_EQ(world.store().GetInt(RouletteSaveKeys::FirstRoulette), 1);
}

TEST_F(RouletteTest, BeforeItsWeekTheRouletteStaysHidden) {
    // The fixture has lowered its own weekToShow to 1, so the locked state needs a second game
    // with its balance untouched. Its views are read through `game`, because v() would still look
    // at the fixture's world.
    test::TestWorld fresh(3);
    fresh.Boot();
    fresh.Frames(10);
    test::GameView game{fresh.world()};
    ASSERT_LT(game.weeks().HackWeek, game.balance().rouletteData.weekToShow);
    EXPECT_FALSE(RouletteManager::Instance()->IsUnlocked());
    EXPECT_FALSE(game.view("RouletteManager/rouletteOpenButton").active);
    EXPECT_FALSE(game.view("RouletteManager/roulettePanel").GetBool("IsOpen"));
    EXPECT_EQ(fresh.store().GetInt(RouletteSaveKeys::FirstRoulette), 0);
    // A second woman unlocked opens it as well.
    game.game().persons[1]->isUnlock = true;
    // The week is still too early, as asserted above, so only the second unlock can have brought
    // the button up. Either condition is enough by itself.
    fresh.Frames(2);
    EXPECT_TRUE(game.view("RouletteManager/rouletteOpenButton").active);
}

TEST_F(RouletteTest, TheWheelWaitsForACoveringPanelAndHoldsTheOthersBackWhileOpen) {
    ASSERT_TRUE(v("rouletteCloseButton").Click());
    // A week reward on screen: the wheel's request waits for it.
    UIManager& ui = *UIManager::Instance();
    ui.OpenOfflineRewardPanel(500.0);
    world.Frames(1);
    ASSERT_TRUE(g().view("RewardPanel.Offline/panelAnimator").GetBool("IsOpen"));
    // A request made under a covering panel is kept, not dropped: nothing opens during three
    // frames, and the wheel comes up in the first frame after the other panel closes, with no
    // second call.
    r().ShowRoulettePanel();
    world.Frames(3);
    EXPECT_FALSE(WheelOpen());
    ASSERT_TRUE(g().view("RewardPanel.Offline/closePanelButton").Click());
    world.Frames(1);
    EXPECT_TRUE(WheelOpen());
    EXPECT_TRUE(UIManager::PanelIsOpen());
    // While it is open another panel's request waits, and a stray clear of the flag is refused.
    ui.OpenOfflineRewardPanel(700.0);
    // With an argument this overload sets the shared flag instead of reading it. If the wheel let
    // it be cleared, the reward panel waiting since the line above would be free to open on top of
    // the wheel.
    UIManager::PanelIsOpen(false);
    world.Frames(3);
    EXPECT_FALSE(g().view("RewardPanel.Offline/panelAnimator").GetBool("IsOpen"));
    ASSERT_TRUE(v("rouletteCloseButton").Click());
    world.Frames(1);
    EXPECT_TRUE(g().view("RewardPanel.Offline/panelAnimator").GetBool("IsOpen"));
}

TEST_F(RouletteTest, ASpinTakesOneFromTheStockTurnsTheArrowAndStopsOnThePickedSlot) {
    Force(5, RewardType::Diamonds, 25.0);
    const int before = r().FreeSpinsCount();
    ASSERT_TRUE(v("rouletteSpinButton").Click());
    // The spin is paid for at the press, in memory and in the save alike, and not when the arrow
    // stops. Quitting in the middle of a turn therefore does not give the spin back.
    EXPECT_EQ(r().FreeSpinsCount(), before - 1);
    EXPECT_EQ(world.store().GetInt(RouletteSaveKeys::FreeSpinsCount), before - 1);
    EXPECT_TRUE(r()._isSpinning);
    EXPECT_EQ(Count("spin_start"), 1);
    // A second press while it turns, and the close button, do nothing.
    EXPECT_TRUE(v("rouletteSpinButton").Click());
    ASSERT_TRUE(v("rouletteCloseButton").Click());
    EXPECT_EQ(r().FreeSpinsCount(), before - 1);
    EXPECT_TRUE(WheelOpen());
    world.Seconds(1.0f);
    const float midway = v("rouletteArrowTr").transform.rotation.z;
    EXPECT_LT(midway, -100.0f) << "turning clockwise";
    for (int i = 0; i < 60 * 30 && !WinOpen(); ++i) {
        world.Frames(1);
    }
    ASSERT_TRUE(WinOpen());
    EXPECT_EQ(r().RolledSlot(), 5);
    const int n = static_cast<int>(data().spins.size());
    // The whole turns are gone from the resting rotation, which is the bare slot angle. With eight
    // slots, slot 5 lies at -360 / 8 * 5 = -225 degrees, and the slot's own view is turned by the
    // same amount the other way.
    EXPECT_FLOAT_EQ(v("rouletteArrowTr").transform.rotation.z, -360.0f / static_cast<float>(n) * 5.0f);
    EXPECT_FLOAT_EQ(g().view(RouletteFreeSlot::OwnerName(5) + "/slot").transform.rotation.z,
                    360.0f / static_cast<float>(n) * 5.0f);
    EXPECT_FALSE(WheelOpen()) << "the win panel takes the wheel's place";
    EXPECT_TRUE(UIManager::PanelIsOpen());
    EXPECT_TRUE(v("rouletteWinRewardDiamonds").active);
    EXPECT_FALSE(v("rouletteWinRewardHearth").active);
    EXPECT_EQ(v("rouletteRewardValueText").text, "25");
    EXPECT_TRUE(v("rouletteTakeX2RewardButton").active);
    EXPECT_FALSE(v("rouletteTakeRewardButton").active) << "the take-once button comes after a delay";
    EXPECT_FALSE(v("rouletteSpinButton").Click()) << "the wheel behind the win panel is dead";
    world.Seconds(data().delayShowSimpleTakeButton + 0.1f);
    EXPECT_TRUE(v("rouletteTakeRewardButton").active);
}

// Each kind of prize, taken once and twice: what it shows and what it adds.
TEST_F(RouletteTest, EveryKindOfPrizePaysItsValueOnceOrTwiceForAVideo) {
    struct Case {
        const char* name;
        RewardType type;
        double value;
        BonusType booster;
        double ips;
        const char* shown;
        double once;  // energy, diamonds, spins or booster seconds
    };
    // An Ips value is seconds of income, with at least 100 per second counted: 30 seconds at 40
    // pay 30 * 100 = 3000, and at 500 they pay 15000. Booster values are seconds too but are shown
    // in minutes, so 300 reads as 5.
    const Case cases[] = {
        {"spins", RewardType::FreeSpin, 2.0, BonusType::autoClick, 0.0, "2", 2.0},
        {"Ips below 100/s counts 100/s", RewardType::Ips, 30.0, BonusType::autoClick, 40.0, "3.00k", 3000.0},
        {"Ips of 500/s", RewardType::Ips, 30.0, BonusType::autoClick, 500.0, "15.0k", 15000.0},
        {"autoclick", RewardType::Booster, 300.0, BonusType::autoClick, 0.0, "5", 300.0},
        {"energy x2", RewardType::Booster, 300.0, BonusType::energyX2, 0.0, "5", 300.0},
        {"diamonds", RewardType::Diamonds, 25.0, BonusType::autoClick, 0.0, "25", 25.0},
        {"energy", RewardType::Energy, 1200.0, BonusType::autoClick, 0.0, "1.20k", 1200.0},
    };
    // Each row boots a new world for each way of taking it. A booster still running, a changed
    // balance or an earlier claim would otherwise spill into the next row, and the spin_claim
    // count at the end must be exactly 1.
    for (const Case& c : cases) {
        for (const bool x2 : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (x2 ? " x2" : " once"));
            test::TestWorld w(11);
            w.Boot();
            test::GameView game{w.world()};
            for (auto& upgrade : game.baby().personUpgradesData) {
                upgrade.ips = 0.0;
            }
            RouletteManager::Instance()->opensAtUnlock = true;
            RouletteManager::Instance()->opensAtUnlock = true;
            game.balance().rouletteData.weekToShow = 1;
            w.Frames(2);
            w.world().Ads().SetNextOutcome(AdOutcome::Watch);
            w.Seconds(2.0f);
            RouletteManager& roulette = *RouletteManager::Instance();
            RouletteData::Spin& spin = game.balance().rouletteData.spins[1];
            // Resetting the whole entry first keeps fields of the prize that was in this slot from
            // mixing with the row's. The fixture's Force() does not reach this game, so the prize
            // and the chances are set by hand.
            spin = {};
            spin.rewardType = c.type;
            spin.value = c.value;
            spin.optionalBoosterType = c.booster;
            for (size_t i = 0; i < game.balance().rouletteData.chances.size(); ++i) {
                game.balance().rouletteData.chances[i] = i == 1 ? 1.0f : 0.0f;
            }
            ASSERT_TRUE(game.view("RouletteManager/rouletteSpinButton").Click());
            // This waits for the end of the turn rather than for the win panel. The panel comes
            // one frame later, and that gap is the last moment at which the income can be planted
            // before the prize is fixed.
            for (int i = 0; i < 60 * 30 && roulette._isSpinning; ++i) {
                w.Frames(1);
            }
            // The income of the last tick as the arrow comes to rest, the win panel on the next frame.
            PassiveEnergy::Instance()->addEnergy = c.ips;
            w.Frames(1);
            ASSERT_TRUE(roulette.WinPanelIsOpen());
            PassiveEnergy::Instance()->addEnergy = 10 * c.ips;  // the prize was fixed when it showed
            EXPECT_EQ(game.view("RouletteManager/rouletteRewardValueText").text, c.shown);
            const double energy = game.data().energy;
            const double diamonds = game.data().diamonds;
            // Read after the spin has taken its own one from the stock, so the difference checked
            // below is the prize alone: 2 spins taken once, 4 with the video.
            const int spins = roulette.FreeSpinsCount();
            w.Seconds(game.balance().rouletteData.delayShowSimpleTakeButton + 0.1f);
            if (x2) {
                ASSERT_TRUE(game.view("RouletteManager/rouletteTakeX2RewardButton").Click());
                EXPECT_FALSE(roulette.WinPanelIsOpen()) << "closed at once, the video on its way";
                w.Frames(2);
                for (int i = 0; i < 60 * 60 && w.world().Time().timeScale == 0.0f; ++i) {
                    w.Frames(1);
                }
                w.Frames(2);
            } else {
                ASSERT_TRUE(game.view("RouletteManager/rouletteTakeRewardButton").Click());
            }
            EXPECT_FALSE(roulette.WinPanelIsOpen());
            EXPECT_TRUE(game.view("RouletteManager/roulettePanel").GetBool("IsOpen")) << "back to the wheel";
            const double expected = c.once * (x2 ? 2.0 : 1.0);
            switch (c.type) {
                case RewardType::FreeSpin:
                    EXPECT_EQ(roulette.FreeSpinsCount(), spins + static_cast<int>(expected));
                    break;
                case RewardType::Ips:
                case RewardType::Energy:
                    EXPECT_DOUBLE_EQ(game.data().energy, energy + expected);
                    break;
                case RewardType::Diamonds:
                    EXPECT_DOUBLE_EQ(game.data().diamonds, diamonds + expected);
                    break;
                case RewardType::Booster:
                    if (c.booster == BonusType::autoClick) {
                        // A booster's prize is its running time, so doubling turns 300 seconds
                        // into 600; the effect itself does not get stronger.
                        ASSERT_TRUE(AutoclickScript::Instance()->isWork);
                        EXPECT_FLOAT_EQ(AutoclickScript::Instance()->m_duration,
                                        static_cast<float>(expected));
                    } else {
                        ASSERT_TRUE(EnergyX2Script::Instance()->isWork);
                        EXPECT_FLOAT_EQ(EnergyX2Script::Instance()->m_duration, static_cast<float>(expected));
                    }
                    break;
                case RewardType::RoomItem:
                    break;
            }
            EXPECT_EQ(w.world().GetAnalytics().Count("spin_claim"), 1);
        }
    }
}

TEST_F(RouletteTest, TheWinPanelPaysOncePerShowingWhateverArrivesInOneFrame) {
    Force(2, RewardType::Diamonds, 10.0);
    SpinToWin();
    world.Seconds(data().delayShowSimpleTakeButton + 0.1f);
    const double diamonds = g().data().diamonds;
    // Take, take again, and the x2 in the same frame.
    EXPECT_TRUE(v("rouletteTakeRewardButton").Click());
    EXPECT_FALSE(v("rouletteTakeRewardButton").Click());
    EXPECT_FALSE(v("rouletteTakeX2RewardButton").Click());
    // Calling the handlers directly goes around the buttons, which are already dead, and so tests
    // the payment's own guard. Reward() reports false when this showing has been paid. The video
    // is then played out so that a late second payment would show in the balance.
    r().OnClick_TakeReward();
    r().OnClick_GetAdsX2Reward();
    EXPECT_FALSE(r().Reward(2.0));
    PlayOutVideo();
    EXPECT_DOUBLE_EQ(g().data().diamonds, diamonds + 10.0);
    EXPECT_EQ(Count("spin_claim"), 1);

    // A doubled prize whose video comes after the next spin's win panel showed pays its own prize once.
    Force(3, RewardType::Diamonds, 7.0);
    SpinToWin();
    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    // Read after the new spin, so the 10 diamonds of the first prize are already in it. The check
    // below expects only 7 * 2 = 14 on top.
    const double before = g().data().diamonds;
    ASSERT_TRUE(v("rouletteTakeX2RewardButton").Click());
    EXPECT_FALSE(v("rouletteTakeRewardButton").Click()) << "the x2 took this showing's payment";
    PlayOutVideo();
    EXPECT_DOUBLE_EQ(g().data().diamonds, before + 14.0);
}

TEST_F(RouletteTest, ADoubledPrizeWithoutItsVideoIsLost) {
    Force(2, RewardType::Diamonds, 10.0);
    SpinToWin();
    world.world().Ads().SetNextOutcome(AdOutcome::Skip);
    const double diamonds = g().data().diamonds;
    ASSERT_TRUE(v("rouletteTakeX2RewardButton").Click());
    PlayOutVideo();
    // The press on x2 closed the panel and used up this showing's payment, so a skipped video pays
    // nothing at all, not even the single prize. The player just lands back on the wheel.
    EXPECT_DOUBLE_EQ(g().data().diamonds, diamonds);
    EXPECT_TRUE(WheelOpen());
    EXPECT_FALSE(WinOpen());
}

// A spin bought with a video whose wheel was closed while the video played stays in the stock: it was paid
// for, and no arrow turns behind a closed panel.
TEST_F(RouletteTest, ASpinBoughtWhileTheWheelClosesIsKeptInTheStock) {
    const int before = r().FreeSpinsCount();
    ASSERT_TRUE(v("rouletteAdsFreeSpinButton").Click());
    world.Frames(2);
    ASSERT_EQ(world.world().Time().timeScale, 0.0f) << "the video plays";
    r().HideRoulettePanel();
    PlayOutVideo();
    // With the wheel open, a bought spin starts at once and the stock ends where it was. Here the
    // start is held back, so the spin stays as one extra and no spin_start is counted.
    EXPECT_EQ(r().FreeSpinsCount(), before + 1);
    EXPECT_FALSE(r()._isSpinning);
    EXPECT_FALSE(WheelOpen());
    EXPECT_FALSE(WinOpen());
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_EQ(Count("spin_start"), 0);
}

// A prize and the panel's return to the wheel are one change: a save that refuses it keeps the stock as it
// was, in the save and in memory.
TEST(RouletteSaveFailure, APrizeTheSaveRefusesLeavesTheStockAsItWas) {
    auto failing = std::make_unique<test::FailingStore>();
    // The world takes ownership of the store in the next line, so this reference is the test's
    // only way to make it fail later. It is valid for as long as `w` lives.
    test::FailingStore& save = *failing;
    test::TestWorld w(5, std::move(failing));
    w.Boot();
    test::GameView game{w.world()};
    RouletteManager& roulette = *RouletteManager::Instance();
    roulette.opensAtUnlock = true;
    RouletteData& data = game.balance().rouletteData;
    data.weekToShow = 1;
    data.spins[1].rewardType = RewardType::FreeSpin;
    data.spins[1].value = 3.0;
    for (size_t i = 0; i < data.chances.size(); ++i) {
        data.chances[i] = i == 1 ? 1.0f : 0.0f;
    }
    w.Frames(2);
    ASSERT_TRUE(game.view("RouletteManager/rouletteSpinButton").Click());
    for (int i = 0; i < 60 * 30 && !roulette.WinPanelIsOpen(); ++i) {
        w.Frames(1);
    }
    ASSERT_TRUE(roulette.WinPanelIsOpen());
    w.Seconds(data.delayShowSimpleTakeButton + 0.1f);
    const int stock = roulette.FreeSpinsCount();
    // The snapshot comes after the delay, so whatever was saved while the panel waited is already
    // in it. The spin's own cost is too, so only the 3 prize spins could make a difference
    // afterwards.
    const auto contents = save.Contents();
    save.FailAtCommit();
    EXPECT_THROW(game.view("RouletteManager/rouletteTakeRewardButton").Click(),
                 test::FailingStore::WriteError);
    save.Heal();
    EXPECT_EQ(roulette.FreeSpinsCount(), stock);
    EXPECT_EQ(save.Contents(), contents);
}

// The timed spin: when its clock restarts and what it gives.
TEST_F(RouletteTest, TheTimedSpinRestartsAsTheStockAndTheSpinSay) {
    const int64_t wait = static_cast<int64_t>(data().freeSpinTimer) * kMinute;
    Force(2, RewardType::Diamonds, 1.0);
    // The last spin spun with the spin button restarts the clock at the timer's length.
    r().FreeSpinsCount(1);
    const int64_t firstDeadline = Deadline();
    // Moves the clock away from the moment the first deadline was set, so that a restarted
    // deadline cannot happen to equal the old one.
    world.clock().Advance(10 * kMinute);
    SpinToWin();
    EXPECT_EQ(r().FreeSpinsCount(), 0);
    EXPECT_NE(Deadline(), firstDeadline);
    EXPECT_NEAR(static_cast<double>(Deadline() - Now()), static_cast<double>(wait), 1000.0);
    // The x2 button is used because it is live as soon as the win panel shows, while the take-once
    // button would need its delay first. What is paid does not matter here.
    ASSERT_TRUE(v("rouletteTakeX2RewardButton").Click());  // the panel goes back to the wheel
    PlayOutVideo();
    EXPECT_FALSE(v("rouletteSpinButton").active);
    EXPECT_TRUE(v("rouletteNoSpinsButton").active);
    // The full wait is shown again: three hours, which is a freeSpinTimer of 180 minutes.
    EXPECT_EQ(v("rouletteNoSpinsButton").text, "03:00:00");
    EXPECT_TRUE(v("rouletteNextFreeSpinParent").active) << "the countdown on the game screen";

    // The last spin bought with a video leaves the clock as it is.
    const int64_t deadline = Deadline();
    // One minute passes so that a wrongly restarted clock would move the deadline by that minute
    // and fail the exact comparison below.
    world.clock().Advance(kMinute);
    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    world.Seconds(2.0f);  // the next video is loaded
    ASSERT_TRUE(v("rouletteAdsFreeSpinButton").Click());
    PlayOutVideo();
    EXPECT_EQ(Count("spin_start"), 2);
    for (int i = 0; i < 60 * 30 && !WinOpen(); ++i) {
        world.Frames(1);
    }
    ASSERT_TRUE(WinOpen());
    EXPECT_EQ(r().FreeSpinsCount(), 0);
    EXPECT_EQ(Deadline(), deadline);

    // Due with an empty stock: one spin, and the clock starts over.
    world.clock().Advance(Deadline() - Now());
    world.Frames(1);
    EXPECT_EQ(r().FreeSpinsCount(), 1) << "due at the deadline itself";
    EXPECT_NEAR(static_cast<double>(Deadline() - Now()), static_cast<double>(wait), 1000.0);

    // Due while the stock is 3: nothing added, the clock starts over.
    r().FreeSpinsCount(3);
    // The frame comes a minute late on purpose. The new wait is counted from now, so it is the
    // full length; counted from the missed deadline it would be 60000 ms short, far outside the
    // tolerance.
    world.clock().Advance(wait + kMinute);
    world.Frames(1);
    EXPECT_EQ(r().FreeSpinsCount(), 3);
    EXPECT_NEAR(static_cast<double>(Deadline() - Now()), static_cast<double>(wait), 1000.0);
    world.Frames(1);
    EXPECT_FALSE(v("rouletteNextFreeSpinParent").active) << "no countdown with spins in stock";
}

// The wall clock moved by the player: forward, a deadline falls due once; back, the wait is never longer
// than its length and nothing falls due early.
TEST_F(RouletteTest, AClockMovedForwardGivesOneSpinAndOneSetBackNeverLengthensTheWait) {
    const int64_t wait = static_cast<int64_t>(data().freeSpinTimer) * kMinute;
    r().FreeSpinsCount(0);
    // With a wait of three hours, 30 days hold 240 of them, yet only one spin is given, because
    // the deadline is checked once and then set anew from the present.
    world.clock().Advance(30LL * 24 * 60 * kMinute);
    world.Frames(3);
    EXPECT_EQ(r().FreeSpinsCount(), 1) << "a month away still gives one spin";
    r().FreeSpinsCount(0);
    world.Frames(3);
    EXPECT_EQ(r().FreeSpinsCount(), 0) << "the next one waits its whole length";

    // Ten hours back would leave almost the whole wait plus ten hours until the saved deadline.
    // The manager cuts this to one full wait and saves a new deadline, which the checks below read
    // from both sides.
    world.clock().Advance(-10LL * 60 * kMinute);
    world.Frames(1);
    EXPECT_LE(r().TimeLeftMs(), wait);
    EXPECT_GT(r().TimeLeftMs(), wait - 2000);
    EXPECT_LE(Deadline() - Now(), wait) << "saved again from now";
    EXPECT_TRUE(world.world().GetLog().Contains("the clock was set back"));
    // Stops about five seconds before the new deadline, where nothing may be given yet. The 6000
    // ms further down make wait + 1000 in all, just past it.
    world.clock().Advance(wait - 5000);
    world.Frames(1);
    EXPECT_EQ(r().FreeSpinsCount(), 0) << "never due early";
    world.clock().Advance(6000);
    world.Frames(1);
    EXPECT_EQ(r().FreeSpinsCount(), 1);
}

TEST_F(RouletteTest, OverManySpinsTheSlotsComeUpAsOftenAsTheirChancesSay) {
    const std::vector<float> chances = data().chances;
    const int n = static_cast<int>(chances.size());
    double sum = 0.0;
    for (float c : chances) {
        sum += c;
    }
    constexpr int kSpins = 10000;
    std::vector<int> hits(static_cast<size_t>(n), 0);
    for (int i = 0; i < kSpins; ++i) {
        // DrawSlot only draws: no stock is spent and no arrow turns, which makes ten thousand
        // tries cheap.
        const int slot = r().DrawSlot();
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, n);
        ++hits[static_cast<size_t>(slot)];
    }
    // Pearson's chi-square against the chances; with 7 degrees of freedom 40 is far in the tail (p < 1e-5).
    double chi2 = 0.0;
    for (int i = 0; i < n; ++i) {
        // Each chance must be above zero for this test. A slot with none would expect 0 hits, and
        // the division below would give NaN, which fails the final comparison.
        const double expected = kSpins * chances[static_cast<size_t>(i)] / sum;
        chi2 +=
            (hits[static_cast<size_t>(i)] - expected) * (hits[static_cast<size_t>(i)] - expected) / expected;
        // The chi-square judges all slots together; this limit names the slot that strays. 0.03 of
        // 10000 draws allows a slot 300 hits more or fewer than its share.
        EXPECT_NEAR(hits[static_cast<size_t>(i)] / static_cast<double>(kSpins),
                    chances[static_cast<size_t>(i)] / sum, 0.03)
            << "slot " << i;
    }
    EXPECT_LT(chi2, 40.0);
}

TEST_F(RouletteTest, TheSlotsShowTheirPrizes) {
    struct Case {
        RewardType type;
        double value;
        BonusType booster;
        const char* main;
        const char* down;
        int picture;  // -1: none
    };
    const Case cases[] = {
        {RewardType::Diamonds, 25.0, BonusType::autoClick, "25", "", -1},
        {RewardType::Booster, 300.0, BonusType::autoClick, "5", "min", 0},
        {RewardType::Booster, 600.0, BonusType::energyX2, "x2", "10 min", 1},
        {RewardType::Booster, 60.0, BonusType::addEnergy, "", "", 2},
        {RewardType::FreeSpin, 2.0, BonusType::autoClick, "", "2", -1},
        {RewardType::Ips, 60.0, BonusType::autoClick, "60", "sec", -1},
        {RewardType::Energy, 500.0, BonusType::autoClick, "", "", -1},
    };
    // The same slot is filled again for each case, so Init must also switch off what the previous
    // prize had shown, not just switch on the new one.
    RouletteFreeSlot& slot = *r()._slots[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RouletteData::Spin spin;
        spin.rewardType = c.type;
        spin.value = c.value;
        spin.optionalBoosterType = c.booster;
        slot.Init(spin, 0.0f);
        EXPECT_EQ(slot._mainText->text, c.main);
        EXPECT_EQ(slot._downText->text, c.down);
        for (int k = 0; k < RouletteFreeSlot::kRewardTypes; ++k) {
            // The layouts are looked up by the number of the reward type, so their order in the
            // list has to follow the RewardType enumerators. Exactly one may be on.
            EXPECT_EQ(slot.rewardLayoutList[static_cast<size_t>(k)]->active, k == static_cast<int>(c.type));
        }
        for (int b = 0; b < RouletteFreeSlot::kBoosterTypes; ++b) {
            EXPECT_EQ(slot.boosterImages[static_cast<size_t>(b)]->active, b == c.picture);
        }
    }
    world.Frames(1);
    EXPECT_EQ(slot._freeSpinsNameText->text, "Free spins");
}

TEST(RouletteRestart, TheStockAndTheDeadlineAreAsLeftAfterARestart) {
    // Declared outside the inner block so that it outlives the first world: both worlds work on
    // this one store, and it is all that passes between them.
    MemorySaveStore save;
    int64_t deadline = 0;
    {
        test::TestWorld first(5, std::make_unique<test::SharedStore>(save));
        first.Boot();
        test::GameView game{first.world()};
        RouletteManager::Instance()->opensAtUnlock = true;
        game.balance().rouletteData.weekToShow = 1;
        first.Frames(2);
        // An empty stock differs from what a new game starts with, so a restart that fell back to
        // the starting stock would be noticed.
        RouletteManager::Instance()->FreeSpinsCount(0);
        first.Frames(2);
        deadline = std::stoll(save.GetString(IncomeSaveKeys::RouletteFreeSpinTime));
        first.world().Quit();
    }
    test::TestWorld second(5, std::make_unique<test::SharedStore>(save));
    // A new world has its own clock, so it is set to 20 minutes after the fake clock's starting
    // time. This has to happen before Boot(), so that the manager meets the saved deadline at the
    // later time.
    second.clock().Set(FakeClock{}.NowUnixMs() + 20 * kMinute);
    second.Boot();
    second.Frames(2);
    EXPECT_EQ(RouletteManager::Instance()->FreeSpinsCount(), 0);
    // The deadline is a point in time, not a remaining length, so the time spent away counts
    // towards the wait and the restart must not write a new one.
    EXPECT_EQ(std::stoll(save.GetString(IncomeSaveKeys::RouletteFreeSpinTime)), deadline);
    EXPECT_NEAR(static_cast<double>(RouletteManager::Instance()->TimeLeftMs()),
                static_cast<double>(deadline - second.clock().NowUnixMs()), 1.0);
    EXPECT_EQ(save.GetInt(RouletteSaveKeys::FirstRoulette), 1);
}

// Damaged saved counts and clocks: a clear error line, a safe value, and the save as it was.
TEST(RouletteDamagedSave, DamagedStocksAndClocksAreReadAsSafeValuesAndLeftInTheSave) {
    struct Case {
        const char* name;
        std::function<void(SaveStore&)> damage;
        int spins;
        const char* line;
    };
    // The expected stocks: -5 is read as 0, text as 0, and two billion is cut to kMaxSpins. The
    // last row damages only the clock, so it keeps the 3 spins of a new game.
    const Case cases[] = {
        {"negative spins", [](SaveStore& s) { s.SetInt(RouletteSaveKeys::FreeSpinsCount, -5); }, 0,
         "fewer than none"},
        {"spins as a text", [](SaveStore& s) { s.SetString(RouletteSaveKeys::FreeSpinsCount, "many"); }, 0,
         "not an int"},
        {"too many spins", [](SaveStore& s) { s.SetInt(RouletteSaveKeys::FreeSpinsCount, 2'000'000'000); },
         RouletteManager::kMaxSpins, "more than a stock holds"},
        {"a clock that is not a date",
         [](SaveStore& s) { s.SetString(IncomeSaveKeys::RouletteFreeSpinTime, "next tuesday"); }, 3,
         "which is not a time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySaveStore save;
        {
            test::TestWorld first(5, std::make_unique<test::SharedStore>(save));
            first.Boot();
            first.world().Quit();
        }
        // The damage is done between two boots, when the first world has quit and cannot write
        // over it. What the save holds right afterwards is noted for the comparison at the end.
        c.damage(save);
        const SaveStore::Type spinsType = save.TypeOf(RouletteSaveKeys::FreeSpinsCount);
        const std::string clock = save.GetString(IncomeSaveKeys::RouletteFreeSpinTime);
        test::TestWorld w(5, std::make_unique<test::SharedStore>(save));
        w.Boot();
        test::GameView game{w.world()};
        RouletteManager::Instance()->opensAtUnlock = true;
        game.balance().rouletteData.weekToShow = 1;
        w.Frames(3);
        RouletteManager& roulette = *RouletteManager::Instance();
        EXPECT_EQ(roulette.FreeSpinsCount(), c.spins);
        EXPECT_TRUE(w.world().GetLog().Contains(c.line));
        const int64_t left = roulette.TimeLeftMs();
        EXPECT_GT(left, 0);
        // The upper bound is the larger of the two lengths, because the first wait has its own
        // constant and may differ from the regular timer.
        EXPECT_LE(left, std::max<int64_t>(game.balance().rouletteData.freeSpinTimer * kMinute,
                                          RouletteManager::kFirstWaitMs));
        nlohmann::json state = roulette.StateJson();
        EXPECT_EQ(state["spins"], c.spins);
        EXPECT_EQ(save.TypeOf(RouletteSaveKeys::FreeSpinsCount), spinsType) << "the save is left as it is";
        // Three frames have run with a usable wait in memory, and the unreadable text must still
        // be in the save. The same check covers the rows whose clock was never touched.
        EXPECT_EQ(save.GetString(IncomeSaveKeys::RouletteFreeSpinTime), clock);
    }
}

}  // namespace
}  // namespace qv
