// The three boosters and the diamonds offer in a booted game: the free first try, runs in steps with their
// extensions, the countdown, videos that do not pay, restarts and damaged saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/GameState.h"
#include "income/PassiveEnergy.h"
#include "platform/AdService.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/AddDiamondsBooster.h"
#include "rewards/AutoclickScript.h"
#include "rewards/BonusController.h"
#include "rewards/BonusUI.h"
#include "rewards/EnergyX2Script.h"
#include "rewards/ShowAds.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

using Type = BonusUI::BonusType;

// Introduces every booster at once: the week gates are the balance's, not what these tests are about.
void IntroduceAll(test::TestWorld& world) {
    // Two frames follow the change because offers appear only as the game runs; callers look for
    // the icons straight after this returns.
    test::GameView g{world.world()};
    BonusesData& data = g.balance().bonusesData;
    data.weekToShowAddEnergy = data.weekToShowAutoClick = data.weekToShowEnergyX2 = 1;
    world.Frames(2);
}

// Fixture whose tests start in a booted world with all three boosters on offer and the upgrades'
// income at zero. Taps and boosters are then what moves the balance, which lets tests compare
// energy exactly. The helpers name a booster by its type and reach its views through the
// "owner/field" path.
class BoostersTest : public test::BootedGame {
protected:
    void SetUp() override {
        test::BootedGame::SetUp();
        IntroduceAll(world);
        for (auto& upgrade : g().baby().personUpgradesData) {
            upgrade.ips = 0.0;  // no income while the tests watch the balance
        }
    }
    // Looks the controller up on each call instead of keeping a pointer. A type other than
    // AutoClick and EnergyX2 ends up at the energy booster.
    BonusUI& panel(Type type) {
        BonusController& c = *BonusController::Instance();
        return type == Type::AutoClick  ? *c.autoClickBonus
               : type == Type::EnergyX2 ? *c.energyX2Bonus
                                        : *c.addEnergyBonus;
    }
    View& v(Type type, const std::string& field) { return g().view(BonusUI::OwnerName(type) + "/" + field); }
    bool IconShown(Type type) { return v(type, "openBonusPanelButton").GetBool("IsShow"); }
    bool TimerShown(Type type) { return v(type, "timerPanel").GetBool("IsShow"); }
    bool PanelOpen(Type type) { return v(type, "panelAnimator").GetBool("IsOpen"); }
    int Count(const std::string& name) { return world.world().GetAnalytics().Count(name); }
    // Asks the effect itself, not the panel's countdown, so a test can tell when the two disagree.
    // AddEnergy pays at once and has no run, hence false.
    bool Running(Type type) {
        switch (type) {
            case Type::AutoClick:
                return AutoclickScript::Instance()->isWork;
            case Type::EnergyX2:
                return EnergyX2Script::Instance()->isWork;
            case Type::AddEnergy:
                break;
        }
        return false;
    }
    // Opens the panel from its icon and presses `button`, then lets any video play out.
    void Take(Type type, const char* button, AdOutcome outcome = AdOutcome::Watch) {
        // The outcome has to be chosen before the button is pressed, as the press may start the
        // video in the same call.
        world.world().Ads().SetNextOutcome(outcome);
        world.Seconds(2.0f);  // a video is loaded
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // Running again before they rely on the run.
        ASSERT_TRUE(v(type, "openBonusPanelButton").Click());
        ASSERT_TRUE(PanelOpen(type));
        ASSERT_TRUE(v(type, button).Click()) << button;
        PlayOutVideo();
    }
    // A video on screen is recognised by the time scale being zero. The first two frames let it
    // start, the last two let its result reach the booster. If no video came, as with a free try,
    // the loop ends at once; the cap of 3600 frames keeps a stuck video from hanging the test.
    void PlayOutVideo() {
        world.Frames(2);
        for (int i = 0; i < 60 * 60 && world.world().Time().timeScale == 0.0f; ++i) {
            world.Frames(1);
        }
        world.Frames(2);
    }
    // Analytics event that reports the result of a booster's free first try; the names have no
    // common pattern, so they are spelled out.
    static const char* FirstTryEvent(Type type) {
        return type == Type::AddEnergy  ? "tutorial_8_get_energy_for_ads_result"
               : type == Type::EnergyX2 ? "tutorial_10_x2_energy_result"
                                        : "tutorial_4_autoclick_result";
    }
};

TEST_F(BoostersTest, EveryBoosterIsOfferedOnceItsWeekComes) {
    for (Type type : {Type::AddEnergy, Type::EnergyX2, Type::AutoClick}) {
        EXPECT_TRUE(IconShown(type)) << BonusUI::OwnerName(type);
        // The tried key is checked by its type because a plain read could not tell a stored 0 from
        // a key that was never written.
        EXPECT_EQ(world.store().GetInt(BonusUI::Keys(type).tutorial), 1);
        EXPECT_EQ(world.store().TypeOf(BonusUI::Keys(type).tried), SaveStore::Type::Int)
            << "written at start";
    }
    // Frames have already passed since the icons appeared, so a count of one also shows that an
    // offer is reported when it is made and not on every frame.
    EXPECT_EQ(Count("offer_autoclicker_for_2min_icon"), 1);
    EXPECT_EQ(Count("offer_energy_x2_for_3min_icon"), 1);
    EXPECT_EQ(Count("offer_energy_for_ad_icon"), 1);
}

