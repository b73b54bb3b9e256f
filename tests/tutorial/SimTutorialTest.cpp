#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/MainData.h"
#include "game/GameScenes.h"
#include "progression/BabyInfoPanel.h"
#include "progression/Person.h"
#include "progression/WeekManager.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomMode.h"
#include "sim/PlayerProfile.h"
#include "sim/SimBot.h"
#include "support/TestWorld.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSaveKeys.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

// The simulator's bot from an empty save: it goes through the tutorial with the taps each step asks for, the
// room step and the first bed included, so the balance it measures is the game a new player gets. With the
// wall-clock rewards opening by themselves too, as in the simulator and the console.
struct SelfOpeningCase {
    const char* name;
    bool selfOpening;
};

void PrintTo(const SelfOpeningCase& c, std::ostream* os) {
    *os << c.name;
}

class SimTutorial : public ::testing::TestWithParam<SelfOpeningCase> {};

TEST_P(SimTutorial, TheBotGoesFromAnEmptySaveThroughTheTutorialAndPlaysOn) {
    test::TestWorld world;
    GameOptions options;
    options.rouletteOpensAtUnlock = GetParam().selfOpening;
    options.dailyGiftOpensAtUnlock = GetParam().selfOpening;
    StartGame(world.world(), options);
    ASSERT_TRUE(RunUntilGameScene(world.world(), 1.0f / 60.0f));
    constexpr double kDt = 1.0 / 30.0;
    SimBot bot(world.world(), *PlayerProfile::Find("active"), SimVideos::None);
    TutorialManager& tutorial = *TutorialManager::Instance();
    ASSERT_EQ(tutorial.OnScreen(), TutorialManager::Showing::Step) << "a new game starts with the tutorial";
    SaveStore& store = world.store();
    const int roomWeek = static_cast<int>(world.world().RemoteConfig().GetLong("open_room_week"));
    auto week = [] { return WeekManager::Instance()->HackWeek; };
    auto done = [&] {
        return store.GetInt(TutorialSaveKeys::IsTutorDone) == 2 &&
               store.GetInt(TutorialSaveKeys::MaxButtonTutorial) == 1 &&
               store.GetInt(TutorialSaveKeys::BabyInfoTutorial) == 1 &&
               store.GetInt(TutorialSaveKeys::RoomOpenTutorial) == 2 && week() > roomWeek &&
               !RoomMode::IsOpen();
    };
    double seconds = 0.0;
    double diamondsAtBedStep = -1.0;
    double diamondsAfterBedStep = -1.0;
    for (int64_t f = 1; seconds < 3600.0 && !done(); ++f) {
        bot.Tap(kDt);
        world.world().Frame(static_cast<float>(kDt));
        seconds += kDt;
        const bool bedStep = tutorial.OnScreen() == TutorialManager::Showing::Bed;
        if (bedStep) {
            diamondsAtBedStep = MainData::Instance()->diamonds;
        } else if (diamondsAtBedStep >= 0.0 && diamondsAfterBedStep < 0.0) {
            diamondsAfterBedStep = MainData::Instance()->diamonds;
        }
        if (f % 6 == 0) {
            bot.Look();
        }
    }
    EXPECT_EQ(store.GetInt(TutorialSaveKeys::IsTutorDone), 2) << "after " << seconds << " s";
    EXPECT_EQ(store.GetInt(TutorialSaveKeys::MaxButtonTutorial), 1);
    EXPECT_EQ(store.GetInt(TutorialSaveKeys::BabyInfoTutorial), 1);
    EXPECT_EQ(store.GetInt(TutorialSaveKeys::RoomOpenTutorial), 2) << "the room step and the first bed";
    EXPECT_GE(world.world().GetAnalytics().Count("tutorial_6_upgrade"), 1) << "the bot pressed the steps";
    // The baby panel the baby-info hint opens is read and closed: the weeks after it are taken.
    EXPECT_GT(week(), roomWeek) << "stalled in week " << week() << " after " << seconds << " s";
    EXPECT_FALSE(BabyInfoPanel::Instance()->panelIsOpen);
    // The bed of the step, bought at its step price and in use; the bot left the room again.
    ASSERT_GE(diamondsAtBedStep, TutorialManager::kBedStepPrice) << "the bed step showed";
    EXPECT_DOUBLE_EQ(diamondsAtBedStep - diamondsAfterBedStep, TutorialManager::kBedStepPrice);
    const RoomKidsManager& kids = *RoomKidsManager::Instance();
    EXPECT_TRUE(kids.IsBuyed(RoomItemType::BedKey, 0));
    EXPECT_EQ(kids.CurrentSelected(RoomItemType::BedKey), 0);
    EXPECT_FALSE(RoomMode::IsOpen());
    EXPECT_EQ(tutorial.OnScreen(), TutorialManager::Showing::None);
}

INSTANTIATE_TEST_SUITE_P(Rewards, SimTutorial,
                         ::testing::Values(SelfOpeningCase{"rewardsOnTheirIcons", false},
                                           SelfOpeningCase{"rewardsOpeningByThemselves", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace qv
