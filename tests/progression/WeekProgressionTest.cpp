#include <gtest/gtest.h>

#include <cmath>

#include "progression/ProgressionTestSupport.h"

namespace qv {
namespace {

using test::BootedGame;

// The thresholds of the worked example (10, 25, 45, ...), rising evenly to the total of the caps in week 40.
class WeekProgressionTest : public BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        total = g().baby().GetTotalLevelsSum();
        g().SetThresholds({10, 25, 45});
    }

    // Levels summing to `sum`, filled into the upgrades in display order.
    void SetLevelSum(int sum) {
        for (size_t j = 0; j < g().baby().personUpgradesData.size(); ++j) {
            PersonUpgradeState& u = g().state(static_cast<int>(j));
            u.currentLevel = std::min(sum, g().upgrade(static_cast<int>(j)).LevelCap());
            sum -= u.currentLevel;
        }
        ASSERT_EQ(sum, 0) << "more levels than the caps hold";
        g().weeks().UpdateWeek();
    }

    int total = 0;
};

TEST_F(WeekProgressionTest, WorkedExampleOfTheWeekCalendar) {
    struct Row {
        int levelSum, day;
        float bar;
        int week, hackWeek, currentWeek;
    };
    const Row rows[] = {
        {0, 0, 0.0f, 1, 1, 1},     {5, 4, 0.5f, 1, 1, 1},      {10, 7, 0.0f, 1, 2, 2},
        {11, 8, 0.0667f, 2, 2, 2}, {24, 14, 0.9333f, 2, 2, 2}, {25, 14, 0.0f, 2, 3, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level sum " + std::to_string(r.levelSum));
        SetLevelSum(r.levelSum);
        WeekManager& w = g().weeks();
        EXPECT_EQ(w.m_currentLevelSum, r.levelSum);
        EXPECT_EQ(w.m_day, r.day);
        EXPECT_NEAR(w.progressBarFill, r.bar, 1e-4);
        EXPECT_EQ(w.m_week, r.week);
        EXPECT_EQ(w.HackWeek, r.hackWeek);
        EXPECT_EQ(w.GetCurrentWeek(), r.currentWeek);
        // The HUD shows the same.
        EXPECT_EQ(g().view("UIManager/currentWeekText").text, "Week " + std::to_string(r.hackWeek));
        EXPECT_NEAR(g().view("UIManager/progressBarImage").fill, r.bar, 1e-4);
    }
}

TEST_F(WeekProgressionTest, TheLevelsToTheNextWeekAreTheLevelsBoughtBeforeTheWeekShownMovesOn) {
    for (int start : {0, 1, 5, 9, 10, 11, 24, 25, 44}) {
        SCOPED_TRACE("level sum " + std::to_string(start));
        SetLevelSum(start);
        const int predicted = g().weeks().LevelsToNextWeek();
        const int week = g().weeks().HackWeek;
        int bought = 0;
        while (g().weeks().HackWeek == week && start + bought < total) {
            ++bought;
            SetLevelSum(start + bought);
        }
        EXPECT_GT(predicted, 0);
        EXPECT_EQ(bought, predicted);
    }
    SetLevelSum(total);
    EXPECT_EQ(g().weeks().LevelsToNextWeek(), 0) << "no next week after the last";
}

TEST_F(WeekProgressionTest, EveryCapReachedEndsThePregnancyOnDay275AndNotBefore) {
    SetLevelSum(total - 1);
    EXPECT_EQ(g().weeks().m_day, 274) << "the highest day before every cap is reached";
    EXPECT_EQ(g().weeks().HackWeek, 40);

    SetLevelSum(total);
    WeekManager& w = g().weeks();
    EXPECT_EQ(w.m_day, 275);
    EXPECT_EQ(w.progressBarFill, 1.0f) << "in week 40 the last threshold fills the bar";
    EXPECT_EQ(w.HackWeek, 40);
    EXPECT_EQ(w.GetCurrentWeek(), 1) << "a finished baby counts as week 1 for the features that ask";
}

TEST_F(WeekProgressionTest, PersonWeekIsTheDayRoundedUpToWholeWeeks) {
    struct Row {
        int levelSum, day, week;
    };
    for (Row r : {Row{0, 0, 0}, Row{5, 4, 1}, Row{10, 7, 1}, Row{11, 8, 2}, Row{total - 1, 274, 40},
                  Row{total, 275, 40}}) {
        SCOPED_TRACE("level sum " + std::to_string(r.levelSum));
        SetLevelSum(r.levelSum);
        g().person().CheckBabyState(0);
        EXPECT_EQ(g().person().day, r.day);
        EXPECT_EQ(g().person().week, r.week);
    }
}

TEST_F(WeekProgressionTest, WithoutThresholdsOnlyTheLevelSumFollows) {
    SetLevelSum(11);
    const int day = g().weeks().m_day, week = g().weeks().m_week, shown = g().weeks().HackWeek;
    g().thresholds().clear();
    SetLevelSum(30);
    EXPECT_EQ(g().weeks().m_currentLevelSum, 30);
    EXPECT_EQ(g().weeks().m_day, day);
    EXPECT_EQ(g().weeks().m_week, week);
    EXPECT_EQ(g().weeks().HackWeek, shown);
}

}  // namespace
}  // namespace qv
