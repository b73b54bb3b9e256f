// Limits: the game's own arithmetic in a plain loop, beside the benchmark of the real thing, so the
// distance between them is measured in one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "balance/BalanceDatabase.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "income/PassiveEnergy.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/WeekManager.h"
#include "sim/Simulator.h"

namespace {

// What the income tick and the week reckoning read, taken from a running game into plain arrays.
struct BareGame {
    struct Record {
        double ips;
        int32_t level;
        int32_t group;  // 0..3, 4: none
    };
    std::vector<Record> earning;      // every record the income tick sums
    std::vector<int32_t> babyLevels;  // the current baby's levels
    std::vector<int32_t> thresholds;  // the current person's week thresholds
    double mult[qv::BalanceDatabase::kGroupCount + 1] = {};
    double decor = 0.0;
    double tapValue = 1.0;
    double tapsPerSecond = 5.0;
};

int GroupIndex(const std::string& category) {
    for (int i = 0; i < qv::BalanceDatabase::kGroupCount; ++i) {
        if (category == qv::BalanceDatabase::kGroupNames[i]) {
            return i;
        }
    }
    return qv::BalanceDatabase::kGroupCount;
}

BareGame TakeFrom(qv::Simulator& sim) {
    qv::World::Scope scope(sim.GetWorld());
    BareGame g;
    const qv::MainData& data = *qv::MainData::Instance();
    const qv::GameManager& game = *qv::GameManager::Instance();
    qv::PersonUpgrades& upgrades = *qv::PersonUpgrades::Instance();
    const bool previous = qv::PassiveEnergy::Instance()->addPrevIPS;
    for (int i = 0; i < qv::BalanceDatabase::kGroupCount; ++i) {
        g.mult[i] = data.GetCategoryMultiplier(qv::BalanceDatabase::kGroupNames[i]);
    }
    g.mult[qv::BalanceDatabase::kGroupCount] = 0.0;
    g.decor = data.decorProcent;
    g.tapValue = data.CreateEnergy();
    for (const auto& [personNum, babies] : *upgrades.datas) {
        if (personNum < 0 || static_cast<size_t>(personNum) >= game.persons.size() ||
            !game.persons[static_cast<size_t>(personNum)]) {
            continue;
        }
        const int current = game.persons[static_cast<size_t>(personNum)]->data.prestigeLevel;
        const int last = std::min(current, static_cast<int>(babies.prestige.size()) - 1);
        for (int k = previous ? 1 : current; k <= last; ++k) {
            const auto& list = babies.prestige[static_cast<size_t>(k)].personUpgradesData;
            const auto& states = upgrades.FindState(personNum, k)->upgrades;
            for (size_t j = 0; j < list.size(); ++j) {
                g.earning.push_back({list[j].ips, states[j].currentLevel, GroupIndex(list[j].category)});
            }
        }
    }
    for (const qv::PersonUpgradeState& u : upgrades.CurrentState().upgrades) {
        g.babyLevels.push_back(u.currentLevel);
    }
    g.thresholds = qv::WeekManager::Instance()->Thresholds();
    return g;
}

// The limit of BM_SimulatorSpeed: the same sixty frames a simulated second with the arithmetic a frame of
// the game does for the economy, and nothing else: game time and the taps every frame; once a second the
// income over every earning record (ips x level x the group multiplier, the decor percent) and the week
// and day from the current baby's level sum against the person's thresholds.
void BM_BareLoopLimit(benchmark::State& state) {
    qv::SimOptions options;
    options.profile = "active";
    options.hours = 24.0 * 3650.0;
    qv::Simulator sim(options);
    sim.Boot();
    sim.Play(600.0);  // a few upgrades bought, so the records earn
    const BareGame g = TakeFrom(sim);
    if (g.earning.empty() || g.thresholds.empty()) {
        state.SkipWithError("the game did not give records to sum");
        return;
    }
    const double dt = 1.0 / options.fps;
    const int frames = static_cast<int>(std::lround(10.0 * options.fps));
    double energy = 0.0;
    double time = 0.0;
    double tick = 0.0;
    double tapsOwed = 0.0;
    int week = 1;
    int day = 0;
    for (auto _ : state) {
        for (int f = 0; f < frames; ++f) {
            time += dt;
            tapsOwed += g.tapsPerSecond * dt;
            while (tapsOwed >= 1.0) {
                tapsOwed -= 1.0;
                energy += g.tapValue;
            }
            tick += dt;
            if (tick >= 1.0) {
                tick -= 1.0;
                double sum = 0.0;
                for (const BareGame::Record& r : g.earning) {
                    sum += r.ips * r.level * g.mult[r.group];
                }
                energy += sum * (1.0 + g.decor / 100.0);
                int levels = 0;
                for (int32_t l : g.babyLevels) {
                    levels += l;
                }
                const auto reached = std::find_if(g.thresholds.begin(), g.thresholds.end(),
                                                  [levels](int32_t t) { return t >= levels; });
                const size_t k = static_cast<size_t>(reached - g.thresholds.begin());
                if (reached != g.thresholds.end()) {
                    const int from = k > 0 ? g.thresholds[k - 1] : 0;
                    const float part =
                        static_cast<float>(7 * (levels - from)) / static_cast<float>(*reached - from);
                    week = static_cast<int>(k) + 1;
                    day = 7 * static_cast<int>(k) + static_cast<int>(std::ceil(part));
                }
            }
        }
        benchmark::DoNotOptimize(energy);
        benchmark::DoNotOptimize(time);
        benchmark::DoNotOptimize(week);
        benchmark::DoNotOptimize(day);
    }
    state.counters["x_real_time"] = benchmark::Counter(10.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["frames_per_s"] =
        benchmark::Counter(10.0 * options.fps, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records"] = static_cast<double>(g.earning.size());
}
BENCHMARK(BM_BareLoopLimit)->Unit(benchmark::kMicrosecond);

}  // namespace
