#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "balance/BalanceFields.h"
#include "balance/FirebaseParser.h"
#include "balance/RemoteConfigParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "game/GameScenes.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "services/RemoteConfigManager.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

using Values = std::map<std::string, RemoteConfigService::Value>;

class RemoteConfigTest : public ::testing::Test {
protected:
    // Serves `values` as the next fetch (or a failed one) through the offline service, now online.
    void ServeRemote(bool ok, Values values) {
        auto service = std::make_unique<OfflineRemoteConfigService>();
        service->SetOnline(true);
        service->SetNextFetch(ok, std::move(values), ok ? "" : "HTTP 500");
        world.world().Services().remoteConfig = std::move(service);
    }
    BalanceDatabase& Shipped() {
        if (!m_shipped) {
            m_shipped = std::make_unique<BalanceDatabase>();
            m_shipped->LoadFromDirectory(std::filesystem::path(QV_CONTENT_DIR) / "balance");
        }
        return *m_shipped;
    }
    Log& log() { return world.world().GetLog(); }

    test::TestWorld world;
    std::unique_ptr<BalanceDatabase> m_shipped;
};

TEST_F(RemoteConfigTest, OfflineStartUsesEveryDefaultAndTheBuiltInBalance) {
    StartGame(world.world());
    world.Frames(2);
    RemoteConfigManager* manager = RemoteConfigManager::InstanceIfInitialized();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->fetchStatusIsUpdated) << "set as soon as the defaults are registered";
    ASSERT_TRUE(RunUntilGameScene(world.world(), test::TestWorld::kFrame));
    EXPECT_TRUE(log().Contains("RemoteConfig configured and ready!"));
    EXPECT_FALSE(log().Contains("Fetching data..."));
    RemoteConfigService& remote = world.world().RemoteConfig();
    EXPECT_EQ(remote.GetLong("open_room_week"), 9);
    EXPECT_EQ(remote.GetLong("baby_info_tutr_week"), 3);
    EXPECT_EQ(remote.GetLong("which_rate_to_use"), 2);
    EXPECT_TRUE(remote.GetBool("next_week_reward_from_ugrade_cost"));
    EXPECT_TRUE(remote.GetBool("native_ios_rate_us"));
    for (const char* flag : {"person_3_is_man", "old_week_rewards", "ips_from_prev_prestiges"}) {
        EXPECT_FALSE(remote.GetBool(flag)) << flag;
    }
    EXPECT_EQ(remote.GetString("segment_group_name"), "");
    EXPECT_EQ(remote.GetString("group_upgrades_3"), "");
    FirebaseParser& balance = *FirebaseParser::Instance();
    EXPECT_EQ(balance.groupsUpgradesDatas[1].maxLevel, Shipped().groupsUpgradesDatas[1].maxLevel);
    EXPECT_EQ(balance.weeksDatas[0].countsForWeeks, Shipped().weeksDatas[0].countsForWeeks);
    EXPECT_FLOAT_EQ(balance.noThanksDelay, 2.0f);
}