// Uses a second world that skips IntroduceAll, so the balance's own week gates apply.
TEST_F(BoostersTest, BeforeItsWeekABoosterStaysHidden) {
    test::TestWorld fresh(3);
    fresh.Boot();
    fresh.Frames(10);
    // Read after the second world has booted, since the fixture's world set up a controller before
    // it.
    const BonusController& c = *BonusController::Instance();
    EXPECT_FALSE(c.IsIntroduced(BonusController::BonusType::energyX2)) << "week 6";
    EXPECT_FALSE(fresh.world().Views().Get("BonusUI.EnergyX2/openBonusPanelButton").GetBool("IsShow"));
}

// Both buttons grant the free first try without a video; the try's event is reported once; after it the
// claim button is gone and only a watched video grants.
TEST_F(BoostersTest, TheFreeFirstTryGrantsFromEitherButtonOnceThenAVideoIsNeeded) {
    struct Case {
        Type type;
        const char* button;
    };
    // AddEnergy goes through both buttons, the other two through one each.
    for (const Case& c : {Case{Type::AutoClick, "claimButton"}, Case{Type::EnergyX2, "watchButton"},
                          Case{Type::AddEnergy, "claimButton"}, Case{Type::AddEnergy, "watchButton"}}) {
        SCOPED_TRACE(BonusUI::OwnerName(c.type) + " " + c.button);
        // Each case gets a world of its own: the first try is marked in the save, so a second case
        // on the same booster would find it spent.
        test::TestWorld w(5);
        w.Boot();
        IntroduceAll(w);
        test::GameView game{w.world()};
        View& claim = game.view(BonusUI::OwnerName(c.type) + "/claimButton");
        ASSERT_TRUE(game.view(BonusUI::OwnerName(c.type) + "/openBonusPanelButton").Click());
        EXPECT_TRUE(claim.active) << "the first try is free";
        // With the next video set to fail, a grant can only come from the free path.
        w.world().Ads().SetNextOutcome(AdOutcome::Fail);  // no video would come
        const double energy = game.data().energy;
        const int videosBefore = w.world().GetAnalytics().Count("rewarded_shown");
        ASSERT_TRUE(game.view(BonusUI::OwnerName(c.type) + "/" + c.button).Click());
        EXPECT_EQ(w.world().GetAnalytics().Count("rewarded_shown"), videosBefore) << "no video asked for";
        // No frame runs between the click and these checks, so the grant has to happen inside the
        // click itself.
        if (c.type == Type::AddEnergy) {
            EXPECT_GT(game.data().energy, energy);
        } else if (c.type == Type::AutoClick) {
            EXPECT_TRUE(AutoclickScript::Instance()->isWork);
        } else {
            EXPECT_EQ(MainData::EnergyMultiplier(), 2);
        }
        EXPECT_EQ(w.world().GetAnalytics().Count(FirstTryEvent(c.type)), 1);
        EXPECT_EQ(w.store().GetInt(BonusUI::Keys(c.type).tried), 1);

        // The next take: shown again after its wait, with a video needed.
        w.Seconds(200.0f * 60.0f, 0.5f);
        // 12,000 s in half-second frames have gone by, enough for both the run and the wait that
        // hides the icon to end.
        ASSERT_TRUE(game.view(BonusUI::OwnerName(c.type) + "/openBonusPanelButton").GetBool("IsShow"));
        ASSERT_TRUE(game.view(BonusUI::OwnerName(c.type) + "/openBonusPanelButton").Click());
        EXPECT_FALSE(claim.active);
        const double before = game.data().energy;
        // Enabled by hand so that the click gets through to the booster even though no video is
        // ready; the test is about what the press pays, not about the button's state.
        game.view(BonusUI::OwnerName(c.type) + "/watchButton").interactable = true;
        ASSERT_TRUE(game.view(BonusUI::OwnerName(c.type) + "/watchButton").Click());
        w.Seconds(10.0f);
        EXPECT_EQ(game.data().energy, before) << "no video, nothing";
        // Both effects are checked whatever the type, so a grant that reached the wrong booster
        // would show too.
        EXPECT_FALSE(AutoclickScript::Instance()->isWork);
        EXPECT_EQ(MainData::EnergyMultiplier(), 1);
        EXPECT_EQ(w.world().GetAnalytics().Count(FirstTryEvent(c.type)), 1) << "reported once";
    }
}

