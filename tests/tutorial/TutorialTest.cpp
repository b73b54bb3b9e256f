/*
 * Plays the tutorial through fake pointer input: a test puts an element under the pointer, runs a
 * frame, then reads the tutorial manager, the views, the save and the analytics counts. The save
 * decides which parts are still open, so a test prepares it, and any remote config, before the
 * world boots. The restart and room tests lay several worlds, one after the other, over a single
 * memory save, so that only what was saved passes from run to run. Week-bound parts are reached by
 * changing the week thresholds instead of playing long enough.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>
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

// The step is used as an index without a range check, so it must be a valid position in the table
// of step controls. The result is an owned string, ready for the pointer's element list and for
// comparisons with the live control.
std::string Control(int step) {
    return std::string(V::kStepControls[static_cast<size_t>(step)]);
}

// Every part but the one a test looks at, marked as a player who went through it.
void MarkDoneExcept(SaveStore& store, const SaveKey& open) {
    // The parts with a single stage, whose finished value is 1. The two parts with a stage in
    // between are written apart, because they finish at 2.
    const SaveKey* done[] = {
        &K::MaxButtonTutorial, &K::BabyInfoTutorial, &RewardsSaveKeys::AutoClickBooster.tutorial,
        &RewardsSaveKeys::AddEnergyBooster.tutorial, &RewardsSaveKeys::EnergyX2Booster.tutorial};
    // For these two keys 1 means half way: the first upgrade is bought but not the tap upgrade, or
    // the room was opened but no bed tapped. Writing 1 here would make the tutorial resume instead
    // of staying away.
    store.SetInt(K::IsTutorDone, 2);
    store.SetInt(K::RoomOpenTutorial, 2);
    for (const SaveKey* key : done) {
        store.SetInt(*key, 1);
    }
    // Written last so that it wins over the done value set above: with IsTutorDone as the open
    // key, the save first gets 2 and then 0. Only one part can be opened this way; a test that
    // needs more resets the other keys itself.
    store.SetInt(open, 0);
}

// Adds the moves shared by the tests of the main steps. The helpers act on a world that has
// already booted, so a test calls Boot first, with remote values if it needs them.
class MainStepsTest : public TutorialTest {
protected:
    // The tap step lasts until the first upgrade can be bought; returns the taps it took.
    int TapUntilTheUpgradeStep() {
        // The limit of 100 taps ends the loop if the step never gives way, so a broken step fails
        // the checks that follow instead of hanging the run. The result is 0 when the tap step is
        // not live to begin with.
        int taps = 0;
        while (Live() == Control(0) && taps < 100) {
            Touch(Control(0));
            ++taps;
        }
        return taps;
    }
    // Steps 0 and 1: the first tap and the first upgrade; the general-upgrades step then waits.
    void PassFirstTwoSteps() {
        // A failing ASSERT leaves only this helper, not the test that called it. The helper ends
        // with nothing live: key at 1, first upgrade at level 1, and the next step waiting for its
        // trigger.
        ASSERT_EQ(Live(), Control(0));
        TapUntilTheUpgradeStep();
        ASSERT_EQ(Live(), Control(1));
        Touch(Control(1));
        ASSERT_TRUE(tut().WaitsForTrigger());
    }
};

// Walks the whole chain in order, checking at each station the live control, the background, the
// hold on the screen, the save key and the event count. The key moves from 0 to 1 with the first
// upgrade and to 2 with the tap upgrade, before the way back is pressed.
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
    // At least one more tap is needed after the single one above, which agrees with the check that
    // one tap does not pay for the upgrade.
    EXPECT_GT(TapUntilTheUpgradeStep(), 0);
    EXPECT_TRUE(view(Control(1)).interactable) << "the step ends once the upgrade can be bought";
    EXPECT_EQ(Events("tutorial_1_get_energy"), 1);
    EXPECT_EQ(Live(), Control(1));
    EXPECT_TRUE(Background());
    EXPECT_EQ(view(V::kFirstPriceText).text, "100") << "the first upgrade's price in the overlay";

    Touch(Control(1));
    EXPECT_EQ(g().state(0).currentLevel, 1);
    EXPECT_EQ(Key(K::IsTutorDone), 1);
    EXPECT_EQ(Events("tutorial_2_upgrade"), 1);
    EXPECT_TRUE(tut().WaitsForTrigger());
    EXPECT_FALSE(Background()) << "nothing shows while the general-upgrades step waits";
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_EQ(Live(), "");

    // The waiting step wants strictly more than the tap price, so one unit is added on top. The
    // same energy then pays for the tap upgrade further down.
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
    // Read before the touch, since buying raises the price; the amount taken has to be compared
    // with the old one.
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
    // Click reports whether the button reacted. False here shows that the button cannot be pressed
    // a second time once the element has gone, even without the overlay deciding which control is
    // live.
    EXPECT_FALSE(view(V::kBackToPersonButton).Click()) << "the way back is dead once it is gone";
    EXPECT_EQ(Key(K::IsTutorDone), 2);
}

// Runs the wrong taps one after the other in one world. None of them may end the step, so the
// later cases start from the same state as the first, and a single energy comparison at the end
// covers them all.
TEST_F(MainStepsTest, ATapBesideTheLiveControlDoesNothing) {
    Boot();
    struct Case {
        std::vector<std::string> under;
        bool released;
    };
    // The near-miss name guards against matching by prefix, and the last case shows that the right
    // element counts only on release.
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
        // Both flags are written for each case and exactly one of them is true: a released case
        // sets pointerUp, the other sets pointerHeld. Nothing is carried over from the case
        // before.
        input.pointerUp = c.released;
        input.pointerHeld = !c.released;
        input.elementsUnderPointer = c.under;
        world.Frames(1);
        input.pointerHeld = false;
        input.elementsUnderPointer.clear();
        // The first case has an empty list, and front() on an empty vector is undefined, hence the
        // separate label.
        EXPECT_EQ(Live(), Control(0)) << (c.under.empty() ? "nothing" : c.under.front());
    }
    EXPECT_DOUBLE_EQ(g().data().StoredEnergy(), energy);
    EXPECT_EQ(Events("tutorial_1_get_energy"), 0);
    EXPECT_TRUE(Background());

    // Beside the first upgrade as well: nothing bought, nothing marked.
    TapUntilTheUpgradeStep();
    // The tap button was the live control a moment ago, but the step has moved on, so it now
    // counts as beside the target.
    Touch(Control(0));
    EXPECT_EQ(Live(), Control(1));
    EXPECT_EQ(g().state(0).currentLevel, 0);
    EXPECT_EQ(Key(K::IsTutorDone), 0);
}

// Checks the edge of the trigger from both sides. With a price of 100, energies of 99 and 100
// would keep the step waiting and 100.5 would start it, so the comparison is strictly greater.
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
    // The energy is still exactly what the test set, so this way into the step adds nothing to the
    // player's balance.
    EXPECT_DOUBLE_EQ(g().data().StoredEnergy(), price + 0.5) << "nothing given without the week trigger";
}

// With the general upgrades already open when the trigger comes, the step goes straight to the tap upgrade.
TEST_F(MainStepsTest, AnOpenGeneralPanelTakesTheTriggerStraightToTheTapUpgrade) {
    Boot();
    PassFirstTwoSteps();
    // Clicks the view directly instead of sending a pointer tap through the tutorial: while the
    // step waits there is no live control, and the player is free to open the panel with the
    // ordinary button.
    ASSERT_TRUE(view(Control(2)).Click());
    ASSERT_TRUE(GeneralUpgradesUI::Instance()->panelIsOpen);
    SetEnergy(TapPrice() + 1.0);
    world.Frames(1);
    EXPECT_EQ(Live(), Control(3));
    EXPECT_TRUE(UIManager::PanelIsOpen());
    EXPECT_FLOAT_EQ(view("GeneralUpgradesUI/panel").scrollPosition, 1.0f) << "scrolled to the top";
}

TEST_F(MainStepsTest, WithTheWeekTriggerTheGeneralButtonWaitsForItsWeekAndExactlyTheTapPriceIsGiven) {
    // The remote settings are handed to Boot because they have to be there when the tutorial
    // starts: the button is checked as switched off right after it.
    Boot({{"tutorial_settings", std::string(R"({"isGeneralUpgradeWithWeekTrigger": true,
                                                "openGeneralUpgradeTutrWeek": 2})")}});
    // Held as a reference, so the later checks read the button's state at that moment and not a
    // copy taken at boot.
    View& general = view(Control(2));
    EXPECT_FALSE(general.interactable) << "off until the week";
    EXPECT_EQ(general.sprite, "generalUpgradesOff");
    PassFirstTwoSteps();

    // Energy does not pull this trigger.
    SetEnergy(TapPrice() * 10.0);
    // Ten times the tap price would start the step at once without the week setting. The same
    // energy also pays for the purchase that ends the week.
    world.Frames(2);
    EXPECT_TRUE(tut().WaitsForTrigger());
    EXPECT_FALSE(general.interactable);

    // Week 2: the first week ends at the next level; its reward panel comes first.
    g().SetThresholds({2});
    // The first upgrade already stands at level 1, so this purchase brings it to 2 and meets the
    // threshold just set.
    ASSERT_TRUE(g().Buy(0));
    world.Frames(2);
    ASSERT_TRUE(g().WeekRewardAsked());
    EXPECT_TRUE(tut().WaitsForTrigger()) << "not over the week reward";
    g().TakeWeekReward();
    // Energy ×2 running: the gift is still exactly the price.
    MainData::SetEnergyMultiplier(2);
    // Taken before the step starts, as the gift is compared with the price that applied when it
    // was given.
    const double price = TapPrice();
    double before = g().data().StoredEnergy();
    // The balance is noted again before each frame, so when the loop ends the difference covers
    // only the frame in which the step started. Ten frames are the limit, so a trigger that never
    // comes fails the ASSERT below instead of looping on.
    for (int i = 0; i < 10 && tut().WaitsForTrigger(); ++i) {
        before = g().data().StoredEnergy();
        world.Frames(1);
    }
    // Put back before the ASSERT, which leaves the test when it fails and would skip anything
    // placed after it.
    MainData::SetEnergyMultiplier(1);
    ASSERT_FALSE(tut().WaitsForTrigger());
    EXPECT_DOUBLE_EQ(g().data().StoredEnergy() - before, price);
    EXPECT_TRUE(general.interactable);
    EXPECT_EQ(general.sprite, "generalUpgradesOn");
    EXPECT_EQ(Live(), Control(2));
    EXPECT_TRUE(UIManager::PanelIsOpen());
}

// A save that notes which keys each change of the save wrote; a write outside any change counts as a
// change of its own.
class ChangeRecorder : public test::SharedStore {
public:
    using SharedStore::SharedStore;
    // Only the outermost begin opens a new set; nested ones join it. For example begin, write a,
    // begin, write b, commit, commit gives the single set {a, b}.
    void BeginChange() override {
        if (m_depth++ == 0) {
            changes.emplace_back();
        }
        SharedStore::BeginChange();
    }
    // Goes down one level and leaves the set in the list. When the depth is back at 0, the next
    // write or begin starts a new set.
    void CommitChange() override {
        --m_depth;
        SharedStore::CommitChange();
    }
    // The depth falls as on a commit, and the keys noted so far stay listed: the list tells what
    // was written inside a change, not what was kept.
    void RollbackChange() override {
        --m_depth;
        SharedStore::RollbackChange();
    }
    // Like the other setters, notes the key first and then passes the value on, so the save behind
    // it behaves as it would without the recorder.
    void SetInt(std::string_view key, int32_t v) override {
        Note(key);
        SharedStore::SetInt(key, v);
    }
    void SetFloat(std::string_view key, float v) override {
        Note(key);
        SharedStore::SetFloat(key, v);
    }
    void SetString(std::string_view key, std::string_view v) override {
        Note(key);
        SharedStore::SetString(key, v);
    }
    // The keys of the change that wrote `key` last; empty when none did.
    std::set<std::string> ChangeOf(std::string_view key) const {
        // Searches from the newest change backwards, because a key may have been written in
        // several changes and the last one is wanted. The set is returned as a copy and stays
        // valid when more changes are added.
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
            if (it->count(std::string(key)) != 0) {
                return *it;
            }
        }
        return {};
    }

    // One set of keys for each outermost change or lone write, oldest first. A key written twice
    // in one change appears once.
    std::vector<std::set<std::string>> changes;

private:
    // At depth 0 the write gets a set of its own, so two lone writes of x and y give {x} and {y}.
    // At a greater depth back() is valid, since the outermost begin has already added a set.
    void Note(std::string_view key) {
        if (m_depth == 0) {
            changes.emplace_back();
        }
        changes.back().insert(std::string(key));
    }
    // How many changes are open at the moment; 0 means that a write stands alone. Each begin must
    // be matched by one commit or rollback, or later writes would be put into the wrong set.
    int m_depth = 0;
};

// The week trigger's gift, then the app closes before the tap upgrade is bought: the next start shows the
// step again and pays nothing more; the gift and its mark went to the save as one change.
TEST(TutorialWeekGiftTest, ARestartBetweenTheGiftAndTheTapUpgradeShowsTheStepWithoutPayingAgain) {
    // Declared outside both runs and wrapped by each run's store, so it plays the part of the
    // device's save: it outlives the worlds and is all that the second start knows of the first.
    MemorySaveStore save;
    MarkDoneExcept(save, K::IsTutorDone);
    ChangeRecorder* recorder = nullptr;
    // Starts the app once on the shared save. The recorder is owned by the world that is returned,
    // so the raw pointer kept outside is good only until that world is destroyed; the next run
    // points it at the new one.
    auto run = [&] {
        auto store = std::make_unique<ChangeRecorder>(save);
        recorder = store.get();
        auto world = std::make_unique<TestWorld>(7, std::move(store));
        auto service = std::make_unique<OfflineRemoteConfigService>();
        service->SetOnline(true);
        service->SetNextFetch(true,
                              {{"tutorial_settings", std::string(R"({"isGeneralUpgradeWithWeekTrigger": true,
                                                                      "openGeneralUpgradeTutrWeek": 2})")}},
                              "");
        // The service has to be in place before the boot, so that the settings with the week
        // trigger are there when the tutorial reads them.
        world->world().Services().remoteConfig = std::move(service);
        world->BootWithTutorial();
        world->Frames(2);
        return world;
    };
    // One tap: the release and the element are there for a single frame, and then the element is
    // removed so that later frames do not press it again.
    auto touch = [](TestWorld& world, std::string_view element) {
        Input& input = world.world().GetInput();
        input.pointerUp = true;
        input.elementsUnderPointer = {std::string(element)};
        world.Frames(1);
        input.elementsUnderPointer.clear();
    };
    // Kept outside the first run's scope, to compare the balance at the second start with the one
    // at closing.
    double afterGift = 0.0;
    {
        auto world = run();
        test::GameView g{world->world()};
        TutorialManager& tut = *TutorialManager::Instance();
        for (int taps = 0; tut.LiveControl() == Control(0) && taps < 100; ++taps) {
            touch(*world, Control(0));
        }
        touch(*world, Control(1));
        ASSERT_TRUE(tut.WaitsForTrigger());
        g.SetThresholds({2});
        // The taps only earned enough for the first upgrade. This energy pays for the second
        // level, which meets the threshold of 2 and ends the week.
        g.data().AddEnergy(1000.0, false, false);
        ASSERT_TRUE(g.Buy(0));
        world->Frames(2);
        g.TakeWeekReward();
        const double price = GeneralUpgrades::Instance()->GetTapPrice();
        // Noted again before each frame, so the difference measured below is that of the starting
        // frame alone and can be compared exactly with the price.
        double before = g.data().StoredEnergy();
        for (int i = 0; i < 10 && tut.WaitsForTrigger(); ++i) {
            before = g.data().StoredEnergy();
            world->Frames(1);
        }
        ASSERT_FALSE(tut.WaitsForTrigger());
        afterGift = g.data().StoredEnergy();
        EXPECT_DOUBLE_EQ(afterGift - before, price);
        EXPECT_EQ(save.GetInt(K::GeneralUpgradeTutorGift), 1);
        // Looks up the change that wrote the mark last and asks whether the energy was written in
        // it too. In separate changes, an app closed between them could leave a gift without its
        // mark, paid twice, or a mark without its gift.
        const std::set<std::string> change = recorder->ChangeOf(K::GeneralUpgradeTutorGift);
        EXPECT_EQ(change.count("energy"), 1u) << "the gift and its mark are one change";
        ASSERT_EQ(tut.LiveControl(), Control(2));
    }  // closed before the tap upgrade
    // Still at the middle value, so the next start resumes at the general upgrades and not at the
    // first tap.
    EXPECT_EQ(save.GetInt(K::IsTutorDone), 1);
    {
        auto world = run();
        test::GameView g{world->world()};
        TutorialManager& tut = *TutorialManager::Instance();
        // The start may pay the time away; the gift is not paid again.
        ASSERT_TRUE(tut.WaitsForTrigger()) << "the week is not reached on the shipped thresholds";
        const double atStart = g.data().StoredEnergy();
        // Some energy may have been added for the time away, so equality cannot be asked for. A
        // rise smaller than the tap price is enough to show that the gift was not part of it.
        EXPECT_LT(atStart - afterGift, GeneralUpgrades::Instance()->GetTapPrice());
        // The thresholds belong to the run and are set again. The saved upgrade is already at
        // level 2, so the week is reached without another purchase and the step can start.
        g.SetThresholds({2});
        world->Frames(3);
        EXPECT_FALSE(tut.WaitsForTrigger());
        EXPECT_EQ(tut.LiveControl(), Control(2)) << "the step shows again";
        EXPECT_DOUBLE_EQ(g.data().StoredEnergy(), atStart) << "no second gift";
        EXPECT_TRUE(g.view(Control(2)).interactable);
        touch(*world, Control(2));
        ASSERT_EQ(tut.LiveControl(), Control(3));
        touch(*world, Control(3));
        // The test adds no energy in this run, so the purchase rests on what the first run left in
        // the save, the gift included.
        EXPECT_EQ(save.GetInt(K::IsTutorDone), 2) << "the tap upgrade bought with the one gift";
    }
}

// A restart resumes the main steps where they stopped: before the first upgrade at the tap, after it at the
// general upgrades, after the tap upgrade never again. A damaged value never traps the player.
TEST(TutorialRestartTest, TheMainStepsResumeFromTheirKey) {
    // One saved value and what a start makes of it. The value is used only for int cases; the text
    // case writes a fixed word under the same key.
    struct Case {
        const char* what;
        int type;  // 0 int, 1 text
        int value;
        Showing showing;
        bool waits;
        bool error;
    };
    // The values outside 0 to 2 are taken as the nearest end: 9 acts as done and -4 as new. The
    // text also acts as done, so nothing blocks the screen. These three are the cases that must be
    // logged.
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
        // Compared with the expected flag instead of just being expected, so the ordinary values
        // are also checked for not logging anything about the key.
        EXPECT_EQ(world.world().GetLog().Contains("save key \"isTutorDone\""), c.error) << c.what;
        if (c.type == 1) {
            EXPECT_EQ(world.store().GetString(K::IsTutorDone), "two") << "the damaged key is left as it is";
        } else {
            // The start does not correct the save: even 9 and -4 are still there afterwards,
            // although they were treated as 2 and 0.
            EXPECT_EQ(world.store().GetInt(K::IsTutorDone), c.value) << c.what;
        }
    }
}

// Covers the plain Boot that other tests rely on for free clicking: no element may show, and the
// keys must hold their finished values.
TEST(TutorialSkipTest, StartingPastTheTutorialMarksEveryPartDoneAndShowsNothing) {
    TestWorld world;
    world.Boot();
    // Opens the rooms in week 1, so the room step would have its week at once. If it still does
    // not show, that is because its key is done and not because the week is far off.
    world.world().RemoteConfig().SetDefaults({{"open_room_week", int64_t{1}}});
    // Longer than the 3.1 seconds after which the room tests find the room step on screen, so a
    // step that was merely delayed would be seen.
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
    // One booster with all that differs between the three: the request to show it, its save key,
    // its step number, the prefix of its view names and the event counted when its step is tapped.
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
            // MarkDoneExcept has just opened this key, so the granted case has to close it again.
            // The value 1 stands both for a step already seen and for a booster that was granted
            // without it.
            store->SetInt(b.key, granted ? 1 : 0);
            TestWorld world(7, std::move(store));
            world.BootWithTutorial();
            world.Frames(2);
            TutorialManager& tut = *TutorialManager::Instance();
            ViewRegistry& views = world.world().Views();
            View& icon = views.Get(std::string(b.owner) + "/openBonusPanelButton");
            (tut.*b.tryShow)();
            world.Frames(2);
            // Checked before the two cases part, because the icon must appear in both: a granted
            // booster loses only its step, not its offer.
            EXPECT_TRUE(icon.GetBool("IsShow")) << what << ": the booster is offered";
            if (granted) {
                EXPECT_EQ(tut.OnScreen(), Showing::None) << what;
                EXPECT_FALSE(UIManager::PanelIsOpen()) << what;
                EXPECT_EQ(world.world().GetAnalytics().Count(b.event), 0) << what;
                // A granted booster has no step to tap, so the rest of the pass does not apply to
                // it.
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
            // The tap both ends the step and reaches the button underneath, so the hold on the
            // screen passes from the tutorial to the booster's own panel.
            EXPECT_TRUE(views.Get(std::string(b.owner) + "/panelAnimator").GetBool("IsOpen"))
                << what << ": the tap opened the booster's panel";
            EXPECT_TRUE(UIManager::PanelIsOpen()) << what << ": held by the booster's panel now";
            EXPECT_EQ(world.store().GetInt(b.key), 1) << what;
            EXPECT_EQ(world.world().GetAnalytics().Count(b.event), 1) << what;

            // Asked again (a later start, or the booster offered again): no second step.
            views.Get(std::string(b.owner) + "/closeButton").Click();
            // With the panel closed, it no longer holds the screen. If no step shows after the
            // next request, that is down to the save key and not to a screen that is still taken.
            world.Frames(2);
            (tut.*b.tryShow)();
            world.Frames(2);
            EXPECT_EQ(tut.OnScreen(), Showing::None) << what << ": at most once";
        }
    }
}

// Elements of the tutorial whose turn comes in the same frame: they show one after the other, in the order
// they were asked for (there is no priority), never two at once, none lost.
TEST(TutorialTurnTest, ElementsDueInTheSameFrameShowOneAfterTheOther) {
    using Values = std::map<std::string, RemoteConfigService::Value>;
    // The ways an element can become due: reaching a week, asking through the booster's own call,
    // which respects the save key's single showing, or enabling a step by its number.
    enum Ask { HintWeek, AutoclickStep, EnergyX2Step, EnableAutoclick, EnableEnergyX2 };
    // The control is kept beside the kind because all numbered steps share Showing::Step; only the
    // control tells step 4 from step 6.
    struct Shown {
        Showing showing;
        std::string control;
        bool operator==(const Shown&) const = default;
    };
    // The keys in open are the parts left for the player, and expected lists the elements in the
    // order they must appear. The list of keys must not be empty, as its first entry is passed to
    // MarkDoneExcept.
    struct Case {
        const char* what;
        std::vector<const SaveKey*> open;
        Values remote;
        std::vector<Ask> asks;  // made while a panel holds the screen, in this order
        std::vector<Shown> expected;
    };
    const std::string maxButton(V::kMaxButton), babyInfo(V::kBabyInfoButton);
    const Case cases[] = {
        {"the buy-amount and baby-info hints on one week",
         {&K::MaxButtonTutorial, &K::BabyInfoTutorial},
         {{"tutorial_settings", std::string(R"({"openX10X100TutrWeek": 2})")},
          {"baby_info_tutr_week", int64_t{2}}},
         {HintWeek},
         {{Showing::MaxButton, maxButton}, {Showing::BabyInfo, babyInfo}}},
        // The week offers the autoclick for the first time as it comes, before the hint's wait sees it.
        {"a week that offers a booster and brings a hint",
         {&K::MaxButtonTutorial, &RewardsSaveKeys::AutoClickBooster.tutorial},
         {{"tutorial_settings", std::string(R"({"openX10X100TutrWeek": 2})")}},
         {HintWeek},
         {{Showing::Step, Control(4)}, {Showing::MaxButton, maxButton}}},
        {"a booster asked for once more behind the hint",
         {&K::MaxButtonTutorial, &RewardsSaveKeys::AutoClickBooster.tutorial},
         {{"tutorial_settings", std::string(R"({"openX10X100TutrWeek": 2})")}},
         {HintWeek, AutoclickStep},
         {{Showing::Step, Control(4)}, {Showing::MaxButton, maxButton}}},
        {"a booster offered, then a hint's week",
         {&K::BabyInfoTutorial, &RewardsSaveKeys::EnergyX2Booster.tutorial},
         {{"baby_info_tutr_week", int64_t{2}}},
         {EnergyX2Step, HintWeek},
         {{Showing::Step, Control(6)}, {Showing::BabyInfo, babyInfo}}},
        {"two steps enabled while the screen is held",
         {&RewardsSaveKeys::AutoClickBooster.tutorial, &RewardsSaveKeys::EnergyX2Booster.tutorial},
         {},
         {EnableAutoclick, EnableEnergyX2},
         {{Showing::Step, Control(4)}, {Showing::Step, Control(6)}}},
    };
    for (const Case& c : cases) {
        auto store = std::make_unique<MemorySaveStore>();
        MarkDoneExcept(*store, *c.open[0]);
        // MarkDoneExcept leaves one part open and closes the others, so the rest of the case's
        // keys are reopened here.
        for (const SaveKey* key : c.open) {
            store->SetInt(*key, 0);
        }
        TestWorld world(7, std::move(store));
        // A case without remote values keeps the service the world came with. Otherwise the
        // replacement must be in place before the boot below.
        if (!c.remote.empty()) {
            auto service = std::make_unique<OfflineRemoteConfigService>();
            service->SetOnline(true);
            service->SetNextFetch(true, c.remote, "");
            world.world().Services().remoteConfig = std::move(service);
        }
        world.BootWithTutorial();
        world.Frames(2);
        test::GameView g{world.world()};
        TutorialManager& tut = *TutorialManager::Instance();
        ASSERT_EQ(tut.OnScreen(), Showing::None) << c.what;

        // Set by hand, with no real panel behind it. Without this hold the first element would
        // show as soon as it was asked for, and nothing would have to queue.
        UIManager::PanelIsOpen(true);  // a panel holds the screen while everything is asked for
        for (Ask ask : c.asks) {
            switch (ask) {
                case HintWeek:
                    // A threshold of 0 levels is met from the start, so the first week is over
                    // without a purchase. The ASSERT confirms that week 2, the one the cases are
                    // set to, has been reached.
                    g.SetThresholds({0});
                    ASSERT_GE(g.weeks().GetCurrentWeek(), 2) << c.what;
                    break;
                case AutoclickStep:
                    tut.TryShowAutoclickBoosterTutorial();
                    break;
                case EnergyX2Step:
                    tut.TryShowEnergyX2BoosterTutorial();
                    break;
                case EnableAutoclick:
                    tut.EnableTutorial(4);
                    break;
                case EnableEnergyX2:
                    tut.EnableTutorial(6);
                    break;
            }
            // A frame after each request gives the requests a clear order, which the expected list
            // depends on.
            world.Frames(1);
        }
        world.Frames(2);
        EXPECT_EQ(tut.OnScreen(), Showing::None) << c.what << ": all wait for the panel";
        UIManager::PanelIsOpen(false);  // and it closes: everything is due in this frame

        ViewRegistry& views = world.world().Views();
        // Gathers the overlay elements the manager can put up, including those no case expects, so
        // that an unexpected one also counts against the limit of one at a time.
        std::vector<View*> elements = {&views.Get(V::kMaxButtonFinger), &views.Get(V::kBabyInfoPanel),
                                       &views.Get(V::kRoomButtonFinger), &views.Get(V::kBedButtonFinger),
                                       &views.Get(V::kBackToPersonPanel)};
        for (int step = 0; step < TutorialManager::kStepCount; ++step) {
            // The overlay's name is a pattern filled with the step number. It is a named constant
            // and not a literal, so fmt::runtime is used to have it parsed when the test runs.
            elements.push_back(&views.Get(fmt::format(fmt::runtime(V::kStepOverlay), step)));
        }
        const char* panels[] = {"BonusUI.AutoClick", "BonusUI.AddEnergy", "BonusUI.EnergyX2",
                                "BabyInfoPanel"};
        std::vector<Shown> shown;
        // Goes on until one element more than expected has shown, so a surplus one is recorded and
        // fails the size check: with two expected, the loop stops only at three or after 40
        // passes. The limit of passes ends the wait for an element that never comes.
        for (int frame = 0; frame < 40 && shown.size() <= c.expected.size(); ++frame) {
            world.Frames(1);
            const auto onScreen =
                std::count_if(elements.begin(), elements.end(), [](View* v) { return v->active; });
            ASSERT_LE(onScreen, 1) << c.what << ": two elements at once";
            if (tut.OnScreen() == Showing::None) {
                continue;
            }
            // Recorded before the tap, since the tap ends the element and the next one may already
            // be live after that frame.
            shown.push_back({tut.OnScreen(), tut.LiveControl()});
            Input& input = world.world().GetInput();
            input.pointerUp = true;
            input.elementsUnderPointer = {tut.LiveControl()};
            world.Frames(1);
            input.elementsUnderPointer.clear();
            // The tap ends the element; the next one may take the screen at the end of that same frame.
            ASSERT_NE(tut.LiveControl(), shown.back().control) << c.what << ": the tap did not end it";
            // Gives the panel opened by the tapped button time to come up. It has to be closed
            // below, or it would hold the screen and keep the next element waiting.
            world.Frames(2);
            for (const char* owner : panels) {
                views.Get(std::string(owner) + "/closeButton").Click();  // dead unless its panel is open
            }
        }
        ASSERT_EQ(shown.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].showing, c.expected[i].showing) << c.what << " #" << i;
            EXPECT_EQ(shown[i].control, c.expected[i].control) << c.what << " #" << i;
        }
        for (const SaveKey* key : c.open) {
            EXPECT_EQ(world.store().GetInt(*key), 1) << c.what << ": " << key->Name();
        }
    }
}

// Starts with only the two hints open, so neither the main steps nor the boosters can take the
// screen before them.
class HintsTest : public TutorialTest {
protected:
    // Store is static because it runs before the base class is constructed, when no member of this
    // object may be used yet.
    HintsTest() : TutorialTest(Store()) {}
    static std::unique_ptr<SaveStore> Store() {
        auto store = std::make_unique<MemorySaveStore>();
        MarkDoneExcept(*store, K::MaxButtonTutorial);
        // MarkDoneExcept opens one part only, so the second hint is opened separately.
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
    // The first week now ends at level 1, so the single purchase below finishes it. The energy is
    // given first to pay for that purchase.
    g().SetThresholds({1});
    g().GiveEnergy(1000.0);
    ASSERT_TRUE(g().Buy(0));
    world.Frames(2);
    // The reward has to be taken before the hints can be expected; its panel comes first and the
    // tutorial does not show over it.
    g().TakeWeekReward();
    world.Frames(2);

    ASSERT_EQ(tut().OnScreen(), Showing::MaxButton);
    EXPECT_EQ(Live(), std::string(V::kMaxButton));
    EXPECT_TRUE(view(V::kMaxButtonFinger).active);
    EXPECT_EQ(view(V::kMaxButton).sortOrder, TutorialManager::kHighlightSortOrder);
    world.Seconds(0.2f);
    EXPECT_TRUE(view(V::kMaxButton).overrideSorting) << "drawn above the background";
    // The amount is read before the tap, so the change shows that the tap did the button's real
    // work and did not merely close the hint.
    const int amount = MaxBuyManager::Instance()->GetAmountCap();
    Touch(V::kMaxButton);
    EXPECT_NE(MaxBuyManager::Instance()->GetAmountCap(), amount) << "the button's own action ran";
    EXPECT_EQ(Key(K::MaxButtonTutorial), 1);
    EXPECT_FALSE(view(V::kMaxButton).overrideSorting);
    EXPECT_FALSE(view(V::kMaxButtonFinger).active);

    world.Frames(2);
    ASSERT_EQ(tut().OnScreen(), Showing::BabyInfo);
    EXPECT_TRUE(view(V::kBabyInfoPanel).active);
    // Only the units are looked for, so the check holds whatever mass and height the baby has at
    // this point.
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
    std::unique_ptr<TestWorld> Run() { return Run(m_save); }
    // Takes the save as a parameter so that a test can also run on one of its own. The world gets
    // a SharedStore around it and does not own the save, which must therefore outlive the run.
    static std::unique_ptr<TestWorld> Run(SaveStore& save) {
        auto run = std::make_unique<TestWorld>(7, std::make_unique<test::SharedStore>(save));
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
    // Reads the price from the live item data, the same place the tests overwrite and the bed step
    // changes for its duration. It is valid only while a run exists.
    static double FirstBedPrice() { return FirebaseParser::Instance()->roomItemDatas[0].array[0].price; }

    // Shared by all the runs of one test. googletest builds a new fixture for each test, so
    // nothing is carried over to the next one.
    MemorySaveStore m_save;
};

// Three starts on one save. The room key goes from 0 to 1 in the first run, when the room is
// opened, and to 2 in the second, when the bed is tapped. The third run finds it finished.
TEST_F(RoomStepsTest,
       ClosingBetweenTheRoomAndTheBedShowsTheRoomStepAgainAndTheBedHasItsStepPriceOnlyInItsStep) {
    double shippedPrice = 0.0;
    double stepPrice = 0.0;
    {
        auto run = Run();
        TutorialManager& tut = *TutorialManager::Instance();
        shippedPrice = FirstBedPrice();
        stepPrice = TutorialManager::kBedStepPrice;
        EXPECT_EQ(tut.OnScreen(), Showing::None) << "the room step waits a moment";
        // The step is not there two frames after the boot, so the test lets 3.1 seconds pass
        // before looking for it.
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
        // The item's own price is changed, not just the label, so the shop charges what the step
        // shows. The label is checked on the next line.
        EXPECT_DOUBLE_EQ(FirstBedPrice(), stepPrice);
        EXPECT_EQ(run->world().Views().Get("RoomItemPanel.0/priceText").text, fmt::format("{}", stepPrice));
    }  // the app closes here
    {
        auto run = Run();
        TutorialManager& tut = *TutorialManager::Instance();
        // The changed price lived only in the closed run's data. The save remembers that the room
        // was opened, but not the step's price.
        EXPECT_DOUBLE_EQ(FirstBedPrice(), shippedPrice) << "a new start has the shipped price";
        run->Seconds(3.1f);
        ASSERT_EQ(tut.OnScreen(), Showing::RoomButton) << "the room step again";
        Touch(*run, V::kRoomButton);
        run->Seconds(0.1f);
        ASSERT_EQ(tut.OnScreen(), Showing::Bed);
        MainData& data = *MainData::Instance();
        // Adds the difference to reach exactly 150, whatever was there: a balance of 20 gets 130
        // more. With the step price of 100, the purchase must leave 50.
        data.AddDiamonds(150.0 - data.StoredDiamonds(), false);
        Touch(*run, V::kBedButton);
        EXPECT_TRUE(RoomKidsManager::Instance()->IsBuyed(RoomItemType::BedKey, 0));
        EXPECT_DOUBLE_EQ(data.StoredDiamonds(), 150.0 - stepPrice) << "bought at the step's price";
        EXPECT_EQ(m_save.GetInt(K::RoomOpenTutorial), 2);
        EXPECT_DOUBLE_EQ(FirstBedPrice(), shippedPrice) << "the balance price again";
        EXPECT_EQ(tut.OnScreen(), Showing::None);
        EXPECT_FALSE(run->world().Views().Get(V::kBackground).active);
        EXPECT_TRUE(UIManager::PanelIsOpen()) << "the room is still open and holds the screen";
    }
    {
        auto run = Run();
        // More than the 3.1 seconds the room step needed in the runs above, so it would have shown
        // by now if it were still due.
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
    // Brings the balance to 50, half the step's price of 100, so the purchase must be refused and
    // the amount stay as it is.
    data.AddDiamonds(50.0 - data.StoredDiamonds(), false);
    Touch(*run, V::kBedButton);
    EXPECT_FALSE(RoomKidsManager::Instance()->IsBuyed(RoomItemType::BedKey, 0));
    EXPECT_DOUBLE_EQ(data.StoredDiamonds(), 50.0);
    EXPECT_EQ(TutorialManager::Instance()->OnScreen(), Showing::None);
    EXPECT_FALSE(run->world().Views().Get(V::kBackground).active);
}

// The step's bed costs the tutorial's own 100, whether the shop asks less or more; the shop's price again
// after the step.
TEST_F(RoomStepsTest, TheBedStepCostsOneHundredWhateverTheShopAsksAndTheShopPriceAfterwards) {
    struct Case {
        double balancePrice;
        double stepPrice;
    };
    // The shop's price below, equal to and above the step's own. A lower price must be raised and
    // a higher one lowered, so neither the smaller nor the larger of the two would pass as a rule.
    const Case cases[] = {{80.0, 100.0}, {100.0, 100.0}, {250.0, 100.0}};
    for (const Case& c : cases) {
        // A new save for each case, since the bought bed and the finished key would otherwise keep
        // the step from showing again. It is declared before the run and so destroyed after it.
        MemorySaveStore save;
        MarkDoneExcept(save, K::RoomOpenTutorial);
        auto run = Run(save);
        // Replaced after the boot but before the step appears, so the step finds this as the
        // shop's price and has to restore it at the end.
        FirebaseParser::Instance()->roomItemDatas[0].array[0].price = c.balancePrice;
        run->Seconds(3.1f);
        Touch(*run, V::kRoomButton);
        run->Seconds(0.1f);
        ASSERT_EQ(TutorialManager::Instance()->OnScreen(), Showing::Bed) << c.balancePrice;
        EXPECT_DOUBLE_EQ(FirstBedPrice(), c.stepPrice) << c.balancePrice;
        MainData& data = *MainData::Instance();
        // A balance of 300 covers even the dearest case. Paying 100 leaves 200, while the shop
        // prices 80 and 250 would leave 220 and 50, so a wrong charge is noticed.
        data.AddDiamonds(300.0 - data.StoredDiamonds(), false);
        Touch(*run, V::kBedButton);
        ASSERT_TRUE(RoomKidsManager::Instance()->IsBuyed(RoomItemType::BedKey, 0)) << c.balancePrice;
        EXPECT_DOUBLE_EQ(data.StoredDiamonds(), 300.0 - c.stepPrice) << c.balancePrice;
        EXPECT_DOUBLE_EQ(FirstBedPrice(), c.balancePrice) << c.balancePrice << ": the shop's price again";
    }
}

}  // namespace
}  // namespace qv
