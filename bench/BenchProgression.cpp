#include <benchmark/benchmark.h>

#include "core/GameManager.h"
#include "core/MainData.h"
#include "income/PassiveEnergy.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/PersonUpgradesUI.h"
#include "support/TestWorld.h"

namespace {

// Half of every upgrade of the current baby bought, a good balance, the list open.
void MidGame(qv::test::TestWorld& world) {
    world.Boot();
    qv::PersonUpgrades& upgrades = *qv::PersonUpgrades::Instance();
    const auto& list = upgrades.Current().personUpgradesData;
    for (size_t j = 0; j < list.size(); ++j) {
        upgrades.CurrentState().upgrades[j].currentLevel = list[j].LevelCap() / 2;
    }
    qv::MainData::Instance()->AddEnergy(5e9, false, false);
    qv::PersonUpgradesUI::Instance()->OpenPanel();
    world.Frames(2);
}

// What the upgrade list costs every frame while it is open: buttons, prices, levels, incomes and requirements
// of the twelve rows. The energy grows every frame, as the income does, so prices and buttons are recomputed.
void BM_PersonUpgradeListFrame(benchmark::State& state) {
    qv::test::TestWorld world;
    MidGame(world);
    qv::PersonUpgradesUI& list = *qv::PersonUpgradesUI::Instance();
    qv::MainData& data = *qv::MainData::Instance();
    if (state.range(0) == qv::MaxBuyManager::kMax) {
        qv::MaxBuyManager::Instance()->m_amountSelectedByPlayer = qv::MaxBuyManager::kMax;
    }
    for (auto _ : state) {
        data.energy *= 1.0001;
        list.Update();
    }
    benchmark::DoNotOptimize(list.GetRow(0).priceText->text.data());
}
BENCHMARK(BM_PersonUpgradeListFrame)->Arg(1)->Arg(qv::MaxBuyManager::kMax)->Unit(benchmark::kMicrosecond);

// The worst frame of the list: every text of every row written again (as after a language change).
void BM_PersonUpgradeListFrameAllTextsRewritten(benchmark::State& state) {
    qv::test::TestWorld world;
    MidGame(world);
    qv::PersonUpgradesUI& list = *qv::PersonUpgradesUI::Instance();
    for (auto _ : state) {
        list.isLanguageChanged = true;
        list.Update();
    }
    benchmark::DoNotOptimize(list.GetRow(0).priceText->text.data());
}
BENCHMARK(BM_PersonUpgradeListFrameAllTextsRewritten)->Unit(benchmark::kMicrosecond);

// A whole frame of the game scene with the list open, for comparison: everything else the frame does
// included.
void BM_GameFrameWithUpgradeList(benchmark::State& state) {
    qv::test::TestWorld world;
    MidGame(world);
    for (auto _ : state) {
        world.world().Frame(qv::test::TestWorld::kFrame);
    }
}
BENCHMARK(BM_GameFrameWithUpgradeList)->Unit(benchmark::kMicrosecond);

// The income per second over five persons and all three babies of each (the earlier babies earning too).
void BM_IncomeSumFivePersonsThreeBabies(benchmark::State& state) {
    qv::test::TestWorld world;
    world.Boot();
    qv::PassiveEnergy& income = *qv::PassiveEnergy::Instance();
    income.addPrevIPS = true;
    for (qv::Person* person : qv::GameManager::Instance()->persons) {
        person->data.prestigeLevel = 3;
        for (int k = 1; k <= 3; ++k) {
            qv::PersonUpgrades& upgrades = *qv::PersonUpgrades::Instance();
            const auto& list = upgrades.Find(person->personNum, k)->personUpgradesData;
            auto& states = upgrades.FindState(person->personNum, k)->upgrades;
            for (size_t j = 0; j < list.size(); ++j) {
                states[j].currentLevel = list[j].LevelCap() / 3;
            }
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(income.IncomeSum());
    }
}
BENCHMARK(BM_IncomeSumFivePersonsThreeBabies)->Unit(benchmark::kNanosecond);

}  // namespace