// Taking a running booster again extends the run: one tap routine, the multiplier stays 2, the countdown
// and the effect both get the added steps.
TEST_F(BoostersTest, ExtendingARunningBoosterAddsTheNextStepWithoutASecondEffect) {
    // Marks the free try as used, so both takes below go through a video.
    world.store().SetInt(BonusUI::Keys(Type::AutoClick).tried, 1);
    world.store().SetInt(BonusUI::Keys(Type::EnergyX2).tried, 1);
    for (Type type : {Type::AutoClick, Type::EnergyX2}) {
        SCOPED_TRACE(BonusUI::OwnerName(type));
        BonusUI& p = panel(type);
        // Must be read before the first take: the step number moves on with each take, and the
        // sums below count in units of the first step.
        const float step = static_cast<float>(p.StepMinutes() * 60);
        Take(type, "watchButton");
        ASSERT_TRUE(Running(type));
        EXPECT_TRUE(TimerShown(type));
        EXPECT_FALSE(IconShown(type));
        EXPECT_EQ(p.stepNum, 2);
        // One second past the moment of the offer, which spares the test from depending on the
        // exact frame.
        world.Seconds(31.0f);
        ASSERT_TRUE(IconShown(type)) << "the extension is offered 30 s into the run";
        EXPECT_FALSE(TimerShown(type));
        Take(type, "watchButton");
        ASSERT_TRUE(Running(type));
        EXPECT_EQ(p.stepNum, 3);
        // The second take adds twice the first step. With a first step of 120 s, for example, the
        // run grows to 120 + 240 = 360 s. The time already run is not taken off workTime; it is
        // counted in runTimer.
        EXPECT_FLOAT_EQ(p.workTime, 3 * step) << "one step, then two";
        if (type == Type::AutoClick) {
            EXPECT_FLOAT_EQ(AutoclickScript::Instance()->m_duration, 3 * step);
            const long taps = AutoclickScript::Instance()->Taps();
            const double energy = g().data().energy;
            // A second routine started by the extension would give about 200 taps here instead of
            // 100.
            world.Seconds(30.0f, 0.1f);
            EXPECT_EQ(AutoclickScript::Instance()->Taps() - taps, 100) << "one tap routine: 30 s / 0.3 s";
            EXPECT_GT(g().data().energy, energy);
        } else {
            EXPECT_FLOAT_EQ(EnergyX2Script::Instance()->m_duration, 3 * step);
            EXPECT_EQ(MainData::EnergyMultiplier(), 2);
        }
        const float remaining = p.timeSpan;
        // The countdown is what remains of the whole extended run, so workTime, runTimer and
        // timeSpan have to agree.
        EXPECT_NEAR(remaining, 3 * step - p.runTimer, 0.01f);
        // Runs past the end in quarter-second frames. The run has to be over before the loop
        // reaches the next booster, and the step falls back to 1 so that a new run starts small
        // again.
        world.Seconds(remaining + 1.0f, 0.25f);
        EXPECT_FALSE(Running(type));
        EXPECT_FALSE(p.isRunning);
        EXPECT_FALSE(TimerShown(type));
        EXPECT_TRUE(p.isHide) << "hidden for hideTime after a run";
        EXPECT_EQ(p.stepNum, 1);
    }
}

// The on-screen mark of a run (the hand tapping the pad, the doubled energy's badge) follows the run, not its
// countdown: an extension offer takes the countdown's place and opens its panel while the taps go on.
TEST_F(BoostersTest, TheMarkOfARunStaysWhileItsExtensionIsOffered) {
    // Each mark belongs to the script that applies the effect, not to the booster's panel, which
    // is why its path has another owner.
    const std::pair<Type, const char*> cases[] = {{Type::AutoClick, "AutoclickScript/indicator"},
                                                  {Type::EnergyX2, "EnergyX2Script/indicator"}};
    for (const auto& [type, markPath] : cases) {
        SCOPED_TRACE(markPath);
        View& mark = g().view(markPath);
        EXPECT_FALSE(mark.active) << "no run, no mark";
        // The tried mark is not set in this test, so the claim button starts the run without a
        // video.
        Take(type, "claimButton");
        ASSERT_TRUE(Running(type));
        EXPECT_TRUE(mark.active);
        world.Seconds(31.0f);
        ASSERT_TRUE(IconShown(type)) << "the extension offer";
        // The countdown must really be gone at this point, otherwise the next check could not tell
        // a mark tied to the run from one tied to the countdown.
        ASSERT_FALSE(TimerShown(type));
        EXPECT_TRUE(mark.active);
        ASSERT_TRUE(v(type, "openBonusPanelButton").Click());
        ASSERT_TRUE(PanelOpen(type));
        // Read for both boosters but compared only for autoclick: 3 s at one tap every 0.3 s gives
        // 10.
        const long taps = AutoclickScript::Instance()->Taps();
        world.Seconds(3.0f, 0.1f);
        EXPECT_TRUE(mark.active) << "the offer's panel is open and the run goes on";
        if (type == Type::AutoClick) {
            EXPECT_EQ(AutoclickScript::Instance()->Taps() - taps, 10) << "still one tap every 0.3 s";
        }
        // Turning the extension down must not end the run: the countdown comes back and the mark
        // stays.
        ASSERT_TRUE(v(type, "closeButton").Click());
        EXPECT_TRUE(TimerShown(type));
        EXPECT_TRUE(mark.active);
        // timeSpan holds the seconds left, so one more second is sure to pass the end.
        world.Seconds(panel(type).timeSpan + 1.0f, 0.25f);
        EXPECT_FALSE(Running(type));
        EXPECT_FALSE(mark.active) << "the run is over";
    }
}

