// The window during the tutorial: a new player's main steps drawn as the window draws them, each pressed on
// the screen. While a step shows, its control is the one thing on screen that takes a press (a press on
// any other button that is drawn does nothing), and the overlay looks up only the names it declares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "PanelContext.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "support/TestWorld.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSaveKeys.h"
#include "tutorial/TutorialViews.h"
#include "ui/UIManager.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GeneralUpgradesUI.h"

namespace qv {
namespace {

namespace V = TutorialViews;

std::string Control(int step) {
    return std::string(V::kStepControls[static_cast<size_t>(step)]);
}

// What a stray press could change: the step on screen, the panels the other buttons open, the taps, the
// levels of the first upgrade and of the tap upgrade, the woman shown.
struct Snapshot {
    std::string live;
    bool settings;
    bool general;
    bool babyInfo;
    int taps;
    int firstUpgrade;
    int tapUpgrade;
    int person;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(World& world) {
    World::Scope scope(world);
    ViewRegistry& views = world.Views();
    return {TutorialManager::Instance()->LiveControl(),
            views.Get("SettingsPanel/panel").GetBool("IsOpen"),
            GeneralUpgradesUI::Instance()->panelIsOpen,
            views.Get("BabyInfoPanel/panel").GetBool("IsOpen"),
            GameManager::Instance()->m_tapsCount,
            PersonUpgrades::Instance()->CurrentState().upgrades[0].currentLevel,
            GeneralUpgrades::Instance()->tapLevel,
            GameManager::Instance()->currentPerson->personNum};
}

// A finger lifted where the screen shows `path`: the window hands the game every name the drawn screen has
// at that point, as its pointer does. False when `path` is not on screen.
bool Touch(World& world, test::HeadlessScreen& screen, const std::string& path) {
    const HitMap::Element* element = screen.OnScreen(path);
    if (!element) {
        return false;
    }
    Input& input = world.GetInput();
    input.pointerUp = true;
    input.elementsUnderPointer = screen.screen().Shown().NamesAt(element->Center());
    world.Frame(1.0f / 60.0f);
    input.pointerUp = false;
    input.elementsUnderPointer.clear();
    return true;
}

TEST(TutorialContracts, DuringEachMainStepOnlyItsControlTakesAPressAndTheOverlayReadsDeclaredNames) {
    test::TestWorld game;
    game.BootWithTutorial();
    World& world = game.world();
    test::HeadlessScreen screen(world);
    PanelContext::Trace trace;
    screen.screen().SetTrace(&trace);
    game.Frames(30);
    // Buttons of the main screen a new player may press at any time once the tutorial is over.
    const std::vector<std::string> others = {"UIManager/openSettingsPanelButton",
                                             "UIManager/openBabyInfoPanelButton",
                                             Control(0),
                                             Control(1),
                                             Control(2),
                                             Control(3),
                                             "SelectPerson/selectButtons/1"};
    std::vector<int> stepsSeen;
    for (int guard = 0;
         guard < 200 && TutorialManager::Instance()->OnScreen() != TutorialManager::Showing::None; ++guard) {
        TutorialManager& tut = *TutorialManager::Instance();
        const std::string live = tut.LiveControl();
        ASSERT_FALSE(live.empty());
        ASSERT_NE(screen.OnScreen(live), nullptr) << live << " is drawn above the dark";
        if (stepsSeen.empty() || V::kStepControls[static_cast<size_t>(stepsSeen.back())] != live) {
            for (int step = 0; step < 4; ++step) {
                if (Control(step) == live) {
                    stepsSeen.push_back(step);
                }
            }
            // Every other button drawn under the dark: a press on it changes nothing.
            for (const std::string& other : others) {
                if (other == live || !screen.OnScreen(other)) {
                    continue;
                }
                const Snapshot before = Take(world);
                Touch(world, screen, other);
                screen.Click(world, other);
                game.Frames(3);
                EXPECT_EQ(Take(world), before) << "a press on " << other << " while " << live << " is live";
            }
        }
        if (live == Control(2) || tut.WaitsForTrigger()) {
            // The general-upgrades step waits for more energy than the tap upgrade costs.
            MainData::Instance()->AddEnergy(5000.0, false, false);
        }
        ASSERT_TRUE(Touch(world, screen, live)) << live;
        game.Frames(10);
        while (TutorialManager::Instance()->WaitsForTrigger() && guard++ < 200) {
            MainData::Instance()->AddEnergy(5000.0, false, false);
            game.Frames(5);
        }
    }
    EXPECT_EQ(stepsSeen, (std::vector<int>{0, 1, 2, 3})) << "each main step was pressed on the screen";
    EXPECT_EQ(world.Store().GetInt(TutorialSaveKeys::IsTutorDone, 0), 2);
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_TRUE(trace.undeclared.empty()) << "looked up without being declared: " << [&] {
        std::string out;
        for (const std::string& name : trace.undeclared) {
            out += "\n  " + name;
        }
        return out;
    }();
}

}  // namespace
}  // namespace qv
