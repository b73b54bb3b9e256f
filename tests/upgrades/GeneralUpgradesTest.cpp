/*
 * Checks the three energy upgrades, from the bare level arithmetic to the buttons of the panel
 * that sells them. A test adjusts the scene or the save, calls Load, then buys through a view or
 * straight through the upgrade methods, and compares levels, balance, save, texts and log. Scene
 * values and stored levels have to be in place before Load, while ad hooks and direct level
 * changes follow it because they go through the loaded singletons. A step is either paid with
 * energy or granted by a video, and the level it starts from decides which one the panel offers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/StoredNumber.h"
#include "engine/MissingManager.h"
#include "upgrades/UpgradesScene.h"

namespace qv {
namespace {

using Type = GeneralUpgrades::Type;

class GeneralUpgradesTest : public ::testing::Test {
protected:
    // Left to the tests instead of a SetUp, so that a test can change scene values or the save
    // first.
    void Load() { scene.Load(world); }
    GeneralUpgrades& upgrades() { return *GeneralUpgrades::Instance(); }
    GeneralUpgradesUI& ui() { return *GeneralUpgradesUI::Instance(); }
    View& view(const std::string& field) { return world.world().Views().Get("GeneralUpgradesUI", field); }
    // Adds the difference instead of writing the field: going from 999 to 1000 adds 1. A purchase
    // is checked against the stored balance, so the change has to take the game's own route.
    void SetEnergy(double value) {
        MainData& data = *MainData::Instance();
        data.AddEnergy(value - data.energy, false, false);
    }
    // Writes the level field alone: nothing is paid or stored, and the panel is not redrawn. A
    // test that reads texts afterwards has to refresh the rows, open the panel or run a frame.
    void SetLevel(Type type, int level) {
        switch (type) {
            case Type::Tap:
                upgrades().tapLevel = level;
                break;
            case Type::OfflineTime:
                upgrades().offlineTimeLevel = level;
                break;
            case Type::BonusInMin:
                upgrades().bonusInMinLevel = level;
                break;
        }
    }
    // Leaves the upgrade at the given level, so a second call simply moves it on. BonusInMin
    // breaks out of the switch to the last return, which gives the function a result on every
    // path.
    double ValueAtLevel(Type type, int level) {
        SetLevel(type, level);
        switch (type) {
            case Type::Tap:
                return upgrades().GetTapValue();
            case Type::OfflineTime:
                return upgrades().GetOfflineTimeValue();
            case Type::BonusInMin:
                break;
        }
        return upgrades().GetBonusInMinValue();
    }
    std::vector<AnalyticsEvent> Events(const std::string& name) {
        std::vector<AnalyticsEvent> out;
        for (const auto& e : world.world().GetAnalytics().Events()) {
            if (e.name == name) {
                out.push_back(e);
            }
        }
        return out;
    }

    // Declared before the scene and therefore destroyed after it: the world a scene was loaded
    // into outlives that scene.
    test::TestWorld world;
    test::UpgradesScene scene;
};

TEST(GeneralUpgradesVideoLevels, TheTapCountsItsVideoLevelsFromOneAboveTheStepTheOthersFromTheStep) {
    struct Case {
        int remainder;
        std::vector<int> expected;
    };
    // The first video level, 5, counts whatever its remainder; after it, a level counts when
    // dividing it by 10 leaves the given remainder. 11 leaves 1 and 20 leaves 0. Levels 1 and 0
    // would fit as well but lie below the first video level, so they are not listed.
    for (const Case& c : {Case{1, {5, 11, 21, 31}}, Case{0, {5, 10, 20, 30}}}) {
        std::vector<int> found;
        // Collects every hit from 0 to 35, so a level too many fails the comparison just as a
        // missing one does.
        for (int level = 0; level <= 35; ++level) {
            if (GeneralUpgrades::IsVideoLevel(level, true, 5, 10, c.remainder)) {
                found.push_back(level);
            }
        }
        EXPECT_EQ(found, c.expected) << "remainder " << c.remainder;
    }
    EXPECT_FALSE(GeneralUpgrades::IsVideoLevel(5, false, 5, 10, 0)) << "video levels switched off";
    EXPECT_TRUE(GeneralUpgrades::IsVideoLevel(5, true, 5, 0, 0))
        << "a zero step leaves the first video level";
    EXPECT_FALSE(GeneralUpgrades::IsVideoLevel(10, true, 5, 0, 0)) << "and no division by zero";
}

TEST_F(GeneralUpgradesTest, EachStepUsesTheVideoFactorExactlyFromAVideoLevel) {
    Load();
    // Ordinary factor 1.5, video factor 3, first video level 5, step 10.
    struct Case {
        Type type;
        int from;
        double factor;
    };
    // The level a step starts from picks the factor, not the one it reaches: the tap step from 4
    // to 5 multiplies by 1.5 and the step from 5 to 6 by 3. At 10 and 11 the tap and the offline
    // rows swap factors, because their remainders differ.
    const Case cases[] = {
        {Type::Tap, 4, 1.5},         {Type::Tap, 5, 3.0},          {Type::Tap, 10, 1.5},
        {Type::Tap, 11, 3.0},        {Type::OfflineTime, 10, 3.0}, {Type::OfflineTime, 11, 1.5},
        {Type::OfflineTime, 5, 3.0}, {Type::BonusInMin, 10, 3.0},  {Type::BonusInMin, 11, 1.5},
    };
    for (const Case& c : cases) {
        const double before = ValueAtLevel(c.type, c.from);
        const double after = ValueAtLevel(c.type, c.from + 1);
        // A ratio of two products of doubles need not come out exact, hence the tolerance.
        EXPECT_NEAR(after / before, c.factor, 1e-6)
            << GeneralUpgrades::LevelKey(c.type) << " step " << c.from << " -> " << c.from + 1;
    }
}

TEST_F(GeneralUpgradesTest, LevelZeroIsTheBaseAndTheGainIsTheFirstStep) {
    Load();
    EXPECT_EQ(upgrades().tapValue, 100.0);
    EXPECT_EQ(upgrades().offlineTimeValue, 60.0);
    EXPECT_EQ(upgrades().bonusInMinValue, 10.0);
    EXPECT_EQ(MainData::Instance()->CreateEnergy(), 100.0) << "the tap value is the energy of a tap";
    EXPECT_EQ(upgrades().GetTapPrice(), 1000.0);
    EXPECT_EQ(upgrades().GetOfflineTimePrice(), 20000.0);
    // A gain is the next value minus the present one. At level 0 that is half the base, since the
    // first step multiplies by 1.5: 150 - 100 = 50, 90 - 60 = 30 and 15 - 10 = 5.
    EXPECT_EQ(upgrades().GetNextTapValueDifference(), 50.0);
    EXPECT_EQ(upgrades().GetOfflineTimeValueDifference(), 30.0);
    EXPECT_EQ(upgrades().GetBonusInMinValueDifference(), 5.0);
    // The first start writes the two offline levels back; the tap level is only read.
    EXPECT_TRUE(world.store().HasKey("offlineTimeLevel"));
    EXPECT_TRUE(world.store().HasKey("bonusInMinLevel"));
    EXPECT_FALSE(world.store().HasKey("tapLevel"));
}

TEST_F(GeneralUpgradesTest, StoredLevelsAreReadAtStart) {
    // Stored before Load, because the levels are read from the save at start.
    world.store().SetInt("tapLevel", 3);
    world.store().SetInt("offlineTimeLevel", 2);
    Load();
    EXPECT_DOUBLE_EQ(upgrades().tapValue, 100 * 1.5 * 1.5 * 1.5);
    EXPECT_DOUBLE_EQ(MainData::Instance()->CreateEnergy(), 337.5);
    EXPECT_DOUBLE_EQ(upgrades().offlineTimeValue, 135.0);
    // A price doubles with every level: three tap levels turn 1000 into 8000, two offline levels
    // turn 20 000 into 80 000. The values grow by 1.5 a step over the same levels, the tap from
    // 100 to 337.5.
    EXPECT_EQ(upgrades().GetTapPrice(), 8000.0);
    EXPECT_EQ(upgrades().GetOfflineTimePrice(), 80000.0);
}

TEST_F(GeneralUpgradesTest, OnlyTheOfflinePricesAreRoundedWhenChargedAndWhenShown) {
    struct Case {
        double basePrice;
        double tapCharged;
        double offlineCharged;
        const char* tapShown;
        const char* offlineShown;
    };
    // The rounding unit grows with the price: tens at 125, hundreds at 12345. A price halfway
    // between two units goes to the even one, so 12.5 tens become 12 and 13.5 tens become 14.
    // These two rows tell that apart from always rounding a half up.
    const Case cases[] = {
        {12345, 12345, 12300, "12.3k", "12.3k"},
        {125, 125, 120, "125", "120"},
        {135, 135, 140, "135", "140"},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        test::UpgradesScene s;
        s.general.tapBasePrice = c.basePrice;
        s.general.offlineTimeBasePrice = c.basePrice;
        // This field is the base price of the third upgrade, as its price text below confirms. At
        // level 0 the base is the price itself, so one number serves all three rows.
        s.general.bonusInMinBase = c.basePrice;
        s.Load(w);
        View& views = w.world().Views().Get("GeneralUpgradesUI", "tapUgradePriceText");
        EXPECT_EQ(views.text, c.tapShown) << c.basePrice;
        EXPECT_EQ(w.world().Views().Get("GeneralUpgradesUI", "offlineTimeUpgradePriceText").text,
                  c.offlineShown);
        EXPECT_EQ(w.world().Views().Get("GeneralUpgradesUI", "bonusInMinUpgradePriceText").text,
                  c.offlineShown);

        MainData& data = *MainData::Instance();
        data.AddEnergy(1e6, false, false);
        GeneralUpgrades& g = *GeneralUpgrades::Instance();
        g.TapUpgrade(false);
        EXPECT_EQ(data.energy, 1e6 - c.tapCharged) << c.basePrice;
        g.OfflineTimeUpgrade(false);
        g.BonusInMinUpgrade(false);
        // Two rounded prices come off on top of the exact tap price. For 12345 that is 1 000 000 -
        // 12 345 - 2 x 12 300 = 963 055.
        EXPECT_EQ(data.energy, 1e6 - c.tapCharged - 2 * c.offlineCharged) << c.basePrice;
        // The save keeps the balance as text, so it is compared in the stored format and not as a
        // number.
        EXPECT_EQ(FormatStoredDouble(data.energy), w.store().GetString("energy"));
    }
}

TEST_F(GeneralUpgradesTest, ALevelUpStoresTheLevelAndUpdatesTheTapHapticAndPanel) {
    Load();
    SetEnergy(5000);
    ui().OpenPanel();
    world.Frames(1);  // the button shows what the balance allows from the next frame
    // This one press carries the whole purchase: level 0 to 1, value 100 x 1.5 = 150, and 5000 -
    // 1000 = 4000 left. The row then shows the doubled price of the next step as 2.00k.
    ASSERT_TRUE(view("tapUprgadeButton").Click());
    EXPECT_EQ(upgrades().tapLevel, 1);
    EXPECT_EQ(world.store().GetInt("tapLevel"), 1);
    EXPECT_EQ(upgrades().tapValue, 150.0);
    EXPECT_EQ(MainData::Instance()->CreateEnergy(), 150.0);
    EXPECT_EQ(MainData::Instance()->energy, 4000.0);
    // Looks at the latest haptic only, so one played earlier makes no difference.
    EXPECT_EQ(world.world().GetHaptics().Played().back(), HapticStrength::Medium);
    EXPECT_EQ(view("tapUgradePriceText").text, "2.00k");
    EXPECT_EQ(view("tapCurrentValueText").text, "150");
    EXPECT_EQ(view("tapUprgadeButton").TriggerCount("IsPlay"), 1);
    EXPECT_EQ(view("tapUpragdeIconImage").TriggerCount("IsPlay"), 1);
}

TEST_F(GeneralUpgradesTest, RowsShowDescriptionsGainsAndCurrentValues) {
    Load();
    EXPECT_EQ(view("tapUpDescriptionText").text, "Energy for every tap");
    EXPECT_EQ(view("offlineTimeDescriptionText").text, LLG::Get("generalUpgrades.lowercaseOfflineTimeBonus"));
    EXPECT_EQ(view("bonusInMinDescriptionText").text, LLG::Get("generalUpgrades.offlineEarningInMin"));
    // The two checks above compare against looked-up texts and would also hold if both sides were
    // empty; this one rules that out for the offline time.
    EXPECT_FALSE(view("offlineTimeDescriptionText").text.empty());
    EXPECT_EQ(view("tapGreenValueText").text, "+50");
    EXPECT_EQ(view("offlineTimeGreenValueText").text, "+30");
    EXPECT_EQ(view("bonusInMinGreenValueText").text, "+5");
    EXPECT_EQ(view("tapCurrentValueText").text, "100");
    EXPECT_EQ(view("offlineTimeCurrentValueText").text, "60 min");
    EXPECT_EQ(view("bonusInMinCurrentValueText").text, "10%");

    // Gains keep their decimal below 1000 only for the tap; the offline rows drop it.
    SetLevel(Type::Tap, 1);
    SetLevel(Type::BonusInMin, 1);
    // The levels were written past the purchase, so the rows have to be told to redraw. The tap
    // now stands at 150 and gains 75; the bonus stands at 15 and gains 7.5.
    ui().RefreshInfo();
    EXPECT_EQ(view("tapGreenValueText").text, "+75");
    EXPECT_EQ(view("bonusInMinGreenValueText").text, "+7") << "7.5 is truncated";
    EXPECT_EQ(view("bonusInMinCurrentValueText").text, "15%");
    SetLevel(Type::Tap, 12);
    ui().RefreshInfo();
    // 100 x 1.5^10 x 3^2 (video steps at 5 and 11) = 51 898.5; the next step adds half of it.
    EXPECT_EQ(view("tapGreenValueText").text, "+25.9k");
}

TEST_F(GeneralUpgradesTest, TheBuyButtonNeedsTheBalanceAndALevelBelowTheHighest) {
    Load();
    ui().OpenPanel();
    SetEnergy(999);
    world.Frames(1);
    EXPECT_FALSE(view("tapUprgadeButton").interactable);
    EXPECT_FALSE(view("tapUprgadeButton").Click());
    SetEnergy(1000);
    world.Frames(1);
    EXPECT_TRUE(view("tapUprgadeButton").interactable) << "a price equal to the balance can be paid";
    ui().ClosePanel();
    SetEnergy(0);
    world.Frames(1);
    EXPECT_FALSE(view("tapUprgadeButton").interactable) << "the rule runs whether the panel is open or not";
}

// From the frame of the scene's start, a buy button is pressable only while its price is covered and the
// panel is open: before the panel was ever opened none is, and the one the balance covers is as it opens.
TEST_F(GeneralUpgradesTest, ABuyButtonIsPressableOnlyWhileItsPriceIsCoveredFromTheFirstFrame) {
    Load();
    for (const char* button : {"tapUprgadeButton", "offlineTimeUpgradeButton", "bonusInMinUpgradeButton"}) {
        // Read right after Load with no frame run, so the buttons must already be dead when the
        // scene has started and not only after a first update.
        EXPECT_FALSE(view(button).interactable) << button << " before any frame";
        EXPECT_FALSE(view(button).Click()) << button;
    }
    EXPECT_EQ(upgrades().tapLevel, 0);
    EXPECT_EQ(MainData::Instance()->energy, 0.0);
    ASSERT_FALSE(ui().panelIsOpen);
    SetEnergy(1000);  // the tap price; the offline rows cost 20 000
    world.Frames(1);
    EXPECT_FALSE(view("tapUprgadeButton").interactable) << "covered, but the panel is closed";
    // No frame runs between this call and the checks, so opening the panel has to refresh the
    // buttons itself.
    ui().OpenPanel();
    EXPECT_TRUE(view("tapUprgadeButton").interactable) << "as the panel opens, not a frame later";
    EXPECT_FALSE(view("offlineTimeUpgradeButton").interactable);
    EXPECT_FALSE(view("bonusInMinUpgradeButton").interactable);
}

// The panel closed, while its rows may still be drawn sliding away: none of its buttons, general or group,
// buy or video, takes a press, and a press that reaches a row anyway buys nothing.
TEST_F(GeneralUpgradesTest, AClosedPanelsButtonsTakeNoPressAndBuyNothing) {
    Load();
    int videos = 0;
    // This ad pays out at once, so a press that got through to it would show up both in the
    // counter and in the level.
    upgrades().showRewardAd = [&](BonusTypeEnum, std::function<void()> onRewarded) {
        ++videos;
        onRewarded();
    };
    // With a video always ready and a balance of 1e9, neither the ads nor the price can explain a
    // dead button; what remains is the closed panel.
    ui().rewardAdsIsReady = [] { return true; };
    GroupsUpgradesUI& groupRows = *GroupsUpgradesUI::Instance();
    groupRows.firstPersonWeek = [] { return 40; };  // every group open
    // The rows have to be refreshed after the week source is replaced, so that they open by the
    // new week.
    groupRows.RefreshInfo();
    GroupsUpgrades& groups = *GroupsUpgrades::Instance();
    SetLevel(Type::OfflineTime, 5);  // a video level: the row shows its video button
    SetEnergy(1e9);
    struct Case {
        const char* path;
        std::function<int()> level;
    };
    // Mixes paid and video buttons from both row sets. Each entry carries its own way to read the
    // level, so the loops below can check that nothing was bought without knowing the upgrade.
    const Case cases[] = {
        {"GeneralUpgradesUI/tapUprgadeButton", [&] { return upgrades().tapLevel; }},
        {"GeneralUpgradesUI/bonusInMinUpgradeButton", [&] { return upgrades().bonusInMinLevel; }},
        {"GeneralUpgradesUI/adsOfflineTimeUprgadeButton", [&] { return upgrades().offlineTimeLevel; }},
        {"GroupsUpgradesUI/dietUprgadeButton", [&] { return groups.dietLevel; }},
        {"GroupsUpgradesUI/relaxationUpgradeButton", [&] { return groups.relaxationLevel; }},
    };
    ViewRegistry& views = world.world().Views();
    world.Frames(1);
    for (const Case& c : cases) {
        EXPECT_FALSE(views.Get(c.path).interactable) << c.path << ": the panel was never opened";
    }
    ui().OpenPanel();
    for (const Case& c : cases) {
        EXPECT_TRUE(views.Get(c.path).interactable) << c.path << ": open and covered";
    }
    ui().ClosePanel();
    for (const Case& c : cases) {
        EXPECT_FALSE(views.Get(c.path).interactable) << c.path << ": as the panel closes";
        EXPECT_FALSE(views.Get(c.path).Click()) << c.path;
    }
    world.Frames(1);
    for (const Case& c : cases) {
        View& button = views.Get(c.path);
        EXPECT_FALSE(button.interactable) << c.path << ": a frame later";
        const int before = c.level();
        // Forcing the flag takes away the view's own refusal, which leaves the code behind the
        // button as the only thing that can still stop the purchase.
        button.interactable = true;  // a press that reaches the row anyway
        button.Click();
        EXPECT_EQ(c.level(), before) << c.path;
    }
    EXPECT_EQ(MainData::Instance()->energy, 1e9);
    EXPECT_EQ(videos, 0);
}

// Two presses arriving in one frame: the first pays 1 000, the second would need 2 000 of the 1 500 left.
TEST_F(GeneralUpgradesTest, TwoPressesInOneFrameBuyOnlyWhatTheBalanceCovers) {
    Load();
    SetEnergy(2500);
    ui().OpenPanel();
    world.Frames(1);
    EXPECT_TRUE(view("tapUprgadeButton").Click());
    // Whether the view accepts this press is left open; what counts is that the level stays at 1.
    // The direct call after it skips the view altogether and must be refused by the purchase,
    // which logs the price and the balance.
    view("tapUprgadeButton").Click();
    upgrades().TapUpgrade(false);  // a press the view did not stop
    EXPECT_EQ(upgrades().tapLevel, 1);
    EXPECT_EQ(MainData::Instance()->energy, 1500.0);
    EXPECT_EQ(world.store().GetString("energy"), "1500");
    EXPECT_TRUE(world.world().GetLog().Contains("tapLevel: costs 2000 energy, the balance is 1500"));
}

// The purchase itself refuses what the panel would not offer: a price above the stored balance (also one
// lowered behind the game's back), or a step above the highest level.
TEST_F(GeneralUpgradesTest, APurchaseTheBalanceOrTheTopDoesNotAllowBuysNothing) {
    struct Case {
        const char* name;
        double energy;
        const char* storedEnergy;  // written behind the game's back, or null
        int level;
    };
    // The offline steps cost 20 000 at level 0, so 19 999 is one short. In the second row the game
    // believes it has 1e9 while the save says 100, and the save decides. In the third, 1e12 covers
    // the price even after 24 doublings, about 3.4e11, so it is the top level that refuses.
    for (const Case& c :
         {Case{"short of the price", 19999, nullptr, 0},
          Case{"lowered behind the game's back", 1e9, "100", 0}, Case{"at the top", 1e12, nullptr, 24}}) {
        test::TestWorld w;
        test::UpgradesScene s;
        s.Load(w);
        GeneralUpgrades& g = *GeneralUpgrades::Instance();
        MainData& data = *MainData::Instance();
        data.AddEnergy(c.energy, false, false);
        if (c.storedEnergy) {
            // Has to follow AddEnergy, so that the lowered amount is what the purchase finds in
            // the save.
            w.store().SetString("energy", c.storedEnergy);
        }
        g.offlineTimeLevel = c.level;
        g.bonusInMinLevel = c.level;
        const std::string stored = w.store().GetString("energy");
        // Taken from the save and not from the case: the level was set in the field alone, so in
        // the last row the two differ.
        const int storedLevel = w.store().GetInt("offlineTimeLevel");
        g.OfflineTimeUpgrade(false);
        g.BonusInMinUpgrade(false);
        EXPECT_EQ(g.offlineTimeLevel, c.level) << c.name;
        EXPECT_EQ(g.bonusInMinLevel, c.level) << c.name;
        EXPECT_EQ(w.store().GetString("energy"), stored) << c.name;
        EXPECT_EQ(w.store().GetInt("offlineTimeLevel"), storedLevel) << c.name;
        EXPECT_TRUE(w.world().GetLog().Contains("nothing bought")) << c.name;
    }
}

// One video, one step: two videos asked for the same step (two presses before the first played), or a
// video that ends after the top was reached, grant no more.
TEST_F(GeneralUpgradesTest, AVideoGrantsItsStepOnce) {
    // Puts the top one step above the video level 5, so a second grant would also go past the top.
    scene.general.offlineTimeMaxLvl = 6;
    Load();
    std::vector<std::function<void()>> pending;
    // Keeps the reward callbacks instead of running them, so the test decides when each video
    // ends.
    upgrades().showRewardAd = [&](BonusTypeEnum, std::function<void()> onRewarded) {
        pending.push_back(std::move(onRewarded));
    };
    SetLevel(Type::OfflineTime, 5);
    // Both requests are made at level 5 and therefore stand for the same step to 6. The first
    // video to end grants it, and the second finds it already taken.
    upgrades().OfflineTimeUpgrade(true);
    upgrades().OfflineTimeUpgrade(true);
    ASSERT_EQ(pending.size(), 2u);
    pending[0]();
    pending[1]();
    EXPECT_EQ(upgrades().offlineTimeLevel, 6);
    EXPECT_EQ(world.store().GetInt("offlineTimeLevel"), 6);
    // A request at the top still reaches the ad hook and queues a third video. The limit is
    // therefore checked when the reward arrives, and the level stays at 6.
    upgrades().OfflineTimeUpgrade(true);
    pending[2]();
    EXPECT_EQ(upgrades().offlineTimeLevel, 6) << "the top is 6";
}

TEST_F(GeneralUpgradesTest, AVideoLevelShowsTheVideoButtonThatGrantsTheStepForFree) {
    Load();
    std::vector<BonusTypeEnum> placements;
    std::function<void()> pendingReward;
    upgrades().showRewardAd = [&](BonusTypeEnum placement, std::function<void()> onRewarded) {
        placements.push_back(placement);
        pendingReward = std::move(onRewarded);
    };
    bool videoReady = false;
    // Reads the flag by reference, so changing it later reaches the panel in the next frame
    // without setting the hook again.
    ui().rewardAdsIsReady = [&] { return videoReady; };
    SetLevel(Type::OfflineTime, 5);
    SetEnergy(1e9);
    ui().OpenPanel();
    world.Frames(1);
    EXPECT_FALSE(view("offlineTimeUpgradeButton").active);
    EXPECT_TRUE(view("adsOfflineTimeUprgadeButton").active);
    EXPECT_FALSE(view("adsOfflineTimeUprgadeButton").interactable) << "no video ready yet";
    EXPECT_TRUE(view("tapUprgadeButton").active) << "the tap row is not at a video level";
    EXPECT_FALSE(view("adsTapUprgadeButton").active);
    videoReady = true;
    world.Frames(1);
    ASSERT_TRUE(view("adsOfflineTimeUprgadeButton").Click());

    ASSERT_EQ(placements, std::vector<BonusTypeEnum>{BonusTypeEnum::free_upgrade});
    // The request is reported when the video is asked for, before any reward, and it names the
    // upgrade by its level key.
    auto requests = Events("upgrade_for_rewarded");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(std::get<std::string>(requests[0].params.at("upgrade_type")), "offlineTimeLevel");
    EXPECT_EQ(upgrades().offlineTimeLevel, 5) << "nothing before the video has been watched";
    // The press went to the video button, yet the animation runs on the ordinary buy button, and
    // it does so before the reward.
    EXPECT_EQ(view("offlineTimeUpgradeButton").TriggerCount("IsPlay"), 1);

    pendingReward();
    EXPECT_EQ(upgrades().offlineTimeLevel, 6);
    EXPECT_EQ(world.store().GetInt("offlineTimeLevel"), 6);
    EXPECT_EQ(MainData::Instance()->energy, 1e9) << "a video step costs no energy";
    world.Frames(1);
    EXPECT_TRUE(view("offlineTimeUpgradeButton").active) << "level 6 is an ordinary level again";
    EXPECT_FALSE(view("adsOfflineTimeUprgadeButton").active);
}

TEST_F(GeneralUpgradesTest, VideoStepsGoThroughTheAdManagersAndGrantNothingWithoutThem) {
    Load();
    SetLevel(Type::Tap, 5);
    // Without the ad managers a video step is a wiring fault: it fails naming what is missing and grants
    // nothing.
    try {
        upgrades().TapUpgrade(true);
        ADD_FAILURE() << "a video step went on without the ad managers";
    } catch (const MissingManager& missing) {
        EXPECT_EQ(missing.Manager(), "ShowAds");
    }
    EXPECT_EQ(upgrades().tapLevel, 5);
    // The request is reported before the ad manager is looked up, so the event is there although
    // the step failed.
    EXPECT_EQ(Events("upgrade_for_rewarded").size(), 1u);

    // A second world beside the fixture's. Once its scene is loaded, Instance() gives the objects
    // of that scene, so the upgrades are fetched anew after Load.
    test::TestWorld withAds;
    test::UpgradesScene s;
    s.withAds = true;
    s.Load(withAds);
    GeneralUpgrades& g = *GeneralUpgrades::Instance();
    g.tapLevel = 5;
    g.TapUpgrade(true);
    EXPECT_EQ(g.tapLevel, 6) << "the ad managers granted the video";
    // This world was never given energy, so the step to 6 cannot have been paid for.
    EXPECT_EQ(MainData::Instance()->energy, 0.0);
}

TEST_F(GeneralUpgradesTest, AVideoLevelThatIsTheHighestShowsMaxAndTheDisabledBuyButton) {
    // Level 5 is now both a video level and the top. The top wins: the row shows the buy button,
    // disabled, and no video button, even with energy to spare.
    scene.general.tapMaxLvl = 5;
    Load();
    SetLevel(Type::Tap, 5);
    SetEnergy(1e9);
    ui().OpenPanel();
    world.Frames(1);
    EXPECT_EQ(view("tapUgradePriceText").text, "MAX");
    EXPECT_FALSE(view("tapGreenValuePlate").active);
    EXPECT_TRUE(view("tapUprgadeButton").active);
    EXPECT_FALSE(view("tapUprgadeButton").interactable);
    EXPECT_FALSE(view("adsTapUprgadeButton").active);
    EXPECT_EQ(upgrades().GetNextTapValueDifference(), 0.0);
    EXPECT_EQ(view("tapGreenValueText").text, "+0.0") << "zero keeps the row's one decimal";
}

TEST_F(GeneralUpgradesTest, UpgradeEnergyIsReportedBelowFiveAtMultiplesOfFiveAndAtTheTop) {
    // With videos off, all sixteen steps go the paid way. The top of 16 is no multiple of five, so
    // its report can only come from the rule for the highest level.
    scene.general.tapAdsEnable = false;
    scene.general.tapMaxLvl = 16;
    Load();
    SetEnergy(1e12);
    std::vector<double> prices;
    for (int i = 0; i < 16; ++i) {
        // Read before the purchase, since the price doubles as soon as the level rises.
        prices.push_back(upgrades().GetTapPrice());
        upgrades().TapUpgrade(false);
    }
    std::vector<std::string> levels;
    for (const auto& e : Events("upgrade_energy")) {
        levels.push_back(std::get<std::string>(e.params.at("upgrade_level")));
        EXPECT_EQ(std::get<std::string>(e.params.at("upgrade_name")), "tapLevel");
        const int level = std::stoi(levels.back());
        // Level n was bought at the price noted at index n - 1: level 1 at the first price, 1000.
        EXPECT_EQ(std::get<std::string>(e.params.at("energy_minus")),
                  FormatStoredDouble(prices[static_cast<size_t>(level - 1)]))
            << "the price of the step, not of the next one";
    }
    // The steps to 6 through 9 and 11 through 14 leave no event, and the order is the one they
    // were bought in.
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "2", "3", "4", "5", "10", "15", "16"}));
}

TEST_F(GeneralUpgradesTest, VideoStepsAreReportedLikePaidOnes) {
    Load();
    // Level 4 is an ordinary level, so the video is asked for directly and not through the panel.
    // The step reaches 5, which is a multiple of five and so gets reported.
    SetLevel(Type::BonusInMin, 4);
    upgrades().showRewardAd = [](BonusTypeEnum, std::function<void()> onRewarded) { onRewarded(); };
    upgrades().BonusInMinUpgrade(true);
    auto events = Events("upgrade_energy");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].params.at("upgrade_level")), "5");
    EXPECT_EQ(std::get<std::string>(events[0].params.at("upgrade_name")), "bonusInMinLevel");
}

TEST_F(GeneralUpgradesTest, OpeningThePanelOpensTheGroupRowsAndSwapsTheHudPicture) {
    Load();
    EXPECT_EQ(view("openUpgradesButtonStateImage").sprite, ui().upgradesIsCloseSprite);
    ui().OpenPanel();
    EXPECT_TRUE(ui().panelIsOpen);
    EXPECT_TRUE(view("panel").GetBool("IsShow"));
    // The group rows hold an open flag of their own, which has to follow this panel both ways, as
    // their buttons take presses by it.
    EXPECT_TRUE(GroupsUpgradesUI::Instance()->panelIsOpen);
    EXPECT_EQ(view("openUpgradesButtonStateImage").sprite, ui().upgradesIsOpenSprite);
    ui().ClosePanel();
    EXPECT_FALSE(ui().panelIsOpen);
    EXPECT_FALSE(view("panel").GetBool("IsShow"));
    EXPECT_FALSE(GroupsUpgradesUI::Instance()->panelIsOpen);
    EXPECT_EQ(view("openUpgradesButtonStateImage").sprite, ui().upgradesIsCloseSprite);
}

TEST_F(GeneralUpgradesTest, ARemoteOverwriteOfTheRecordIsSeenThroughTheSameObject) {
    Load();
    // Written after Load and with no reload: the upgrades point at the parser's own record and
    // work out the price when asked, so 777 counts at once. A copy taken at start would still
    // answer 1000.
    FirebaseParser::Instance()->generalUpgradesData.tapBasePrice = 777;
    EXPECT_EQ(upgrades().data, &FirebaseParser::Instance()->generalUpgradesData);
    EXPECT_EQ(upgrades().GetTapPrice(), 777.0);
}

}  // namespace
}  // namespace qv