TEST_F(BoostersTest, TheGameStateListsEveryBooster) {
    // Work time given by the controller starts a run without the panel or a video. It moves the
    // step on to 2 like a take does, but leaves the free try unspent.
    BonusController::Instance()->AddWorkTime(BonusController::BonusType::energyX2, 90.0f);
    world.Seconds(30.0f, 0.5f);
    const nlohmann::json boosters = GameStateJson(world.world())["boosters"];
    EXPECT_TRUE(boosters["energyX2"]["running"]);
    // 90 s given less 30 s played leaves 60; the tolerance covers one frame of half a second.
    EXPECT_NEAR(boosters["energyX2"]["remainingSeconds"].get<double>(), 60.0, 0.6);
    EXPECT_EQ(boosters["energyX2"]["step"], 2);
    EXPECT_FALSE(boosters["energyX2"]["tried"]) << "a prize is not the free try";
    EXPECT_FALSE(boosters["autoClick"]["running"]);
    EXPECT_TRUE(boosters["autoClick"]["offered"]);
    EXPECT_TRUE(boosters["addEnergy"]["offered"]);
    EXPECT_TRUE(boosters["diamonds"]["offered"]);
    EXPECT_FALSE(boosters["diamonds"]["tried"]);
}

// Booster clocks run on game time: a video on screen stops them, and so does a pause.
TEST_F(BoostersTest, BoosterClocksStandStillWhileAVideoPlays) {
    BonusController& c = *BonusController::Instance();
    // Both timed boosters run at once, so one video tests the two effects and the countdown
    // together.
    c.AddWorkTime(BonusController::BonusType::energyX2, 60.0f);
    c.AddWorkTime(BonusController::BonusType::autoClick, 60.0f);
    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    world.Seconds(5.0f);
    // The reward does nothing on purpose: only the time the video spends on screen matters here.
    ShowAds::Instance()->ShowRewardAd(BonusTypeEnum::x2_daily, [] {});
    world.Frames(2);
    // Without a stopped time scale the comparisons below would be testing nothing.
    ASSERT_EQ(world.world().Time().timeScale, 0.0f);
    const float x2Left = panel(Type::EnergyX2).timeSpan;
    const float x2Timer = EnergyX2Script::Instance()->timer;
    const long taps = AutoclickScript::Instance()->Taps();
    // Frames go on during the video, but game time does not. The checks are for exact equality
    // because even a single step of a clock would be wrong.
    world.Frames(60);
    EXPECT_EQ(panel(Type::EnergyX2).timeSpan, x2Left);
    EXPECT_EQ(EnergyX2Script::Instance()->timer, x2Timer);
    EXPECT_EQ(AutoclickScript::Instance()->Taps(), taps) << "no automatic taps while the video plays";
    // Plays the video out with a cap of 3600 frames, so that a video which never ends fails the
    // last check instead of hanging.
    for (int i = 0; i < 3600 && world.world().Time().timeScale == 0.0f; ++i) {
        world.Frames(1);
    }
    world.Seconds(1.0f);
    EXPECT_LT(panel(Type::EnergyX2).timeSpan, x2Left) << "and run on after it";
}

TEST_F(BoostersTest, PrizesStackedWithoutEndStillMakeABoundedRun) {
    for (int i = 0; i < 10; ++i) {
        // Ten prizes of 1e9 s ask for far more than the limit. The effect and the countdown are
        // checked apart, as each holds its own length and both have to respect it.
        BonusController::Instance()->AddWorkTime(BonusController::BonusType::autoClick, 1e9f);
    }
    EXPECT_LE(AutoclickScript::Instance()->m_duration, BonusUI::kMaxRemainingTime);
    EXPECT_LE(panel(Type::AutoClick).timeSpan, BonusUI::kMaxRemainingTime);
    // Negative time is refused with a log line and must not shorten the run.
    BonusController::Instance()->AddWorkTime(BonusController::BonusType::autoClick, -5.0f);
    EXPECT_TRUE(world.world().GetLog().Contains("is no time"));
}

TEST_F(BoostersTest, TheRandomOfferShowsOneBoosterThatIsNeitherOfferedNorRunning) {
    // Counts a booster only if its flag and its icon agree, so a half-made offer is not taken for
    // one.
    auto offered = [&] {
        int n = 0;
        for (Type type : {Type::AddEnergy, Type::EnergyX2, Type::AutoClick}) {
            n += panel(type).isBonusShowing && IconShown(type);
        }
        return n;
    };
    for (Type type : {Type::AddEnergy, Type::EnergyX2, Type::AutoClick}) {
        // Takes back the offers made when the fixture introduced the boosters; the draw skips
        // boosters already on offer and would otherwise have none to choose. Flag and icon are
        // cleared together to keep them in step.
        panel(type).isBonusShowing = false;
        v(type, "openBonusPanelButton").SetBool("IsShow", false);
    }
    // Adds up the offer events of all three boosters, because which one a draw picks is random and
    // only the total can be foretold.
    auto icons = [&] {
        return Count("offer_energy_for_ad_icon") + Count("offer_energy_x2_for_3min_icon") +
               Count("offer_autoclicker_for_2min_icon");
    };
    // Introducing the boosters has already reported offers, so only the growth from here counts.
    const int before = icons();
    BonusController::Instance()->StartPickBonus();
    BonusController::Instance()->StartPickBonus();  // still one routine
    EXPECT_EQ(offered(), 1);
    // An offer leaves the screen's count after 15 s, so every later draw offers again: one offer per 50 s.
    world.Seconds(10 * 50.0f + 1.0f, 0.5f);
    // One offer at once and ten more at 50 s intervals within 501 s make 11. A second routine left
    // by the repeated start would push the number higher.
    EXPECT_EQ(icons() - before, 11);
}

