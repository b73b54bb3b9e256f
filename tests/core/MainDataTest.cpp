#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/CacheUtil.h"
#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "game/GameScenes.h"
#include "platform/MemorySaveStore.h"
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
                   Case{"Diet", 0.0}, Case{"", 0.0}, Case{"sleep", 0.0},
                   // names as long as a group's
                   Case{"Leisure", 0.0}, Case{"pleasure", 0.0}, Case{"relaxatiom", 0.0}, Case{"dies", 0.0}}) {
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

// A balance another writer left as something the game never writes (an int from an older save, a float or a
// negative from the console's `store set`, a text that is no finite number) is not read as 0 or taken as it
// is: the change starts from the last balance, and the stored value is kept aside in its own type.
TEST(GameCoreDamagedBalance, WhilePlayingTheLastBalanceIsKeptAndTheStoredValueSetAside) {
    struct Case {
        const char* name;
        std::function<void(SaveStore&, const std::string&)> write;
        std::function<bool(SaveStore&, const std::string&)> keptAside;
    };
    auto text = [](const char* value) {
        return Case{value, [value](SaveStore& s, const std::string& key) { s.SetString(key, value); },
                    [value](SaveStore& s, const std::string& key) { return s.GetString(key) == value; }};
    };
    const std::vector<Case> cases = {
        {"int 5000", [](SaveStore& s, const std::string& key) { s.SetInt(key, 5000); },
         [](SaveStore& s, const std::string& key) {
             return s.TypeOf(key) == SaveStore::Type::Int && s.GetInt(key) == 5000;
         }},
        {"float -5", [](SaveStore& s, const std::string& key) { s.SetFloat(key, -5.0f); },
         [](SaveStore& s, const std::string& key) {
             return s.TypeOf(key) == SaveStore::Type::Float && s.GetFloat(key) == -5.0f;
         }},
        text("-5"),
        text("-0.001"),
        text("nan"),
        text("NaN"),
        text("inf"),
        text("-inf"),
        text("1e400"),
        text(""),
    };
    for (const char* key : {"energy", "diamonds"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " holding " + c.name);
            test::TestWorld world;
            world.Boot();
            MainData& data = *MainData::Instance();
            auto gain = [&](double v) {
                return std::string(key) == "energy" ? data.AddEnergy(v, true, false)
                                                    : data.AddDiamonds(v, false);
            };
            const double& balance = std::string(key) == "energy" ? data.energy : data.diamonds;
            ASSERT_TRUE(gain(5000));
            c.write(world.store(), key);
            auto& store = dynamic_cast<MemorySaveStore&>(world.store());
            const uint64_t writes = store.DurableWrites();
            EXPECT_TRUE(gain(100));
            EXPECT_EQ(store.DurableWrites() - writes, 1u) << "the value set aside and the balance, together";
            EXPECT_EQ(balance, 5100.0);
            EXPECT_EQ(world.store().GetString(key), "5100");
            EXPECT_EQ(CacheUtil::Get(key, std::string_view("0")), "5100");
            const std::string aside = std::string(key) + "_damaged";
            EXPECT_TRUE(c.keptAside(world.store(), aside));
            EXPECT_TRUE(world.world().GetLog().Contains(aside));
        }
    }
}

// What a purchase tests its price against is the same guarded reading.
TEST_F(GameCoreTest, APriceIsTestedAgainstTheStoredBalanceWhateverItHolds) {
    Boot();
    data().AddEnergy(300, false, false);
    world.store().SetString("energy", "-1e9");
    EXPECT_EQ(data().StoredEnergy(), 300.0) << "the last balance";
    EXPECT_FALSE(data().SpendEnergy(301, "a test purchase"));
    EXPECT_TRUE(data().SpendEnergy(300, "a test purchase"));
    EXPECT_EQ(world.store().GetString("energy"), "0");
    EXPECT_EQ(world.store().GetString("energy_damaged"), "-1e9");
    for (double price : {-5.0, std::nan(""), HUGE_VAL}) {
        data().AddEnergy(1000, false, false);
        EXPECT_FALSE(data().SpendEnergy(price, "a test purchase")) << price;
        EXPECT_EQ(world.store().GetString("energy"), "1000") << price;
        data().AddEnergy(-1000, false, false);
    }
}

