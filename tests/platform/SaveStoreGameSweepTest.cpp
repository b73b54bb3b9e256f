#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SqliteSaveStore.h"
#include "progression/ProgressionTestSupport.h"
#include "support/SaveFaultSweep.h"
#include "support/TempDir.h"

// The crash-and-fault sweep through the real game: a World booted on a SqliteSaveStore, the player's
// action made through the game's own operations, every write point of it broken in turn.

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::FaultVfs;
using test::GameView;
using test::SweepCase;
using test::SweepHooks;

const std::vector<FaultVfs::Fault> kFaults = {FaultVfs::Fault::Kill, FaultVfs::Fault::TornKill,
                                              FaultVfs::Fault::IoError, FaultVfs::Fault::DiskFull};

// The first baby of the current person born and named, with the energy for the next one.
void FinishBaby(test::TestWorld& world, GameView& g) {
    Person& p = g.person();
    for (size_t j = 0; j < g.baby().personUpgradesData.size(); ++j) {
        PersonUpgradeState& u = g.state(static_cast<int>(j));
        u.currentLevel = g.upgrade(static_cast<int>(j)).LevelCap();
        world.store().SetInt(PersonUpgrades::LevelKey(p.personNum, p.data.prestigeLevel, static_cast<int>(j)),
                             u.currentLevel);
    }
    p.CheckBabyState(0);
    world.store().SetString(Person::NameKey(p.personNum, p.data.prestigeLevel), "Ana");
    g.GiveEnergy(g.balance().personPricesDatas[0].newBabyPrices[1] * 2);
}

// A game booted on the save, brought to just before the action by `setUp` and `taps` gains of one
// energy; then the action, broken.
SweepCase InTheGame(std::string name, std::function<void(test::TestWorld&, GameView&)> setUp,
                    std::function<void(GameView&)> act, bool retryAfterError = true, int taps = 0) {
    return {std::move(name),
            [setUp, act, taps](const fs::path& save, SweepHooks& hooks) {
                test::TestWorld world(7, std::make_unique<SqliteSaveStore>(save));
                world.Boot();
                GameView g{world.world()};
                setUp(world, g);
                world.Frames(2);
                for (int i = 0; i < taps; ++i) {
                    g.GiveEnergy(1.0);
                }
                hooks.Act([&] { act(g); });
            },
            retryAfterError};
}

void ReadyToUpgrade(test::TestWorld&, GameView& g) {
    g.SetThresholds({5, 10});
    g.GiveEnergy(1e6);
}

void Press(View& button) {
    if (!button.Click()) {
        throw std::runtime_error("the button " + button.Path() + " could not be pressed");
    }
}

TEST(SaveStoreGameSweep, GameActionsAreWholeOrAbsentAtEveryWritePoint) {
    const SweepCase cases[] = {
        InTheGame("person upgrade", ReadyToUpgrade, [](GameView& g) { Press(g.button(0)); }),
        // Opens the week reward; the open panel is not closed again by a refusal, so no second try.
        InTheGame(
            "person upgrade that completes a week",
            [](test::TestWorld&, GameView& g) {
                g.SetThresholds({1, 5});
                g.GiveEnergy(1e6);
            },
            [](GameView& g) { Press(g.button(0)); }, false),
        InTheGame(
            "taking the week reward",
            [](test::TestWorld& world, GameView& g) {
                g.SetThresholds({1, 5});
                g.GiveEnergy(1e6);
                ASSERT_TRUE(g.Buy(0));
                world.Seconds(2.0f);
                if (!g.WeekRewardAsked()) {
                    throw std::runtime_error("the week reward panel did not open");
                }
            },
            [](GameView& g) {
                View* panel = g.OpenWeekRewardPanel();
                std::string owner = panel->Path().substr(0, panel->Path().find('/'));
                Press(g.view(owner + "/closePanelButton"));
            },
            false),
        InTheGame(
            "unlock",
            [](test::TestWorld& world, GameView& g) {
                g.GiveEnergy(g.balance().personPricesDatas[1].unlockPrice * 2);
                g.game().SelectPerson(1);
                world.Seconds(0.2f);
            },
            [](GameView& g) { g.game().OnClick_UnlockPerson(); }),
        InTheGame("new baby", FinishBaby, [](GameView& g) { g.game().OnClick_NewBabyStart(); }),
    };
    test::TempDir dir;
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const test::SweepFigures figures = test::SweepFaults(c, kFaults, dir.Path());
        std::printf("[ sweep    ] in the game: %s\n", figures.Summary().c_str());
        EXPECT_TRUE(figures.Clean()) << figures.Summary();
        EXPECT_TRUE(figures.changes) << "the action changed nothing in the save";
        EXPECT_GT(figures.before, 0);
        if (c.retryAfterError) {
            EXPECT_GT(figures.after, 0) << "the second try after an error was not saved";
        }
    }
}

// The purchase whose commit fills the log to its checkpoint: the sweep breaks the checkpoint's writes
// into the save file too.
TEST(SaveStoreGameSweep, PurchaseAtTheLogsCheckpoint) {
    test::TempDir dir;
    auto make = [](int taps) {
        return InTheGame(
            "person upgrade at the log's checkpoint", ReadyToUpgrade, [](GameView& g) { Press(g.button(0)); },
            true, taps);
    };
    const int taps = test::FillersForACheckpoint(make, dir.File("probe"));
    ASSERT_GE(taps, 0) << "no purchase reached the checkpoint";
    const test::SweepFigures figures = test::SweepFaults(make(taps), kFaults, dir.Path());
    std::printf("[ sweep    ] in the game: %s\n", figures.Summary().c_str());
    EXPECT_TRUE(figures.Clean()) << figures.Summary();
    EXPECT_GT(figures.points, 2u) << "the checkpoint's writes are part of the action";
    EXPECT_GT(figures.before, 0);
    EXPECT_GT(figures.after, 0);
}

}  // namespace
}  // namespace qv
