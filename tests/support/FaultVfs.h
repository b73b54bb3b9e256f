#pragma once

#include <cstdint>

namespace qv::test {

// A SQLite file layer over the system's own that counts every call that changes a file (write, sync,
// truncate, delete) and breaks the n-th of them, as SQLite's crash tests do: the call fails with an I/O
// error, the disk is full from then on, or the process is killed there (with the write not done, or
// torn in half). Installed as the default layer, so every connection of the process goes through it;
// unarmed it only counts.
class FaultVfs {
public:
    enum class Fault {
        None,
        IoError,   // the one call fails with SQLITE_IOERR_* and the next ones work again
        DiskFull,  // from this call on, every write fails with SQLITE_FULL until Disarm
        Kill,      // the process is killed before the call does anything
        TornKill,  // a write puts down its first half, then the process is killed
    };
    enum class FileKind { Database, Log, Journal, Other };

    // The layer of this process, installed as SQLite's default at the first call.
    static FaultVfs& Install();

    // Breaks the `point`-th change call from now (1 is the next one) with `fault`.
    void Arm(uint64_t point, Fault fault);
    void Disarm();
    // True once the armed fault has struck.
    bool Fired() const { return m_fired; }

    // Change calls so far, in all and by the kind of file and call they were.
    uint64_t Points() const { return m_points; }
    uint64_t Writes(FileKind kind) const { return m_writes[static_cast<int>(kind)]; }
    uint64_t Syncs(FileKind kind) const { return m_syncs[static_cast<int>(kind)]; }

    // What the layer does at one change call: SQLITE_OK to go on, an error code to fail the call.
    // Kills the process when that is the fault. `write` is set for a write, so a torn kill can put
    // half of it down first.
    enum class Call { Write, Sync, Truncate, Delete };
    int Strike(Call call, FileKind kind, bool* tornWrite);

private:
    FaultVfs() = default;

    uint64_t m_points = 0;
    uint64_t m_target = 0;  // the point that breaks; 0 when none is armed
    Fault m_fault = Fault::None;
    bool m_fired = false;
    uint64_t m_writes[4] = {};
    uint64_t m_syncs[4] = {};
};

// The exit status a child killed by the layer ends with: a SIGKILL it sends itself.
bool KilledByFault(int waitStatus);

}  // namespace qv::test