TEST_F(BoostersTest, EnergyX2DoublesTapsAndEndsOnTheFirstFrameAfterItsDuration) {
    BonusController::Instance()->AddWorkTime(BonusController::BonusType::energyX2, 10.0f);
    EnergyX2Script& x2 = *EnergyX2Script::Instance();
    ASSERT_TRUE(x2.isWork);
    EXPECT_TRUE(g().view("EnergyX2Script/indicator").active);
    // No frame passes between the reading and the tap, so the difference is the worth of that one
    // tap.
    double before = g().data().energy;
    g().Tap();
    const double doubled = g().data().energy - before;
    // 0.25 has an exact binary form, so 40 such frames add up to 10 s with no rounding. That lets
    // the test stand right on the boundary: the run ends only once the timer is greater than the
    // duration.
    for (int i = 0; i < 40; ++i) {
        world.Frames(1, 0.25f);  // 10 s exactly
    }
    EXPECT_EQ(MainData::EnergyMultiplier(), 2) << "timer = duration: still running";
    world.Frames(1, 0.25f);
    EXPECT_EQ(MainData::EnergyMultiplier(), 1);
    EXPECT_FALSE(g().view("EnergyX2Script/indicator").active);
    before = g().data().energy;
    g().Tap();
    // The same tap without the booster is worth half, which shows the multiplier acts on taps and
    // is gone after the run.
    EXPECT_DOUBLE_EQ(doubled, 2 * (g().data().energy - before));
    EXPECT_EQ(world.store().GetInt(BonusUI::Keys(Type::EnergyX2).tutorial), 1);
}

TEST_F(BoostersTest, AutoclickTapsWithoutTheHaptic) {
    BonusController::Instance()->AddWorkTime(BonusController::BonusType::autoClick, 10.0f);
    const int taps = g().game().m_tapsCount;
    world.Seconds(3.0f, 0.1f);
    // 3 s at one tap every 0.3 s gives 10, in the same counter that the player's taps use.
    EXPECT_EQ(g().game().m_tapsCount - taps, 10) << "counted as taps";
    // Kept as a reference, so each size() below sees the haptics played since.
    const auto& played = world.world().GetHaptics().Played();
    ASSERT_TRUE(AutoclickScript::Instance()->isWork);
    size_t before = played.size();
    g().Tap();
    EXPECT_EQ(played.size(), before) << "no haptic for a tap while autoclick works";
    // 3 s and 7.5 s make 10.5 s, just past the 10 s run.
    world.Seconds(7.5f, 0.1f);
    ASSERT_FALSE(AutoclickScript::Instance()->isWork);
    before = played.size();
    g().Tap();
    EXPECT_EQ(played.size(), before + 1) << "a tap of the player's own";
}

TEST_F(BoostersTest, AddEnergyPaysSecondsOfIncomeWithAFloorOfOnePerSecond) {
    const double coef = g().balance().bonusesData.addEnergyCoef;
    struct Case {
        double income;
        double pays;
    };
    // With the free try used up, the watch button has to play a video before it pays.
    world.store().SetInt(BonusUI::Keys(Type::AddEnergy).tried, 1);
    // Income below one per second is raised to one: 0.4 pays 1 × coef, while 1000 pays 1000 ×
    // coef. With a coef of 60, say, that is 60 and 60,000.
    for (const Case& c : {Case{0.4, coef}, Case{1000.0, 1000.0 * coef}}) {
        SCOPED_TRACE(c.income);
        BonusUI& p = panel(Type::AddEnergy);
        // The case before leaves the booster hidden, so its waits are cleared and the icon is
        // shown by hand instead of playing through the hide time.
        p.isHide = false;
        p.isShowAgain = false;
        p.ShowOpenBonusPanelButton();
        world.world().Ads().SetNextOutcome(AdOutcome::Watch);
        world.Seconds(2.0f);
        ASSERT_TRUE(v(Type::AddEnergy, "openBonusPanelButton").Click());
        // Set before the click and again ahead of each frame, so the payout sees the case's income
        // even if the game works the field out anew while the video plays.
        PassiveEnergy::Instance()->addEnergy = c.income;
        ASSERT_TRUE(v(Type::AddEnergy, "watchButton").Click());
        // Taken after the click, so energy paid without waiting for the video would be missing
        // from the difference and fail the test.
        const double before = g().data().energy;
        // The booster goes into hiding once it has paid, which makes isHide the sign that the
        // video is done; the frame cap stops a take that never pays.
        for (int i = 0; i < 60 * 60 && !p.isHide; ++i) {
            PassiveEnergy::Instance()->addEnergy = c.income;
            world.Frames(1);
        }
        EXPECT_DOUBLE_EQ(g().data().energy - before, c.pays);
        EXPECT_FALSE(IconShown(Type::AddEnergy)) << "hidden for hideTime";
        EXPECT_FALSE(v(Type::AddEnergy, "panelAnimator").GetBool("IsOpen"));
    }
}