// No change leaves a balance below 0 or not a finite number: such a change is refused with a line and
// writes nothing.
TEST_F(GameCoreTest, AChangeThatWouldLeaveTheBalanceNegativeOrNotANumberIsRefused) {
    Boot();
    data().AddEnergy(200, false, false);
    data().AddDiamonds(50, false);
    const uint64_t writes = dynamic_cast<MemorySaveStore&>(world.store()).DurableWrites();
    EXPECT_FALSE(data().AddEnergy(-201, true, false));
    EXPECT_FALSE(data().AddEnergy(std::nan(""), true, false));
    EXPECT_FALSE(data().AddEnergy(HUGE_VAL, true, false));
    EXPECT_FALSE(data().AddDiamonds(-51, false));
    EXPECT_FALSE(data().AddDiamonds(std::nan(""), false));
    EXPECT_EQ(dynamic_cast<MemorySaveStore&>(world.store()).DurableWrites(), writes) << "nothing written";
    EXPECT_EQ(world.store().GetString("energy"), "200");
    EXPECT_EQ(world.store().GetString("diamonds"), "50");
    EXPECT_EQ(data().energy, 200.0);
    EXPECT_TRUE(
        world.world().GetLog().Contains("\"energy\": a change of -201 would leave the balance at -1"));
    EXPECT_TRUE(data().AddEnergy(-200, true, false)) << "down to 0 exactly is fine";
    EXPECT_EQ(world.store().GetString("energy"), "0");

    // The largest balance stays what it is when a gain would pass the largest number.
    world.store().SetString("energy", "1.5e308");
    EXPECT_FALSE(data().AddEnergy(1e308, false, false));
    EXPECT_EQ(world.store().GetString("energy"), "1.5e308");
    EXPECT_EQ(data().energy, 1.5e308);
}

// At start a negative balance (an older game could overdraw) starts as 0 with the value set aside; anything
// else that is no balance stops the start and the save is left as it is.
TEST(GameCoreDamagedSave, AtStartANegativeBalanceStartsAtZeroAndOtherDamageStopsTheStart) {
    enum class Outcome { Starts, StartsAtZeroSetAside, Refused };
    struct Case {
        const char* name;
        std::function<void(SaveStore&, const std::string&)> write;
        Outcome outcome;
    };
    auto text = [](const char* value, Outcome outcome) {
        return Case{value, [value](SaveStore& s, const std::string& key) { s.SetString(key, value); },
                    outcome};
    };
    const std::vector<Case> cases = {
        text("-2000", Outcome::StartsAtZeroSetAside),
        text("-0", Outcome::Starts),  // zero, whatever its sign
        {"int 5000", [](SaveStore& s, const std::string& key) { s.SetInt(key, 5000); }, Outcome::Refused},
        {"float -5", [](SaveStore& s, const std::string& key) { s.SetFloat(key, -5.0f); }, Outcome::Refused},
        text("nan", Outcome::Refused),
        text("inf", Outcome::Refused),
        text("1e400", Outcome::Refused),
    };
    for (const char* key : {"energy", "diamonds"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " holding " + c.name);
            test::TestWorld world;
            c.write(world.store(), key);
            const SaveStore::Type type = world.store().TypeOf(key);
            const std::string stored = world.store().GetString(key);
            const std::string aside = std::string(key) + "_damaged";
            StartGame(world.world());
            if (c.outcome == Outcome::Refused) {
                EXPECT_THROW(RunUntilGameScene(world.world(), test::TestWorld::kFrame), SaveDataError);
                EXPECT_EQ(world.store().TypeOf(key), type) << "left as it is";
                EXPECT_EQ(world.store().GetString(key), stored);
                EXPECT_FALSE(world.store().HasKey(aside));
                continue;
            }
            ASSERT_TRUE(RunUntilGameScene(world.world(), test::TestWorld::kFrame));
            MainData& data = *MainData::Instance();
            EXPECT_EQ(std::string(key) == "energy" ? data.energy : data.diamonds, 0.0);
            EXPECT_EQ(world.store().GetString(key), "0");
            const bool setAside = c.outcome == Outcome::StartsAtZeroSetAside;
            EXPECT_EQ(world.store().GetString(aside), setAside ? c.name : "");
            EXPECT_EQ(world.world().GetLog().Contains(aside), setAside);
        }
    }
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
