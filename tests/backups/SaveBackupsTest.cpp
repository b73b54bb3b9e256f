// Backups beside the save: made whole or not at all, rotated, listed with their state, restored without
// touching the file they replace.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/SaveBackupWorker.h"
#include "platform/SaveBackups.h"
#include "platform/SqliteSaveStore.h"
#include "support/FaultVfs.h"
#include "support/FileBytes.h"
#include "support/RawDb.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::Snapshot;
using test::WriteBytes;

constexpr int64_t kNoon = 1'766'664'000'000;  // 2025-12-25 12:00 UTC

class SaveBackupsTest : public ::testing::Test {
protected:
    fs::path Save() const { return dir.File("save.db"); }

    // A save with a few values, closed again.
    void MakeSave(const std::string& energy) {
        SqliteSaveStore store(Save());
        store.SetString("energy", energy);
        store.SetInt("CurrentPerson", 1);
        store.SetFloat("BonusType.AddDiamonds_runTimer", 2.5f);
    }

    SaveBackup Backup(int64_t at = kNoon) {
        SqliteSaveStore store(Save());
        return SaveBackups(Save()).Make(store, at);
    }

    static std::string EnergyOf(const fs::path& file) {
        for (const SavedValue& v : SaveBackups::ReadValues(file)) {
            if (v.key == "energy") {
                return std::get<std::string>(v.value);
            }
        }
        return "(none)";
    }

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    test::TempDir dir;
};

TEST_F(SaveBackupsTest, ABackupHoldsEveryValueTheGameSeesIncludingThoseStillInTheLog) {
    SqliteSaveStore store(Save());
    store.SetString("energy", "1500");
    store.InOneChange([&] {
        store.SetInt("Person0Prestige1Upgrade3", 7);
        store.SetString("diamonds", "12");
    });
    ASSERT_TRUE(fs::exists(dir.File("save.db-wal")));  // the last changes are not in the file yet

    SaveBackups backups(Save());
    const SaveBackup made = backups.Make(store, kNoon);
    EXPECT_EQ(made.path.filename(), "save.db.backup-1-" + std::to_string(kNoon));
    const std::vector<SavedValue> values = SaveBackups::ReadValues(made.path);
    const std::vector<SavedValue> expected = {{"Person0Prestige1Upgrade3", int32_t{7}},
                                              {"diamonds", std::string("12")},
                                              {"energy", std::string("1500")}};
    EXPECT_EQ(values, expected);
    // A copy is a save of its own: no log beside it, and the save opens on it.
    EXPECT_FALSE(fs::exists(made.path.string() + "-wal"));
    EXPECT_EQ(SqliteSaveStore(made.path).GetString("energy"), "1500");
}

TEST_F(SaveBackupsTest, NoBackupIsMadeOfAHalfDoneChange) {
    SqliteSaveStore store(Save());
    store.BeginChange();
    store.SetString("energy", "5");
    EXPECT_THROW(SaveBackups(Save()).Make(store, kNoon), SaveStoreError);
    store.RollbackChange();
    EXPECT_TRUE(SaveBackups(Save()).List().empty());
    EXPECT_EQ(Names(), (std::set<std::string>{"save.db", "save.db-wal"}));  // no draft left behind
}

