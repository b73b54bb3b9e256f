#include <gtest/gtest.h>

#include <algorithm>

#include "localization/LanguageLocalizationGame.h"
#include "progression/BabyInfoPanel.h"
#include "progression/BabyPuls.h"
#include "progression/BabyUI.h"
#include "progression/ProgressionTestSupport.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

using test::BootedGame;

class BabyViewsTest : public BootedGame {
protected:
    // Levels that put the current baby in week `week`: its first level sum after the previous threshold, or,
    // for a week of a single level, the previous threshold itself (the week then shows as begun).
    void GoToWeek(int week) {
        const auto& t = g().thresholds();
        int sum = 0;
        if (week > 1) {
            const int previous = t[static_cast<size_t>(week - 2)];
            sum = previous + 1 < t[static_cast<size_t>(week - 1)] ? previous + 1 : previous;
        }
        for (size_t j = 0; j < g().baby().personUpgradesData.size(); ++j) {
            PersonUpgradeState& u = g().state(static_cast<int>(j));
            u.currentLevel = std::min(sum, g().upgrade(static_cast<int>(j)).LevelCap());
            sum -= u.currentLevel;
        }
        g().person().CheckBabyState(0);
        ASSERT_EQ(g().weeks().GetCurrentWeek(), week);
    }
    int LightHaptics() { return static_cast<int>(world.world().GetHaptics().Count(HapticStrength::Light)); }
};

TEST_F(BabyViewsTest, TheBabyPanelShowsTheSizesAndTheEmbryoOfTheWeek) {
    struct Row {
        int week;
        const char* mass;
        const char* length;
    };
    for (Row r : {Row{1, "<1 g", "0.1 mm"}, Row{7, "<1 g", "10 mm"}, Row{8, "1 g", "16 mm"},
                  Row{12, "14 g", "54 mm"}, Row{20, "300 g", "256 mm"}, Row{40, "3462 g", "512 mm"}}) {
        SCOPED_TRACE("week " + std::to_string(r.week));
        GoToWeek(r.week);
        EXPECT_EQ(g().view("BabyUI/babyMassText").text, r.mass);
        EXPECT_EQ(g().view("BabyUI/babyHeightText").text, r.length);
        const int shown = BabyUI::Instance()->babyEmbrionsPhases[static_cast<size_t>(r.week - 1)];
        for (size_t i = 0; i < BabyUI::Instance()->babyEmbrions.size(); ++i) {
            EXPECT_EQ(g().view("BabyUI/babyEmbrions/" + std::to_string(i)).active,
                      static_cast<int>(i) == shown)
                << "embryo model " << i;
        }
        EXPECT_EQ(world.world()
                      .Views()
                      .GetAnimator("BabyUI/babyEmbrions/" + std::to_string(shown))
                      .GetInteger("Phase"),
                  shown + 1);
    }
}

TEST_F(BabyViewsTest, TheInfoPanelTellsTheWeekAndWaitsForOtherPanels) {
    GoToWeek(9);
    ASSERT_TRUE(g().view("UIManager/openBabyInfoPanelButton").Click());
    View& panel = g().view("BabyInfoPanel/panel");
    EXPECT_TRUE(panel.GetBool("IsOpen"));
    EXPECT_TRUE(UIManager::PanelIsOpen());
    EXPECT_EQ(world.store().GetInt("BabyInfoTutorial"), 1);
    EXPECT_EQ(world.world().GetAnalytics().Count("baby_panel_info_open"), 1);
    EXPECT_EQ(g().view("BabyInfoPanel/currentWeekNumText").text, "9");
    EXPECT_EQ(g().view("BabyInfoPanel/weightText").text, "2");
    EXPECT_EQ(g().view("BabyInfoPanel/heightText").text, "23");
    EXPECT_EQ(g().view("BabyInfoPanel/infoText").text, LLG::Get("babyWeekInfo.week_info_9"));
    EXPECT_EQ(g().view("BabyInfoPanel/sizeLikeText").text, LLG::Get("babySizeCompare.size_compare_9"));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(g().view("BabyInfoPanel/sizeLikeImages/" + std::to_string(i)).active, i == 8);
    }
    EXPECT_EQ(g().view("BabyInfoPanel/sizeLikeImages/8").sprite, "size_cherry");

    View& info = g().view("BabyInfoPanel/infoText");
    EXPECT_TRUE(info.GetBool("IsOpen"));
    ASSERT_TRUE(g().view("BabyInfoPanel/infoButton").Click());
    EXPECT_FALSE(info.GetBool("IsOpen"));

    // A week reward asked for while the panel covers the game waits until it closes.
    UIManager::Instance()->ShowNextWeekPanel();
    world.Frames(3);
    EXPECT_FALSE(g().WeekRewardAsked());
    ASSERT_TRUE(g().view("BabyInfoPanel/closeButton").Click());
    EXPECT_FALSE(panel.GetBool("IsOpen"));
    EXPECT_FALSE(UIManager::PanelIsOpen());
    world.Frames(1);
    EXPECT_TRUE(g().WeekRewardAsked());
}