// A video that fails or is closed early pays nothing; the panel is closed and the icon stays as the close
// left it: still offered.
TEST_F(BoostersTest, AVideoThatDoesNotPayLeavesTheOfferOnScreen) {
    world.store().SetInt(BonusUI::Keys(Type::EnergyX2).tried, 1);
    // The second outcome uses the offer left by the first, with no reset in between, so it also
    // shows that the offer can still be taken.
    for (AdOutcome outcome : {AdOutcome::Fail, AdOutcome::Skip}) {
        SCOPED_TRACE(outcome == AdOutcome::Fail ? "fail" : "skip");
        Take(Type::EnergyX2, "watchButton", outcome);
        // Ten more seconds give a late reward time to show itself.
        world.Seconds(10.0f);
        EXPECT_FALSE(Running(Type::EnergyX2));
        EXPECT_EQ(MainData::EnergyMultiplier(), 1);
        EXPECT_FALSE(PanelOpen(Type::EnergyX2));
        // The shared open-panel state has to be released too, not only this panel's own animator.
        EXPECT_FALSE(UIManager::PanelIsOpen());
        EXPECT_TRUE(IconShown(Type::EnergyX2));
        EXPECT_FALSE(panel(Type::EnergyX2).isRunning);
    }
}

TEST_F(BoostersTest, ClosingHidesTheIconForAgainShowTime) {
    BonusUI& p = panel(Type::AutoClick);
    ASSERT_TRUE(v(Type::AutoClick, "openBonusPanelButton").Click());
    EXPECT_TRUE(UIManager::PanelIsOpen());
    v(Type::AutoClick, "closeButton").SetActive(true);  // shown after the no-thanks delay
    ASSERT_TRUE(v(Type::AutoClick, "closeButton").Click());
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_FALSE(IconShown(Type::AutoClick));
    // The free try is still unspent here, so a claim that got through would start a run at once.
    EXPECT_FALSE(v(Type::AutoClick, "claimButton").Click()) << "a closed panel is dead";
    EXPECT_FALSE(Running(Type::AutoClick));
    // Checked one second before the wait ends and half a second after it, which pins the wait
    // without relying on one exact frame.
    world.Seconds(p.againShowTime - 1.0f, 0.5f);
    EXPECT_FALSE(IconShown(Type::AutoClick));
    world.Seconds(1.5f, 0.5f);
    EXPECT_TRUE(IconShown(Type::AutoClick));
}

// Fractions are cut, not rounded, so 119.5 s reads 01:59. Minutes do not roll over into hours, so
// 3600 s reads 60:00, and a negative time shows as zero.
TEST(BoosterCountdown, ShowsWholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0f, "00:00"}, Case{0.9f, "00:00"}, Case{59.99f, "00:59"}, Case{60.0f, "01:00"},
          Case{119.5f, "01:59"}, Case{3599.0f, "59:59"}, Case{3600.0f, "60:00"}, Case{-3.0f, "00:00"}}) {
        EXPECT_EQ(BonusUI::CountdownText(c.seconds), c.text) << c.seconds;
    }
}

// A run of an hour counts down the whole hour with its effect; a run at exactly whole minutes left is still
// a run for the end of an extension offer.
TEST_F(BoostersTest, TheCountdownKeepsAnHourAndWholeMinutes) {
    BonusUI& p = panel(Type::EnergyX2);
    BonusController::Instance()->AddWorkTime(BonusController::BonusType::energyX2, 3600.0f);
    // One quarter-second frame leaves 3599.75 s, which is cut to 59:59.
    world.Frames(1, 0.25f);
    EXPECT_TRUE(p.isRunning);
    EXPECT_EQ(v(Type::EnergyX2, "timerText").text, "59:59");
    world.Seconds(1800.0f, 0.5f);
    EXPECT_TRUE(p.isRunning);
    EXPECT_EQ(MainData::EnergyMultiplier(), 2);
    // 0.25 + 1800 + 1801 s is 3601.25 s, just past the hour.
    world.Seconds(1801.0f, 0.5f);
    EXPECT_FALSE(p.isRunning);
    EXPECT_EQ(MainData::EnergyMultiplier(), 1) << "the effect and the countdown end together";

    // 165.25 s: the offer comes at 30.25 s and leaves at 45.25 s, with exactly 2:00 left.
    BonusUI& a = panel(Type::AutoClick);
    BonusController::Instance()->AddWorkTime(BonusController::BonusType::autoClick, 165.25f);
    world.Seconds(31.0f, 0.25f);
    ASSERT_TRUE(IconShown(Type::AutoClick)) << "the extension offer";
    // Steps one frame at a time to stop on the very frame the offer leaves: 165.25 - 45.25 is 120
    // s, where the seconds part is zero. A check that looked only at that part would take the run
    // for finished and not bring the countdown back.
    for (int i = 0; i < 1000 && a.isBonusShowing; ++i) {
        world.Frames(1, 0.25f);
    }
    EXPECT_FLOAT_EQ(a.timeSpan, 120.0f);
    EXPECT_FALSE(IconShown(Type::AutoClick));
    EXPECT_TRUE(TimerShown(Type::AutoClick)) << "the run goes on, on screen";
    EXPECT_EQ(v(Type::AutoClick, "timerText").text, "02:00");
}

