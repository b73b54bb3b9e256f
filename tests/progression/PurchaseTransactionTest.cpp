#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/CacheUtil.h"
#include "core/StoredNumber.h"
#include "progression/FailingStore.h"
#include "progression/ProgressionTestSupport.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GroupsUpgrades.h"

namespace qv {
namespace {

using test::FailingStore;

// One purchase of each kind, from a booted game brought to just before it.
struct Purchase {
    std::string name;
    std::function<void(test::TestWorld&, test::GameView&)> setUp;
    std::function<void(test::GameView&)> act;
    // What the purchase changed, to see it happened.
    std::function<int(test::GameView&)> progress;
    // Whether a refused save leaves memory as it was before, so that the same purchase made again gives
    // the save of a clean run. Not for the purchase that opens the week reward: the panel it opened is
    // not closed again.
    bool repeatable = true;
};

void PrintTo(const Purchase& p, std::ostream* os) {
    *os << p.name;
}

// The first baby of the current person born and named, with the energy for the next one.
void FinishBaby(test::TestWorld& world, test::GameView& g) {
    Person& p = g.person();
    for (size_t j = 0; j < g.baby().personUpgradesData.size(); ++j) {
        PersonUpgradeState& u = g.state(static_cast<int>(j));
        u.currentLevel = g.upgrade(static_cast<int>(j)).LevelCap();
        world.store().SetInt(PersonUpgrades::LevelKey(p.personNum, p.data.prestigeLevel, static_cast<int>(j)),
                             u.currentLevel);
    }
    p.CheckBabyState(0);
    world.store().SetString(Person::NameKey(p.personNum, p.data.prestigeLevel), "Ana");
    g.GiveEnergy(g.balance().personPricesDatas[0].newBabyPrices[1] * 2);
}

std::vector<Purchase> Purchases() {
    auto upgrade = [](test::GameView&) { PersonUpgrades::Instance()->Upgrade(0); };
    auto level0 = [](test::GameView& g) { return g.state(0).currentLevel; };
    return {
        {"PersonUpgrade",
         [](test::TestWorld&, test::GameView& g) {
             g.SetThresholds({5, 10});
             g.GiveEnergy(1e6);
         },
         upgrade, level0},
        {"PersonUpgradeThatCompletesAWeek",
         [](test::TestWorld&, test::GameView& g) {
             g.SetThresholds({1, 5});
             g.GiveEnergy(1e6);
         },
         upgrade, level0, false},
        {"GeneralUpgrade", [](test::TestWorld&, test::GameView& g) { g.GiveEnergy(1e6); },
         [](test::GameView&) { GeneralUpgrades::Instance()->TapUpgrade(false); },
         [](test::GameView&) { return GeneralUpgrades::Instance()->tapLevel; }},
        {"GroupUpgrade", [](test::TestWorld&, test::GameView& g) { g.GiveEnergy(1e6); },
         [](test::GameView&) { GroupsUpgrades::Instance()->DietUpgrade(); },
         [](test::GameView&) { return GroupsUpgrades::Instance()->dietLevel; }},
        {"Unlock",
         [](test::TestWorld& world, test::GameView& g) {
             g.GiveEnergy(g.balance().personPricesDatas[1].unlockPrice * 2);
             g.game().SelectPerson(1);
             world.Seconds(0.2f);
         },
         [](test::GameView& g) { g.game().OnClick_UnlockPerson(); },
         [](test::GameView& g) { return g.game().persons[1]->isUnlock ? 1 : 0; }},
        {"NewBaby", FinishBaby, [](test::GameView& g) { g.game().OnClick_NewBabyStart(); },
         [](test::GameView& g) { return g.person().data.prestigeLevel; }},
    };
}

// A booted game on a save that can fail, brought to just before the purchase.
struct Game {
    explicit Game(const Purchase& p) : world(7, std::make_unique<FailingStore>()) {
        world.Boot();
        p.setUp(world, g);
        store().Heal();
    }
    FailingStore& store() { return static_cast<FailingStore&>(world.store()); }