// The info panel's close and info buttons are dead while it is not open: before its first opening and after
// it closed they take no press, and a press that reaches them anyway neither clears the modal flag of the
// panel that shows now nor flips the week's text.
TEST_F(BabyViewsTest, TheClosedInfoPanelsButtonsTakeNoPressAndDoNothing) {
    GoToWeek(9);
    View& close = g().view("BabyInfoPanel/closeButton");
    View& info = g().view("BabyInfoPanel/infoButton");
    View& text = g().view("BabyInfoPanel/infoText");
    for (View* button : {&close, &info}) {
        EXPECT_FALSE(button->interactable) << button->Path() << " before the panel ever opened";
    }
    ASSERT_TRUE(g().view("UIManager/openBabyInfoPanelButton").Click());
    for (View* button : {&close, &info}) {
        EXPECT_TRUE(button->interactable) << button->Path() << " while the panel is open";
    }
    ASSERT_TRUE(close.Click());
    for (View* button : {&close, &info}) {
        EXPECT_FALSE(button->interactable) << button->Path() << " as the panel closes";
        EXPECT_FALSE(button->Click()) << button->Path();
    }

    UIManager::Instance()->ShowNextWeekPanel();
    world.Frames(1);
    ASSERT_TRUE(g().WeekRewardAsked());
    ASSERT_TRUE(UIManager::PanelIsOpen());
    const bool textShown = text.GetBool("IsOpen");
    for (View* button : {&info, &close, &close}) {
        button->interactable = true;  // a late press that reaches the closed panel anyway
        button->Click();
    }
    EXPECT_TRUE(UIManager::PanelIsOpen()) << "the week reward panel still covers the game";
    EXPECT_EQ(text.GetBool("IsOpen"), textShown);
    EXPECT_FALSE(g().view("BabyInfoPanel/panel").GetBool("IsOpen"));
}

TEST_F(BabyViewsTest, NoWeekRewardPanelInWeekFortyButTheRoomButtonStillShows) {
    GoToWeek(40);
    g().view("UIManager/openRoomUpgradeModeButton").SetActive(false);
    UIManager::Instance()->ShowNextWeekPanel();
    EXPECT_FALSE(g().WeekRewardAsked());
    EXPECT_EQ(world.store().GetInt("isShowNextWeek_0"), 0);
    EXPECT_TRUE(g().view("UIManager/openRoomUpgradeModeButton").active) << "week 40 is past the room week";

    GoToWeek(2);
    g().view("UIManager/openRoomUpgradeModeButton").SetActive(false);
    UIManager::Instance()->ShowNextWeekPanel();
    EXPECT_TRUE(g().WeekRewardAsked());
    EXPECT_FALSE(g().view("UIManager/openRoomUpgradeModeButton").active)
        << "the first baby before the room week";
}

TEST_F(BabyViewsTest, TheHeartBeatsTwiceEveryOneAndAHalfSeconds) {
    View& heart = g().view("BabyUI/babyPuls");
    // The times of the beats (a light haptic each) over six seconds, and the size around them.
    std::vector<double> beats;
    float peak = 1.0f;
    float beforeGrow = 2.0f;
    int haptics = LightHaptics();
    for (int frame = 0; frame < 360; ++frame) {
        const float scale = heart.transform.scale.x;
        world.Frames(1);
        peak = std::max(peak, heart.transform.scale.x);
        if (LightHaptics() > haptics) {
            beats.push_back(world.world().Time().time);
            haptics = LightHaptics();
        }
        if (heart.transform.scale.x > scale && beats.size() >= 2 && beats.size() % 2 == 0) {
            beforeGrow = std::min(beforeGrow, scale);
        }
    }
    ASSERT_GE(beats.size(), 7u);
    // Pairs 0.3 s apart (0.2 s pause + 0.1 s growing), pairs 1.2 s apart (1 s wait + 0.2 s growing).
    const size_t start = beats[1] - beats[0] < 0.6 ? 0 : 1;
    for (size_t i = start; i + 1 < beats.size(); ++i) {
        const double expected = (i - start) % 2 == 0 ? 0.3 : 1.2;
        EXPECT_NEAR(beats[i + 1] - beats[i], expected, 1.5 / 60) << "beat " << i;
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_LE(peak, BabyPuls::kBigScale);
    EXPECT_LT(beforeGrow, 1.03f) << "a second of shrinking brings it almost back to its size";

    const int before = LightHaptics();
    g().view("BabyUI/babyPanel").SetActive(false);
    world.Seconds(3.0f);
    EXPECT_EQ(LightHaptics(), before) << "no heartbeat while the baby panel is hidden";
}

}  // namespace
}  // namespace qv
