/*
 * Drives the panel manager of a booted game through its own calls and reads the outcome from view
 * flags, analytics counts and the number of rate dialog requests. Panel requests share one flag
 * that says something covers the game: while it is set they wait, and once it clears the next one
 * opens in the following frame. The diamonds readout depends on time and on the balance, so its
 * tests step the world by seconds or frames between calls. The text and flag helpers at the end
 * need no world and work on bare views.
 */
#include <gtest/gtest.h>

#include "progression/ProgressionTestSupport.h"
#include "ui/GenericUI.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

class UIManagerTest : public test::BootedGame {
protected:
    UIManager& ui() { return *UIManager::Instance(); }
    bool Open(const std::string& path) { return g().view(path).GetBool("IsOpen"); }
};

TEST_F(UIManagerTest, QueuedPanelsOpenOneAfterAnotherNeverTogether) {
    UIManager::PanelIsOpen(true);  // something covers the game
    ui().ShowNewBabyPanel();
    ui().ShowNextWeekPanel();
    // Several frames pass, so the requests are shown to keep waiting and not merely to start late.
    world.Frames(3);
    EXPECT_FALSE(Open("UIManager/newBabyPanelAnimator"));
    EXPECT_FALSE(g().WeekRewardAsked());

    UIManager::PanelIsOpen(false);
    world.Frames(1);
    EXPECT_TRUE(Open("UIManager/newBabyPanelAnimator")) << "the first request opens once the screen is free";
    EXPECT_FALSE(g().WeekRewardAsked()) << "the second keeps waiting";
    // With the first panel open the shared flag is set again, and that holds the second request
    // back through the next five frames.
    EXPECT_TRUE(UIManager::PanelIsOpen());
    world.Frames(5);
    EXPECT_FALSE(g().WeekRewardAsked());

    ASSERT_TRUE(g().view("UIManager/newBabyCloseButton").Click());
    EXPECT_FALSE(Open("UIManager/newBabyPanelAnimator"));
    world.Frames(1);
    EXPECT_TRUE(g().WeekRewardAsked()) << "closing releases the next one in the next frame";
    EXPECT_EQ(world.world().GetAnalytics().Count("offer_restart_skip"), 1);
}

TEST_F(UIManagerTest, ARequestWhileNothingCoversTheGameOpensAtOnce) {
    ui().ShowNewBabyPanel();
    EXPECT_TRUE(Open("UIManager/newBabyPanelAnimator"));
    EXPECT_EQ(world.world().GetAnalytics().Count("offer_restart_show"), 1);
}

// The third argument asks for the delay: without it the readout changes within the call, with it a
// hide takes 2.5 s and a show 0.2 s.
TEST_F(UIManagerTest, ADelayedHideOfTheDiamondsIsCancelledByALaterShow) {
    View& diamonds = g().view("UIManager/diamondsPanel");
    ASSERT_EQ(g().data().diamonds, 0.0) << "without diamonds the panels alone show the readout";
    ui().DiamondsPanelToggle(true, false, false);
    EXPECT_TRUE(diamonds.GetBool("IsShow"));
    ui().DiamondsPanelToggle(false, true, true);
    world.Seconds(1.0f);
    EXPECT_TRUE(diamonds.GetBool("IsShow")) << "hidden only after 2.5 s";
    ui().DiamondsPanelToggle(true, false, false);
    // The hide was asked for 1 s ago, so it would fall due 1.5 s into this wait. The readout still
    // being up afterwards means the show cancelled it.
    world.Seconds(3.0f);
    EXPECT_TRUE(diamonds.GetBool("IsShow"));

    ui().DiamondsPanelToggle(false, true, true);
    world.Seconds(3.0f);
    EXPECT_FALSE(diamonds.GetBool("IsShow"));
    ui().DiamondsPanelToggle(true, false, true);
    EXPECT_FALSE(diamonds.GetBool("IsShow")) << "shown 0.2 s later";
    world.Seconds(0.3f);
    EXPECT_TRUE(diamonds.GetBool("IsShow"));
}

