#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/MainData.h"
#include "platform/MemorySaveStore.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/PersonUpgradesUI.h"
#include "sim/Simulator.h"
#include "support/TestWorld.h"

namespace {

// A save late in the game: every woman unlocked, the first four done with all three babies, the fifth
// half-way through her third, the list of her upgrades open.
std::unique_ptr<qv::SaveStore> LateGameSave() {
    auto save = std::make_unique<qv::MemorySaveStore>();
    for (int p = 0; p < 5; ++p) {
        save->SetInt(qv::Person::UnlockKey(p), 1);
        save->SetInt("Person" + std::to_string(p) + "PrestigeLevel", 3);
        save->SetInt(qv::Person::CompleteKey(p), p < 4 ? 1 : 0);
        for (int k = 1; k <= 3; ++k) {
            if (p < 4 || k < 3) {
                save->SetString(qv::Person::NameKey(p, k), "Mila");
            }
        }
    }
    save->SetInt("CurrentPerson", 4);
    return save;
}

void LateGame(qv::test::TestWorld& world) {
    world.Boot();
    qv::PersonUpgrades& upgrades = *qv::PersonUpgrades::Instance();
    for (int p = 0; p < 5; ++p) {
        for (int k = 1; k <= 3; ++k) {
            const auto& list = upgrades.Find(p, k)->personUpgradesData;
            auto& states = upgrades.FindState(p, k)->upgrades;
            for (size_t j = 0; j < list.size(); ++j) {
                states[j].currentLevel = p == 4 && k == 3 ? list[j].LevelCap() / 2 : list[j].LevelCap();
            }
        }
    }
    qv::MainData::Instance()->AddEnergy(1e20, false, false);
    world.Frames(2);
}

// A whole frame of the game scene late in the game, the fifth woman's third baby on screen with her list
// open: the list's refresh, the income tick over fifteen babies' records, and everything else a frame does.
void BM_LateGameFrameWithUpgradeList(benchmark::State& state) {
    qv::test::TestWorld world(7, LateGameSave());
    LateGame(world);
    if (!qv::PersonUpgradesUI::Instance()->panelIsOpen ||
        qv::GameManager::Instance()->currentPerson->personNum != 4) {
        state.SkipWithError("the late-game save did not open the fifth woman's list");
        return;
    }
    qv::MainData& data = *qv::MainData::Instance();
    for (auto _ : state) {
        data.energy *= 1.0001;  // the income moves the prices' affordability every frame
        world.world().Frame(qv::test::TestWorld::kFrame);
    }
}
BENCHMARK(BM_LateGameFrameWithUpgradeList)->Unit(benchmark::kMicrosecond);

// The balance simulator's speed: the bot playing the real game at 60 frames a second, ten simulated
// seconds an iteration, from the first tap on. "x_real_time" is simulated seconds per wall second
// (target: at least 3600, an hour of play in under a wall second).
void BM_SimulatorSpeed(benchmark::State& state) {
    qv::SimOptions options;
    options.profile = "active";
    options.hours = 24.0 * 3650.0;
    qv::Simulator sim(options);
    sim.Boot();
    constexpr double kSeconds = 10.0;
    for (auto _ : state) {
        sim.Play(kSeconds);
    }
    state.counters["x_real_time"] =
        benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["frames_per_s"] =
        benchmark::Counter(kSeconds * options.fps, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SimulatorSpeed)->Unit(benchmark::kMillisecond);

// The whole first sitting of the default profile as the simulator runs it: boot, three sessions with their
// breaks, the first woman's first baby born, the report built.
void BM_SimulatorFirstBaby(benchmark::State& state) {
    double play = 0.0;
    for (auto _ : state) {
        qv::SimOptions options;
        options.SetUntil("0:1");
        qv::Simulator sim(options);
        const qv::SimReport& report = sim.Run();
        play = report.summary.active;
        benchmark::DoNotOptimize(report.Markdown());
    }
    state.counters["x_real_time"] = benchmark::Counter(play, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SimulatorFirstBaby)->Unit(benchmark::kMillisecond);

}  // namespace
