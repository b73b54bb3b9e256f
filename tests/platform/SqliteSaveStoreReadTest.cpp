#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/SqliteSaveStore.h"
#include "support/FaultVfs.h"
#include "support/TempDir.h"

// The SQLite save answers reads from what it knows of the rows it has read and written in this run. What
// a running game reads must always be what its file holds: after a change that is given up, a commit
// that fails, a write that fails, at any write point of a tap, at the log's checkpoint too.

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::FaultVfs;

// Every kind of row a save holds, and keys the actions below change in every way.
const std::vector<std::string> kKeys = {"energy",           "LifetimeTaps", "LifetimeEnergyEarned",
                                        "MusicVolume",      "booster",      "Person0BabyName",
                                        "Person0Baby1Name", "note",         "Person0Prestige1Upgrade3",
                                        "newKey",           "missing"};

void WriteStartingSave(SaveStore& store) {
    store.SetString("energy", "1000");
    store.SetInt("LifetimeTaps", 7);
    store.SetString("LifetimeEnergyEarned", "5000");
    store.SetFloat("MusicVolume", 0.5f);
    store.SetFloat("booster", std::numeric_limits<float>::quiet_NaN());
    store.SetString("Person0BabyName", "Зоя\0🌸"s);
    store.SetString("Person0Baby1Name", "Ada");
    store.SetString("note", "");
    store.SetInt("Person0Prestige1Upgrade3", 2);
}

// Writes of every kind: each type over another, a new key, a dropped key, with reads between them.
void WriteEverything(SaveStore& store) {
    store.SetString("energy", "2000");
    store.SetInt("LifetimeTaps", store.GetInt("LifetimeTaps") + 1);
    store.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("booster", 1.5f);
    store.SetString("Person0Prestige1Upgrade3", "3");
    store.SetInt("note", -1);
    store.Remove("Person0Baby1Name");
    if (!store.HasKey("newKey")) {
        store.SetString("newKey", "new");
    }
}

// What a reader of each key is told, whatever type it asks for.
using Reads = std::map<std::string, std::string>;

Reads ReadAll(const SaveStore& store) {
    Reads reads;
    for (const std::string& key : kKeys) {
        const float asFloat = store.GetFloat(key, -7.5f);
        reads[key] = std::string(SaveStoreTypeName(store.TypeOf(key))) + " int " +
                     std::to_string(store.GetInt(key, -7)) + " float " +
                     (std::isnan(asFloat) ? "nan" : std::to_string(std::bit_cast<uint32_t>(asFloat))) +
                     " text [" + store.GetString(key, "<none>") + "]";
    }
    return reads;
}

struct StartedSave {
    test::TempDir dir;
    fs::path path = dir.File("save.db");
    std::unique_ptr<SqliteSaveStore> store;

    StartedSave() {
        FaultVfs::Install();
        store = std::make_unique<SqliteSaveStore>(path);
        WriteStartingSave(*store);
    }
    // What the file holds, read by the game started again on it.
    Reads ReadFromTheFile() {
        store.reset();
        store = std::make_unique<SqliteSaveStore>(path);
        return ReadAll(*store);
    }
};

// Runs `act`, which must throw SaveStoreError, with the fault armed when there is one: it must have
// struck. The fault layer is disarmed after it.
void ExpectRefused(const std::function<void()>& act, bool faultArmed = true) {
    FaultVfs& vfs = FaultVfs::Install();
    try {
        act();
        ADD_FAILURE() << "the action was saved";
    } catch (const SaveStoreError&) {
    }
    if (faultArmed) {
        EXPECT_TRUE(vfs.Fired());
    }
    vfs.Disarm();
}

struct FailedAction {
    const char* name;
    std::function<void(SqliteSaveStore&, FaultVfs&)> act;
};

const FailedAction kFailedActions[] = {
    {"a change the game gives up",
     [](SqliteSaveStore& store, FaultVfs&) {
         EXPECT_THROW(store.InOneChange([&] {
             WriteEverything(store);
             throw std::runtime_error("the game changed its mind");
         }),
                      std::runtime_error);
     }},
    {"an inner change undone, so the outer one cannot commit",
     [](SqliteSaveStore& store, FaultVfs&) {
         store.BeginChange();
         store.SetString("energy", "1500");
         store.BeginChange();
         WriteEverything(store);
         store.RollbackChange();
         ExpectRefused([&] { store.CommitChange(); }, false);
     }},
    {"a commit that fails with an I/O error",
     [](SqliteSaveStore& store, FaultVfs& vfs) {
         store.BeginChange();
         WriteEverything(store);
         vfs.Arm(1, FaultVfs::Fault::IoError);
         ExpectRefused([&] { store.CommitChange(); });
     }},
    {"a commit that meets a full disk",
     [](SqliteSaveStore& store, FaultVfs& vfs) {
         store.BeginChange();
         WriteEverything(store);
         vfs.Arm(1, FaultVfs::Fault::DiskFull);
         ExpectRefused([&] { store.CommitChange(); });
     }},
    {"a write of a big change that meets a full disk before the commit",
     [](SqliteSaveStore& store, FaultVfs& vfs) {
         store.BeginChange();
         WriteEverything(store);
         vfs.Arm(1, FaultVfs::Fault::DiskFull);
         // Bigger than SQLite's page cache: the change spills into the log before its commit.
         ExpectRefused([&] {
             for (int i = 0; i < 200; ++i) {
                 store.SetString("big" + std::to_string(i), std::string(40000, 'x'));
             }
         });
         store.RollbackChange();
     }},
    {"a lone write that fails, over a key of another type",
     [](SqliteSaveStore& store, FaultVfs& vfs) {
         vfs.Arm(1, FaultVfs::Fault::IoError);
         ExpectRefused([&] { store.SetString("LifetimeTaps", "eight"); });
     }},
    {"a lone drop that fails",
     [](SqliteSaveStore& store, FaultVfs& vfs) {
         vfs.Arm(1, FaultVfs::Fault::DiskFull);
         ExpectRefused([&] { store.Remove("Person0Baby1Name"); });
     }},
};

