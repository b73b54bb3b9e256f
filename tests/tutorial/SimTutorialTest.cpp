#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "progression/Person.h"
#include "sim/PlayerProfile.h"
#include "sim/SimBot.h"
#include "support/TestWorld.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSaveKeys.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

// The simulator's bot from an empty save: it goes through the tutorial with the taps each step asks for, so
// the balance it measures is the game a new player gets.
TEST(SimTutorialTest, TheBotGoesFromAnEmptySaveThroughTheTutorial) {
    test::TestWorld world;
    world.BootWithTutorial();
    constexpr double kDt = 1.0 / 30.0;
    SimBot bot(world.world(), *PlayerProfile::Find("active"), SimVideos::None);
    TutorialManager& tutorial = *TutorialManager::Instance();
    ASSERT_EQ(tutorial.OnScreen(), TutorialManager::Showing::Step) << "a new game starts with the tutorial";
    SaveStore& store = world.store();
    double seconds = 0.0;
    auto done = [&] {
        return store.GetInt(TutorialSaveKeys::IsTutorDone) == 2 &&
               store.GetInt(TutorialSaveKeys::MaxButtonTutorial) == 1 &&
               store.GetInt(TutorialSaveKeys::BabyInfoTutorial) == 1;
    };
    for (int64_t f = 1; seconds < 3600.0 && !done(); ++f) {
        bot.Tap(kDt);
        world.world().Frame(static_cast<float>(kDt));
        seconds += kDt;
        if (f % 6 == 0) {
            bot.Look();
        }
    }
    EXPECT_EQ(store.GetInt(TutorialSaveKeys::IsTutorDone), 2) << "after " << seconds << " s";
    EXPECT_EQ(store.GetInt(TutorialSaveKeys::MaxButtonTutorial), 1);
    EXPECT_EQ(store.GetInt(TutorialSaveKeys::BabyInfoTutorial), 1);
    EXPECT_GE(world.world().GetAnalytics().Count("tutorial_6_upgrade"), 1) << "the bot pressed the steps";
}

}  // namespace
}  // namespace qv
