/*
 * Measures an action once without faults, records the save's rows from just before and just after
 * it, then replays the case in forked children, one for each fault and change call. A child plays
 * the case through SweepHooks::Act and sends its Report back over a pipe. The parent collects it,
 * opens the save through the store, reads the rows with plain SQLite and sorts the run against the
 * two recorded states. The count has to come first, since its points decide how many runs there
 * are.
 */
#include "support/SaveFaultSweep.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/SqliteSaveStore.h"

namespace qv::test {

namespace fs = std::filesystem;

namespace {

// SIGKILL cannot be caught, so no destructor and no SQLite close runs, and the save stays as a
// sudden death leaves it.
[[noreturn]] void KillSelf() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(99);  // not reached
}

// `reported` is set only when a whole Report came through the pipe. A killed child leaves it
// false, and then the report's fields say nothing about the run.
struct ChildRun {
    bool reported = false;
    bool killed = false;
    int status = 0;
    SweepHooks::Report report;
};

// A child started on one run, not yet waited for.
struct Child {
    pid_t pid = -1;
    int fd = -1;
};

Child StartChild(const SweepCase& sweepCase, const fs::path& save, SweepHooks::Mode mode, uint64_t point,
                 FaultVfs::Fault fault) {
    FaultVfs::Install();  // before the fork, so the parent's later opens go through the same layer
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error("no pipe for the sweep's child");
    }
    // Fork copies unflushed stdio buffers, and the same text could then be printed by both
    // processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("the sweep could not fork");
    }
    if (child == 0) {
        ::close(fds[0]);
        SweepHooks hooks(mode, point, fault, sweepCase.retryAfterError, save);
        // An exception leaving this branch would carry on in the child's copy of the test program,
        // so it becomes the report's error instead.
        try {
            sweepCase.play(save, hooks);
            if (!hooks.Result().acted) {
                hooks.NoteError("the case never called Act");
            }
        } catch (const std::exception& error) {
            hooks.NoteError(std::string("escaped the case: ") + error.what());
        }
        // The Report travels as raw bytes. That works because it holds only numbers, flags and a
        // fixed char array, and both ends are the same program; a std::string member would send a
        // pointer that means nothing to the parent.
        const auto& report = hooks.Result();
        const auto* bytes = reinterpret_cast<const char*>(&report);
        size_t done = 0;
        while (done < sizeof report) {
            // write may take fewer bytes than asked, so it goes on from where the last one
            // stopped.
            ssize_t n = ::write(fds[1], bytes + done, sizeof report - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its write end, so the child holds the only one: its death ends the
    // read in FinishChild, and children forked later do not inherit it.
    return {child, fds[0]};
}

// Reads up to the full Report or the end of the pipe before it waits, so the child is not still
// blocked on the pipe when waitpid is called. The wait also keeps finished children from piling up
// as zombies.
ChildRun FinishChild(const Child& child) {
    ChildRun run;
    auto* bytes = reinterpret_cast<char*>(&run.report);
    size_t got = 0;
    while (got < sizeof run.report) {
        ssize_t n = ::read(child.fd, bytes + got, sizeof run.report - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(child.fd);
    run.reported = got == sizeof run.report;
    ::waitpid(child.pid, &run.status, 0);
    run.killed = KilledByFault(run.status);
    return run;
}

ChildRun RunChild(const SweepCase& sweepCase, const fs::path& save, SweepHooks::Mode mode, uint64_t point,
                  FaultVfs::Fault fault) {
    return FinishChild(StartChild(sweepCase, save, mode, point, fault));
}

// The rows of the save, read past the store once it has closed it cleanly.
SaveState ReadState(const fs::path& save) {
    SaveState state;
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing save is an error here and not a new, empty database.
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("the save cannot be read past the store");
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), quote(value) FROM save_values", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // The key is taken by its length, so a zero byte inside it does not cut it short.
            std::string key(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            std::string value = std::to_string(sqlite3_column_int(stmt, 1));
            // quote() writes the value as an SQL literal, which keeps blobs and NULL readable as
            // text. Text ab stored with type 2 becomes "2|text|'ab'".
            for (int column = 2; column < 4; ++column) {
                value += "|" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
            }
            state.emplace(std::move(key), std::move(value));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return state;
}

// Opens the save as the next start does; the integrity check's answer, or why it was refused.
std::string OpenAsNextStart(const fs::path& save) {
    try {
        // The store is destroyed on return, so the later look at the directory and the rows sees
        // the save after a full open and close.
        SqliteSaveStore store(save);
        return store.IntegrityCheck();
    } catch (const std::exception& error) {
        return error.what();
    }
}

// Works because each run has a directory to itself: whatever is not the save, such as a
// "save.db-wal", was left by that run.
std::vector<std::string> FilesBeside(const fs::path& save) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(save.parent_path())) {
        if (entry.path().filename() != save.filename()) {
            others.push_back(entry.path().filename().string());
        }
    }
    return others;
}

std::string Describe(const SaveState& state) {
    std::string out;
    for (const auto& [key, value] : state) {
        out += (out.empty() ? "" : ", ") + key + "=" + value;
    }
    return "{" + out + "}";
}

// The state at the next start after a child that stopped just before or just after the action.
SaveState StateAtStop(const SweepCase& sweepCase, const fs::path& dir, SweepHooks::Mode mode) {
    fs::create_directories(dir);
    const fs::path save = dir / "save.db";
    ChildRun run = RunChild(sweepCase, save, mode, 0, FaultVfs::Fault::None);
    // Both stop modes end in SIGKILL inside Act. A child that ended in another way never called
    // Act, or its action threw.
    if (!run.killed) {
        throw std::runtime_error(sweepCase.name + ": the case did not reach its action (" +
                                 std::string(run.report.error) + ")");
    }
    const std::string opened = OpenAsNextStart(save);
    if (opened != "ok") {
        throw std::runtime_error(sweepCase.name + ": the save without faults does not open: " + opened);
    }
    SaveState state = ReadState(save);
    fs::remove_all(dir);
    return state;
}

}  // namespace

SweepHooks::SweepHooks(Mode mode, uint64_t point, FaultVfs::Fault fault, bool retryAfterError, fs::path save)
    : m_mode(mode),
      m_point(point),
      m_fault(fault),
      m_retryAfterError(retryAfterError),
      m_save(std::move(save)) {}

void SweepHooks::NoteError(const std::string& what) {
    // Later errors are dropped, so the report names the one that came first. The text is cut to
    // 479 characters and a closing zero to fit the fixed array.
    if (m_report.error[0] == '\0') {
        std::snprintf(m_report.error, sizeof m_report.error, "%s", what.c_str());
    }
}

bool SweepHooks::Act(const std::function<void()>& action) {
    FaultVfs& vfs = FaultVfs::Install();
    m_report.acted = true;
    // The log only grows until its first checkpoint: its size tells how full it is. A frame is a page of
    // the save (1024 bytes) with its 24-byte header, after the log's own 32-byte header.
    std::error_code ec;
    const auto logBytes = fs::file_size(fs::path(m_save.string() + "-wal"), ec);
    // A log of 2128 bytes holds (2128 - 32) / 1048 = 2 frames. A missing log, or one shorter than
    // its header, counts as 0.
    m_report.logFrames = ec || logBytes < 32 ? 0 : (logBytes - 32) / (1024 + 24);
    if (m_mode == Mode::StopBefore) {
        KillSelf();
    }
    // The layer has been counting since it was installed, setup included, so the action's share is
    // the difference from these two values.
    const uint64_t points = vfs.Points();
    const uint64_t databaseWrites = vfs.Writes(FaultVfs::FileKind::Database);
    // Armed only now, so point 1 is the action's own first change call and not one of the setup's.
    if (m_mode == Mode::Fault) {
        vfs.Arm(m_point, m_fault);
    }
    bool done = false;
    try {
        action();
        done = true;
    } catch (const std::exception& error) {
        NoteError(error.what());
    }
    m_report.fired = vfs.Fired();
    // Ends a full disk as well, so the second try and the closing of the store find a working one.
    vfs.Disarm();
    // Taken before any second try, whose calls would otherwise be added to the action's.
    m_report.points = vfs.Points() - points;
    m_report.databaseWrites = vfs.Writes(FaultVfs::FileKind::Database) - databaseWrites;
    if (done) {
        m_report.acknowledged = true;
        if (m_mode == Mode::StopAfter) {
            // Stops before `play` can do more, so the recorded state holds the action and nothing
            // that follows it.
            KillSelf();
        }
        return true;
    }
    m_report.failed = true;
    // `acknowledged` stays false from here on; a second try that succeeds is told apart by
    // `retried`.
    if (!m_retryAfterError) {
        return false;
    }
    try {
        action();
        m_report.retried = true;
        return true;
    } catch (const std::exception& error) {
        NoteError(std::string(" / the second try: ") + error.what());
    }
    return false;
}

std::string SweepFigures::Summary() const {
    std::ostringstream out;
    out << name << ": " << points << " write points, " << runs << " runs: " << before << " before, " << after
        << " after, " << torn << " torn, " << lost << " lost, " << unopenable << " unopenable, " << strayFiles
        << " with stray files, " << stuck << " stuck after an error, " << notFired << " not struck";
    for (const std::string& problem : problems) {
        out << "\n  " << problem;
    }
    return out.str();
}

const char* FaultName(FaultVfs::Fault fault) {
    switch (fault) {
        case FaultVfs::Fault::None:
            return "none";
        case FaultVfs::Fault::IoError:
            return "I/O error";
        case FaultVfs::Fault::DiskFull:
            return "full disk";
        case FaultVfs::Fault::Kill:
            return "kill";
        case FaultVfs::Fault::TornKill:
            return "kill in a torn write";
    }
    return "?";
}

SweepHooks::Report CountAction(const SweepCase& sweepCase, const fs::path& dir) {
    fs::create_directories(dir);
    ChildRun run = RunChild(sweepCase, dir / "save.db", SweepHooks::Mode::Count, 0, FaultVfs::Fault::None);
    fs::remove_all(dir);
    // `acknowledged` is needed and not just a report: an action that only succeeds at its second
    // try gives no usable count.
    if (!run.reported || !run.report.acknowledged) {
        throw std::runtime_error(sweepCase.name + ": the action fails without any fault (" +
                                 std::string(run.report.error) + ")");
    }
    return run.report;
}

// Estimates the number from the log's size without fillers, then proves it by running the case.
// Each attempt is a full run in a child, and a write into the database file is the sign that the
// checkpoint came.
int FillersForACheckpoint(const std::function<SweepCase(int fillers)>& make, const fs::path& dir) {
    constexpr uint64_t kCheckpointFrames = 1000;  // SQLite's wal_autocheckpoint
    const uint64_t framesAtStart = CountAction(make(0), dir).logFrames;
    // The log is already at the limit without fillers, and adding some cannot make it shorter.
    if (framesAtStart >= kCheckpointFrames) {
        return -1;
    }
    // One frame short of the limit, so the action's commit reaches it. With 10 frames at the start
    // this gives 1000 - 10 - 1 = 989 fillers, and the log stands at 999.
    const int estimate = static_cast<int>(kCheckpointFrames - framesAtStart) - 1;
    // Nearest first, for when the fillers do not add exactly one frame each: 989, 988, 990, 987
    // and so on.
    for (int delta : {0, -1, 1, -2, 2, -3, 3}) {
        if (estimate + delta >= 0 && CountAction(make(estimate + delta), dir).databaseWrites > 0) {
            return estimate + delta;
        }
    }
    return -1;
}

SweepFigures SweepFaults(const SweepCase& sweepCase, const std::vector<FaultVfs::Fault>& faults,
                         const fs::path& dir) {
    SweepFigures figures;
    figures.name = sweepCase.name;
    figures.points = CountAction(sweepCase, dir / "count").points;
    const SaveState before = StateAtStop(sweepCase, dir / "before", SweepHooks::Mode::StopBefore);
    const SaveState after = StateAtStop(sweepCase, dir / "after", SweepHooks::Mode::StopAfter);
    // Equal states cannot be told apart below: a matching run then counts as `after`, and none can
    // count as lost.
    figures.changes = before != after;

    struct Run {
        FaultVfs::Fault fault;
        uint64_t point;
        fs::path save;
        Child child;
    };
    std::vector<Run> runs;
    for (FaultVfs::Fault fault : faults) {
        for (uint64_t point = 1; point <= figures.points; ++point) {
            // Numbered across all faults, so directories never clash: with 3 points, the second
            // fault starts at run4.
            const fs::path runDir = dir / ("run" + std::to_string(runs.size() + 1));
            runs.push_back({fault, point, runDir / "save.db", {}});
        }
    }
    // Children run a few at a time; the parent then starts the game again on each save in turn.
    constexpr size_t kAtOnce = 8;
    // 20 runs go as 0-7, 8-15 and 16-19. A whole batch is forked before its first save is opened,
    // so this loop never carries an open store of its own into a child.
    for (size_t first = 0; first < runs.size(); first += kAtOnce) {
        const size_t last = std::min(runs.size(), first + kAtOnce);
        for (size_t i = first; i < last; ++i) {
            fs::create_directories(runs[i].save.parent_path());
            runs[i].child =
                StartChild(sweepCase, runs[i].save, SweepHooks::Mode::Fault, runs[i].point, runs[i].fault);
        }
        for (size_t i = first; i < last; ++i) {
            const FaultVfs::Fault fault = runs[i].fault;
            const fs::path& save = runs[i].save;
            const std::string where =
                std::string(FaultName(fault)) + " at point " + std::to_string(runs[i].point) + ": ";
            ChildRun run = FinishChild(runs[i].child);
            ++figures.runs;
            const SweepHooks::Report& report = run.report;
            const bool kills = fault == FaultVfs::Fault::Kill || fault == FaultVfs::Fault::TornKill;
            // A kill is expected to leave no report. With the other faults the child should live
            // to send one, so silence means it ended in some other way.
            if (!run.reported && !(kills && run.killed)) {
                figures.problems.push_back(where + "the child ended with status " +
                                           std::to_string(run.status));
            }
            // A kill that did not strike is caught here too, since its child lives on and reports.
            if (run.reported && !report.fired) {
                ++figures.notFired;
                figures.problems.push_back(where + "the fault never struck");
            }
            if (run.reported && report.failed && sweepCase.retryAfterError && !report.retried) {
                ++figures.stuck;
                figures.problems.push_back(where + "the store took no more writes: " + report.error);
            }

            const std::string opened = OpenAsNextStart(save);
            if (opened != "ok") {
                ++figures.unopenable;
                figures.problems.push_back(where + "the next start failed: " + opened);
                // The `continue` skips the removal at the end of the loop, so this directory goes
                // here. The run counts as neither before nor after.
                fs::remove_all(save.parent_path());
                continue;
            }
            // Checked only after the store has opened and closed the save, so files that this
            // start clears away do not count.
            if (auto others = FilesBeside(save); !others.empty()) {
                ++figures.strayFiles;
                figures.problems.push_back(where + "left \"" + others.front() + "\" beside the save");
            }
            const SaveState state = ReadState(save);
            // A killed child acknowledged nothing the parent could hear of, so both the old and
            // the new state are fine for it.
            const bool acknowledged = run.reported && (report.acknowledged || report.retried);
            if (state == after) {
                ++figures.after;
                // Such a run counts under both `after` and `torn`: the player was told of a
                // failure, yet the change is there. After a successful second try the new state is
                // the expected one.
                if (run.reported && report.failed && !report.retried) {
                    ++figures.torn;
                    figures.problems.push_back(where + "the action failed (" + report.error +
                                               "), yet it was saved");
                }
            } else if (state == before) {
                ++figures.before;
                if (acknowledged) {
                    ++figures.lost;
                    figures.problems.push_back(where + "the acknowledged action was lost");
                }
            } else {
                // The rows match neither state, so only part of the action, or something else,
                // reached the save.
                ++figures.torn;
                figures.problems.push_back(where + "torn: " + Describe(state) + "; before " +
                                           Describe(before) + "; after " + Describe(after));
            }
            fs::remove_all(save.parent_path());
        }
    }
    return figures;
}

}  // namespace qv::test
