/*
 * Checks that the split of the passive income into parts agrees with what the game shows, stores
 * and pays. Each test boots a TestWorld, writes upgrades, group values, decor and boosters into
 * the game's singletons, and then takes PassiveEnergy's Breakdown. The first test runs a table of
 * setups, compares the parts with each other, then with one income tick and a minute of play. The
 * second pins one small setup to worked numbers. State is written after Boot, because the helpers
 * reach it through Instance().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/StoredNumber.h"
#include "income/PassiveEnergy.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "rewards/BonusController.h"
#include "support/TestWorld.h"
#include "upgrades/GeneralUpgrades.h"
#include "upgrades/GroupsUpgrades.h"

namespace qv {
namespace {

// Returns the live balance row of the person's current prestige level, not a copy, so a write
// through it changes what the income is computed from. A change of prestige level selects another
// row.
PersonUpgradeData& Upgrade(int person, int t) {
    const int prestige = GameManager::Instance()->persons[static_cast<size_t>(person)]->data.prestigeLevel;
    return FirebaseParser::Instance()
        ->personsUpgradeDatas.at(person)
        .prestige.at(static_cast<size_t>(prestige))
        .personUpgradesData[static_cast<size_t>(t)];
}

// Makes an upgrade count as bought without a purchase: no energy is spent and no button is
// clicked. The income per level goes into the balance row and the level into the state of the same
// prestige, so ips 2 at level 10 earns 20 a second before bonuses.
void Buy(int person, int t, const char* category, double ips, int level) {
    PersonUpgradeData& u = Upgrade(person, t);
    u.category = category;
    u.ips = ips;
    const int prestige = GameManager::Instance()->persons[static_cast<size_t>(person)]->data.prestigeLevel;
    PersonUpgrades::Instance()->FindState(person, prestige)->upgrades[static_cast<size_t>(t)].currentLevel =
        level;
}

// Money within rounding of the last digits: the parts are shares of the same sums, added in another order.
void ExpectSameAmount(double a, double b, const std::string& what) {
    // Relative above 1 and absolute below: the tolerance is 1e-12 near zero and 1e-6 at a million.
    EXPECT_NEAR(a, b, 1e-12 * std::max({1.0, std::abs(a), std::abs(b)})) << what;
}

struct IncomeCase {
    const char* name;
    std::function<void()> setUp;
    bool autoclick = false;
};

TEST(IncomeBreakdown, PartsAddUpToTheIncomeTheGamePaysAndShows) {
    const IncomeCase cases[] = {
        {"a fresh game", [] {}, false},
        {"one woman, one upgrade", [] { Buy(0, 0, "diet", 2.5, 7); }, false},
        {"one woman, every group",
         [] {
             Buy(0, 0, "diet", 2, 10);
             Buy(0, 1, "leisure", 3, 4);
             Buy(0, 2, "physical", 0.7, 13);
             Buy(0, 3, "relaxation", 11, 1);
             GroupsUpgrades& g = *GroupsUpgrades::Instance();
             g.dietValue = 20;
             g.leisureValue = 5;
             g.physicalValue = 150;
             g.relaxationValue = 0;
         },
         false},
        {"an upgrade outside the four groups earns nothing",
         [] {
             Buy(0, 0, "diet", 2, 10);
             Buy(0, 1, "Diet", 9, 9);
         },
         false},
        {"several women with groups and decor",
         [] {
             Buy(0, 0, "diet", 2, 10);
             Buy(1, 0, "physical", 40, 3);
             Buy(2, 5, "leisure", 1.25, 33);
             GroupsUpgrades::Instance()->physicalValue = 35;
             MainData::Instance()->SetDecorProcent(12.5);
         },
         false},
        {"energy x2 with decor",
         [] {
             Buy(0, 0, "relaxation", 3.3, 21);
             MainData::Instance()->SetDecorProcent(240);
             // The 120 s must outlast the wait for a tick and the 60 s played below; a booster
             // ending midway would drop the income under b.total.
             BonusController::Instance()->AddWorkTime(BonusController::BonusType::energyX2, 120.0f);
         },
         false},
        {"autoclick at the first tap level",
         [] {
             Buy(0, 0, "diet", 2, 10);
             BonusController::Instance()->AddWorkTime(BonusController::BonusType::autoClick, 120.0f);
         },
         true},
        {"autoclick and energy x2 with a raised tap, groups and decor",
         [] {
             Buy(0, 0, "diet", 2, 10);
             Buy(1, 2, "leisure", 8, 2);
             GroupsUpgrades::Instance()->dietValue = 50;
             MainData::Instance()->SetDecorProcent(30);
             MainData::Instance()->CreateEnergy(7.0 * GeneralUpgrades::Instance()->data->tapBaseValue);
             BonusController::Instance()->AddWorkTime(BonusController::BonusType::autoClick, 120.0f);
             BonusController::Instance()->AddWorkTime(BonusController::BonusType::energyX2, 120.0f);
         },
         true},
    };
    for (const IncomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        world.Boot();
        c.setUp();
        world.Frames(1);
        PassiveEnergy& income = *PassiveEnergy::Instance();
        const IncomeBreakdown b = income.Breakdown();

        ExpectSameAmount(b.SumOfParts(), b.total, "the parts add up to the total");
        double women = 0.0;
        for (const IncomeBreakdown::Person& p : b.persons) {
            women += p.earned;
        }
        double upgrades = 0.0;
        for (const IncomeBreakdown::Upgrade& u : b.upgrades) {
            upgrades += u.base + u.group;
            EXPECT_GT(u.level, 0) << u.name;
        }
        // The same earnings are summed by woman, by upgrade row, and as base plus group bonus.
        // Decor stays out of all three and joins them at the stored income.
        ExpectSameAmount(women, b.upgradesBase + b.groupBonus,
                         "the women's shares are the upgrades' earnings");
        ExpectSameAmount(upgrades, women, "every upgrade row belongs to a woman");
        ExpectSameAmount(women + b.decor, b.passive, "the upgrades and the decor are the stored income");
        // The sum alone would not notice a negative part hidden by another that is too large.
        EXPECT_GE(b.boosters, 0.0);
        EXPECT_GE(b.generalUpgrades, 0.0);
        if (!c.autoclick) {
            EXPECT_EQ(b.generalUpgrades, 0.0)
                << "the tap upgrade earns per second only through the autoclick";
        }

        // The tick pays and stores exactly what the breakdown says.
        const int ticks = world.world().Views().Get("UIManager/passiveEnergyText").TriggerCount("IsPlay");
        // Read before the loop, which runs frame by frame until the HUD trigger has fired once
        // more, so the difference covers a single tick. The limit of 200 frames ends the wait if
        // no tick comes.
        const double before = MainData::Instance()->energy;
        for (int i = 0;
             i < 200 &&
             world.world().Views().Get("UIManager/passiveEnergyText").TriggerCount("IsPlay") == ticks;
             ++i) {
            world.Frames(1);
        }
        EXPECT_EQ(income.addEnergy, b.passive) << "the income the HUD shows";
        // The stored income is the passive part, without boosters or autoclick. A text that cannot
        // be read becomes -1 and fails the comparison.
        EXPECT_EQ(ParseStoredDouble(world.store().GetString("PassiveEnergy")).value_or(-1), b.passive);
        if (!c.autoclick) {
            EXPECT_EQ(MainData::Instance()->energy - before, b.total) << "a tick pays the total";
        }

        // Over a minute of play the balance grows by the total a second, within a tick and a tap.
        const double start = MainData::Instance()->energy;
        world.Seconds(60.0f);
        const double gained = MainData::Instance()->energy - start;
        // The minute can begin and end at different points of the tick, so one payment more or
        // less is allowed: at 10 a second with multiplier 1 and no autoclick, 590 to 610 passes.
        const double slack =
            b.passive * MainData::EnergyMultiplier() +
            (c.autoclick ? MainData::Instance()->CreateEnergy() * MainData::EnergyMultiplier() : 0.0);
        EXPECT_NEAR(gained, 60.0 * b.total, slack + 1e-9) << "a minute of play";
    }
}

TEST(IncomeBreakdown, TheRowsNameEachEarningUpgradeWithItsGroupShare) {
    test::TestWorld world;
    world.Boot();
    Buy(0, 0, "diet", 2, 10);
    Buy(0, 3, "physical", 5, 4);
    Buy(0, 4, "leisure", 100, 0);  // not bought: no row
    GroupsUpgrades::Instance()->dietValue = 20;
    GroupsUpgrades::Instance()->physicalValue = 0;
    MainData::Instance()->SetDecorProcent(10);

    // No frame runs after the setup, so the breakdown must work from the current state. Upgrade 0
    // gives 2 x 10 = 20 plus 20 % = 4, upgrade 3 gives 5 x 4 = 20 plus nothing. Decor takes 10 %
    // of the 44, which makes 4.4 and a total of 48.4.
    const IncomeBreakdown b = PassiveEnergy::Instance()->Breakdown();
    ASSERT_EQ(b.upgrades.size(), 2u);
    EXPECT_EQ(b.upgrades[0].index, 0);
    EXPECT_DOUBLE_EQ(b.upgrades[0].base, 20.0);
    EXPECT_DOUBLE_EQ(b.upgrades[0].group, 4.0);
    EXPECT_EQ(b.upgrades[0].name, Upgrade(0, 0).upgradeName);
    EXPECT_EQ(b.upgrades[1].index, 3);
    EXPECT_DOUBLE_EQ(b.upgrades[1].base, 20.0);
    EXPECT_DOUBLE_EQ(b.upgrades[1].group, 0.0);
    EXPECT_DOUBLE_EQ(b.upgradesBase, 40.0);
    EXPECT_DOUBLE_EQ(b.groupBonus, 4.0);
    EXPECT_NEAR(b.decor, 4.4, 1e-12);
    EXPECT_NEAR(b.total, 48.4, 1e-12);
    ASSERT_FALSE(b.persons.empty());
    EXPECT_EQ(b.persons[0].person, 0);
    EXPECT_DOUBLE_EQ(b.persons[0].earned, 44.0);
}

}  // namespace
}  // namespace qv