TEST_F(RemoteConfigTest, RemoteTextsOverwriteExactlyTheRecordsTheyName) {
    std::vector<double> baseCosts(12, 777.0);
    nlohmann::json upgrades = {{"baseCost", baseCosts}};
    nlohmann::json beds = {{"price", std::vector<double>(15, 55.0)}};
    ServeRemote(true, {{"group_upgrades_2", std::string(R"({"maxLevel": 77})")},
                       {"person_1_upgrades_2", upgrades.dump()},
                       {"room_item_1", beds.dump()},
                       {"open_room_week", int64_t{4}}});
    world.Boot();
    FirebaseParser& balance = *FirebaseParser::Instance();
    BalanceDatabase& shipped = Shipped();
    EXPECT_TRUE(log().Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log().Contains("Remote data loaded and ready (last fetch time"));
    EXPECT_EQ(RemoteConfigManager::InstanceIfInitialized(), nullptr) << "the loading scene is gone";
    EXPECT_EQ(world.world().RemoteConfig().GetLong("open_room_week"), 4);

    // Group 2 is entry 1; only its maxLevel moves.
    EXPECT_EQ(balance.groupsUpgradesDatas[1].maxLevel, 77);
    EXPECT_EQ(balance.groupsUpgradesDatas[1].basePrice, shipped.groupsUpgradesDatas[1].basePrice);
    EXPECT_EQ(balance.groupsUpgradesDatas[0].maxLevel, shipped.groupsUpgradesDatas[0].maxLevel);

    // Person 1, prestige 2 is person 0's prestige entry 2; staging copies ips and coeff unchanged.
    const auto& changed = balance.personsUpgradeDatas[0].prestige[2].personUpgradesData;
    const auto& before = shipped.personsUpgradeDatas[0].prestige[2].personUpgradesData;
    for (size_t u = 0; u < changed.size(); ++u) {
        EXPECT_EQ(changed[u].baseCost, 777.0) << u;
        EXPECT_EQ(changed[u].ips, before[u].ips) << u;
        EXPECT_FLOAT_EQ(changed[u].coeff, before[u].coeff) << u;
    }
    EXPECT_EQ(balance.personsUpgradeDatas[0].prestige[1].personUpgradesData[0].baseCost,
              shipped.personsUpgradeDatas[0].prestige[1].personUpgradesData[0].baseCost);

    // Room item 1 is the beds.
    for (const auto& bed : balance.roomItemDatas[0].array) {
        EXPECT_EQ(bed.price, 55.0);
    }
    EXPECT_EQ(balance.roomItemDatas[1].array[0].price, shipped.roomItemDatas[1].array[0].price);
}

TEST_F(RemoteConfigTest, TheParseTakesSixFramesAndTheGameSceneWaitsForIt) {
    StartGame(world.world());
    int framesParsing = 0;
    bool gameBeforeComplete = false;
    for (int i = 0; i < 60 && !world.world().GetScene("Game"); ++i) {
        world.Frames(1);
        RemoteConfigParser* parser = RemoteConfigParser::InstanceIfInitialized();
        if (parser) {
            ++framesParsing;
            gameBeforeComplete |= !parser->isParsesComplete && world.world().GetScene("Game") != nullptr;
            if (parser->isParsesComplete) {
                break;
            }
        }
    }
    EXPECT_EQ(framesParsing, RemoteConfigParser::kSteps);
    EXPECT_FALSE(gameBeforeComplete);
}

TEST_F(RemoteConfigTest, BadRemoteTextsAreLoggedKeepTheirRecordsAndTheStartGoesOn) {
    ServeRemote(true, {{"boosters", std::string("{not json")},
                       {"ads_settings", std::string(R"({"interstitialStartDelay": "soon"})")},
                       {"general_upgrades", std::string("[1, 2]")},
                       {"person_2_upgrades_1", std::string(R"({"ips": [1, 2, 3]})")},
                       {"room_item_3", std::string(R"({"ads": [1]})")}});
    world.Boot();
    FirebaseParser& balance = *FirebaseParser::Instance();
    BalanceDatabase& shipped = Shipped();
    EXPECT_FLOAT_EQ(balance.adsSettingsData.interstitialStartDelay,
                    shipped.adsSettingsData.interstitialStartDelay);
    EXPECT_FLOAT_EQ(balance.bonusesData.addEnergyCoef, shipped.bonusesData.addEnergyCoef);
    for (const char* fragment :
         {"boosters", "interstitialStartDelay", "general_upgrades", "person_2_upgrades_1", "room_item_3"}) {
        EXPECT_TRUE(log().Contains(fragment)) << fragment;
    }
    // A short staging list copies what it has.
    const auto& upgrades = balance.personsUpgradeDatas[1].prestige[1].personUpgradesData;
    EXPECT_EQ(upgrades[0].ips, 1.0);
    EXPECT_EQ(upgrades[2].ips, 3.0);
    EXPECT_EQ(upgrades[5].ips, shipped.personsUpgradeDatas[1].prestige[1].personUpgradesData[5].ips);
}