TEST_F(SaveBackupsTest, TheNewestEightAreKeptNewestFirst) {
    MakeSave("0");
    {
        SqliteSaveStore store(Save());
        SaveBackups backups(Save());
        for (int i = 1; i <= 11; ++i) {
            store.SetString("energy", std::to_string(i * 100));
            backups.Make(store, kNoon + i * 600'000);
        }
    }
    const std::vector<SaveBackup> listed = SaveBackups(Save()).List();
    ASSERT_EQ(listed.size(), static_cast<size_t>(SaveBackups::kKept));
    for (size_t i = 0; i < listed.size(); ++i) {
        const int made = 11 - static_cast<int>(i);  // the i-th newest
        SCOPED_TRACE(listed[i].path.filename().string());
        EXPECT_EQ(listed[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(listed[i].sequence, static_cast<uint64_t>(made));
        EXPECT_EQ(listed[i].madeUnixMs, kNoon + made * 600'000);
        EXPECT_TRUE(listed[i].good) << listed[i].problem;
        EXPECT_EQ(EnergyOf(listed[i].path), std::to_string(made * 100));
    }
}

TEST_F(SaveBackupsTest, TheSequenceOrdersBackupsEvenWhenTheClockWentBack) {
    MakeSave("1");
    Backup(kNoon);
    MakeSave("2");
    Backup(kNoon - 86'400'000);  // the clock was set a day back
    const auto listed = SaveBackups(Save()).List();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(EnergyOf(listed[0].path), "2");
    EXPECT_EQ(listed[0].madeUnixMs, kNoon - 86'400'000);
}

TEST_F(SaveBackupsTest, AFileUnderABackupsNameThatIsNotWholeIsListedAsNotGood) {
    MakeSave("10");
    const SaveBackup good = Backup();
    const std::string bytes = ReadBytes(good.path);
    // Damage made after the fact (a disk fault), and a file someone put there.
    WriteBytes(dir.File("save.db.backup-7-" + std::to_string(kNoon)), bytes.substr(0, bytes.size() / 2));
    WriteBytes(dir.File("save.db.backup-8-" + std::to_string(kNoon)), std::string(4096, 'x'));
    {
        test::RawDb other(dir.File("save.db.backup-9-" + std::to_string(kNoon)));
        other.Exec("CREATE TABLE t (a)");
    }
    // Names that are no backup's are not listed at all.
    WriteBytes(dir.File("save.db.backup-x-1"), bytes);
    WriteBytes(dir.File("save.db.backup-3-1-old"), bytes);

    const auto listed = SaveBackups(Save()).List();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].sequence, 9u);
    EXPECT_NE(listed[0].problem.find("not a Quivanta save"), std::string::npos) << listed[0].problem;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(listed[i].good) << listed[i].path;
        EXPECT_FALSE(listed[i].problem.empty());
    }
    EXPECT_TRUE(listed[3].good) << listed[3].problem;

    const auto before = Snapshot(dir.Path());
    EXPECT_THROW(SaveBackups(Save()).Restore(1, kNoon), SaveStoreError);
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

TEST_F(SaveBackupsTest, ReadingABackupChangesNothingAndMakesNoFileBesideIt) {
    MakeSave("42");
    const SaveBackup made = Backup();
    const auto before = Snapshot(dir.Path());
    EXPECT_EQ(EnergyOf(made.path), "42");
    EXPECT_EQ(SaveBackups(Save()).List().size(), 1u);
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

// A kill at any write of a backup leaves the backups as they were, or one more that is whole: never a
// file under a backup's name that is not. Each run is a child process killed at one write of its own;
// the backup is made in one go, and as the game makes it, copied on the frame and finished on a worker.
class SaveBackupKillTest : public SaveBackupsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveBackupKillTest, AKillAtAnyWriteOfABackupNeverLeavesABadBackupListedAsGood) {
    const bool onWorker = GetParam();
    MakeSave("777");
    Backup(kNoon);
    Backup(kNoon + 1);
    const std::string saveBytes = ReadBytes(Save());
    test::FaultVfs& vfs = test::FaultVfs::Install();

    int killed = 0;
    bool completed = false;
    for (uint64_t point = 1; point < 400 && !completed; ++point) {
        for (auto fault : {test::FaultVfs::Fault::Kill, test::FaultVfs::Fault::TornKill}) {
            SCOPED_TRACE("write " + std::to_string(point));
            std::fflush(nullptr);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int code = 0;
                try {
                    SqliteSaveStore store(Save());
                    SaveBackups backups(Save());
                    vfs.Arm(point, fault);
                    const int64_t at = kNoon + 100 + static_cast<int64_t>(point);
                    if (onWorker) {
                        SaveBackupWorker worker(backups);
                        worker.Start(backups.Copy(store), at);
                        const auto outcome = worker.Wait();
                        code = outcome && outcome->made ? 0 : 1;
                    } else {
                        backups.Make(store, at);
                    }
                    vfs.Disarm();
                } catch (...) {
                    code = 1;
                }
                ::_exit(code);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            const bool wasKilled = test::KilledByFault(status);
            ASSERT_TRUE(wasKilled || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
            killed += wasKilled ? 1 : 0;

            const auto listed = SaveBackups(Save()).List();
            for (const SaveBackup& b : listed) {
                EXPECT_TRUE(b.good) << b.path << ": " << b.problem;
                EXPECT_EQ(EnergyOf(b.path), "777");
            }
            if (!wasKilled) {
                EXPECT_EQ(listed.size(), 3u);
                completed = true;
                break;
            }
            EXPECT_EQ(listed.size(), 2u);
        }
    }
    EXPECT_TRUE(completed) << "the backup never got past its writes";
    EXPECT_GT(killed, 2) << "the sweep struck too few writes to mean anything";
    // The drafts of the killed runs went with the next backup; the save itself was never written.
    for (const std::string& name : Names()) {
        EXPECT_EQ(name.find("draft"), std::string::npos) << name;
    }
    EXPECT_EQ(ReadBytes(Save()), saveBytes);
}

INSTANTIATE_TEST_SUITE_P(MadeInOneGoOrOnAWorker, SaveBackupKillTest, ::testing::Bool(),
                         [](const auto& tested) { return tested.param ? "OnAWorker" : "InOneGo"; });

// The worker finishes one backup at a time, off the thread that copied the save, and says how it went.
TEST_F(SaveBackupsTest, TheWorkerNamesOneBackupAtATimeAndReportsEachOutcomeOnce) {
    MakeSave("42");
    SqliteSaveStore store(Save());
    SaveBackups backups(Save());
    SaveBackupWorker worker(backups);
    EXPECT_FALSE(worker.Busy());
    EXPECT_FALSE(worker.Wait().has_value()) << "nothing in hand";

    ASSERT_TRUE(worker.Start(backups.Copy(store), kNoon));
    SaveBackupDraft second = backups.Copy(store);
    const fs::path secondPath = second.Path();
    EXPECT_FALSE(worker.Start(std::move(second), kNoon + 1)) << "one at a time";
    EXPECT_FALSE(fs::exists(secondPath)) << "a copy not taken is not left behind";

    const auto outcome = worker.Wait();
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(outcome->made.has_value()) << outcome->error;
    EXPECT_EQ(outcome->made->madeUnixMs, kNoon);
    EXPECT_FALSE(worker.TakeFinished().has_value()) << "each outcome is told once";
    EXPECT_FALSE(worker.Busy());

    // The save moved on after the copy: the backup holds the save as it was when copied.
    SaveBackupDraft third = backups.Copy(store);
    store.SetString("energy", "43");
    ASSERT_TRUE(worker.Start(std::move(third), kNoon + 2));
    ASSERT_TRUE(worker.Wait()->made.has_value());
    const auto listed = backups.List();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0].good && listed[1].good);
    EXPECT_EQ(EnergyOf(listed[0].path), "42");
    for (const std::string& name : Names()) {
        EXPECT_EQ(name.find("draft"), std::string::npos) << name;
    }
}

TEST_F(SaveBackupsTest, AWorkerThatFailsToFinishSaysWhyAndAWorkerThatGoesFinishesFirst) {
    MakeSave("42");
    SqliteSaveStore store(Save());
    SaveBackups backups(Save());
    {
        SaveBackupWorker worker(backups);
        SaveBackupDraft draft = backups.Copy(store);
        WriteBytes(draft.Path(), std::string(4096, 'x'));  // the copy spoiled before its check
        ASSERT_TRUE(worker.Start(std::move(draft), kNoon));
        const auto outcome = worker.Wait();
        ASSERT_TRUE(outcome.has_value());
        EXPECT_FALSE(outcome->made.has_value());
        EXPECT_NE(outcome->error.find("check"), std::string::npos) << outcome->error;
        EXPECT_TRUE(backups.List().empty()) << "a copy that fails its check is never named";

        ASSERT_TRUE(worker.Start(backups.Copy(store), kNoon + 1));
    }  // the worker goes with a backup in hand
    const auto listed = backups.List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].good) << listed[0].problem;
}

