/*
 * Checks what the babies' upgrades pay per second, how that sum reaches the player's energy when
 * an income tick comes, and which part of it is saved. The tests boot a world, write balance
 * numbers and levels straight into the singletons, then ask IncomeSum for the figure or let frames
 * run until a tick pays. Records and states are edited in place through references, so the world
 * has to be booted before a test touches them. The last test builds a fresh world for each flag
 * value, with the remote answer set before the boot.
 */
#include <gtest/gtest.h>

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/StoredNumber.h"
#include "income/PassiveEnergy.h"
#include "platform/RemoteConfigService.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "support/TestWorld.h"
#include "upgrades/GroupsUpgrades.h"

namespace qv {
namespace {

// The balance record (a test may tune it) and the state of upgrade t of a baby.
PersonUpgradeData& Upgrade(int person, int prestige, int t) {
    // Person and prestige are looked up with at(), which throws on a missing one; the upgrade
    // index is not checked. The first baby has prestige 1, not 0.
    return FirebaseParser::Instance()
        ->personsUpgradeDatas.at(person)
        .prestige.at(static_cast<size_t>(prestige))
        .personUpgradesData[static_cast<size_t>(t)];
}
PersonUpgradeState& State(int person, int prestige, int t) {
    // The baby must already have a state, as FindState's pointer is followed directly.
    return PersonUpgrades::Instance()->FindState(person, prestige)->upgrades[static_cast<size_t>(t)];
}

class PassiveEnergyTest : public ::testing::Test {
protected:
    void Boot() { world.Boot(); }
    // Waits for the next income tick and returns what it paid.
    double NextTick() {
        // The readout's IsPlay trigger marks a tick: frames run until its count moves, 200 at
        // most. Without a tick the check below fails, but the change in energy is still returned.
        View& readout = world.world().Views().Get("UIManager/passiveEnergyText");
        const int ticks = readout.TriggerCount("IsPlay");
        const double before = MainData::Instance()->energy;
        for (int i = 0; i < 200 && readout.TriggerCount("IsPlay") == ticks; ++i) {
            world.Frames(1);
        }
        EXPECT_EQ(readout.TriggerCount("IsPlay"), ticks + 1) << "a tick within 200 frames";
        return MainData::Instance()->energy - before;
    }
    // A value that does not parse gives -1, which no expected income equals.
    double Stored() { return ParseStoredDouble(world.store().GetString("PassiveEnergy")).value_or(-1); }

    test::TestWorld world;
};

TEST_F(PassiveEnergyTest, IncomeOfTheWorkedExample) {
    Boot();
    PersonUpgradeData& diet = Upgrade(0, 1, 0);
    diet.category = "diet";
    diet.ips = 2;
    State(0, 1, 0).currentLevel = 10;
    PersonUpgradeData& physical = Upgrade(0, 1, 3);
    physical.category = "physical";
    physical.ips = 5;
    State(0, 1, 3).currentLevel = 4;
    GroupsUpgrades::Instance()->dietValue = 20;
    GroupsUpgrades::Instance()->physicalValue = 0;
    MainData::Instance()->SetDecorProcent(10);

    // Diet gives 2 * 10 = 20, raised by its group's 20 percent to 24; physical gives 5 * 4 = 20
    // without a bonus. The decor is not part of this sum.
    EXPECT_DOUBLE_EQ(PassiveEnergy::Instance()->IncomeSum(), 44.0);
    // This tick's payment is not compared. The next one is, where the decor makes 44 * 1.1 = 48.4,
    // shown without its fraction.
    NextTick();
    EXPECT_DOUBLE_EQ(NextTick(), 48.4);
    EXPECT_DOUBLE_EQ(Stored(), 48.4);
    EXPECT_EQ(world.world().Views().Get("UIManager/passiveEnergyText").text, "48/sec");

    MainData::SetEnergyMultiplier(2);
    EXPECT_DOUBLE_EQ(NextTick(), 96.8) << "the energy x2 booster doubles the payment";
    EXPECT_DOUBLE_EQ(Stored(), 48.4) << "the stored income leaves the multiplier out";
    MainData::SetEnergyMultiplier(1);

    EXPECT_DOUBLE_EQ(PassiveEnergy::Instance()->ManulUpdateEnergy(), 44.0) << "without the decor";
    EXPECT_DOUBLE_EQ(PassiveEnergy::Instance()->addEnergy, 44.0);

    // Categories are matched with their case: "Diet" drops out and the 20 of physical remain.
    diet.category = "Diet";
    EXPECT_DOUBLE_EQ(PassiveEnergy::Instance()->IncomeSum(), 20.0)
        << "a category outside the four earns nothing";
}

TEST_F(PassiveEnergyTest, AFreshGameEarnsNothingUntilTheFirstPurchase) {
    Boot();
    EXPECT_EQ(world.world().Views().Get("UIManager/passiveEnergyText").text, "0/sec");
    // A tick comes even at zero income, since NextTick expects one.
    EXPECT_EQ(NextTick(), 0.0);
    EXPECT_EQ(world.store().GetString("PassiveEnergy"), "0");
}

TEST(PassiveEnergyBabies, EarlierBabiesEarnOnlyWithTheFlagAndLockedPersonsCount) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "ips_from_prev_prestiges on" : "off");
        test::TestWorld world;
        if (flag) {
            auto& remote = dynamic_cast<OfflineRemoteConfigService&>(world.world().RemoteConfig());
            remote.SetOnline(true);
            remote.SetNextFetch(true, {{"ips_from_prev_prestiges", true}});
        }
        world.Boot();
        // Makes the second baby the current one, so that baby 1 counts as an earlier one.
        GameManager::Instance()->persons[0]->data.prestigeLevel = 2;
        struct Earning {
            int person, baby, upgrade;
            const char* category;
            double ips;
            int level;
        };
        // The first baby of woman 0, her current second baby, and a baby of woman 3, who is still locked.
        const Earning earnings[] = {
            {0, 1, 0, "diet", 2.0, 10}, {0, 2, 0, "diet", 5.0, 3}, {3, 1, 1, "physical", 7.0, 2}};
        for (const Earning& e : earnings) {
            Upgrade(e.person, e.baby, e.upgrade).category = e.category;
            Upgrade(e.person, e.baby, e.upgrade).ips = e.ips;
            State(e.person, e.baby, e.upgrade).currentLevel = e.level;
        }
        GroupsUpgrades::Instance()->dietValue = 50;
        GroupsUpgrades::Instance()->physicalValue = 0;
        // Were woman 3 unlocked, her 14 would prove nothing about locked persons.
        ASSERT_FALSE(GameManager::Instance()->persons[3]->isUnlock);
        // Worked by hand: the second baby 5 * 3 * 1.5 = 22.5 and the locked woman's 7 * 2 = 14; the first
        // baby 2 * 10 * 1.5 = 30 more with the flag.
        EXPECT_EQ(PassiveEnergy::Instance()->addPrevIPS, flag);
        EXPECT_DOUBLE_EQ(PassiveEnergy::Instance()->IncomeSum(), flag ? 66.5 : 36.5);
    }
}

}  // namespace
}  // namespace qv