// A remote price list too short for the baby it prices is refused: the next baby still costs its built-in
// price instead of nothing.
TEST_F(RemoteConfigTest, AShortRemoteNewBabyPriceListLeavesTheNextBabyAtItsBuiltInPrice) {
    ServeRemote(true, {{"person_1_prices", std::string(R"({"newBabyPrices": [0]})")}});
    world.Boot();
    FirebaseParser& balance = *FirebaseParser::Instance();
    const std::vector<double>& builtIn = Shipped().personPricesDatas[0].newBabyPrices;
    EXPECT_EQ(balance.personPricesDatas[0].newBabyPrices, builtIn);
    EXPECT_TRUE(
        log().Contains("\"person_1_prices\": member \"newBabyPrices\" must have at least 3 entries, has 1"));

    // The first baby born and named, with energy just short of the second one's price.
    Person& person = *GameManager::Instance()->currentPerson;
    const PersonUpgradesData& baby = PersonUpgrades::Instance()->Current();
    for (size_t j = 0; j < baby.personUpgradesData.size(); ++j) {
        PersonUpgradeState& u = PersonUpgrades::Instance()->CurrentState().upgrades[j];
        u.currentLevel = baby.personUpgradesData[j].LevelCap();
        world.store().SetInt(PersonUpgrades::LevelKey(0, 1, static_cast<int>(j)), u.currentLevel);
    }
    person.CheckBabyState(0);
    ASSERT_TRUE(person.isComplete);
    world.store().SetString(Person::NameKey(0, 1), "Ana");
    MainData::Instance()->AddEnergy(builtIn[1] - 1, false, false);

    GameManager::Instance()->OnClick_NewBabyStart();
    EXPECT_EQ(person.data.prestigeLevel, 1) << "the second baby is not free";
    EXPECT_EQ(MainData::Instance()->energy, builtIn[1] - 1);
}

TEST_F(RemoteConfigTest, AFailedFetchIsLoggedAndTheDefaultsStay) {
    ServeRemote(false, {{"open_room_week", int64_t{2}}});
    world.Boot();
    EXPECT_TRUE(log().Contains("Fetching data..."));
    EXPECT_TRUE(log().Contains("Fetch encountered an error."));
    EXPECT_TRUE(log().Contains("Fetch failed for unknown reason"));
    EXPECT_EQ(world.world().RemoteConfig().GetLong("open_room_week"), 9);
}

TEST_F(RemoteConfigTest, ASegmentNameIsReportedToBothAnalyticsServices) {
    ServeRemote(true, {{"segment_group_name", std::string("whales")}});
    world.Boot();
    world.Seconds(0.5f);
    int seen = 0;
    for (const auto& e : world.world().GetAnalytics().Events()) {
        if (e.name == "segments") {
            ++seen;
            EXPECT_EQ(e.params.count("whales"), 1u);
        }
    }
    EXPECT_EQ(seen, 2);
}

TEST(RemoteTextTest, NumbersBeyondADoubleAreRefusedAndChangeNothing) {
    // Found by the remote-text fuzzer: such a number made the JSON reader throw.
    for (const char* text :
         {R"({"maxLevel": 13e333333333333333332})", "13e3333333333333,3,2", R"({"basePrice": -1e999})"}) {
        GroupUpgradeData group;
        group.maxLevel = 30;
        group.basePrice = 500;
        std::vector<std::string> log;
        OverwriteResult result = ApplyRemoteText(group, text, "group_upgrades_2", log);
        EXPECT_FALSE(result.isObject) << text;
        EXPECT_EQ(group.maxLevel, 30);
        EXPECT_EQ(group.basePrice, 500);
        ASSERT_FALSE(log.empty()) << text;
        EXPECT_NE(log[0].find("group_upgrades_2"), std::string::npos) << log[0];
    }
}

}  // namespace
}  // namespace qv