    test::TestWorld world;
    test::GameView g{world.world()};
};

class PurchaseTransaction : public ::testing::TestWithParam<Purchase> {};

// Each purchase is one durable write; a write failing at any point of it, or its commit, leaves the save
// and the balances as they were, and the purchase made again afterwards comes out as a clean one.
TEST_P(PurchaseTransaction, IsOneDurableWriteAndAllOrNothingAtEveryWrite) {
    const Purchase& p = GetParam();
    std::map<std::string, std::string> before, after;
    int writes = 0;
    {
        Game game(p);
        before = game.store().Contents();
        const int progress = p.progress(game.g);
        const uint64_t durable = game.store().DurableWrites();
        game.store().CountWrites();
        p.act(game.g);
        writes = game.store().Writes();
        EXPECT_EQ(game.store().DurableWrites() - durable, 1u) << "one purchase, one durable write";
        ASSERT_GT(p.progress(game.g), progress) << "the purchase did not happen";
        after = game.store().Contents();
        ASSERT_GE(writes, 2) << "the price and what it bought";
    }
    for (int n = 1; n <= writes + 1; ++n) {
        const bool commit = n > writes;
        SCOPED_TRACE(commit ? std::string("the commit fails") : "write " + std::to_string(n) + " fails");
        Game game(p);
        ASSERT_EQ(game.store().Contents(), before) << "the set-up is not repeatable";
        const double energy = game.g.data().energy;
        const int progress = p.progress(game.g);
        commit ? game.store().FailAtCommit() : game.store().FailAtWrite(n);
        EXPECT_THROW(p.act(game.g), FailingStore::WriteError) << "a failed save stops the game";

        EXPECT_EQ(game.store().Contents(), before) << "the save holds the state before the purchase";
        EXPECT_EQ(game.g.data().energy, energy);
        EXPECT_EQ(CacheUtil::Get("energy", std::string_view("0")), game.store().GetString("energy"))
            << "the HUD's cache shows the stored balance";
        if (!p.repeatable) {
            continue;
        }
        EXPECT_EQ(p.progress(game.g), progress) << "memory holds the state before the purchase";
        p.act(game.g);
        EXPECT_EQ(game.store().Contents(), after) << "the purchase made again is the clean one";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PurchaseTransaction, ::testing::ValuesIn(Purchases()),
                         [](const auto& tested) { return tested.param.name; });

// Another writer (the console, an older copy of the game) lowered the stored balance below a price the
// game last showed as affordable: no purchase of any kind goes through, and no balance goes below 0.
TEST_P(PurchaseTransaction, IsTestedAgainstTheStoredBalanceNotTheShownOne) {
    const Purchase& p = GetParam();
    Game game(p);
    const int progress = p.progress(game.g);
    game.world.store().SetString("energy", "10");
    p.act(game.g);
    EXPECT_EQ(p.progress(game.g), progress) << "nothing bought";
    EXPECT_EQ(game.world.store().GetString("energy"), "10");
    EXPECT_EQ(game.g.data().energy, 10.0);
}

// Two purchases in a row, as two presses within one frame make them before the views have caught up:
// the second goes through only if the balance still covers it, and the balance never goes below 0.
TEST_P(PurchaseTransaction, ASecondPurchaseRightAfterTheFirstPaysOnlyWhatTheBalanceCovers) {
    const Purchase& p = GetParam();
    Game game(p);
    const int progress = p.progress(game.g);
    // Enough for the first purchase only.
    const double energy = game.g.data().energy;
    p.act(game.g);
    const double price = energy - game.g.data().energy;
    ASSERT_GT(p.progress(game.g), progress);
    Game twice(p);
    twice.g.GiveEnergy(price * 1.5 - twice.g.data().energy);
    p.act(twice.g);
    const int once = p.progress(twice.g);
    p.act(twice.g);
    EXPECT_GE(ParseStoredDouble(twice.world.store().GetString("energy")).value_or(-1), 0.0);
    EXPECT_EQ(p.progress(twice.g), once) << "the second press found too little energy";
}

}  // namespace
}  // namespace qv
