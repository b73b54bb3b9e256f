/*
 * Puts a thin layer between SQLite and the system's VFS so that a test can make a chosen file
 * operation fail or kill the process at it. Install registers the layer as SQLite's default, and
 * Open then wraps each system file in a FaultFile whose method table leads back here. Writes,
 * syncs, truncations and deletes first ask Strike, which counts the call and decides its fate; the
 * other calls go straight through. Arm picks the call to hit by its distance from the current
 * count, so it matters when it is called. KilledByFault serves a parent process that reads the
 * wait status of a child killed this way.
 */
#include "support/FaultVfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string_view>

namespace qv::test {

namespace {

// Looked up once in Install, before the layer becomes the default.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs = {};
// Null until Install has run, which also makes it the mark that the layer is already registered.
FaultVfs* g_layer = nullptr;

// A file of the layer: its own header, then the system layer's file in the same allocation.
struct FaultFile {
    // Must stay first: SQLite passes a sqlite3_file*, and the casts below rely on it having the
    // same address as the FaultFile.
    sqlite3_file base;
    // Points into the same allocation, kRealOffset bytes further on, so it is never freed by
    // itself.
    sqlite3_file* real;
    FaultVfs::FileKind kind;
};

// Rounds the header up to a multiple of 16 to keep the system's file struct aligned: a 24-byte
// header gives (24 + 15) & ~15 = 32.
constexpr size_t kRealOffset = (sizeof(FaultFile) + 15) & ~size_t{15};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real;
}
FaultVfs::FileKind KindOf(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->kind;
}

// Files opened as anything else, such as temporary ones, count as Other.
FaultVfs::FileKind KindFromFlags(int flags) {
    if (flags & SQLITE_OPEN_MAIN_DB) {
        return FaultVfs::FileKind::Database;
    }
    if (flags & SQLITE_OPEN_WAL) {
        return FaultVfs::FileKind::Log;
    }
    if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
        return FaultVfs::FileKind::Journal;
    }
    return FaultVfs::FileKind::Other;
}

// A delete brings only a path and no open flags, so the kind comes from the suffixes SQLite gives
// its side files. A main database's path comes out as Other here, not Database.
FaultVfs::FileKind KindFromName(std::string_view name) {
    if (name.ends_with("-wal")) {
        return FaultVfs::FileKind::Log;
    }
    if (name.ends_with("-journal")) {
        return FaultVfs::FileKind::Journal;
    }
    return FaultVfs::FileKind::Other;
}

// Closes the inner file only; the memory around both structs belongs to SQLite.
int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), out, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    bool torn = false;
    int rc = g_layer->Strike(FaultVfs::Call::Write, KindOf(file), &torn);
    // Tested before rc, because Strike returns SQLITE_OK for a torn write. Half of the data goes
    // to the file, 2048 bytes of a 4096-byte page, and then the process dies without returning to
    // SQLite.
    if (torn) {
        Real(file)->pMethods->xWrite(Real(file), data, amount / 2, offset);
        ::kill(::getpid(), SIGKILL);
        ::_exit(99);  // not reached
    }
    // An injected error means that none of the data reached the file.
    if (rc != SQLITE_OK) {
        return rc;
    }
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    // Passing no torn flag makes a TornKill die here before the file is cut.
    int rc = g_layer->Strike(FaultVfs::Call::Truncate, KindOf(file), nullptr);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    int rc = g_layer->Strike(FaultVfs::Call::Sync, KindOf(file), nullptr);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* p) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, p);
}

