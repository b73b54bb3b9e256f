#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "progression/Person.h"
#include "upgrades/UpgradesScene.h"

namespace qv {
namespace {

using Group = GroupsUpgrades::Group;

class GroupsUpgradesTest : public ::testing::Test {
protected:
    void Load() { scene.Load(world); }
    GroupsUpgrades& groups() { return *GroupsUpgrades::Instance(); }
    GroupsUpgradesUI& ui() { return *GroupsUpgradesUI::Instance(); }
    View& view(const std::string& field) { return world.world().Views().Get("GroupsUpgradesUI", field); }
    View& looks(const std::string& field) {
        return world.world().Views().Get("GroupsUpgradesOnOffUI", field);
    }
    void FirstPerson(int week, int prestige) {
        ui().firstPersonWeek = [week] { return week; };
        ui().firstPersonPrestigeLevel = [prestige] { return prestige; };
        ui().RefreshInfo();
    }
    void SetEnergy(double value) {
        MainData& data = *MainData::Instance();
        data.AddEnergy(value - data.energy, false, false);
    }

    test::TestWorld world;
    test::UpgradesScene scene;
};

TEST_F(GroupsUpgradesTest, PricesAreRoundedToTensHundredsOrThousandsWhenChargedAndWhenShown) {
    struct Case {
        double basePrice;
        int level;  // coef 2 per level
        double charged;
        const char* shown;
    };
    const Case cases[] = {
        {1234, 0, 1230, "1.23k"}, {9995, 0, 10000, "10.0k"},  {617, 1, 1230, "1.23k"},
        {125, 0, 120, "120"},     {12345, 0, 12300, "12.3k"}, {10000, 0, 10000, "10.0k"},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        test::UpgradesScene s;
        s.groups[0].basePrice = c.basePrice;
        w.store().SetInt("dietLevel", c.level);
        s.Load(w);
        GroupsUpgrades& g = *GroupsUpgrades::Instance();
        EXPECT_EQ(g.GetDietPrice(), c.charged) << c.basePrice << " at level " << c.level;
        EXPECT_EQ(w.world().Views().Get("GroupsUpgradesUI", "dietUgradePriceText").text, c.shown)
            << c.basePrice;
        MainData& data = *MainData::Instance();
        data.AddEnergy(1e6, false, false);
        g.DietUpgrade();
        EXPECT_EQ(data.energy, 1e6 - c.charged) << c.basePrice;
    }
}

TEST_F(GroupsUpgradesTest, APercentIsShownWithOneDecimalAndMultipliesItsGroupsIncome) {
    scene.groups[0].value = 12.34f;
    scene.groups[2].value = 12.34f;
    scene.groups[2].valueCoef = 1.1f;
    Load();
    EXPECT_EQ(view("dietCurrentValueText").text, "12.3%");
    EXPECT_EQ(view("dietGreenValueText").text, "+6.2") << "12.34 x 1.5 - 12.34 = 6.17";
    EXPECT_EQ(view("physicalGreenValueText").text, "+1.2");
    EXPECT_EQ(view("leisureCurrentValueText").text, "10.0%");
    const MainData& data = *MainData::Instance();
    EXPECT_NEAR(data.GetCategoryMultiplier("diet"), 1.1234, 1e-6);
    EXPECT_NEAR(data.GetCategoryMultiplier("physical"), 1.1234, 1e-6);
    EXPECT_DOUBLE_EQ(data.GetCategoryMultiplier("leisure"), 1.1);
    EXPECT_EQ(data.GetCategoryMultiplier("sleep"), 0.0) << "a category that is no group earns nothing";
}

TEST_F(GroupsUpgradesTest, DietAndLeisureGrowInDoublePhysicalAndRelaxationInSinglePrecision) {
    for (auto& g : scene.groups) {
        g.valueCoef = 1.1f;
    }
    for (const char* key : {"dietLevel", "leisureLevel", "physicalLevel", "relaxationLevel"}) {
        world.store().SetInt(key, 7);
    }
    Load();
    auto isSingle = [](double v) { return static_cast<double>(static_cast<float>(v)) == v; };
    EXPECT_FALSE(isSingle(groups().dietValue));
    EXPECT_FALSE(isSingle(groups().leisureValue));
    EXPECT_TRUE(isSingle(groups().physicalValue));
    EXPECT_TRUE(isSingle(groups().relaxationValue));
    EXPECT_NEAR(groups().dietValue, 10 * 1.948717, 1e-4) << "10 x 1.1^7";
    EXPECT_NEAR(groups().physicalValue, groups().dietValue, 1e-4);
    EXPECT_EQ(groups().dietValue, groups().GetDietValue());
    EXPECT_EQ(groups().physicalValue, static_cast<double>(groups().GetPhysicalValue()));
}

TEST_F(GroupsUpgradesTest, AGroupOpensByTheFirstPersonsWeekOrHerSecondBaby) {
    Load();
    // Diet opens at week 5.
    struct Case {
        int week;
        int prestige;
        bool open;
    };
    for (const Case& c : {Case{4, 1, false}, Case{5, 1, true}, Case{40, 1, true}, Case{0, 2, true},
                          Case{4, 3, true}, Case{0, 1, false}}) {
        FirstPerson(c.week, c.prestige);
        const std::string what = "week " + std::to_string(c.week) + " prestige " + std::to_string(c.prestige);
        EXPECT_EQ(ui().IsGroupOpen(Group::Diet), c.open) << what;
        EXPECT_EQ(view("dietUprgadeButton").active, c.open) << what;
        EXPECT_EQ(view("dietDescriptionText").active, c.open) << what;
        EXPECT_EQ(view("dietRequirementsText").active, !c.open) << what;
        if (c.open) {
            EXPECT_TRUE(view("dietGreenValuePlate").active) << what;
        }
        EXPECT_EQ(looks("dietPanelImage").sprite, c.open ? "panelOnSprite" : "panelOffSprite") << what;
        EXPECT_EQ(looks("dietCircleImage").sprite, c.open ? "circleOnSprite" : "circlelOffSprite") << what;
        EXPECT_EQ(view("dietUpragdeIconImage").sprite, c.open ? "dietOnSprite" : "dietOffSprite") << what;
    }
    FirstPerson(4, 1);
    EXPECT_EQ(view("dietRequirementsText").text, "Week 5");
    EXPECT_EQ(view("relaxationRequirementsText").text, "Week 8");
    EXPECT_EQ(view("dietDescriptionText").text, LLG::Get("groupUpgrades.rationGroupBonus"));
    EXPECT_FALSE(view("dietDescriptionText").text.empty());
}

TEST_F(GroupsUpgradesTest, WithoutTheFirstPersonsStateOnlyHerStoredPrestigeCounts) {
    world.store().SetInt("Person0PrestigeLevel", 2);
    Load();
    EXPECT_TRUE(ui().IsGroupOpen(Group::Relaxation));
    world.store().SetInt("Person0PrestigeLevel", 1);
    EXPECT_FALSE(ui().IsGroupOpen(Group::Relaxation));
}

TEST_F(GroupsUpgradesTest, AtTheHighestLevelTheRowShowsMaxAndStaysDisabledAfterTheRequirementCheck) {
    world.store().SetInt("leisureLevel", 30);
    Load();
    FirstPerson(40, 1);
    SetEnergy(1e30);
    ui().OpenPanel();
    world.Frames(1);
    EXPECT_EQ(view("leisureUpgradePriceText").text, "MAX");
    EXPECT_FALSE(view("leisureGreenValuePlate").active);
    EXPECT_TRUE(view("leisureUpgradeButton").active);
    EXPECT_FALSE(view("leisureUpgradeButton").interactable);
    EXPECT_TRUE(view("dietUprgadeButton").interactable) << "the rows below their top can be bought";
    EXPECT_TRUE(view("dietGreenValuePlate").active);
}

TEST_F(GroupsUpgradesTest, TheBuyButtonFollowsTheBalanceWhileThePanelIsOpen) {
    Load();
    FirstPerson(40, 1);
    ui().OpenPanel();
    SetEnergy(4999);
    world.Frames(1);
    EXPECT_FALSE(view("dietUprgadeButton").interactable);
    EXPECT_FALSE(ui().EnoughEnergyToUpgrade(5000));
    SetEnergy(5000);
    world.Frames(1);
    EXPECT_TRUE(view("dietUprgadeButton").interactable);
    EXPECT_FALSE(view("leisureUpgradeButton").interactable) << "leisure costs 10 000";
}

// From the frame of the scene's start, a buy button is pressable only while its price is covered and the
// panel is open: before the panel was ever opened none is, and the one the balance covers is as it opens.
TEST_F(GroupsUpgradesTest, ABuyButtonIsPressableOnlyWhileItsPriceIsCoveredFromTheFirstFrame) {
    Load();
    FirstPerson(40, 1);
    for (const char* button :
         {"dietUprgadeButton", "leisureUpgradeButton", "physicalUpgradeButton", "relaxationUpgradeButton"}) {
        EXPECT_FALSE(view(button).interactable) << button << " before any frame";
        EXPECT_FALSE(view(button).Click()) << button;
    }
    EXPECT_EQ(groups().dietLevel, 0);
    ASSERT_FALSE(ui().panelIsOpen);
    SetEnergy(5000);  // diet; leisure costs 10 000
    world.Frames(1);
    EXPECT_FALSE(view("dietUprgadeButton").interactable) << "covered, but the panel is closed";
    ui().OpenPanel();
    EXPECT_TRUE(view("dietUprgadeButton").interactable) << "as the panel opens, not a frame later";
    EXPECT_FALSE(view("leisureUpgradeButton").interactable);
}

// Two presses in one frame: the first pays 5 000, the second would need 10 000 of the 7 000 left; the
// purchase itself refuses a price above the stored balance and a level above the top.
TEST_F(GroupsUpgradesTest, APurchaseTheBalanceOrTheTopDoesNotAllowBuysNothing) {
    Load();
    FirstPerson(40, 1);
    ui().OpenPanel();
    SetEnergy(12000);
    world.Frames(1);
    EXPECT_TRUE(view("dietUprgadeButton").Click());
    view("dietUprgadeButton").Click();
    groups().DietUpgrade();  // a press the view did not stop
    EXPECT_EQ(groups().dietLevel, 1);
    EXPECT_EQ(MainData::Instance()->energy, 7000.0);
    EXPECT_EQ(world.store().GetString("energy"), "7000");

    world.store().SetString("energy", "100");  // lowered behind the game's back
    SetEnergy(1e30);
    world.store().SetString("energy", "100");
    groups().LeisureUpgrade();
    EXPECT_EQ(groups().leisureLevel, 0);
    EXPECT_EQ(world.store().GetString("energy"), "100");

    world.store().SetString("energy", "1e30");
    groups().relaxationLevel = 30;  // its top
    groups().RelaxationUpgrade();
    EXPECT_EQ(groups().relaxationLevel, 30);
    EXPECT_EQ(world.store().GetString("energy"), "1e30");
    EXPECT_FALSE(world.store().HasKey("relaxationLevel"));
    EXPECT_TRUE(world.world().GetLog().Contains("relaxationLevel is at its highest level; nothing bought"));
}

TEST_F(GroupsUpgradesTest, BuyingChargesStoresRecomputesAndGivesTheInterstitialItsChance) {
    Load();
    FirstPerson(40, 1);
    int interstitialChecks = 0;
    groups().showInterstitialAd = [&] { ++interstitialChecks; };
    SetEnergy(20000);
    ui().OpenPanel();
    world.Frames(1);  // the button shows what the balance allows from the next frame
    const size_t eventsBefore = world.world().GetAnalytics().Events().size();
    ASSERT_TRUE(view("physicalUpgradeButton").Click());
    EXPECT_EQ(MainData::Instance()->energy, 5000.0) << "physical costs 15 000";
    EXPECT_EQ(groups().physicalLevel, 1);
    EXPECT_EQ(world.store().GetInt("physicalLevel"), 1);
    EXPECT_EQ(groups().physicalValue, 15.0);
    EXPECT_DOUBLE_EQ(MainData::Instance()->GetCategoryMultiplier("physical"), 1.15);
    EXPECT_EQ(world.world().GetHaptics().Played().back(), HapticStrength::Light);
    EXPECT_EQ(interstitialChecks, 1);
    EXPECT_EQ(world.world().GetAnalytics().Events().size(), eventsBefore)
        << "no analytics for a group upgrade";
    EXPECT_EQ(view("physicalUpgradePriceText").text, "30.0k");
    EXPECT_EQ(view("physicalCurrentValueText").text, "15.0%");
    EXPECT_EQ(view("physicalUpgradeButton").TriggerCount("IsPlay"), 1);
    EXPECT_EQ(view("physicalUpragdeIconImage").TriggerCount("IsPlay"), 1);
}

TEST_F(GroupsUpgradesTest, StoredLevelsAreReadAtStartAndTheRecordsAreTheHoldersObjects) {
    world.store().SetInt("relaxationLevel", 2);
    Load();
    EXPECT_EQ(groups().relaxationLevel, 2);
    EXPECT_EQ(groups().relaxationValue, 22.5);
    EXPECT_EQ(groups().GetRelaxationPrice(), 80000.0);
    EXPECT_EQ(groups().relaxationData, &FirebaseParser::Instance()->groupsUpgradesDatas[3]);
    EXPECT_EQ(groups().dietData, &FirebaseParser::Instance()->groupsUpgradesDatas[0]);
}

TEST(GroupsUpgradesInTheGame, OnlyTheFirstPersonsWeekOrBabyOpensAGroup) {
    test::TestWorld world;
    world.Boot();
    if (!GroupsUpgradesUI::Instance()) {  // until the game scene holds the rows itself
        SceneObject& rows = world.world().GetScene("Game")->CreateObject("GroupsUpgradesUI");
        rows.AddComponent<GroupsUpgradesOnOffUI>();
        rows.AddComponent<GroupsUpgradesUI>();
    }
    GameManager& game = *GameManager::Instance();
    ASSERT_GE(game.persons.size(), 2u);
    Person& first = *game.persons[0];
    Person& second = *game.persons[1];
    GroupsUpgradesUI& ui = *GroupsUpgradesUI::Instance();
    const int opensAt = GroupsUpgrades::Instance()->dietData->requirementsWeek;
    ASSERT_GT(opensAt, 1);

    first.week = opensAt - 1;
    second.week = 20;
    game.currentPerson = &second;
    ui.RefreshInfo();
    EXPECT_FALSE(ui.IsGroupOpen(Group::Diet)) << "another person's week does not count";
    EXPECT_TRUE(world.world().Views().Get("GroupsUpgradesUI/dietRequirementsText").active);
    first.week = opensAt;
    ui.RefreshInfo();
    EXPECT_TRUE(ui.IsGroupOpen(Group::Diet));
    EXPECT_TRUE(world.world().Views().Get("GroupsUpgradesUI/dietUprgadeButton").active);
    first.week = 0;
    first.data.prestigeLevel = 2;
    EXPECT_TRUE(ui.IsGroupOpen(Group::Diet)) << "her second baby starts at week 0, the group stays open";
}

}  // namespace
}  // namespace qv
