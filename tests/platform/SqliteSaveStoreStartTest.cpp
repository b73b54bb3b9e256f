/*
 * Exercises the first moments of SqliteSaveStore on paths in unusual states: several processes
 * racing to create one save, a creation broken by an injected fault, leftover drafts, a log
 * without its database, and symbolic links. Most tests prepare a temporary directory, construct a
 * store on it, then compare the directory's file names or contents with what should be there.
 * Stores are held in small scopes because closing one is what folds its log away, and the listings
 * are taken after that. A refusal is recognised by SaveStoreError and by fragments of its message.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/SqliteSaveStore.h"
#include "support/FaultVfs.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::FaultVfs;
using test::ReadBytes;
using test::Snapshot;
using test::TempDir;
using test::WriteBytes;

// Sorted because directory iteration has no defined order, while the callers compare against a
// fixed list.
std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// ---------------------------------------------------------------------------------------------
// Copies of the game started at the same moment on a save that does not exist yet.

enum CopyOutcome { kPlayed = 0, kInUse = 1, kOtherError = 2 };

// One copy of the game: waits for the start signal, opens the save and saves a tap.
[[noreturn]] void RunCopy(const fs::path& path, int startFd) {
    // No byte is ever written to the pipe. The read blocks until each write end is closed and then
    // returns 0 for end of file, which is the start signal; only a negative result is an error.
    char signal;
    if (::read(startFd, &signal, 1) < 0) {
        ::_exit(kOtherError);
    }
    try {
        // The process leaves through _exit while the store is still open, so its destructor does
        // not run. The tap must therefore be on disk once SetString returns, and the parent finds
        // the save as an abruptly ended game leaves it.
        SqliteSaveStore store(path);
        store.SetString("energy", std::to_string(::getpid()));
        ::_exit(kPlayed);
    } catch (const SaveStoreError& error) {
        // Being told that the save is in use is an expected outcome of the race, so it is told
        // apart from other errors by the message text.
        if (std::strstr(error.what(), "in use by another running copy")) {
            ::_exit(kInUse);
        }
        std::fprintf(stderr, "%s\n", error.what());
    }
    ::_exit(kOtherError);
}

// Forks the copies of a batch, lets them go together, waits for them, and then opens each save as
// the player's next start would. A copy may be turned away, but the save left behind must open,
// pass the integrity check and hold a tap if a copy reported one.
TEST(SqliteSaveStoreFirstStartTest, CopiesStartedAtOnceOnANewSaveNeverLockThePlayerOut) {
    const struct {
        const char* name;
        int trials;
        bool emptyFile;  // a 0-byte file at the path, as a new save too
    } cases[] = {{"no file yet", 200, false}, {"an empty file", 100, true}};
    constexpr int kCopies = 3;
    // A batch is 50 trials of 3 copies, so 150 processes wait on one pipe. The 200 trials of the
    // first case take four batches and the 100 of the second take two.
    constexpr int kTrialsAtOnce = 50;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int lockedOut = 0;
        int otherErrors = 0;
        int played = 0;
        int inUse = 0;
        for (int first = 0; first < c.trials; first += kTrialsAtOnce) {
            // The directories live until the end of the batch, after the copies have been waited
            // for and their saves examined.
            std::vector<std::unique_ptr<TempDir>> dirs;
            std::vector<std::vector<pid_t>> copies;
            int start[2];
            ASSERT_EQ(::pipe(start), 0);
            for (int trial = first; trial < std::min(c.trials, first + kTrialsAtOnce); ++trial) {
                dirs.push_back(std::make_unique<TempDir>());
                const fs::path path = dirs.back()->File("save.db");
                if (c.emptyFile) {
                    WriteBytes(path, "");
                }
                copies.emplace_back();
                for (int copy = 0; copy < kCopies; ++copy) {
                    // Empties the stdio buffers so that the child does not inherit a copy of
                    // pending output.
                    std::fflush(nullptr);
                    pid_t child = ::fork();
                    ASSERT_GE(child, 0);
                    // The child must close its inherited write end. Otherwise that descriptor
                    // would keep the pipe open, and the read in RunCopy would never see end of
                    // file.
                    if (child == 0) {
                        ::close(start[1]);
                        RunCopy(path, start[0]);
                    }
                    copies.back().push_back(child);
                }
            }
            ::close(start[0]);
            ::close(start[1]);  // every copy starts now
            for (size_t t = 0; t < dirs.size(); ++t) {
                int playedHere = 0;
                // The copies of a trial are all reaped before its save is opened below, so the
                // parent cannot itself meet a copy that still holds the save.
                for (pid_t child : copies[t]) {
                    int status = 0;
                    ASSERT_EQ(::waitpid(child, &status, 0), child);
                    // A copy killed by a signal has no exit code and counts as another error.
                    const int outcome = WIFEXITED(status) ? WEXITSTATUS(status) : kOtherError;
                    playedHere += outcome == kPlayed;
                    inUse += outcome == kInUse;
                    otherErrors += outcome == kOtherError;
                }
                played += playedHere;
                const fs::path path = dirs[t]->File("save.db");
                try {
                    SqliteSaveStore store(path);
                    EXPECT_EQ(store.IntegrityCheck(), "ok");
                    // With no copy having played there may be no tap to find, so the key is
                    // required only after a reported success.
                    if (playedHere > 0) {
                        EXPECT_TRUE(store.HasKey("energy")) << "a copy's tap is missing";
                    }
                } catch (const SaveStoreError& error) {
                    ++lockedOut;
                    ADD_FAILURE() << "trial " << first + t << ": " << error.what();
                }
                // The parent's store has been closed by now, so a remaining log, index or draft
                // would appear in this list.
                EXPECT_EQ(FileNames(dirs[t]->Path()), std::vector<std::string>{"save.db"});
            }
        }
        EXPECT_EQ(lockedOut, 0);
        EXPECT_EQ(otherErrors, 0);
        EXPECT_GE(played, c.trials) << "in every trial at least one copy plays";
        std::printf(
            "[ figures  ] %s: %d trials of %d copies: %d played, %d told \"in use\", %d other errors, "
            "%d locked-out saves\n",
            c.name, c.trials, kCopies, played, inUse, otherErrors, lockedOut);
    }
}

// A first start that fails (a full disk, a write error) leaves no draft and no empty file behind, and
// the next start makes the save.
TEST(SqliteSaveStoreFirstStartTest, FailedFirstStartLeavesNothingBehind) {
    FaultVfs& vfs = FaultVfs::Install();
    const struct {
        const char* name;
        FaultVfs::Fault fault;
        // Which write point after arming the fault strikes, counted from 1.
        uint64_t point;
    } cases[] = {
        {"full disk from the first write", FaultVfs::Fault::DiskFull, 1},
        {"full disk late in the making", FaultVfs::Fault::DiskFull, 12},
        {"a write error", FaultVfs::Fault::IoError, 3},
        {"a sync error", FaultVfs::Fault::IoError, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir.File("save.db");
        // Armed just before the constructor, so the points are counted from the first step of
        // making the save.
        vfs.Arm(c.point, c.fault);
        try {
            SqliteSaveStore store(path);
            ADD_FAILURE() << "the save was made despite the fault";
        } catch (const SaveStoreError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
        // Shows that the refusal came from the injected fault. If making a save took fewer points
        // than the case names, the fault would not strike and this check would fail.
        EXPECT_TRUE(vfs.Fired());
        // Must come before the second start, which has to run on a healthy disk.
        vfs.Disarm();
        EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{});
        {
            SqliteSaveStore store(path);
            store.SetString("energy", "5");
        }
        EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"save.db"});
    }
}

// A draft's name carries the process id of the copy making it. The test plants one draft under the
// id of an ended process and one under that of a live process, then checks that opening the store
// removes the first with its sidecars and keeps the second, both for a new save and for an
// existing one.
TEST(SqliteSaveStoreFirstStartTest, DraftsOfKilledStartsGoAndThoseOfRunningCopiesStay) {
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        ::_exit(0);
    }
    // Waiting reaps the child. Until then its id would still belong to a zombie process and could
    // look alive.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string goneDraft = "save.db.new-" + std::to_string(gone) + "-0badf00d";
    // The parent process serves as the running copy: it is alive during the test and is not the
    // process that opens the store.
    const std::string runningDraft = "save.db.new-" + std::to_string(::getppid()) + "-12345678";

    for (bool saveExists : {false, true}) {
        SCOPED_TRACE(saveExists ? "opening a save" : "making a new save");
        TempDir dir;
        if (saveExists) {
            SqliteSaveStore store(dir.File("save.db"));
        }
        // Names without a process id are planted too, and are expected to go as well.
        for (const std::string& name :
             {goneDraft, goneDraft + "-journal", goneDraft + "-wal", std::string("save.db.new"),
              std::string("save.db.new-journal"), runningDraft, runningDraft + "-wal"}) {
            WriteBytes(dir.File(name), "half a database");
        }
        // Belongs to a save of another name in the same directory, so the cleanup must pass it
        // over.
        WriteBytes(dir.File("other.db.new-1-00000000"), "another save's draft");
        { SqliteSaveStore store(dir.File("save.db")); }
        EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"other.db.new-1-00000000", "save.db",
                                                                   runningDraft, runningDraft + "-wal"}));
    }
}

// ---------------------------------------------------------------------------------------------
// A save whose file is gone or empty while its log is still there.

TEST(SqliteSaveStoreFirstStartTest, SaveWithoutItsFileBesideALiveLogIsRefusedAndKept) {
    // A log of a game killed mid-play: 15 million energy that only the log holds.
    TempDir source;
    // Both files are copied while the store is open. Closing the last connection would move the
    // log into the database and delete it, leaving nothing to test with. Being taken with no write
    // between them, the two copies belong together.
    std::string saveBytes;
    std::string logBytes;
    {
        SqliteSaveStore store(source.File("save.db"));
        store.SetString("energy", "15000000");
        store.SetInt("Person0Prestige1Upgrade3", 40);
        saveBytes = ReadBytes(source.File("save.db"));
        logBytes = ReadBytes(source.File("save.db-wal"));
    }
    ASSERT_FALSE(logBytes.empty());

    // Pairs a save file that is empty or absent with one leftover sidecar. An index alone, without
    // a log, is enough for a refusal.
    const struct {
        const char* name;
        bool emptyFile;  // else no file at all
        const char* sidecar;
        std::string bytes;
    } cases[] = {
        {"empty file, live log", true, "-wal", logBytes},
        {"no file, live log", false, "-wal", logBytes},
        {"empty file, empty log", true, "-wal", ""},
        {"empty file, index", true, "-shm", std::string(32768, '\0')},
        {"no file, index", false, "-shm", std::string(32768, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir.File("save.db");
        if (c.emptyFile) {
            WriteBytes(path, "");
        }
        WriteBytes(dir.File(std::string("save.db") + c.sidecar), c.bytes);
        // Taken after the files are laid out, so it is the state that each refusal must leave
        // exactly as it was.
        const auto before = Snapshot(dir.Path());
        // Tried twice because a first refusal that removed the sidecar or created a file would let
        // the second start make a new game.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                SqliteSaveStore store(path);
                ADD_FAILURE() << "a new game started over the log";
            } catch (const SaveStoreError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(path.string()), std::string::npos) << message;
                EXPECT_NE(message.find("damaged"), std::string::npos) << message;
                EXPECT_NE(message.find(path.string() + c.sidecar), std::string::npos) << message;
                EXPECT_NE(message.find("left untouched"), std::string::npos) << message;
            }
            EXPECT_EQ(Snapshot(dir.Path()), before);
        }
    }

    // What the refusal kept: with its file back, the save opens with everything the log held.
    TempDir dir;
    WriteBytes(dir.File("save.db"), "");
    WriteBytes(dir.File("save.db-wal"), logBytes);
    // Checked once more here, so that the recovery below starts from a directory that has already
    // been through a refusal.
    EXPECT_THROW(SqliteSaveStore(dir.File("save.db")), SaveStoreError);
    // Replaces the empty file with the database that belongs to the log. The next open then
    // replays the log, which brings back both values.
    WriteBytes(dir.File("save.db"), saveBytes);
    SqliteSaveStore store(dir.File("save.db"));
    EXPECT_EQ(store.GetString("energy"), "15000000");
    EXPECT_EQ(store.GetInt("Person0Prestige1Upgrade3"), 40);
}

// ---------------------------------------------------------------------------------------------
// A link at the save's path.

TEST(SqliteSaveStoreFirstStartTest, LinkThatLeadsNowhereIsRefusedNotReplaced) {
    // The targets are relative, so they resolve against the directory holding the link, and
    // neither exists there.
    const struct {
        const char* name;
        const char* target;
    } cases[] = {
        {"missing file", "elsewhere.db"},
        {"missing directory", "no-such-dir/save.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir.File("save.db");
        fs::create_symlink(c.target, path);
        const auto before = Snapshot(dir.Path());
        try {
            SqliteSaveStore store(path);
            ADD_FAILURE() << "a new save was made in place of the link";
        } catch (const SaveStoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            // The message must name the target as well as the link, so the player can tell which
            // file is missing.
            EXPECT_NE(message.find(c.target), std::string::npos) << message;
            EXPECT_NE(message.find("link"), std::string::npos) << message;
        }
        // symlink_status looks at the link itself. A plain status call would follow it and report
        // that nothing is found.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
        EXPECT_EQ(Snapshot(dir.Path()), before);
    }
}

// The counterpart of the refused links: when the target exists, the store works on the target and
// the link stays a link. An empty target counts as a new save, so the first read gives the
// fallback "none" and not "7".
TEST(SqliteSaveStoreFirstStartTest, LinkToASaveOrAnEmptyFileIsFollowed) {
    for (bool emptyTarget : {false, true}) {
        SCOPED_TRACE(emptyTarget ? "empty file" : "a save");
        TempDir dir;
        fs::create_directory(dir.File("cloud"));
        const fs::path target = dir.File("cloud") / "real.db";
        if (emptyTarget) {
            WriteBytes(target, "");
        } else {
            SqliteSaveStore store(target);
            store.SetString("energy", "7");
        }
        const fs::path path = dir.File("save.db");
        fs::create_symlink(target, path);
        {
            SqliteSaveStore store(path);
            EXPECT_EQ(store.GetString("energy", "none"), emptyTarget ? "none" : "7");
            store.SetString("energy", "8");
        }
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
        // Listed after the store has closed. The link's directory has gained no file, and the
        // target's directory holds just the save.
        EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"cloud", "save.db"}));
        EXPECT_EQ(FileNames(dir.File("cloud")), std::vector<std::string>{"real.db"});
        // Opened by its real path, the target must hold the 8 written through the link. A save
        // made in place of the link would leave the old content here.
        SqliteSaveStore store(target);
        EXPECT_EQ(store.GetString("energy"), "8");
    }
}

}  // namespace
}  // namespace qv
