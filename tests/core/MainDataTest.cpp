#include <gtest/gtest.h>

#include "core/CacheUtil.h"
#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "game/GameScenes.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "upgrades/GroupsUpgrades.h"

namespace qv {
namespace {

class GameCoreTest : public ::testing::Test {
protected:
    void Boot() { world.Boot(); }
    MainData& data() { return *MainData::Instance(); }
    View& view(const std::string& path) { return world.world().Views().Get(path); }
    double StoredEnergy() { return std::stod(world.store().GetString("energy")); }
    void Tap() { ASSERT_TRUE(view("UIManager/energyEarnButton").Click()); }

    test::TestWorld world;
};

TEST_F(GameCoreTest, FirstStartHasVibrationOnNoCurrencyAndATapIsStoredAtOnce) {
    Boot();
    EXPECT_TRUE(GameManager::Instance()->isVibration);
    EXPECT_TRUE(view("UIManager/vibrationButtonAndroid").GetBool("TriggerOn"));
    EXPECT_EQ(data().energy, 0.0);
    EXPECT_EQ(data().diamonds, 0.0);
    EXPECT_EQ(view("UIManager/energyText").text, "0");
    Tap();
    EXPECT_EQ(data().energy, 100.0);
    EXPECT_EQ(StoredEnergy(), 100.0);
    EXPECT_EQ(CacheUtil::Get("energy", std::string_view("0")), world.store().GetString("energy"));
    EXPECT_EQ(view("UIManager/floatingText/0").text, "100");
    EXPECT_EQ(view("UIManager/energyEarnButton").TriggerCount("IsPlay"), 1);
    EXPECT_EQ(GameManager::Instance()->m_tapsCount, 1);
}

TEST_F(GameCoreTest, HudStartsFromTheStoredBalanceAndEasesTowardTheCache) {
    world.store().SetString("energy", "1500");
    world.store().SetString("diamonds", "12345");
    Boot();
    EXPECT_EQ(view("UIManager/energyText").text, "1.50k");
    EXPECT_EQ(view("UIManager/diamondsText").text, "12.3k");
    data().AddEnergy(998'500, true, false);
    world.Frames(1);
    double shown = UIManager::Instance()->DisplayedEnergy();
    EXPECT_GT(shown, 1500.0);
    EXPECT_LT(shown, 1'000'000.0) << "the counter eases, it does not jump";
    world.Seconds(3.0f);
    EXPECT_EQ(view("UIManager/energyText").text, "1.00M");
}

TEST_F(GameCoreTest, AddEnergyAppliesTheMultiplierToGainsOnlyAndAlwaysStartsFromTheStore) {
    Boot();
    struct Case {
        int multiplier;
        double value;
        bool applyMultiplier;
        double expectedChange;
    };
    const Case cases[] = {
        {2, 50, true, 100}, {2, 50, false, 50}, {2, -50, true, -50}, {1, 50, true, 50}, {1, 0, true, 0},
    };
    for (const Case& c : cases) {
        MainData::SetEnergyMultiplier(c.multiplier);
        world.store().SetString("energy", "1000");  // another writer: the field is stale now
        data().AddEnergy(c.value, c.applyMultiplier, false);
        EXPECT_EQ(data().energy, 1000 + c.expectedChange) << "value " << c.value << " x" << c.multiplier;
        EXPECT_EQ(StoredEnergy(), 1000 + c.expectedChange);
    }
    MainData::SetEnergyMultiplier(2);
    Tap();
    EXPECT_EQ(view("UIManager/floatingText/0").text, "200") << "the floating text shows the multiplied gain";
}

TEST_F(GameCoreTest, DiamondsAreNeverMultipliedAndRewardsPlayTheirBursts) {
    Boot();
    MainData::SetEnergyMultiplier(2);
    data().AddDiamonds(5, true);
    data().AddDiamonds(-2, false);
    EXPECT_EQ(data().diamonds, 3.0);
    EXPECT_EQ(world.store().GetString("diamonds"), "3");
    EXPECT_EQ(view("UIManager/diamondCoffeePS").TriggerCount("IsPlay"), 1);
    data().AddEnergy(10, true, true);
    EXPECT_EQ(view("UIManager/energyCoffeePS").TriggerCount("IsPlay"), 1);
    EXPECT_EQ(view("UIManager/passiveEnergyText").TriggerCount("IsReward"), 0);
    world.Seconds(1.1f);
    EXPECT_EQ(view("UIManager/passiveEnergyText").TriggerCount("IsReward"), 1)
        << "the income readout flashes 1 s later";
}

TEST_F(GameCoreTest, CategoryMultiplierFollowsTheFourGroupNamesExactly) {
    Boot();
    GroupsUpgrades& groups = *GroupsUpgrades::Instance();
    groups.dietValue = 25;
    groups.leisureValue = 10;
    groups.physicalValue = 0;
    groups.relaxationValue = 200;
    struct Case {
        const char* category;
        double expected;
    };
    for (Case c : {Case{"diet", 1.25}, Case{"leisure", 1.1}, Case{"physical", 1.0}, Case{"relaxation", 3.0},
                   Case{"Diet", 0.0}, Case{"", 0.0}, Case{"sleep", 0.0}}) {
        EXPECT_DOUBLE_EQ(data().GetCategoryMultiplier(c.category), c.expected) << c.category;
    }
}

TEST_F(GameCoreTest, LevelStartIsReportedOnceOnTheFirstPositiveGainOfARun) {
    Boot();
    data().AddEnergy(-10, true, false);
    data().AddEnergy(0, true, false);
    EXPECT_EQ(world.world().GetAnalytics().Count("level_start"), 0);
    Tap();
    Tap();
    data().AddEnergy(500, true, true);
    EXPECT_EQ(world.world().GetAnalytics().Count("level_start"), 1);
}

TEST_F(GameCoreTest, EnergyReportEveryFifteenSecondsWithTapsAndSignedDifference) {
    Boot();
    world.world().GetAnalytics().TakeNew();
    for (int i = 0; i < 10; ++i) {
        Tap();
    }
    world.Seconds(15.5f);
    data().AddEnergy(-600, true, false);  // spending after the first report
    world.Seconds(15.0f);
    std::vector<AnalyticsEvent> reports;
    for (const auto& e : world.world().GetAnalytics().Events()) {
        if (e.name == "energy_earned") {
            reports.push_back(e);
        }
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(std::get<std::string>(reports[0].params.at("taps_count")), "10");
    EXPECT_EQ(std::get<std::string>(reports[0].params.at("energy_plus")), "1000");
    EXPECT_EQ(std::get<std::string>(reports[1].params.at("taps_count")), "0");
    EXPECT_EQ(std::get<std::string>(reports[1].params.at("energy_plus")), "-600");
    EXPECT_EQ(reports[0].sink, "appmetrica");
}

TEST_F(GameCoreTest, VibrationToggleIsStoredShownAndReported) {
    Boot();
    ASSERT_TRUE(view("UIManager/vibrationButtonAndroid").Click());
    EXPECT_EQ(world.store().GetInt("isVibration", 1), 0);
    EXPECT_FALSE(view("UIManager/vibrationButtonAndroid").GetBool("TriggerOn"));
    EXPECT_EQ(world.world().GetAnalytics().Count("vibro_button"), 1);
    EXPECT_EQ(world.world().GetHaptics().Played().back(), HapticStrength::Medium);
}

TEST_F(GameCoreTest, StoredVibrationOffSurvivesARestart) {
    world.store().SetInt("isVibration", 0);
    Boot();
    EXPECT_FALSE(GameManager::Instance()->isVibration);
}

TEST(GameCoreDamagedSave, AStoredBalanceThatIsNotANumberStopsTheStartAndIsLeftAsItIs) {
    for (const char* key : {"energy", "diamonds"}) {
        test::TestWorld world;
        world.store().SetString(key, "12abc");
        StartGame(world.world());
        try {
            RunUntilGameScene(world.world(), test::TestWorld::kFrame);
            FAIL() << "the game started on a damaged " << key;
        } catch (const SaveDataError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + key + "\""), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("12abc"), std::string::npos);
        }
        EXPECT_EQ(world.store().GetString(key), "12abc");
    }
}

TEST_F(GameCoreTest, ABalanceDamagedWhilePlayingKeepsTheLastBalanceAndSavesTheTextAside) {
    Boot();
    Tap();
    world.store().SetString("energy", "garbage");
    Tap();
    EXPECT_EQ(data().energy, 200.0);
    EXPECT_EQ(StoredEnergy(), 200.0);
    EXPECT_EQ(world.store().GetString("energy_damaged"), "garbage");
    EXPECT_TRUE(world.world().GetLog().Contains("energy_damaged"));
}

TEST_F(GameCoreTest, LoadingSequenceUnloadsItselfOnceTheBarIsFullAndKeepsTheDelayService) {
    StartGame(world.world());
    View& bar = view("LoadingManager/progressBar");
    for (int i = 0; i < 30 && !world.world().GetScene("Game"); ++i) {
        world.Frames(1);
    }
    EXPECT_GT(bar.fill, 0.0f);
    EXPECT_LT(bar.fill, 1.0f) << "the game scene loads while the bar fills";
    EXPECT_NE(world.world().GetScene("Game"), nullptr);
    EXPECT_NE(world.world().GetScene("Loading"), nullptr);
    ASSERT_TRUE(RunUntilGameScene(world.world(), test::TestWorld::kFrame));
    EXPECT_GE(bar.fill, 1.0f);
    EXPECT_TRUE(world.world().GetLog().Contains("DestroyCollector"));
    EXPECT_NE(CoroutineActions::Instance(), nullptr);
    EXPECT_EQ(world.world().GetAnalytics().Count("start_game"), 1);
}

}  // namespace
}  // namespace qv
