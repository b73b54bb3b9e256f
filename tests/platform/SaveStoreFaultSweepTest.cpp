#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/SqliteSaveStore.h"
#include "support/FileBytes.h"
#include "support/SaveFaultSweep.h"
#include "support/TempDir.h"

// The crash-and-fault sweep over the player actions as the game writes them to the store: every write
// point of each action is broken in turn by a kill, a kill in a torn write, an I/O error and a full
// disk, and the next start must find the state before or after the action.

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::FaultVfs;
using test::SweepCase;
using test::SweepFigures;
using test::SweepHooks;

const std::vector<FaultVfs::Fault> kFaults = {FaultVfs::Fault::Kill, FaultVfs::Fault::TornKill,
                                              FaultVfs::Fault::IoError, FaultVfs::Fault::DiskFull};

// Balances as the game stores them: the decimal text of the double, 17 significant digits.
std::string Stored(double value) {
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
    return std::string(buf, end);
}

// AddEnergy: the stored text re-read, parsed, added to and written back.
void AddEnergy(SaveStore& store, double amount) {
    store.SetString("energy", Stored(std::stod(store.GetString("energy", "0")) + amount));
}

// A save some hours into a game: three women, two babies of the first, her upgrades and the HUD's keys.
void PlayedGame(SaveStore& store) {
    store.SetString("energy", "1234567.25");
    store.SetString("diamonds", "40");
    for (int person = 0; person < 3; ++person) {
        store.SetInt("Person" + std::to_string(person) + "IsUnlock", person == 0 ? 1 : 0);
        for (int prestige = 1; prestige <= 2; ++prestige) {
            for (int upgrade = 0; upgrade < 12; ++upgrade) {
                store.SetInt("Person" + std::to_string(person) + "Prestige" + std::to_string(prestige) +
                                 "Upgrade" + std::to_string(upgrade),
                             (upgrade * 7 + prestige) % 25);
            }
        }
    }
    store.SetInt("Person0PrestigeLevel", 2);
    store.SetInt("Person0IsComplete", 1);
    store.SetInt("babyLevel_0", 3);
    store.SetInt("Person0Baby1Gender", 1);
    store.SetString("Person0Baby1Name", "Ada");
    store.SetInt("isShowNextWeek_0", 1);
    store.SetInt("CurrentPerson", 0);
    store.SetString("PassiveEnergy", "812.5");
}

void Purchase(SaveStore& store) {
    store.InOneChange([&] {
        AddEnergy(store, -2500.5);
        store.SetInt("Person0Prestige2Upgrade7", store.GetInt("Person0Prestige2Upgrade7") + 1);
    });
}

void WeekReward(SaveStore& store) {
    store.InOneChange([&] {
        AddEnergy(store, 15000.75);
        store.SetInt("isShowNextWeek_0", 0);
    });
}

// A new baby: the price, the prestige, the gender, the new calendar, and the twelve upgrades of the new
// baby from level 0; keys spread over several pages of the table.
void NewBaby(SaveStore& store) {
    store.InOneChange([&] {
        AddEnergy(store, -1000000.0);
        store.SetInt("Person0PrestigeLevel", 3);
        store.SetInt("Person0Baby2Gender", 0);
        store.SetInt("Person0IsComplete", 0);
        store.SetInt("babyLevel_0", 0);
        for (int upgrade = 0; upgrade < 12; ++upgrade) {
            store.SetInt("Person0Prestige3Upgrade" + std::to_string(upgrade), 0);
        }
    });
}

void Unlock(SaveStore& store) {
    store.InOneChange([&] {
        AddEnergy(store, -200000.0);
        store.SetInt("Person1IsUnlock", 1);
        store.SetInt("CurrentPerson", 1);
    });
}

// A case on a played game: `fillers` taps after the start put the log where the action lands.
SweepCase OnPlayedGame(std::string name, void (*action)(SaveStore&), int fillers = 0) {
    return {std::move(name), [action, fillers](const fs::path& save, SweepHooks& hooks) {
                {
                    SqliteSaveStore store(save);
                    PlayedGame(store);
                }
                auto store = std::make_unique<SqliteSaveStore>(save);
                for (int i = 0; i < fillers; ++i) {
                    store->SetString("energy", Stored(1234567.25 + i));
                }
                hooks.Act([&] { action(*store); });
            }};
}

