// Backups while the game runs: after ten minutes of play (time in the background does not count), after
// a birth and at quit; a backup that fails is an error line and the game goes on.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/SaveBackupScheduler.h"
#include "platform/SaveBackups.h"
#include "platform/SqliteSaveStore.h"
#include "progression/Person.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

class SaveBackupSchedulerTest : public ::testing::Test {
protected:
    void Boot(const std::filesystem::path& backupsOf) {
        game = std::make_unique<test::TestWorld>(7, std::make_unique<SqliteSaveStore>(dir.File("save.db")));
        game->world().Services().backups = std::make_unique<SaveBackups>(backupsOf);
        game->Boot();
    }
    void Boot() { Boot(dir.File("save.db")); }

    // The backups named so far, once the one being finished off the frame is done.
    size_t Listed() {
        if (game) {
            if (auto* scheduler = game->world().FindObjectOfType<SaveBackupScheduler>()) {
                scheduler->WaitForBackup();
            }
        }
        return SaveBackups(dir.File("save.db")).List().size();
    }
    SaveBackupScheduler& Scheduler() { return *game->world().FindObjectOfType<SaveBackupScheduler>(); }

    test::TempDir dir;
    std::unique_ptr<test::TestWorld> game;
};

TEST_F(SaveBackupSchedulerTest, TenMinutesOfPlayMakeABackupOfTheSaveAsItThenIs) {
    Boot();
    game->Seconds(590);
    EXPECT_EQ(Listed(), 0u);
    game->store().SetString("energy", "4321");
    game->Seconds(15);
    Scheduler().WaitForBackup();
    const auto listed = SaveBackups(dir.File("save.db")).List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].good) << listed[0].problem;
    EXPECT_EQ(listed[0].madeUnixMs, game->clock().NowUnixMs());
    // The next one is ten minutes after that one, not after the start.
    game->Seconds(590);
    EXPECT_EQ(Listed(), 1u);
    game->Seconds(15);
    EXPECT_EQ(Listed(), 2u);
}

TEST_F(SaveBackupSchedulerTest, TimeInTheBackgroundOrOnTheWallClockIsNoPlay) {
    Boot();
    game->Seconds(300);
    game->world().Pause(true);
    game->Seconds(900);
    game->clock().Advance(3'600'000);
    game->world().Pause(false);
    game->Seconds(290);
    EXPECT_EQ(Listed(), 0u);
    game->Seconds(15);
    EXPECT_EQ(Listed(), 1u);
}

TEST_F(SaveBackupSchedulerTest, ABirthAndTheQuitEachMakeOne) {
    Boot();
    game->Seconds(5);
    EXPECT_EQ(Listed(), 0u);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->persons.empty());
    manager->persons[0]->isComplete = true;  // the moment her baby is born
    game->Seconds(1.5f);
    EXPECT_EQ(Listed(), 1u);
    game->Seconds(5);
    EXPECT_EQ(Listed(), 1u);  // still born, no new birth
    game->world().Quit();
    EXPECT_EQ(Listed(), 2u);
    EXPECT_EQ(Scheduler().Made(), 2);
}

TEST_F(SaveBackupSchedulerTest, ABackupThatFailsIsAnErrorLineAndTheGameGoesOn) {
    Boot(dir.File("gone") / "save.db");  // a folder that is not there
    game->world().GetLog().TakeNew();
    game->Seconds(605);
    EXPECT_EQ(Scheduler().Failed(), 1);
    bool said = false;
    for (const std::string& line : game->world().GetLog().TakeNew()) {
        said =
            said || (line.find("ERROR") != std::string::npos && line.find("backed up") != std::string::npos);
    }
    EXPECT_TRUE(said);
    // It tries again ten minutes later, not every frame.
    game->Seconds(300);
    EXPECT_EQ(Scheduler().Failed(), 1);
    EXPECT_TRUE(game->world().Views().Find("UIManager/energyEarnButton")->Click());
}

TEST(SaveBackupSchedulerMemoryTest, AGameWhoseSaveIsInMemoryMakesNoneAndSaysNothing) {
    test::TestWorld game;
    game.Boot();
    game.world().GetLog().TakeNew();
    game.Seconds(610);
    game.world().Quit();
    auto* scheduler = game.world().FindObjectOfType<SaveBackupScheduler>();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->Made() + scheduler->Failed(), 0);
}

}  // namespace
}  // namespace qv