TEST_F(SaveBackupsTest, RestoringKeepsTheDamagedSaveAndItsLogByteForByte) {
    MakeSave("100");
    Backup(kNoon);
    MakeSave("200");
    Backup(kNoon + 600'000);
    // The save goes bad: garbage over its file, and a log beside it.
    const std::string garbage(8192, '\x5a');
    const std::string log = "not really a log";
    WriteBytes(Save(), garbage);
    WriteBytes(dir.File("save.db-wal"), log);
    EXPECT_THROW(SqliteSaveStore{Save()}, SaveStoreError);

    const fs::path kept = SaveBackups(Save()).Restore(2, kNoon + 3'600'000);
    EXPECT_EQ(kept.filename(), "save.db.damaged-" + std::to_string(kNoon + 3'600'000));
    EXPECT_EQ(ReadBytes(kept), garbage);
    EXPECT_EQ(ReadBytes(kept.string() + "-wal"), log);
    EXPECT_FALSE(fs::exists(dir.File("save.db-wal")));
    EXPECT_EQ(SqliteSaveStore(Save()).GetString("energy"), "100");
    // The backup itself stays, as it was.
    const auto listed = SaveBackups(Save()).List();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[1].good);
    EXPECT_EQ(EnergyOf(listed[1].path), "100");

    // A second restore keeps the first restored save as well, under a name of its own.
    const fs::path keptAgain = SaveBackups(Save()).Restore(1, kNoon + 3'600'000);
    EXPECT_NE(keptAgain, kept);
    EXPECT_EQ(ReadBytes(kept), garbage);
    EXPECT_EQ(SaveBackups::ReadValues(keptAgain).size(), 3u);
    EXPECT_EQ(SqliteSaveStore(Save()).GetString("energy"), "200");
}

