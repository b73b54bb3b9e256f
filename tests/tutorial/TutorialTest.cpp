#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MemorySaveStore.h"
#include "rewards/BonusController.h"
#include "rewards/BonusUI.h"
#include "rewards/RewardsSaveKeys.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomMode.h"
#include "tutorial/TutorialTestSupport.h"
#include "upgrades/GeneralUpgradesUI.h"

namespace qv {
namespace {

namespace V = TutorialViews;
namespace K = TutorialSaveKeys;
using test::TestWorld;
using test::TutorialTest;
using Showing = TutorialManager::Showing;

std::string Control(int step) {
    return std::string(V::kStepControls[static_cast<size_t>(step)]);
}

// Every part but the one a test looks at, marked as a player who went through it.
void MarkDoneExcept(SaveStore& store, const SaveKey& open) {
    const SaveKey* done[] = {
        &K::MaxButtonTutorial, &K::BabyInfoTutorial, &RewardsSaveKeys::AutoClickBooster.tutorial,
        &RewardsSaveKeys::AddEnergyBooster.tutorial, &RewardsSaveKeys::EnergyX2Booster.tutorial};
    store.SetInt(K::IsTutorDone, 2);
    store.SetInt(K::RoomOpenTutorial, 2);
    for (const SaveKey* key : done) {
        store.SetInt(*key, 1);
    }
    store.SetInt(open, 0);
}

class MainStepsTest : public TutorialTest {
protected:
    // The tap step lasts until the first upgrade can be bought; returns the taps it took.
    int TapUntilTheUpgradeStep() {
        int taps = 0;
        while (Live() == Control(0) && taps < 100) {
            Touch(Control(0));
            ++taps;
        }
        return taps;
    }
    // Steps 0 and 1: the first tap and the first upgrade; the general-upgrades step then waits.
    void PassFirstTwoSteps() {
        ASSERT_EQ(Live(), Control(0));
        TapUntilTheUpgradeStep();
        ASSERT_EQ(Live(), Control(1));
        Touch(Control(1));
        ASSERT_TRUE(tut().WaitsForTrigger());
    }
};

TEST_F(MainStepsTest, ANewGameLeadsFromTheFirstTapThroughTheTapUpgradeBackToHer) {
    Boot();
    EXPECT_EQ(tut().OnScreen(), Showing::Step);
    EXPECT_TRUE(Background());
    EXPECT_TRUE(UIManager::PanelIsOpen()) << "the step holds the screen";
    EXPECT_EQ(view(V::kHintText).text, "Tap to get energy!");

    const double start = g().data().StoredEnergy();
    Touch(Control(0));
    EXPECT_GT(g().data().StoredEnergy(), start) << "the tap was pressed";
    EXPECT_EQ(Live(), Control(0)) << "one tap does not pay for the first upgrade";
    EXPECT_EQ(Events("tutorial_1_get_energy"), 0);
    EXPECT_GT(TapUntilTheUpgradeStep(), 0);
    EXPECT_TRUE(view(Control(1)).interactable) << "the step ends once the upgrade can be bought";
    EXPECT_EQ(Events("tutorial_1_get_energy"), 1);
    EXPECT_EQ(Live(), Control(1));
    EXPECT_TRUE(Background());
    EXPECT_EQ(view(V::kFirstPriceText).text, "100") << "the first upgrade's price in the overlay";

    Touch(Control(1));
    EXPECT_EQ(g().upgrade(0).currentLevel, 1);
    EXPECT_EQ(Key(K::IsTutorDone), 1);
    EXPECT_EQ(Events("tutorial_2_upgrade"), 1);
    EXPECT_TRUE(tut().WaitsForTrigger());
    EXPECT_FALSE(Background()) << "nothing shows while the general-upgrades step waits";
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_EQ(Live(), "");

    SetEnergy(TapPrice() + 1.0);
    world.Frames(1);
    EXPECT_EQ(Live(), Control(2));
    EXPECT_TRUE(Background());
    EXPECT_TRUE(UIManager::PanelIsOpen());
    Touch(Control(2));
    EXPECT_TRUE(GeneralUpgradesUI::Instance()->panelIsOpen);
    EXPECT_EQ(Events("tutorial_5_upgrade_menu"), 1);
    EXPECT_EQ(Live(), Control(3));
    EXPECT_TRUE(view("TutorialManager/m_tutorials/3").GetBool("IsShow"));

    const double beforeTapUpgrade = g().data().StoredEnergy();
    const double price = TapPrice();
    Touch(Control(3));
    EXPECT_DOUBLE_EQ(g().data().StoredEnergy(), beforeTapUpgrade - price) << "the tap upgrade was bought";
    EXPECT_GT(TapPrice(), price);
    EXPECT_EQ(Key(K::IsTutorDone), 2);
    EXPECT_EQ(Events("tutorial_6_upgrade"), 1);
    EXPECT_EQ(tut().OnScreen(), Showing::BackToPerson);
    EXPECT_TRUE(Background());
    EXPECT_TRUE(UIManager::PanelIsOpen()) << "the way back still holds the screen";

    Touch(V::kBackToPersonButton);
    EXPECT_EQ(tut().OnScreen(), Showing::None);
    EXPECT_FALSE(Background());
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_TRUE(PersonUpgradesUI::Instance()->panelIsOpen) << "her upgrades again";
    EXPECT_FALSE(view(V::kBackToPersonButton).Click()) << "the way back is dead once it is gone";
    EXPECT_EQ(Key(K::IsTutorDone), 2);
}

TEST_F(MainStepsTest, ATapBesideTheLiveControlDoesNothing) {
    Boot();
    struct Case {
        std::vector<std::string> under;
        bool released;
    };
    const Case cases[] = {
        {{}, true},                                            // on nothing
        {{std::string(V::kBackground)}, true},                 // on the dark background
        {{Control(1)}, true},                                  // the next step's control
        {{"UIManager/openGeneralUpgradesPanelButton"}, true},  // another button
        {{"UIManager/energyEarnButtonX"}, true},               // a name that only starts alike
        {{Control(0)}, false},                                 // on it, but still held
    };
    const double energy = g().data().StoredEnergy();
    for (const Case& c : cases) {
        Input& input = world.world().GetInput();
        input.pointerUp = c.released;
        input.pointerHeld = !c.released;
        input.elementsUnderPointer = c.under;
        world.Frames(1);
        input.pointerHeld = false;
        input.elementsUnderPointer.clear();
        EXPECT_EQ(Live(), Control(0)) << (c.under.empty() ? "nothing" : c.under.front());
    }
    EXPECT_DOUBLE_EQ(g().data().StoredEnergy(), energy);
    EXPECT_EQ(Events("tutorial_1_get_energy"), 0);
    EXPECT_TRUE(Background());

    // Beside the first upgrade as well: nothing bought, nothing marked.
    TapUntilTheUpgradeStep();
    Touch(Control(0));
    EXPECT_EQ(Live(), Control(1));
    EXPECT_EQ(g().upgrade(0).currentLevel, 0);
    EXPECT_EQ(Key(K::IsTutorDone), 0);
}

TEST_F(MainStepsTest, WithoutTheWeekTriggerTheGeneralStepWaitsForMoreEnergyThanTheTapPrice) {
    Boot();
    PassFirstTwoSteps();
    const double price = TapPrice();
    for (double energy : {price - 1.0, price}) {
        SetEnergy(energy);
        world.Frames(1);
        EXPECT_TRUE(tut().WaitsForTrigger()) << "energy " << energy << " against " << price;
        EXPECT_FALSE(Background());
    }
    SetEnergy(price + 0.5);
    world.Frames(1);
    EXPECT_FALSE(tut().WaitsForTrigger());
    EXPECT_EQ(Live(), Control(2));
    EXPECT_DOUBLE_EQ(g().data().StoredEnergy(), price + 0.5) << "nothing given without the week trigger";
}

// With the general upgrades already open when the trigger comes, the step goes straight to the tap upgrade.
TEST_F(MainStepsTest, AnOpenGeneralPanelTakesTheTriggerStraightToTheTapUpgrade) {
    Boot();
    PassFirstTwoSteps();
    ASSERT_TRUE(view(Control(2)).Click());
    ASSERT_TRUE(GeneralUpgradesUI::Instance()->panelIsOpen);
    SetEnergy(TapPrice() + 1.0);
    world.Frames(1);
    EXPECT_EQ(Live(), Control(3));
    EXPECT_TRUE(UIManager::PanelIsOpen());
    EXPECT_FLOAT_EQ(view("GeneralUpgradesUI/panel").scrollPosition, 1.0f) << "scrolled to the top";
}

TEST_F(MainStepsTest, WithTheWeekTriggerTheGeneralButtonWaitsForItsWeekAndExactlyTheTapPriceIsGiven) {
    Boot({{"tutorial_settings", std::string(R"({"isGeneralUpgradeWithWeekTrigger": true,
                                                "openGeneralUpgradeTutrWeek": 2})")}});
    View& general = view(Control(2));
    EXPECT_FALSE(general.interactable) << "off until the week";
    EXPECT_EQ(general.sprite, "generalUpgradesOff");
    PassFirstTwoSteps();

    // Energy does not pull this trigger.
    SetEnergy(TapPrice() * 10.0);
    world.Frames(2);
    EXPECT_TRUE(tut().WaitsForTrigger());
    EXPECT_FALSE(general.interactable);

    // Week 2: the first week ends at the next level; its reward panel comes first.
    g().SetThresholds({2});
    ASSERT_TRUE(g().Buy(0));
    world.Frames(2);
    ASSERT_TRUE(g().WeekRewardAsked());
    EXPECT_TRUE(tut().WaitsForTrigger()) << "not over the week reward";
    g().TakeWeekReward();
    // Energy ×2 running: the gift is still exactly the price.
    MainData::SetEnergyMultiplier(2);
    const double price = TapPrice();
    double before = g().data().StoredEnergy();
    for (int i = 0; i < 10 && tut().WaitsForTrigger(); ++i) {
        before = g().data().StoredEnergy();
        world.Frames(1);
    }
    MainData::SetEnergyMultiplier(1);
    ASSERT_FALSE(tut().WaitsForTrigger());
    EXPECT_DOUBLE_EQ(g().data().StoredEnergy() - before, price);
    EXPECT_TRUE(general.interactable);
    EXPECT_EQ(general.sprite, "generalUpgradesOn");
    EXPECT_EQ(Live(), Control(2));
    EXPECT_TRUE(UIManager::PanelIsOpen());
}

// A restart resumes the main steps where they stopped: before the first upgrade at the tap, after it at the
// general upgrades, after the tap upgrade never again. A damaged value never traps the player.
TEST(TutorialRestartTest, TheMainStepsResumeFromTheirKey) {
    struct Case {
        const char* what;
        int type;  // 0 int, 1 text
        int value;
        Showing showing;
        bool waits;
        bool error;
    };
    const Case cases[] = {
        {"new", 0, 0, Showing::Step, false, false},
        {"after the first upgrade", 0, 1, Showing::None, true, false},
        {"done", 0, 2, Showing::None, false, false},
        {"beyond done", 0, 9, Showing::None, false, true},
        {"below new", 0, -4, Showing::Step, false, true},
        {"a text", 1, 0, Showing::None, false, true},
    };
    for (const Case& c : cases) {
        auto store = std::make_unique<MemorySaveStore>();
        if (c.type == 1) {
            store->SetString(K::IsTutorDone, "two");
        } else {
            store->SetInt(K::IsTutorDone, c.value);
        }
        TestWorld world(7, std::move(store));
        world.BootWithTutorial();
        world.Frames(2);
        TutorialManager& tut = *TutorialManager::Instance();
        EXPECT_EQ(tut.OnScreen(), c.showing) << c.what;
        EXPECT_EQ(tut.WaitsForTrigger(), c.waits) << c.what;
        if (c.showing == Showing::Step) {
            EXPECT_EQ(tut.LiveControl(), Control(0)) << c.what;
        }
        EXPECT_EQ(world.world().GetLog().Contains("save key \"isTutorDone\""), c.error) << c.what;
        if (c.type == 1) {
            EXPECT_EQ(world.store().GetString(K::IsTutorDone), "two") << "the damaged key is left as it is";
        } else {
            EXPECT_EQ(world.store().GetInt(K::IsTutorDone), c.value) << c.what;
        }
    }
}

TEST(TutorialSkipTest, StartingPastTheTutorialMarksEveryPartDoneAndShowsNothing) {
    TestWorld world;
    world.Boot();
    world.world().RemoteConfig().SetDefaults({{"open_room_week", int64_t{1}}});
    world.Seconds(5.0f);
    const TutorialManager& tut = *TutorialManager::Instance();
    EXPECT_EQ(tut.OnScreen(), Showing::None);
    EXPECT_FALSE(world.world().Views().Get(V::kBackground).active);
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_EQ(world.store().GetInt(K::IsTutorDone), 2);
    EXPECT_EQ(world.store().GetInt(K::RoomOpenTutorial), 2);
    for (const SaveKey& key :
         {K::MaxButtonTutorial, K::BabyInfoTutorial, RewardsSaveKeys::AutoClickBooster.tutorial,
          RewardsSaveKeys::AddEnergyBooster.tutorial, RewardsSaveKeys::EnergyX2Booster.tutorial}) {
        EXPECT_EQ(world.store().GetInt(key), 1) << key.Name();
    }
}

// The booster steps: each at most once; one whose booster a prize granted is skipped and the booster is
// offered by its icon alone.
TEST(TutorialBoosterTest, ABoosterStepShowsOnceAndIsSkippedWhenAlreadyGranted) {
    struct Booster {
        const char* name;
        void (TutorialManager::*tryShow)();
        const SaveKey& key;
        int step;
        const char* owner;
        const char* event;
    };
    const Booster boosters[] = {
        {"autoclick", &TutorialManager::TryShowAutoclickBoosterTutorial,
         RewardsSaveKeys::AutoClickBooster.tutorial, 4, "BonusUI.AutoClick", "tutorial_3_autoclick"},
        {"add energy", &TutorialManager::TryShowAddEnergyBoosterTutorial,
         RewardsSaveKeys::AddEnergyBooster.tutorial, 5, "BonusUI.AddEnergy", "tutorial_7_get_energy_for_ads"},
        {"energy x2", &TutorialManager::TryShowEnergyX2BoosterTutorial,
         RewardsSaveKeys::EnergyX2Booster.tutorial, 6, "BonusUI.EnergyX2", "tutorial_9_x2_energy"},
    };
    for (const Booster& b : boosters) {
        for (bool granted : {false, true}) {
            const std::string what = std::string(b.name) + (granted ? ", granted" : ", new");
            auto store = std::make_unique<MemorySaveStore>();
            MarkDoneExcept(*store, b.key);
            store->SetInt(b.key, granted ? 1 : 0);
            TestWorld world(7, std::move(store));
            world.BootWithTutorial();
            world.Frames(2);
            TutorialManager& tut = *TutorialManager::Instance();
            ViewRegistry& views = world.world().Views();
            View& icon = views.Get(std::string(b.owner) + "/openBonusPanelButton");
            (tut.*b.tryShow)();
            world.Frames(2);
            EXPECT_TRUE(icon.GetBool("IsShow")) << what << ": the booster is offered";
            if (granted) {
                EXPECT_EQ(tut.OnScreen(), Showing::None) << what;
                EXPECT_FALSE(UIManager::PanelIsOpen()) << what;
                EXPECT_EQ(world.world().GetAnalytics().Count(b.event), 0) << what;
                continue;
            }
            EXPECT_EQ(tut.LiveControl(), Control(b.step)) << what;
            EXPECT_TRUE(UIManager::PanelIsOpen()) << what;
            Input& input = world.world().GetInput();
            input.pointerUp = true;
            input.elementsUnderPointer = {Control(b.step)};
            world.Frames(1);
            input.elementsUnderPointer.clear();
            EXPECT_EQ(tut.OnScreen(), Showing::None) << what;
            EXPECT_FALSE(views.Get(V::kBackground).active) << what;
            EXPECT_TRUE(views.Get(std::string(b.owner) + "/panelAnimator").GetBool("IsOpen"))
                << what << ": the tap opened the booster's panel";
            EXPECT_TRUE(UIManager::PanelIsOpen()) << what << ": held by the booster's panel now";
            EXPECT_EQ(world.store().GetInt(b.key), 1) << what;
            EXPECT_EQ(world.world().GetAnalytics().Count(b.event), 1) << what;

            // Asked again (a later start, or the booster offered again): no second step.
            views.Get(std::string(b.owner) + "/closeButton").Click();
            world.Frames(2);
            (tut.*b.tryShow)();
            world.Frames(2);
            EXPECT_EQ(tut.OnScreen(), Showing::None) << what << ": at most once";
        }
    }
}

class HintsTest : public TutorialTest {
protected:
    HintsTest() : TutorialTest(Store()) {}
    static std::unique_ptr<SaveStore> Store() {
        auto store = std::make_unique<MemorySaveStore>();
        MarkDoneExcept(*store, K::MaxButtonTutorial);
        store->SetInt(K::BabyInfoTutorial, 0);
        return store;
    }
};

// The buy-amount hint and then the baby-info hint, once their week has come; one after the other, never
// both at once.
TEST_F(HintsTest, TheBuyAmountAndBabyInfoHintsShowOneAfterTheOtherOnTheirWeek) {
    Boot({{"tutorial_settings", std::string(R"({"openX10X100TutrWeek": 2})")},
          {"baby_info_tutr_week", int64_t{2}}});
    EXPECT_EQ(tut().OnScreen(), Showing::None) << "week 1: not yet";
    g().SetThresholds({1});
    g().GiveEnergy(1000.0);
    ASSERT_TRUE(g().Buy(0));
    world.Frames(2);
    g().TakeWeekReward();
    world.Frames(2);

    ASSERT_EQ(tut().OnScreen(), Showing::MaxButton);
    EXPECT_EQ(Live(), std::string(V::kMaxButton));
    EXPECT_TRUE(view(V::kMaxButtonFinger).active);
    EXPECT_EQ(view(V::kMaxButton).sortOrder, TutorialManager::kHighlightSortOrder);
    world.Seconds(0.2f);
    EXPECT_TRUE(view(V::kMaxButton).overrideSorting) << "drawn above the background";
    const int amount = MaxBuyManager::Instance()->GetAmountCap();
    Touch(V::kMaxButton);
    EXPECT_NE(MaxBuyManager::Instance()->GetAmountCap(), amount) << "the button's own action ran";
    EXPECT_EQ(Key(K::MaxButtonTutorial), 1);
    EXPECT_FALSE(view(V::kMaxButton).overrideSorting);
    EXPECT_FALSE(view(V::kMaxButtonFinger).active);

    world.Frames(2);
    ASSERT_EQ(tut().OnScreen(), Showing::BabyInfo);
    EXPECT_TRUE(view(V::kBabyInfoPanel).active);
    EXPECT_NE(view(V::kBabyMassText).text.find(" g"), std::string::npos) << view(V::kBabyMassText).text;
    EXPECT_NE(view(V::kBabyHeightText).text.find(" mm"), std::string::npos) << view(V::kBabyHeightText).text;
    Touch(V::kBabyInfoButton);
    EXPECT_EQ(Key(K::BabyInfoTutorial), 1);
    EXPECT_EQ(tut().OnScreen(), Showing::None);
    world.Frames(2);
    EXPECT_TRUE(view("BabyInfoPanel/panel").GetBool("IsOpen")) << "the hint opens the baby panel";
    EXPECT_TRUE(UIManager::PanelIsOpen()) << "held by the baby panel";
    EXPECT_FALSE(Background());
}

// The room step and the first bed, over two runs of the app that share one save.
class RoomStepsTest : public ::testing::Test {
protected:
    // One run: boots on the shared save with the rooms open from the first week.
    std::unique_ptr<TestWorld> Run() {
        auto run = std::make_unique<TestWorld>(7, std::make_unique<test::SharedStore>(m_save));
        auto service = std::make_unique<OfflineRemoteConfigService>();
        service->SetOnline(true);
        service->SetNextFetch(true, {{"open_room_week", int64_t{1}}}, "");
        run->world().Services().remoteConfig = std::move(service);
        run->BootWithTutorial();
        run->Frames(2);
        return run;
    }
    void SetUp() override { MarkDoneExcept(m_save, K::RoomOpenTutorial); }
    static void Touch(TestWorld& run, std::string_view element) {
        Input& input = run.world().GetInput();
        input.pointerUp = true;
        input.elementsUnderPointer = {std::string(element)};
        run.Frames(1);
        input.elementsUnderPointer.clear();
    }
    static double FirstBedPrice() { return FirebaseParser::Instance()->roomItemDatas[0].array[0].price; }

    MemorySaveStore m_save;
};

TEST_F(RoomStepsTest,
       ClosingBetweenTheRoomAndTheBedShowsTheRoomStepAgainAndTheBedCostsOneHundredOnlyInItsStep) {
    double shippedPrice = 0.0;
    {
        auto run = Run();
        TutorialManager& tut = *TutorialManager::Instance();
        shippedPrice = FirstBedPrice();
        ASSERT_NE(shippedPrice, TutorialManager::kBedStepPrice) << "the shipped bed costs something else";
        EXPECT_EQ(tut.OnScreen(), Showing::None) << "the room step waits a moment";
        run->Seconds(3.1f);
        ASSERT_EQ(tut.OnScreen(), Showing::RoomButton);
        EXPECT_TRUE(run->world().Views().Get(V::kRoomButtonFinger).active);
        EXPECT_TRUE(UIManager::PanelIsOpen());
        Touch(*run, V::kRoomButton);
        EXPECT_TRUE(RoomMode::IsOpen()) << "the room button's own action ran";
        EXPECT_EQ(m_save.GetInt(K::RoomOpenTutorial), 1);
        run->Seconds(0.1f);
        ASSERT_EQ(tut.OnScreen(), Showing::Bed);
        EXPECT_EQ(tut.LiveControl(), std::string(V::kBedButton));
        EXPECT_DOUBLE_EQ(FirstBedPrice(), TutorialManager::kBedStepPrice);
        EXPECT_EQ(run->world().Views().Get("RoomItemPanel.0/priceText").text, "100");
    }  // the app closes here
    {
        auto run = Run();
        TutorialManager& tut = *TutorialManager::Instance();
        EXPECT_DOUBLE_EQ(FirstBedPrice(), shippedPrice) << "a new start has the shipped price";
        run->Seconds(3.1f);
        ASSERT_EQ(tut.OnScreen(), Showing::RoomButton) << "the room step again";
        Touch(*run, V::kRoomButton);
        run->Seconds(0.1f);
        ASSERT_EQ(tut.OnScreen(), Showing::Bed);
        MainData& data = *MainData::Instance();
        data.AddDiamonds(150.0 - data.StoredDiamonds(), false);
        Touch(*run, V::kBedButton);
        EXPECT_TRUE(RoomKidsManager::Instance()->IsBuyed(RoomItemType::BedKey, 0));
        EXPECT_DOUBLE_EQ(data.StoredDiamonds(), 50.0) << "bought at one hundred";
        EXPECT_EQ(m_save.GetInt(K::RoomOpenTutorial), 2);
        EXPECT_DOUBLE_EQ(FirstBedPrice(), shippedPrice) << "the balance price again";
        EXPECT_EQ(tut.OnScreen(), Showing::None);
        EXPECT_FALSE(run->world().Views().Get(V::kBackground).active);
        EXPECT_TRUE(UIManager::PanelIsOpen()) << "the room is still open and holds the screen";
    }
    {
        auto run = Run();
        run->Seconds(4.0f);
        EXPECT_EQ(TutorialManager::Instance()->OnScreen(), Showing::None) << "the room steps are over";
    }
}

// Too few diamonds for the bed: the tap still ends the step (the purchase is refused), so the player is
// never left under the background.
TEST_F(RoomStepsTest, ABedThePlayerCannotPayForStillEndsItsStep) {
    auto run = Run();
    run->Seconds(3.1f);
    Touch(*run, V::kRoomButton);
    run->Seconds(0.1f);
    ASSERT_EQ(TutorialManager::Instance()->OnScreen(), Showing::Bed);
    MainData& data = *MainData::Instance();
    data.AddDiamonds(50.0 - data.StoredDiamonds(), false);
    Touch(*run, V::kBedButton);
    EXPECT_FALSE(RoomKidsManager::Instance()->IsBuyed(RoomItemType::BedKey, 0));
    EXPECT_DOUBLE_EQ(data.StoredDiamonds(), 50.0);
    EXPECT_EQ(TutorialManager::Instance()->OnScreen(), Showing::None);
    EXPECT_NE(FirstBedPrice(), TutorialManager::kBedStepPrice);
    EXPECT_FALSE(run->world().Views().Get(V::kBackground).active);
}

}  // namespace
}  // namespace qv
