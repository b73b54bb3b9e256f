#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/MainData.h"
#include "game/GameScenes.h"
#include "platform/SqliteSaveStore.h"
#include "support/TestWorld.h"

namespace {

// One frame of the game scene with nothing happening: the cost every idle frame pays.
void BM_IdleGameFrame(benchmark::State& state) {
    qv::test::TestWorld world;
    world.Boot();
    for (auto _ : state) {
        world.world().Frame(qv::test::TestWorld::kFrame);
    }
}
BENCHMARK(BM_IdleGameFrame);

// One balance change through the SQLite save: read, parse, add, format, write (durable on return).
void BM_AddEnergySqlite(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "qv-bench-addenergy";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        qv::test::TestWorld world(7, std::make_unique<qv::SqliteSaveStore>(dir / "save.db"));
        world.Boot();
        qv::MainData& data = *qv::MainData::Instance();
        for (auto _ : state) {
            data.AddEnergy(100.0, true, false);
        }
        benchmark::DoNotOptimize(data.energy);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AddEnergySqlite);

// Launch to the first frame of the game scene through the loading sequence.
void BM_BootToGameScene(benchmark::State& state) {
    for (auto _ : state) {
        qv::test::TestWorld world;
        world.Boot();
    }
}
BENCHMARK(BM_BootToGameScene)->Unit(benchmark::kMicrosecond);

}  // namespace
