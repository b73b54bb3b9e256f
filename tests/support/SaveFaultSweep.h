#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/FaultVfs.h"

namespace qv::test {

// Breaks one player action at every write it makes to the save, each time in a fresh process, and
// checks the save at the next start: it opens, SQLite's integrity check passes, and it holds the state
// from before the action or from after it, never one in between, and never the one before when the
// action was acknowledged.
//
// A case's `play` runs in the child process on the save at `save`. It brings the save to the state
// before the action in any way it likes (a store-level setup, or a World booted on a SqliteSaveStore),
// then calls hooks.Act(action) exactly once; the fault is armed only inside Act. After Act it may go on
// (the store closing is part of every run).
class SweepHooks {
public:
    enum class Mode { Count, Fault, StopBefore, StopAfter };
    SweepHooks(Mode mode, uint64_t point, FaultVfs::Fault fault, bool retryAfterError,
               std::filesystem::path save);

    // Runs the action with the fault armed. True when it returned: the game acknowledged the action.
    // When it throws and the case allows it, the player tries once more with the fault gone.
    bool Act(const std::function<void()>& action);

    struct Report {
        uint64_t points = 0;          // change calls inside the action (Count)
        uint64_t databaseWrites = 0;  // of them, writes into the save file itself: a checkpoint
        uint64_t logFrames = 0;       // pages in the save's log when the action began
        bool acted = false;
        bool fired = false;
        bool acknowledged = false;
        bool failed = false;   // the first try threw
        bool retried = false;  // and the second one returned
        char error[480] = {};  // the first error seen
    };
    Report& Result() { return m_report; }
    void NoteError(const std::string& what);

private:
    Mode m_mode;
    uint64_t m_point;
    FaultVfs::Fault m_fault;
    bool m_retryAfterError;
    std::filesystem::path m_save;
    Report m_report;
};

struct SweepCase {
    std::string name;
    std::function<void(const std::filesystem::path& save, SweepHooks& hooks)> play;
    // After a failed try the player tries again; false where the game's state after a failure is not
    // one a retry starts from.
    bool retryAfterError = true;
};

// What a save holds, key by key ("type|quoted value"), read past the store.
using SaveState = std::map<std::string, std::string>;

struct SweepFigures {
    std::string name;
    uint64_t points = 0;  // the action's change calls: the points broken, one run each per fault
    int runs = 0;
    int before = 0;
    int after = 0;
    int torn = 0;                       // neither the state before nor the one after
    int lost = 0;                       // acknowledged, yet the save holds the state before
    int unopenable = 0;                 // refused, or failing its integrity check, at the next start
    int strayFiles = 0;                 // drafts or logs left beside the save after the next start
    bool changes = false;               // the states before and after the action differ
    int stuck = 0;                      // an error after which the store took no more writes (retry failed)
    int notFired = 0;                   // the fault never struck: the action wrote differently than counted
    std::vector<std::string> problems;  // one line per bad run

    bool Clean() const {
        return torn == 0 && lost == 0 && unopenable == 0 && strayFiles == 0 && stuck == 0 && notFired == 0 &&
               problems.empty();
    }
    std::string Summary() const;
};

// Runs `play` once without faults and tells how the action writes.
SweepHooks::Report CountAction(const SweepCase& sweepCase, const std::filesystem::path& dir);

// The number of single-page writes that, made before the action, fill the save's log so that the
// action's own commit starts SQLite's checkpoint of the log into the file (at 1000 pages); -1 when none
// does. `make(n)` is the case with n such writes before its action.
int FillersForACheckpoint(const std::function<SweepCase(int fillers)>& make,
                          const std::filesystem::path& dir);

// Breaks the action at every point with each fault in turn. `dir` holds one sub-directory per run.
SweepFigures SweepFaults(const SweepCase& sweepCase, const std::vector<FaultVfs::Fault>& faults,
                         const std::filesystem::path& dir);

const char* FaultName(FaultVfs::Fault fault);

}  // namespace qv::test