TEST(SqliteSaveStoreReadTest, AFailedOrUndoneActionIsReadAsTheFileHoldsIt) {
    for (const FailedAction& action : kFailedActions) {
        SCOPED_TRACE(action.name);
        StartedSave run;
        const Reads before = ReadAll(*run.store);  // every row known before the action
        action.act(*run.store, FaultVfs::Install());
        const Reads running = ReadAll(*run.store);
        EXPECT_EQ(running, before) << "the action left part of itself in the running game";
        EXPECT_EQ(running, run.ReadFromTheFile());
    }
}

// A tap as the game writes it: the balance, the lifetime energy earned and the taps, one change.
void Tap(SaveStore& store) {
    store.InOneChange([&] {
        store.SetString("energy", std::to_string(std::stoll(store.GetString("energy", "0")) + 1));
        store.SetString("LifetimeEnergyEarned",
                        std::to_string(std::stoll(store.GetString("LifetimeEnergyEarned", "0")) + 1));
        store.SetInt("LifetimeTaps", store.GetInt("LifetimeTaps") + 1);
    });
}

// Pages in the save's log. In a new save's first run the log only grows until its first checkpoint.
int64_t LogFrames(const fs::path& path) {
    std::error_code ec;
    const auto bytes = static_cast<int64_t>(fs::file_size(fs::path(path.string() + "-wal"), ec));
    constexpr int64_t kHeader = 32, kFrame = 24 + 1024;
    return ec || bytes < kHeader ? 0 : (bytes - kHeader) / kFrame;
}

TEST(SqliteSaveStoreReadTest, ATapBrokenAtAnyWritePointIsReadAsTheFileHoldsIt) {
    FaultVfs& vfs = FaultVfs::Install();
    constexpr int64_t kCheckpointFrames = 1000;  // SQLite's default: the commit reaching it checkpoints

    // The pages the tap logs, and the log before it.
    int64_t framesBefore = 0;
    int64_t tapFrames = 0;
    {
        StartedSave run;
        run.store->SetInt("filler", 0);
        framesBefore = LogFrames(run.path);
        Tap(*run.store);
        tapFrames = LogFrames(run.path) - framesBefore;
    }
    ASSERT_GT(tapFrames, 0);

    for (const bool atCheckpoint : {false, true}) {
        // Single-page writes before the tap so that the tap's own commit brings the log to its checkpoint.
        const int64_t fillers = atCheckpoint ? kCheckpointFrames - framesBefore - tapFrames : 0;
        ASSERT_GE(fillers, 0);
        auto prepare = [&](StartedSave& run) {
            run.store->SetInt("filler", 0);
            for (int64_t i = 1; i <= fillers; ++i) {
                run.store->SetInt("filler", static_cast<int32_t>(i));
            }
            (void)ReadAll(*run.store);
        };
        Reads after;
        uint64_t pointsHere = 0;
        {
            StartedSave run;
            prepare(run);
            const uint64_t databaseWrites = vfs.Writes(FaultVfs::FileKind::Database);
            const uint64_t start = vfs.Points();
            Tap(*run.store);
            pointsHere = vfs.Points() - start;
            ASSERT_GT(pointsHere, 0u);
            if (atCheckpoint) {
                ASSERT_GT(vfs.Writes(FaultVfs::FileKind::Database), databaseWrites)
                    << "the tap's commit did not start the checkpoint";
            }
            after = ReadAll(*run.store);
        }
        for (const FaultVfs::Fault fault : {FaultVfs::Fault::IoError, FaultVfs::Fault::DiskFull}) {
            for (uint64_t point = 1; point <= pointsHere; ++point) {
                SCOPED_TRACE(std::string(atCheckpoint ? "at the checkpoint, " : "") +
                             (fault == FaultVfs::Fault::IoError ? "I/O error" : "full disk") + " at point " +
                             std::to_string(point) + " of " + std::to_string(pointsHere));
                StartedSave run;
                prepare(run);
                const Reads before = ReadAll(*run.store);
                vfs.Arm(point, fault);
                bool saved = true;
                try {
                    Tap(*run.store);
                } catch (const SaveStoreError&) {
                    saved = false;
                }
                vfs.Disarm();
                const Reads running = ReadAll(*run.store);
                EXPECT_EQ(running, saved ? after : before);
                EXPECT_EQ(running, run.ReadFromTheFile());
            }
        }
    }
}

}  // namespace
}  // namespace qv