TEST_F(SaveBackupsTest, ABackupCanTakeThePlaceOfASaveThatIsGone) {
    MakeSave("300");
    Backup();
    fs::remove(Save());
    EXPECT_TRUE(SaveBackups(Save()).Restore(1, kNoon).empty());
    EXPECT_EQ(SqliteSaveStore(Save()).GetString("energy"), "300");
}

TEST_F(SaveBackupsTest, ARestoreOfABackupThatIsNotThereChangesNothing) {
    MakeSave("5");
    Backup();
    WriteBytes(Save(), "garbage");
    const auto before = Snapshot(dir.Path());
    for (int number : {0, 2, -1, 9}) {
        EXPECT_THROW(SaveBackups(Save()).Restore(number, kNoon), SaveStoreError) << number;
    }
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

TEST_F(SaveBackupsTest, AnUnusableSaveIsToldApartFromOneThatIsOnlyInUse) {
    MakeSave("9");
    {
        SqliteSaveStore holding(Save());
        try {
            SqliteSaveStore second(Save());
            FAIL() << "a save in use opened twice";
        } catch (const SaveStoreError& e) {
            EXPECT_EQ(e.GetProblem(), SaveStoreError::Problem::Other) << e.what();
        }
    }
    const std::string bytes = ReadBytes(Save());
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string newer = bytes;
    newer[63] = 9;  // user_version 9: a newer game's save
    std::string torn = bytes.substr(0, 1024 + 100);
    const Case cases[] = {{"garbage", std::string(4096, 'q')}, {"newer schema", newer}, {"torn", torn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Save());
        WriteBytes(Save(), c.bytes);
        try {
            SqliteSaveStore store(Save());
            FAIL() << "opened";
        } catch (const SaveStoreError& e) {
            EXPECT_EQ(e.GetProblem(), SaveStoreError::Problem::Unusable) << e.what();
        }
    }
}

}  // namespace
}  // namespace qv
