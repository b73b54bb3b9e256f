// The diamonds offer in a booted game: the free first take, the two hidden waits, videos that do not pay.
#include <gtest/gtest.h>

#include <string>

#include "platform/AdService.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/AddDiamondsBooster.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

class AddDiamondsBoosterTest : public test::BootedGame {
protected:
    AddDiamondsBooster& offer() { return *world.world().FindObjectOfType<AddDiamondsBooster>(); }
    View& v(const std::string& field) {
        return g().view(std::string(AddDiamondsBooster::kOwner) + "/" + field);
    }
    bool IconShown() { return v("openBonusPanelButton").GetBool("IsShow"); }
    void Open(AdOutcome outcome) {
        world.world().Ads().SetNextOutcome(outcome);
        world.Seconds(2.0f);
        ASSERT_TRUE(v("openBonusPanelButton").Click());
        ASSERT_TRUE(v("panelAnimator").GetBool("IsOpen"));
    }
    void PlayOutVideo() {
        world.Frames(2);
        for (int i = 0; i < 3600 && world.world().Time().timeScale == 0.0f; ++i) {
            world.Frames(1);
        }
        world.Frames(2);
    }
};

TEST_F(AddDiamondsBoosterTest, TheFirstTakeIsFreeFromEitherButtonThenOnlyAVideoPays) {
    for (const char* button : {"claimButton", "watchButton"}) {
        SCOPED_TRACE(button);
        test::TestWorld w(9);
        w.Boot();
        test::GameView game{w.world()};
        View& icon = game.view("AddDiamondsBooster/openBonusPanelButton");
        ASSERT_TRUE(icon.GetBool("IsShow")) << "offered at start";
        ASSERT_TRUE(icon.Click());
        EXPECT_TRUE(game.view("AddDiamondsBooster/claimButton").active);
        EXPECT_EQ(game.view("AddDiamondsBooster/descriptionText").text, "Watch a video to get 100!");
        EXPECT_FALSE(UIManager::PanelIsOpen()) << "the offer does not cover the game";
        w.world().Ads().SetNextOutcome(AdOutcome::Fail);
        const double before = game.data().diamonds;
        ASSERT_TRUE(game.view(std::string("AddDiamondsBooster/") + button).Click());
        EXPECT_DOUBLE_EQ(game.data().diamonds, before + 100.0);
        EXPECT_EQ(w.store().GetInt("BonusType.AddDiamonds"), 1);
        EXPECT_FALSE(icon.GetBool("IsShow"));
        EXPECT_FALSE(game.view(std::string("AddDiamondsBooster/") + button).Click()) << "paid once";
        EXPECT_DOUBLE_EQ(game.data().diamonds, before + 100.0);
    }
}

TEST_F(AddDiamondsBoosterTest, TakingHidesForHideTimeClosingForAgainShowTime) {
    world.store().SetInt("BonusType.AddDiamonds", 1);
    AddDiamondsBooster& o = offer();
    Open(AdOutcome::Watch);
    EXPECT_FALSE(v("claimButton").active);
    const double before = g().data().diamonds;
    ASSERT_TRUE(v("watchButton").Click());
    PlayOutVideo();
    EXPECT_DOUBLE_EQ(g().data().diamonds, before + 100.0);
    EXPECT_FALSE(IconShown());
    world.Seconds(o.hideTime - 5.0f, 0.5f);
    EXPECT_FALSE(IconShown());
    world.Seconds(6.0f, 0.5f);
    ASSERT_TRUE(IconShown()) << "back after hideTime";

    ASSERT_TRUE(v("openBonusPanelButton").Click());
    v("closeButton").SetActive(true);
    ASSERT_TRUE(v("closeButton").Click());
    EXPECT_FALSE(IconShown());
    world.Seconds(o.againShowTime - 5.0f, 0.5f);
    EXPECT_FALSE(IconShown());
    world.Seconds(6.0f, 0.5f);
    EXPECT_TRUE(IconShown()) << "back after againShowTime";
}

TEST_F(AddDiamondsBoosterTest, AVideoThatDoesNotPayGivesNoDiamonds) {
    world.store().SetInt("BonusType.AddDiamonds", 1);
    for (AdOutcome outcome : {AdOutcome::Fail, AdOutcome::Skip}) {
        Open(outcome);
        const double before = g().data().diamonds;
        v("watchButton").interactable = true;
        ASSERT_TRUE(v("watchButton").Click());
        PlayOutVideo();
        world.Seconds(10.0f);
        EXPECT_DOUBLE_EQ(g().data().diamonds, before);
        EXPECT_FALSE(v("panelAnimator").GetBool("IsOpen"));
        EXPECT_TRUE(IconShown()) << "as the take's close left it";
    }
}

TEST_F(AddDiamondsBoosterTest, TheHiddenWaitSurvivesAPause) {
    world.store().SetInt("BonusType.AddDiamonds", 1);
    Open(AdOutcome::Watch);
    ASSERT_TRUE(v("watchButton").Click());
    PlayOutVideo();
    world.Seconds(30.0f, 0.5f);
    world.world().Pause(true);
    EXPECT_GT(world.store().GetFloat("BonusType.AddDiamonds_isHide"), 29.0f);
    world.world().Pause(false);
    EXPECT_TRUE(offer().isHide);
    EXPECT_GT(offer().hideTimer, 29.0f);
}

}  // namespace
}  // namespace qv
