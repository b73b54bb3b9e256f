#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SaveStoreBenchOps.h"
#include "core/StoredNumber.h"
#include "platform/MemorySaveStore.h"
#include "platform/SqliteSaveStore.h"

// A balance change costs one store read, a parse, an add, a format and one store write; the game's
// AddEnergy of a gain does that for the balance and the lifetime energy earned as one change, a tap
// adds the tap count to it, and a purchase is the balance and a level, as one change. Target: each through
// the SQLite save in at most 20 µs (median), in a process as fresh as the game's as well as in this warm one.
// The raw-SQLite peer (same pragmas, one UPSERT per key a change writes, one commit per change) is the limit
// the save is measured against.

namespace {

namespace fs = std::filesystem;
using qv::bench::BalanceChange;
using qv::bench::FillLikeAGame;
using qv::bench::Purchase;

// A fresh save file in the temp directory, removed with its log when the benchmark ends.
class TempSave {
public:
    explicit TempSave(const std::string& name)
        : m_dir(fs::temp_directory_path() / ("quivanta-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(m_dir);
        m_path = m_dir / (name + ".db");
        Remove();
    }
    ~TempSave() {
        Remove();
        std::error_code ec;
        fs::remove(m_dir, ec);
    }
    const fs::path& Path() const { return m_path; }
    void Remove() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(fs::path(m_path.string() + suffix), ec);
        }
    }

private:
    fs::path m_dir;
    fs::path m_path;
};

// Times every iteration on its own so the per-operation median is reported next to Google
// Benchmark's mean: the mean carries the occasional checkpoint of the log into the file, the median
// is what a tap costs.
class Latencies {
public:
    explicit Latencies(benchmark::State& state) : m_state(state) { m_samples.reserve(1 << 16); }
    ~Latencies() {
        if (m_samples.empty()) {
            return;
        }
        const auto summary = qv::bench::Summarize(std::move(m_samples));
        m_state.counters["p50_us"] = summary.p50;
        m_state.counters["p99_us"] = summary.p99;
        m_state.counters["max_us"] = summary.max;
    }
    template <typename Op>
    void Time(Op&& op) {
        auto start = std::chrono::steady_clock::now();
        op();
        auto end = std::chrono::steady_clock::now();
        m_samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }

private:
    benchmark::State& m_state;
    std::vector<double> m_samples;
};

void BM_SqliteSetString(benchmark::State& state) {
    TempSave file("set-string");
    qv::SqliteSaveStore store(file.Path());
    FillLikeAGame(store);
    Latencies latencies(state);
    double energy = 0.0;
    for (auto _ : state) {
        std::string text = qv::FormatStoredDouble(energy += 1.5);
        latencies.Time([&] { store.SetString("energy", text); });
    }
}

void BM_SqliteGetString(benchmark::State& state) {
    TempSave file("get-string");
    qv::SqliteSaveStore store(file.Path());
    FillLikeAGame(store);
    store.SetString("energy", qv::FormatStoredDouble(123456789.125));
    Latencies latencies(state);
    for (auto _ : state) {
        latencies.Time([&] { benchmark::DoNotOptimize(store.GetString("energy", "0")); });
    }
}

// The durable AddEnergy: read, parse, add, format, write.
void BM_SqliteGetSetCycle(benchmark::State& state) {
    TempSave file("cycle");
    qv::SqliteSaveStore store(file.Path());
    FillLikeAGame(store);
    Latencies latencies(state);
    for (auto _ : state) {
        latencies.Time([&] { BalanceChange(store, 100.0); });
    }
}

// The game's AddEnergy of a gain: the balance and the lifetime energy earned, one change.
void BM_SqliteAddEnergy(benchmark::State& state) {
    TempSave file("add-energy");
    qv::SqliteSaveStore store(file.Path());
    FillLikeAGame(store);
    Latencies latencies(state);
    for (auto _ : state) {
        latencies.Time([&] { qv::bench::AddEnergy(store, 100.0); });
    }
}

// The player's tap: the gain and the tap count, one change of three keys.
void BM_SqliteTap(benchmark::State& state) {
    TempSave file("tap");
    qv::SqliteSaveStore store(file.Path());
    FillLikeAGame(store);
    Latencies latencies(state);
    for (auto _ : state) {
        latencies.Time([&] { qv::bench::Tap(store); });
    }
}

// A purchase as one change: the energy and a level in one transaction.
void BM_SqlitePurchaseChange(benchmark::State& state) {
    TempSave file("purchase");
    qv::SqliteSaveStore store(file.Path());
    FillLikeAGame(store);
    Latencies latencies(state);
    for (auto _ : state) {
        latencies.Time([&] { Purchase(store); });
    }
}

void BM_SqliteSetInt(benchmark::State& state) {
    TempSave file("set-int");
    qv::SqliteSaveStore store(file.Path());
    FillLikeAGame(store);
    Latencies latencies(state);
    int32_t level = 0;
    for (auto _ : state) {
        latencies.Time([&] { store.SetInt("Person0Prestige1Upgrade7", ++level); });
    }
}