// Version 1 has no shared memory and version 2 no memory mapping; the layer offers what the file
// below it offers.
sqlite3_io_methods MethodsFor(int version) {
    sqlite3_io_methods methods = {version,
                                  Close,
                                  Read,
                                  Write,
                                  Truncate,
                                  Sync,
                                  FileSize,
                                  Lock,
                                  Unlock,
                                  CheckReservedLock,
                                  FileControl,
                                  SectorSize,
                                  DeviceCharacteristics,
                                  ShmMap,
                                  ShmLock,
                                  ShmBarrier,
                                  ShmUnmap,
                                  Fetch,
                                  Unfetch};
    if (version < 3) {
        methods.xFetch = nullptr;
        methods.xUnfetch = nullptr;
    }
    if (version < 2) {
        methods.xShmMap = nullptr;
        methods.xShmLock = nullptr;
        methods.xShmBarrier = nullptr;
        methods.xShmUnmap = nullptr;
    }
    return methods;
}
// Indexed by version minus one. Open files keep pointers into this table, so it has to outlive
// them.
const sqlite3_io_methods g_methods[] = {MethodsFor(1), MethodsFor(2), MethodsFor(3)};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* own = reinterpret_cast<FaultFile*>(file);
    // SQLite takes a non-null pMethods as a file that needs closing, even after a failed open, so
    // it stays null until the system's open has set its own.
    own->base.pMethods = nullptr;
    own->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    own->kind = KindFromFlags(flags);
    int rc = g_real->xOpen(g_real, name, own->real, flags, outFlags);
    if (own->real->pMethods) {
        const int version = own->real->pMethods->iVersion;
        // Clamps to the versions the table has: 0 uses entry 0, and 4 uses entry 2.
        own->base.pMethods = &g_methods[(version < 1 ? 1 : version > 3 ? 3 : version) - 1];
    }
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    int rc = g_layer->Strike(FaultVfs::Call::Delete, KindFromName(name), nullptr);
    return rc != SQLITE_OK ? rc : g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return g_real->xDlOpen(g_real, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    g_real->xDlError(g_real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))(void) {
    return g_real->xDlSym(g_real, library, symbol);
}
void DlClose(sqlite3_vfs*, void* library) {
    g_real->xDlClose(g_real, library);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return g_real->xRandomness(g_real, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return g_real->xSleep(g_real, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return g_real->xGetLastError(g_real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

}  // namespace

FaultVfs& FaultVfs::Install() {
    if (!g_layer) {
        sqlite3_initialize();
        // Null asks for the default VFS. After the registration below that would be this layer
        // itself, and each forwarded call would recurse.
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs.iVersion = 2;
        // SQLite allocates this many bytes for each file, so it must cover the header and the
        // system's struct behind it.
        g_vfs.szOsFile = static_cast<int>(kRealOffset) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = "quivanta-faults";
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        g_vfs.xAccess = Access;
        g_vfs.xFullPathname = FullPathname;
        g_vfs.xDlOpen = DlOpen;
        g_vfs.xDlError = DlError;
        g_vfs.xDlSym = DlSym;
        g_vfs.xDlClose = DlClose;
        g_vfs.xRandomness = Randomness;
        g_vfs.xSleep = Sleep;
        g_vfs.xCurrentTime = CurrentTime;
        g_vfs.xGetLastError = GetLastError;
        g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        g_layer = new FaultVfs();  // lives as long as SQLite may call it: the whole process
        // The 1 makes it the default, so connections opened without naming a VFS pass through it.
        sqlite3_vfs_register(&g_vfs, 1);
    }
    return *g_layer;
}

// Points count from now: with 10 calls already made, point 3 sets the target to 13, the third call
// from here. Point 0 or Fault::None arms nothing, and clearing m_fired ends an earlier full disk.
void FaultVfs::Arm(uint64_t point, Fault fault) {
    m_target = fault == Fault::None || point == 0 ? 0 : m_points + point;
    m_fault = fault;
    m_fired = false;
}

// Resetting m_fault also ends a full disk, which Strike recognises by fault and m_fired together.
// The counters run on.
void FaultVfs::Disarm() {
    m_target = 0;
    m_fault = Fault::None;
}

int FaultVfs::Strike(Call call, FileKind kind, bool* tornWrite) {
    // Counted before any fault is decided, so failed calls count too and a repeated run can reach
    // the same point.
    ++m_points;
    const int k = static_cast<int>(kind);
    if (call == Call::Write) {
        ++m_writes[k];
    } else if (call == Call::Sync) {
        ++m_syncs[k];
    }
    // Comes before the target test because the count has by then moved past the target, while a
    // full disk has to last.
    const bool diskStillFull = m_fault == Fault::DiskFull && m_fired;
    if (diskStillFull) {
        return call == Call::Write ? SQLITE_FULL : SQLITE_OK;
    }
    // Equality makes the other faults strike once: with target 13, call 14 goes through again.
    if (m_target == 0 || m_points != m_target) {
        return SQLITE_OK;
    }
    m_fired = true;
    switch (m_fault) {
        case Fault::Kill:
            ::kill(::getpid(), SIGKILL);
            ::_exit(99);  // not reached
        case Fault::TornKill:
            // Only a write can be torn; for a sync, truncation or delete the process is killed
            // before the operation.
            if (call == Call::Write && tornWrite) {
                *tornWrite = true;
                // Not a success: the caller must look at the flag, write its half and kill the
                // process itself.
                return SQLITE_OK;
            }
            ::kill(::getpid(), SIGKILL);
            ::_exit(99);  // not reached
        // If the target is a sync, it succeeds, yet the next write fails because m_fired is set.
        case Fault::DiskFull:
            // Space runs out here: this write and every later one fail; syncs, truncations and deletes
            // of a full disk still work.
            return call == Call::Write ? SQLITE_FULL : SQLITE_OK;
        case Fault::IoError:
            // Gives each kind of call the extended error code SQLite has for it.
            switch (call) {
                case Call::Write:
                    return SQLITE_IOERR_WRITE;
                case Call::Sync:
                    return SQLITE_IOERR_FSYNC;
                case Call::Truncate:
                    return SQLITE_IOERR_TRUNCATE;
                case Call::Delete:
                    return SQLITE_IOERR_DELETE;
            }
            return SQLITE_IOERR;
        case Fault::None:
            break;
    }
    return SQLITE_OK;
}

bool KilledByFault(int waitStatus) {
    // The signal number means something only if a signal ended the child, so that is tested first.
    // A child that exits by itself, with whatever code, gives false.
    return WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == SIGKILL;
}

}  // namespace qv::test
