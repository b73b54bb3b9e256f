#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SaveStoreBenchOps.h"
#include "game/SaveExport.h"
#include "platform/SaveBackupWorker.h"
#include "platform/SaveBackups.h"
#include "platform/SqliteSaveStore.h"

// A backup is made on the frame that reaches ten minutes of play (or a birth, or the quit): the whole
// copy, its sync, its integrity check, the rename and the rotation. Target: under 8 ms for a save of a game
// of five women (a frame and a half at 60 frames a second, once in ten minutes). The raw online backup
// into memory is the limit it is measured against: what is left is the file work that makes it safe.

namespace {

namespace fs = std::filesystem;

class BackupDir {
public:
    BackupDir()
        : m_dir(fs::temp_directory_path() / ("quivanta-bench-backups-" + std::to_string(::getpid()))) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~BackupDir() {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path Save() const { return m_dir / "save.db"; }

private:
    fs::path m_dir;
};

void BM_SaveBackup(benchmark::State& state) {
    BackupDir dir;
    qv::SqliteSaveStore store(dir.Save());
    qv::bench::FillLikeAGame(store);
    qv::SaveBackups backups(dir.Save());
    int64_t now = 1'766'664'000'000;
    for (auto _ : state) {
        qv::bench::BalanceChange(store, 10.0);  // the save moved on since the last one
        benchmark::DoNotOptimize(backups.Make(store, now += 600'000));
    }
}
BENCHMARK(BM_SaveBackup)->Unit(benchmark::kMillisecond);

// What the game's frame does of a backup now: the online copy into a draft. The sync, the check, the
// naming and the rotation are finished by SaveBackupWorker on its own thread, outside the timing here.
// Target: under 1 ms, well inside an 8 ms frame.
void BM_SaveBackupOnTheFrame(benchmark::State& state) {
    BackupDir dir;
    qv::SqliteSaveStore store(dir.Save());
    qv::bench::FillLikeAGame(store);
    qv::SaveBackups backups(dir.Save());
    qv::SaveBackupWorker worker(backups);
    int64_t now = 1'766'664'000'000;
    for (auto _ : state) {
        qv::bench::BalanceChange(store, 10.0);
        qv::SaveBackupDraft draft = backups.Copy(store);
        state.PauseTiming();
        worker.Start(std::move(draft), now += 600'000);
        if (!worker.Wait()->made) {
            state.SkipWithError("the backup was not made");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveBackupOnTheFrame)->Unit(benchmark::kMillisecond);

// The limit: SQLite's online backup of the same save into memory, no file, no check.
void BM_RawBackupToMemory(benchmark::State& state) {
    BackupDir dir;
    {
        qv::SqliteSaveStore store(dir.Save());
        qv::bench::FillLikeAGame(store);
    }
    sqlite3* source = nullptr;
    sqlite3_open_v2(dir.Save().c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3* memory = nullptr;
        sqlite3_open(":memory:", &memory);
        sqlite3_backup* b = sqlite3_backup_init(memory, "main", source, "main");
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close(memory);
    }
    sqlite3_close(source);
}
BENCHMARK(BM_RawBackupToMemory)->Unit(benchmark::kMillisecond);

// The export of the same save as a code, and taking it in again with every check.
void BM_SaveCodeRoundTrip(benchmark::State& state) {
    BackupDir dir;
    qv::SqliteSaveStore store(dir.Save());
    qv::bench::FillLikeAGame(store);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string code = qv::SaveExport::Export(store);
        bytes = code.size();
        benchmark::DoNotOptimize(qv::SaveExport::Decode(code));
    }
    state.counters["code_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveCodeRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