// The app closes while autoclick runs: the next start continues the run from its saved keys with one tap
// every 0.3 s, and the time away does not count.
TEST(BoosterRestart, AutoclickContinuesAfterARestartWithOneTapRoutine) {
    // Declared outside both worlds because it plays the part of the device's storage: it outlives
    // the first game and is handed to the second.
    MemorySaveStore save;
    float left = 0.0f;
    {
        test::TestWorld w(1, std::make_unique<test::SharedStore>(save));
        w.Boot();
        IntroduceAll(w);
        ASSERT_TRUE(w.world().Views().Get("BonusUI.AutoClick/openBonusPanelButton").Click());
        ASSERT_TRUE(w.world().Views().Get("BonusUI.AutoClick/claimButton").Click());
        w.Seconds(20.0f);
        BonusUI& p = *BonusController::Instance()->autoClickBonus;
        // What is left at the moment of closing; the second world has to carry on from this
        // number.
        left = p.workTime - p.runTimer;
        // Going to the background is what stores the remaining time here; the block then ends and
        // the first world is gone before the second is built.
        w.world().Pause(true);
    }
    ASSERT_GT(left, 90.0f);
    test::TestWorld w(2, std::make_unique<test::SharedStore>(save));
    w.Boot();
    // An hour passes on the clock, given in milliseconds. If the time away counted, nothing would
    // be left of the run.
    w.clock().Advance(3'600'000);
    IntroduceAll(w);
    AutoclickScript& script = *AutoclickScript::Instance();
    BonusUI& p = *BonusController::Instance()->autoClickBonus;
    ASSERT_TRUE(script.isWork);
    EXPECT_NEAR(script.m_duration, left, 0.05f);
    EXPECT_EQ(p.stepNum, 2);
    EXPECT_TRUE(w.world().Views().Get("BonusUI.AutoClick/timerPanel").GetBool("IsShow"));
    // Restored twice (a resume after the start): still one routine.
    w.world().Pause(true);
    w.world().Pause(false);
    // 15 s at one tap every 0.3 s is 50; a second routine from the repeated restore would make it
    // about 100.
    const long taps = script.Taps();
    w.Seconds(15.0f, 0.1f);
    EXPECT_EQ(script.Taps() - taps, 50);
}

// The app is killed mid-run (no pause, no quit): the next start continues with about what was left, not
// the whole run again.
TEST(BoosterRestart, AKilledAppDoesNotGetTheWholeRunBack) {
    MemorySaveStore save;
    {
        test::TestWorld w(1, std::make_unique<test::SharedStore>(save));
        w.Boot();
        IntroduceAll(w);
        // The world goes out of scope after 60 s with no pause, so the only record of the run is
        // what was saved while it played.
        BonusController::Instance()->AddWorkTime(BonusController::BonusType::energyX2, 120.0f);
        w.Seconds(60.0f, 0.5f);
    }
    test::TestWorld w(2, std::make_unique<test::SharedStore>(save));
    w.Boot();
    IntroduceAll(w);
    EnergyX2Script& x2 = *EnergyX2Script::Instance();
    ASSERT_TRUE(x2.isWork);
    // The last save may be up to kSaveEvery old, and one frame of 0.5 s comes on top. Had the run
    // been saved only at its start, the full 120 s would come back.
    EXPECT_LE(x2.m_duration, 60.0f + BonusUI::kSaveEvery + 0.5f);
    EXPECT_GE(x2.m_duration, 60.0f - 0.5f);
}

TEST(BoosterRestart, ARunIsRestoredOnlyWithMoreThanThreeSecondsLeft) {
    struct Case {
        float left;
        bool restored;
    };
    // The limit is strict: exactly 3.0 s is dropped, 3.5 s is restored.
    for (const Case& c : {Case{2.5f, false}, Case{3.0f, false}, Case{3.5f, true}, Case{100.0f, true}}) {
        SCOPED_TRACE(c.left);
        test::TestWorld w(4);
        // Keys are written before Boot, so the game finds them as it would after a real restart.
        w.store().SetFloat("EnergyX2_remainingTime", c.left);
        w.store().SetInt("EnergyX2_step", 2);
        w.store().SetInt("BonusType.EnergyX2", 1);
        w.Boot();
        IntroduceAll(w);
        EXPECT_EQ(EnergyX2Script::Instance()->isWork, c.restored);
        EXPECT_EQ(MainData::EnergyMultiplier(), c.restored ? 2 : 1);
        // Effect, multiplier, countdown and icon must all take the same side: a dropped run leaves
        // no trace and frees the icon for a new offer.
        EXPECT_EQ(BonusController::Instance()->energyX2Bonus->isRunning, c.restored);
        EXPECT_EQ(w.world().Views().Get("BonusUI.EnergyX2/openBonusPanelButton").GetBool("IsShow"),
                  !c.restored)
            << "without a run the icon is offered";
    }
}