// The limit: raw SQLite, the save's pragmas, one UPSERT of the energy text per change.
void BM_RawSqliteUpsert(benchmark::State& state) {
    TempSave file("raw");
    qv::bench::RawSqliteSave raw(file.Path());
    raw.FillLikeAGame();
    Latencies latencies(state);
    double energy = 0.0;
    for (auto _ : state) {
        std::string text = qv::FormatStoredDouble(energy += 1.5);
        latencies.Time([&] { raw.Upsert("energy", text); });
    }
}

// The limit of a change of `rows` keys (2: AddEnergy, 3: a tap): their UPSERTs and one commit.
void BM_RawSqliteChange(benchmark::State& state) {
    TempSave file("raw-change");
    qv::bench::RawSqliteSave raw(file.Path());
    raw.FillLikeAGame();
    const auto rows = state.range(0);
    Latencies latencies(state);
    double energy = 0.0;
    for (auto _ : state) {
        energy += 1.5;
        std::string balance = qv::FormatStoredDouble(energy);
        std::string earned = qv::FormatStoredDouble(energy * 2.0);
        std::string taps = std::to_string(static_cast<long long>(energy));
        latencies.Time([&] {
            if (rows == 2) {
                raw.Change({{qv::bench::kEnergyKey, balance}, {qv::bench::kEarnedKey, earned}});
            } else {
                raw.Change({{qv::bench::kEnergyKey, balance},
                            {qv::bench::kEarnedKey, earned},
                            {qv::bench::kTapsKey, taps}});
            }
        });
    }
}

// The same cycle in memory: what the store's file costs on top of parsing and formatting.
void BM_MemoryGetSetCycle(benchmark::State& state) {
    qv::MemorySaveStore store;
    FillLikeAGame(store);
    for (auto _ : state) {
        BalanceChange(store, 100.0);
    }
}

void BM_SqliteOpen(benchmark::State& state) {
    TempSave file("open");
    {
        qv::SqliteSaveStore store(file.Path());
        FillLikeAGame(store);
    }
    for (auto _ : state) {
        qv::SqliteSaveStore store(file.Path());
        benchmark::DoNotOptimize(store.HasKey("energy"));
    }
}

// One repetition is one new process (quivanta_bench_fresh_save) that opens a save made like a game's and
// times `kFreshOperations` operations; the reported time is their median. This benchmark process has
// allocated and freed much by then, which hides costs the game's own process pays (memory handed back
// to the system and taken again at every write).
constexpr int kFreshOperations = 4000;

void RunFresh(benchmark::State& state, const char* kind) {
    for (auto _ : state) {
        TempSave file(std::string("fresh-") + kind);
        if (std::string(kind).starts_with("raw")) {
            qv::bench::RawSqliteSave raw(file.Path());
            raw.FillLikeAGame();
        } else {
            qv::SqliteSaveStore store(file.Path());
            FillLikeAGame(store);
        }
        const std::string command = std::string(QV_BENCH_FRESH_SAVE) + " " + kind + " '" +
                                    file.Path().string() + "' " + std::to_string(kFreshOperations);
        FILE* out = ::popen(command.c_str(), "r");
        qv::bench::LatencySummary summary;
        const bool read =
            out && std::fscanf(out, "%lf %lf %lf", &summary.p50, &summary.p99, &summary.max) == 3;
        const int status = out ? ::pclose(out) : -1;
        if (!read || status != 0) {
            state.SkipWithError("the fresh process failed");
            return;
        }
        state.SetIterationTime(summary.p50 * 1e-6);
        state.counters["p50_us"] = summary.p50;
        state.counters["p99_us"] = summary.p99;
        state.counters["max_us"] = summary.max;
    }
}

void BM_SqliteGetSetCycleFresh(benchmark::State& state) {
    RunFresh(state, "cycle");
}
void BM_SqlitePurchaseChangeFresh(benchmark::State& state) {
    RunFresh(state, "purchase");
}
void BM_RawSqliteUpsertFresh(benchmark::State& state) {
    RunFresh(state, "raw");
}
void BM_SqliteAddEnergyFresh(benchmark::State& state) {
    RunFresh(state, "add-energy");
}
void BM_SqliteTapFresh(benchmark::State& state) {
    RunFresh(state, "tap");
}
void BM_RawSqliteChangeFresh(benchmark::State& state) {
    RunFresh(state, state.range(0) == 2 ? "raw2" : "raw3");
}

}  // namespace

BENCHMARK(BM_SqliteSetString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteGetString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteGetSetCycle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteAddEnergy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteTap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqlitePurchaseChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteUpsert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteChange)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryGetSetCycle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteGetSetCycleFresh)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_SqlitePurchaseChangeFresh)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_RawSqliteUpsertFresh)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_SqliteAddEnergyFresh)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_SqliteTapFresh)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_RawSqliteChangeFresh)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1);
