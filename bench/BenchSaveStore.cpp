#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/StoredNumber.h"
#include "platform/MemorySaveStore.h"
#include "platform/SqliteSaveStore.h"

// A balance change (tap, income tick, purchase) costs one store read, a parse, an add, a format and
// one store write. Target: that cycle through the SQLite save in at most 20 µs (median).

namespace {

namespace fs = std::filesystem;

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

private:
    void Remove() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(fs::path(m_path.string() + suffix), ec);
        }
    }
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
        std::sort(m_samples.begin(), m_samples.end());
        auto at = [this](double q) { return m_samples[static_cast<size_t>(q * (m_samples.size() - 1))]; };
        m_state.counters["p50_us"] = at(0.50);
        m_state.counters["p99_us"] = at(0.99);
        m_state.counters["max_us"] = m_samples.back();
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

// Keys as the game names them, so the table holds what a save of a few persons would hold.
void FillLikeAGame(qv::SaveStore& store) {
    for (int person = 0; person < 5; ++person) {
        for (int upgrade = 0; upgrade < 40; ++upgrade) {
            store.SetInt("Person" + std::to_string(person) + "Prestige1Upgrade" + std::to_string(upgrade),
                         upgrade);
        }
    }
    store.SetString("energy", "0");
    store.SetString("diamonds", "0");
}

void BalanceChange(qv::SaveStore& store, double amount) {
    double energy = qv::ParseStoredDouble(store.GetString("energy", "0")).value_or(0.0) + amount;
    store.SetString("energy", qv::FormatStoredDouble(energy));
}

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

void BM_SqliteGetSetCycle(benchmark::State& state) {
    TempSave file("cycle");
    qv::SqliteSaveStore store(file.Path());
    FillLikeAGame(store);
    Latencies latencies(state);
    for (auto _ : state) {
        latencies.Time([&] { BalanceChange(store, 100.0); });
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

constexpr int kRepetitions = 5;

}  // namespace

BENCHMARK(BM_SqliteSetString)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_SqliteGetString)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_SqliteGetSetCycle)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_MemoryGetSetCycle)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK(BM_SqliteOpen)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