// Damaged keys are cut to sound values in memory, with an error line, and the save keeps what it held.
TEST(BoosterRestart, DamagedKeysAreClampedInMemoryAndLeftInTheSave) {
    // One kind of damage to the save and what the game should make of it. The duration and step
    // are compared only when running is true.
    struct Case {
        const char* name;
        std::function<void(SaveStore&)> damage;
        const char* key;
        bool running;
        float duration;  // of the restored effect
        int step;
    };
    const Case cases[] = {
        {"negative time", [](SaveStore& s) { s.SetFloat("AutoClick_remainingTime", -500.0f); },
         "AutoClick_remainingTime", false, 0.0f, 1},
        {"huge time", [](SaveStore& s) { s.SetFloat("AutoClick_remainingTime", 1e30f); },
         "AutoClick_remainingTime", true, BonusUI::kMaxRemainingTime, 1},
        {"not a number", [](SaveStore& s) { s.SetFloat("AutoClick_remainingTime", std::nanf("")); },
         "AutoClick_remainingTime", false, 0.0f, 1},
        {"time of the wrong type", [](SaveStore& s) { s.SetString("AutoClick_remainingTime", "120"); },
         "AutoClick_remainingTime", false, 0.0f, 1},
        {"step too high",
         [](SaveStore& s) {
             // The step cases carry a sound time of 60 s, because the step can be seen only on a
             // run that is restored.
             s.SetFloat("AutoClick_remainingTime", 60.0f);
             s.SetInt("AutoClick_step", 99);
         },
         "AutoClick_step", true, 60.0f, BonusUI::kMaxStep},
        {"step below 1",
         [](SaveStore& s) {
             s.SetFloat("AutoClick_remainingTime", 60.0f);
             s.SetInt("AutoClick_step", -7);
         },
         "AutoClick_step", true, 60.0f, 1},
        {"step of the wrong type",
         [](SaveStore& s) {
             // A float 2.0 is not taken for step 2: the wrong type falls back to step 1, just as
             // the text "120" above counts as no time.
             s.SetFloat("AutoClick_remainingTime", 60.0f);
             s.SetFloat("AutoClick_step", 2.0f);
         },
         "AutoClick_step", true, 60.0f, 1},
        {"tried mark of the wrong type", [](SaveStore& s) { s.SetString("BonusType.AutoClick", "0"); },
         "BonusType.AutoClick", false, 0.0f, 1},
        {"hide wait negative", [](SaveStore& s) { s.SetFloat("AutoClick_isHide", -1.0f); },
         "AutoClick_isHide", false, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySaveStore save;
        c.damage(save);
        // The key is read through every getter before the game starts and again afterwards, so the
        // comparison works whatever type the damage left there.
        SaveStore::Type typeBefore = save.TypeOf(c.key);
        const std::string textBefore = save.GetString(c.key, "-");
        const float floatBefore = save.GetFloat(c.key, 0.0f);
        const int intBefore = save.GetInt(c.key, 0);
        test::TestWorld w(6, std::make_unique<test::SharedStore>(save));
        w.Boot();
        IntroduceAll(w);
        AutoclickScript& script = *AutoclickScript::Instance();
        BonusUI& p = *BonusController::Instance()->autoClickBonus;
        EXPECT_TRUE(w.world().GetLog().Contains(c.key)) << "an error line names the key";
        EXPECT_EQ(script.isWork, c.running);
        if (c.running) {
            EXPECT_FLOAT_EQ(script.m_duration, c.duration) << "never a booster that runs for ever";
            // The countdown gets a small tolerance since frames have already run during the boot
            // and the introduction; the effect's duration does not shrink with them.
            EXPECT_NEAR(p.timeSpan, c.duration, 0.05f);
            EXPECT_EQ(p.stepNum, c.step);
        }
        // A negative wait must not survive as an active one.
        EXPECT_FALSE(p.isHide && p.hideTimer < 0.0f);
        EXPECT_EQ(save.TypeOf(c.key), typeBefore) << "the save keeps what it held";
        EXPECT_EQ(save.GetString(c.key, "-"), textBefore);
        EXPECT_EQ(save.GetInt(c.key, 0), intBefore);
        // NaN is not equal even to itself, so that case relies on the type check above.
        if (!std::isnan(floatBefore)) {
            EXPECT_EQ(save.GetFloat(c.key, 0.0f), floatBefore);
        }
        // Plays on for a moment to show that the repaired values also hold up in use and do not
        // spoil the balance.
        w.Seconds(2.0f, 0.5f);
        EXPECT_GE(MainData::Instance()->energy, 0.0);
    }
}

}  // namespace
}  // namespace qv