// The readout never vanishes while the player owns diamonds; without any it shows only with the panels that
// pay or spend them.
TEST_F(UIManagerTest, TheDiamondsReadoutShowsWhileThePlayerOwnsDiamonds) {
    View& diamonds = g().view("UIManager/diamondsPanel");
    EXPECT_FALSE(diamonds.GetBool("IsShow")) << "a new player has none";
    g().data().AddDiamonds(5, false);
    world.Frames(1);
    EXPECT_TRUE(diamonds.GetBool("IsShow"));
    ui().DiamondsPanelToggle(false, true, true);  // a diamond panel closes
    // Longer than the 2.5 s of a delayed hide, so the hide has had its turn and the five diamonds
    // alone keep the readout up. The call without a delay below must give way to them too.
    world.Seconds(3.0f);
    EXPECT_TRUE(diamonds.GetBool("IsShow"));
    ui().DiamondsPanelToggle(false, false, false);
    world.Frames(1);
    EXPECT_TRUE(diamonds.GetBool("IsShow"));
    g().data().AddDiamonds(-5, false);
    world.Frames(1);
    EXPECT_FALSE(diamonds.GetBool("IsShow")) << "spent to nothing, and no panel asks for it";
}

TEST_F(UIManagerTest, TheRateFlagChoosesOneOfThreeDialogsOrNone) {
    // 1 to 3 each pick the panel of that number; 0, 4 and -1 lie outside on both sides and open
    // nothing.
    for (int64_t variant : {1, 2, 3, 0, 4, -1}) {
        world.world().RemoteConfig().SetDefaults(
            {{"which_rate_to_use", variant}, {"native_ios_rate_us", true}});
        // The views live on through the loop, so a panel opened by the previous variant would
        // otherwise still read as open.
        for (int i = 1; i <= 3; ++i) {
            g().view("UIManager/rateUsPanel" + std::to_string(i)).SetBool("IsOpen", false);
        }
        // The request count grows over the whole loop, hence the comparison by difference.
        int before = world.world().GetRateDialog().Requests();
        ui().OpenRateUsPanel();
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(Open("UIManager/rateUsPanel" + std::to_string(i)), i == variant)
                << "variant " << variant;
        }
        EXPECT_EQ(world.world().GetRateDialog().Requests() - before, variant >= 1 && variant <= 3 ? 1 : 0);
    }
}

// Two room views are inactive while the other button groups are shown, so what hides the room
// controls must leave the rest of the screen alone.
TEST_F(UIManagerTest, TheFirstBabyHasNoRoomButtonBeforeTheRoomWeek) {
    EXPECT_FALSE(g().view("UIManager/openRoomUpgradeModeButton").active);
    EXPECT_FALSE(g().view("UIManager/decorProcentPanel").active);
    EXPECT_TRUE(g().view("UIManager/bonusesButtonsPanel").GetBool("IsShow"));
    EXPECT_TRUE(g().view("UIManager/giftRouletteOpenButtons").GetBool("IsShow"));
    EXPECT_TRUE(g().view("UIManager/dailyOpenOverAnimator").GetBool("IsShow"));
}

TEST(GenericUITest, NumberTextsAndStates) {
    View text("T/text");
    // One extra text goes behind the number; with two, the first goes in front and the second
    // behind. Numbers keep three digits, so 1500 gives 1.50k and 12345 gives 12.3k. Text that is
    // no number passes through unchanged.
    GenericUI::ChangeTextFormat(text, "1500", "/sec");
    EXPECT_EQ(text.text, "1.50k/sec");
    GenericUI::ChangeTextFormat(text, "12345", "+", "%");
    EXPECT_EQ(text.text, "+12.3k%");
    GenericUI::ChangeTextFormat(text, "soon", "!");
    EXPECT_EQ(text.text, "soon!");
    View panel("T/panel");
    GenericUI::ShowToggle(panel);
    EXPECT_TRUE(panel.GetBool("IsShow"));
    GenericUI::Hide(panel);
    EXPECT_FALSE(panel.GetBool("IsShow"));
    GenericUI::NameToggle(panel, "IsOpen");
    EXPECT_TRUE(panel.GetBool("IsOpen"));
    GenericUI::TriggerAnim(panel, "IsPlay");
    EXPECT_EQ(panel.TriggerCount("IsPlay"), 1);
}

}  // namespace
}  // namespace qv
