#include <gtest/gtest.h>

#include "core/CoroutineActions.h"
#include "core/StoredNumber.h"
#include "core/Utility.h"
#include "localization/LanguageLocalizationBase.h"
#include "platform/AdService.h"
#include "progression/MaxBuyManager.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/RewardPanel.h"
#include "rewards/ShowAds.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv {
namespace {

class RewardPanelTest : public test::BootedGame {
protected:
    void SetUp() override {
        test::BootedGame::SetUp();
        while (MaxBuyManager::Instance()->GetAmountCap() != MaxBuyManager::kMax) {
            ASSERT_TRUE(g().view("UIManager/m_maxBuyButton").Click());
        }
        g().GiveEnergy(1e9);
    }
    // Buys upgrade 0 with Max until a week reward panel opens; returns its owner name.
    std::string CompleteWeek() {
        for (int i = 0; i < 200 && !g().WeekRewardAsked(); ++i) {
            for (int t = 0; t < 12 && !g().Buy(t); ++t) {
            }
        }
        View* panel = g().OpenWeekRewardPanel();
        return panel ? panel->Path().substr(0, panel->Path().find('/')) : "";
    }
    int Count(const std::string& name) { return world.world().GetAnalytics().Count(name); }
    View& v(const std::string& owner, const std::string& field) { return g().view(owner + "/" + field); }
};

TEST_F(RewardPanelTest, TakingOncePaysExactlyTheShownAmountAndClosesThePanel) {
    std::string owner = CompleteWeek();
    ASSERT_EQ(owner, "RewardPanel.NextWeek");
    EXPECT_TRUE(UIManager::PanelIsOpen());
    EXPECT_EQ(world.store().GetInt("isShowNextWeek_0"), 1);
    const std::string shown = v(owner, "rewardText").text;
    // Shown while the shown week is still the completed one.
    g().weeks().HackWeek -= 1;
    const double expected = MainData::Instance()->NextWeekReward(true);
    g().weeks().HackWeek += 1;
    EXPECT_EQ(shown, Utility::FormatK(expected).value());
    EXPECT_EQ(v(owner, "titleText").text, "Week 2") << "the week now being worked on";
    const double before = g().data().energy;
    ASSERT_TRUE(v(owner, "closePanelButton").Click());
    EXPECT_DOUBLE_EQ(g().data().energy, before + expected);
    EXPECT_FALSE(v(owner, "panelAnimator").GetBool("IsOpen"));
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_EQ(world.store().GetInt("isShowNextWeek_0"), 0);
    EXPECT_EQ(Count("offer_energy_for_ad_next_level_show"), 1);
    EXPECT_EQ(Count("offer_energy_for_ad_next_level_skip"), 1);
    EXPECT_TRUE(world.world().GetLog().Contains("LEVEL START: 2"));
}

TEST_F(RewardPanelTest, AWatchedVideoPaysThreeTimesAndAMissingVideoLeavesThePanelOpen) {
    std::string owner = CompleteWeek();
    ASSERT_FALSE(owner.empty());
    for (auto& upgrade : g().baby().personUpgradesData) {
        upgrade.ips = 0.0;  // no income while the test watches the balance
    }
    g().weeks().HackWeek -= 1;
    const double shownReward = MainData::Instance()->NextWeekReward(true);
    g().weeks().HackWeek += 1;
    world.world().Ads().SetNextOutcome(AdOutcome::Fail);
    world.Frames(2);
    const double before = g().data().energy;
    v(owner, "rewardButton").interactable = true;  // a tap that still reaches the button
    ASSERT_TRUE(v(owner, "rewardButton").Click());
    world.Seconds(8.0f);
    EXPECT_TRUE(v(owner, "panelAnimator").GetBool("IsOpen")) << "no video, no reward, the panel waits";
    EXPECT_DOUBLE_EQ(g().data().energy, before);

    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    world.Seconds(2.0f);
    ASSERT_TRUE(v(owner, "rewardButton").interactable) << "a video is ready";
    ASSERT_TRUE(v(owner, "rewardButton").Click());
    for (int i = 0; i < 60 * 60 && v(owner, "panelAnimator").GetBool("IsOpen"); ++i) {
        world.Frames(1);
    }
    EXPECT_FALSE(v(owner, "panelAnimator").GetBool("IsOpen"));
    EXPECT_DOUBLE_EQ(g().data().energy, before + 3 * shownReward);
    EXPECT_EQ(Count("offer_energy_for_ad_next_level_done"), 1)
        << "reported once, when the first video was asked for";
    EXPECT_EQ(Count("offer_energy_for_ad_next_level_skip"), 0);
}

TEST_F(RewardPanelTest, WhileAVideoPlaysTheIncomeAndDelayedActionsStandStillButTheWallClockRuns) {
    ASSERT_FALSE(CompleteWeek().empty());
    g().TakeWeekReward();
    world.Seconds(2.0f);
    ASSERT_GT(ParseStoredDouble(world.store().GetString("PassiveEnergy")).value_or(0.0), 0.0)
        << "there is an income";
    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    world.Seconds(2.0f);
    int delayed = 0;
    CoroutineActions::ExecuteAction(0.5f, [&] { ++delayed; });
    ShowAds::Instance()->ShowRewardAd(BonusTypeEnum::x2_energy, [] {});
    world.Frames(2);
    ASSERT_EQ(world.world().Time().timeScale, 0.0f) << "the video is on screen";
    const double energy = g().data().energy;
    const int64_t wall = world.world().Clock().NowUnixMs();
    world.clock().Advance(3000);
    world.Seconds(3.0f);
    EXPECT_EQ(g().data().energy, energy) << "no income tick while the video plays";
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(world.world().Clock().NowUnixMs(), wall + 3000) << "the wall clock keeps running";
    world.Seconds(30.0f);
    EXPECT_EQ(world.world().Time().timeScale, 1.0f);
    EXPECT_EQ(delayed, 1);
    EXPECT_GT(g().data().energy, energy);
}

TEST_F(RewardPanelTest, APendingRewardReopensOnReselectingThePersonButItsOutcomeIsReportedOnce) {
    std::string owner = CompleteWeek();
    ASSERT_FALSE(owner.empty());
    // Leave without taking it: the mark stays, and the next selection offers it again.
    UIManager::Instance()->nextWeekRewardPanel->ClosePanel();
    ASSERT_FALSE(UIManager::PanelIsOpen());
    ASSERT_EQ(world.store().GetInt("isShowNextWeek_0"), 1);
    g().game().SelectPerson(0);
    world.Frames(2);
    EXPECT_TRUE(g().WeekRewardAsked());
    EXPECT_EQ(Count("offer_energy_for_ad_next_level_show"), 2);
    // A video asked for that does not come, then the reward taken once: one outcome for the week.
    world.world().Ads().SetNextOutcome(AdOutcome::Fail);
    world.Frames(2);
    v(owner, "rewardButton").interactable = true;  // a tap that still reaches the button
    ASSERT_TRUE(v(owner, "rewardButton").Click());
    world.Seconds(8.0f);
    ASSERT_TRUE(g().WeekRewardAsked()) << "no video, the panel waits";
    ASSERT_TRUE(v(owner, "closePanelButton").Click());
    EXPECT_EQ(Count("offer_energy_for_ad_next_level_done"), 1);
    EXPECT_EQ(Count("offer_energy_for_ad_next_level_skip"), 0);
    // Taken: the HUD's next-week button has nothing to show again.
    world.Frames(1);
    EXPECT_FALSE(g().view("UIManager/openNextWeekPanelButton").interactable);
    g().view("UIManager/openNextWeekPanelButton").interactable = true;
    g().view("UIManager/openNextWeekPanelButton").Click();
    world.Frames(2);
    EXPECT_FALSE(g().WeekRewardAsked());
    EXPECT_EQ(world.store().GetInt("isShowNextWeek_0"), 0);
}

TEST_F(RewardPanelTest, RoomWeeksPayDiamondsWithTheSameIndexShownAndTaken) {
    std::string owner;
    for (int week = 0; week < 8 && owner != "RewardPanel.DiamondsReward"; ++week) {
        g().TakeWeekReward();
        owner = CompleteWeek();
    }
    ASSERT_EQ(owner, "RewardPanel.DiamondsReward");
    const double shown = MainData::Instance()->RoomReward(true);
    EXPECT_GT(shown, 0.0);
    EXPECT_EQ(v(owner, "rewardText").text, Utility::FormatK(shown).value());
    const double before = g().data().diamonds;
    ASSERT_TRUE(v(owner, "closePanelButton").Click());
    EXPECT_DOUBLE_EQ(g().data().diamonds, before + shown);
    EXPECT_EQ(Count("offer_gems_for_ad_next_level_skip"), 1);
    world.Frames(1);
    EXPECT_TRUE(g().view("UIManager/diamondsPanel").GetBool("IsShow"));
    world.Seconds(3.0f);
    EXPECT_TRUE(g().view("UIManager/diamondsPanel").GetBool("IsShow"))
        << "the player owns diamonds now: the readout stays";
}

TEST_F(RewardPanelTest, TheTutorialWeeksNeverPayLessThanATapUpgrade) {
    const double tap = GeneralUpgrades::Instance()->GetTapPrice();
    struct Case {
        int tutor;
        int week;
        bool ui;
        bool floored;
    };
    const Case cases[] = {{0, 4, false, true},  {1, 4, true, true},   {0, 3, true, true},
                          {0, 3, false, false}, {2, 4, false, false}, {0, 5, true, false}};
    auto& rewards = g().balance().rewardForWeeksData.rewardMultipiers;
    for (Case c : cases) {
        world.store().SetInt("isTutorDone", c.tutor);
        g().weeks().HackWeek = c.week;
        rewards[static_cast<size_t>(c.week - 1)] = 0.0f;  // a computed reward of 0, below any tap price
        double reward = MainData::Instance()->NextWeekReward(c.ui);
        EXPECT_DOUBLE_EQ(reward, c.floored ? tap + 20 : 0.0) << "tutor " << c.tutor << " week " << c.week;
    }
}

TEST_F(RewardPanelTest, RateUsIsAskedOnlyAtItsWeeksOfTheFirstBabiesAndNotInItalian) {
    const AdsSettingsData& ads = g().balance().adsSettingsData;
    RewardPanel& panel = *UIManager::Instance()->nextWeekRewardPanel;
    struct Case {
        int week;
        Language language;
        const char* system;
        int firstShow;
        bool asked;
    };
    const Case cases[] = {
        {ads.rateUsFirstStartShowWeek, Language::German, "de_DE", 0, true},
        {ads.rateUsSecondStartShowWeek, Language::French, "fr_FR", 0, true},
        {ads.rateUsFirstStartShowWeek, Language::English, "en_US", 0, true},
        {ads.rateUsFirstStartShowWeek, Language::English, "de_DE", 0, false},
        {ads.rateUsFirstStartShowWeek, Language::Italian, "it_IT", 0, false},
        {ads.rateUsFirstStartShowWeek, Language::German, "de_DE", 2, false},
        {ads.rateUsFirstStartShowWeek + 1, Language::German, "de_DE", 0, false},
    };
    for (Case c : cases) {
        world.world().GetDevice().SetSystemLanguage(c.system);
        LanguageLocalizationBase::currentLanguage(c.language);
        world.store().SetInt("FirstShow", c.firstShow);
        g().weeks().HackWeek = c.week;
        int before = world.world().GetRateDialog().Requests();
        panel.OpenPanel("test");
        panel.ClosePanel();
        EXPECT_EQ(world.world().GetRateDialog().Requests() - before, c.asked ? 1 : 0)
            << "week " << c.week << " language " << static_cast<int>(c.language) << " system " << c.system;
    }
    EXPECT_EQ(world.world().GetRateDialog().StoreOpens(), 0)
        << "the automatic prompt never opens the store page";
}

}  // namespace
}  // namespace qv