void ExpectClean(const SweepFigures& figures, bool changesTheSave) {
    std::printf("[ sweep    ] %s\n", figures.Summary().c_str());
    EXPECT_TRUE(figures.Clean()) << figures.Summary();
    EXPECT_GT(figures.points, 0u);
    EXPECT_EQ(figures.runs, static_cast<int>(figures.points * kFaults.size()));
    EXPECT_EQ(figures.changes, changesTheSave) << figures.name;
    if (changesTheSave) {
        // The breaks landed on both sides of the commit.
        EXPECT_GT(figures.before, 0) << figures.name;
        EXPECT_GT(figures.after, 0) << figures.name;
    }
}

class SaveStoreFaultSweep : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(SaveStoreFaultSweep, PlayerActionsAreWholeOrAbsentAtEveryWritePoint) {
    const SweepCase cases[] = {
        OnPlayedGame("purchase", Purchase),
        OnPlayedGame("week reward with its pending mark", WeekReward),
        OnPlayedGame("new baby", NewBaby),
        OnPlayedGame("unlock", Unlock),
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectClean(test::SweepFaults(c, kFaults, dir.Path()), true);
    }
}

// The sweep can fail: a purchase written as two separate writes, as the game once did, is torn.
TEST_F(SaveStoreFaultSweep, FindsThePurchaseTornBetweenTwoSeparateWrites) {
    const SweepFigures figures =
        test::SweepFaults(OnPlayedGame("purchase of two separate writes",
                                       [](SaveStore& store) {
                                           AddEnergy(store, -2500.5);
                                           store.SetInt("Person0Prestige2Upgrade7", 8);
                                       }),
                          kFaults, dir.Path());
    EXPECT_GT(figures.torn, 0) << figures.Summary();
    EXPECT_FALSE(figures.problems.empty());
}

TEST_F(SaveStoreFaultSweep, PurchaseThatFillsTheLogToItsCheckpoint) {
    const int fillers = test::FillersForACheckpoint(
        [](int n) { return OnPlayedGame("purchase at the log's checkpoint", Purchase, n); },
        dir.File("probe"));
    ASSERT_GT(fillers, 0) << "no purchase reached the checkpoint";
    ExpectClean(test::SweepFaults(OnPlayedGame("purchase at the log's checkpoint", Purchase, fillers),
                                  kFaults, dir.Path()),
                true);
}

TEST_F(SaveStoreFaultSweep, StartsAndTheQuitAreSafeAtEveryWritePoint) {
    const SweepCase cases[] = {
        {"first start",
         [](const fs::path& save, SweepHooks& hooks) {
             std::unique_ptr<SqliteSaveStore> store;
             hooks.Act([&] { store = std::make_unique<SqliteSaveStore>(save); });
         }},
        {"first start on an empty file",
         [](const fs::path& save, SweepHooks& hooks) {
             test::WriteBytes(save, "");
             std::unique_ptr<SqliteSaveStore> store;
             hooks.Act([&] { store = std::make_unique<SqliteSaveStore>(save); });
         }},
        {"first start of a save from the first version (migration)",
         [](const fs::path& save, SweepHooks& hooks) {
             sqlite3* db = nullptr;
             sqlite3_open(save.c_str(), &db);
             sqlite3_exec(db,
                          "PRAGMA page_size = 1024; PRAGMA journal_mode = WAL;"
                          "CREATE TABLE save_values (key TEXT PRIMARY KEY NOT NULL,"
                          " type INTEGER NOT NULL CHECK (type IN (1, 2, 3)), value) WITHOUT ROWID;"
                          "PRAGMA application_id = 1364610644; PRAGMA user_version = 1;"
                          "INSERT INTO save_values VALUES ('energy', 3, '15000000'), ('isTutorDone', 1, 2),"
                          " ('MusicVolume', 2, 0.5)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
             std::unique_ptr<SqliteSaveStore> store;
             hooks.Act([&] { store = std::make_unique<SqliteSaveStore>(save); });
         }},
        {"quit after play (the last checkpoint)",
         [](const fs::path& save, SweepHooks& hooks) {
             auto store = std::make_unique<SqliteSaveStore>(save);
             PlayedGame(*store);
             Purchase(*store);
             hooks.Act([&] { store.reset(); });
         },
         false},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectClean(test::SweepFaults(c, kFaults, dir.Path()), false);
    }
}

}  // namespace
}  // namespace qv
