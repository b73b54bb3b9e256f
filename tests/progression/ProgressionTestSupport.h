#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "platform/MemorySaveStore.h"
#include "progression/MaxBuyManager.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "progression/PersonUpgradesUI.h"
#include "progression/WeekManager.h"
#include "support/TestWorld.h"

namespace qv::test {

// A save store that outlives the World using it: two Worlds in a row play on one save, as two runs of the
// app.
class SharedStore : public SaveStore {
public:
    explicit SharedStore(SaveStore& inner) : m_inner(inner) {}
    bool HasKey(std::string_view key) const override { return m_inner.HasKey(key); }
    Type TypeOf(std::string_view key) const override { return m_inner.TypeOf(key); }
    int32_t GetInt(std::string_view key, int32_t d = 0) const override { return m_inner.GetInt(key, d); }
    float GetFloat(std::string_view key, float d = 0.0f) const override { return m_inner.GetFloat(key, d); }
    std::string GetString(std::string_view key, std::string_view d = {}) const override {
        return m_inner.GetString(key, d);
    }
    void SetInt(std::string_view key, int32_t v) override { m_inner.SetInt(key, v); }
    void SetFloat(std::string_view key, float v) override { m_inner.SetFloat(key, v); }
    void SetString(std::string_view key, std::string_view v) override { m_inner.SetString(key, v); }
    void BeginChange() override { m_inner.BeginChange(); }
    void CommitChange() override { m_inner.CommitChange(); }
    void RollbackChange() override { m_inner.RollbackChange(); }

private:
    SaveStore& m_inner;
};

// Reading the game of the current World: its managers, views and the current person's records.
struct GameView {
    World& world;

    View& view(const std::string& path) { return world.Views().Get(path); }
    // The week's reward panel that is open: energy, or diamonds in room weeks; null when none is.
    View* OpenWeekRewardPanel() {
        for (const char* path :
             {"RewardPanel.NextWeek/panelAnimator", "RewardPanel.DiamondsReward/panelAnimator"}) {
            if (view(path).GetBool("IsOpen")) {
                return &view(path);
            }
        }
        return nullptr;
    }
    bool WeekRewardAsked() { return OpenWeekRewardPanel() != nullptr; }
    // Takes the open week reward once, as the player's "claim" does.
    void TakeWeekReward() {
        if (View* panel = OpenWeekRewardPanel()) {
            std::string owner = panel->Path().substr(0, panel->Path().find('/'));
            view(owner + "/closePanelButton").Click();
        }
    }
    GameManager& game() { return *GameManager::Instance(); }
    Person& person() { return *GameManager::Instance()->currentPerson; }
    // The current baby's balance records (in the balance holder, so a test may tune them) and their states.
    PersonUpgradesData& baby() {
        return balance()
            .personsUpgradeDatas.at(person().personNum)
            .prestige.at(static_cast<size_t>(person().data.prestigeLevel));
    }
    PersonUpgradeData& upgrade(int t) { return baby().personUpgradesData[static_cast<size_t>(t)]; }
    PersonUpgradesState& levels() { return PersonUpgrades::Instance()->CurrentState(); }
    PersonUpgradeState& state(int t) { return levels().upgrades[static_cast<size_t>(t)]; }
    // The price of `amount` levels of upgrade t at its current level.
    double TotalCost(int t, int amount) { return upgrade(t).GetTotalCost(state(t).currentLevel, amount); }
    WeekManager& weeks() { return *WeekManager::Instance(); }
    MainData& data() { return *MainData::Instance(); }
    FirebaseParser& balance() { return *FirebaseParser::Instance(); }
    std::vector<int32_t>& thresholds() { return balance().weeksDatas[person().personNum].countsForWeeks; }

    void Tap(int times = 1) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(view("UIManager/energyEarnButton").Click());
        }
    }
    // Energy the rewards would pay: the week and offline rewards are not in the game yet.
    void GiveEnergy(double amount) { data().AddEnergy(amount, false, false); }
    View& button(int t) { return view("PersonUpgradesUI/upgradeButtons/" + std::to_string(t)); }
    // Presses upgrade button t as a player would: on the next frame, only if it can be pressed.
    bool Buy(int t) {
        world.Frame(TestWorld::kFrame);
        return button(t).Click();
    }
    int LevelSum() { return levels().GetAllLevelsSum(); }
    // Thresholds that start with `first` and rise evenly to the total of the caps in week 40.
    void SetThresholds(std::vector<int32_t> first) {
        const int total = baby().GetTotalLevelsSum();
        const int from = first.back();
        const int n = static_cast<int>(first.size());
        for (int k = n; k < 40; ++k) {
            first.push_back(from + (total - from) * (k - n + 1) / (40 - n));
        }
        thresholds() = first;
        weeks().UpdateWeek();
    }
    // The shown week the thresholds give for a level sum: a week counts as done once its threshold is
    // reached.
    int ExpectedHackWeek(int levelSum) {
        const auto& t = thresholds();
        int done = 0;
        while (done < static_cast<int>(t.size()) && t[static_cast<size_t>(done)] <= levelSum) {
            ++done;
        }
        return std::min(done + 1, static_cast<int>(t.size()));
    }
};

// A fixture with one booted game on a memory save.
class BootedGame : public ::testing::Test {
protected:
    void SetUp() override { world.Boot(); }
    GameView& g() { return m_view; }

    TestWorld world;

private:
    GameView m_view{world.world()};
};

}  // namespace qv::test
