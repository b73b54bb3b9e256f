#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "progression/ProgressionTestSupport.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

using test::GameView;
using test::SharedStore;
using test::TestWorld;

// A bot that plays the first baby as a player would: it taps, presses the best upgrade button it can press
// and lets time pass; after every purchase it checks the calendar against the thresholds.
class FirstBabyBot {
public:
    FirstBabyBot(TestWorld& world, GameView& g) : m_world(world), m_g(g) {}

    // Plays until every upgrade is at its cap, or `maxSeconds` of game time have passed.
    void Play(int maxSeconds) {
        for (int second = 0; second < maxSeconds && !m_g.person().isComplete; ++second) {
            m_g.Tap(kTapsPerSecond);
            while (BuyBest()) {
            }
            m_world.Seconds(1.0f, 0.25f);
        }
    }

    int purchases = 0;
    int weeksCompleted = 0;
    int panelRequests = 0;

private:
    static constexpr int kTapsPerSecond = 20;

    // The pressable button with the most income per energy; false when none can be pressed.
    bool BuyBest() {
        m_world.Frames(1, 0.0f);  // the list refreshes its buttons for the energy of now
        int best = -1;
        double bestValue = 0.0;
        for (int t = 0; t < static_cast<int>(m_g.baby().personUpgradesData.size()); ++t) {
            const PersonUpgradeData& u = m_g.upgrade(t);
            if (!m_g.button(t).interactable) {
                continue;
            }
            const double value = u.ips / m_g.TotalCost(t, 1);
            if (best < 0 || value > bestValue) {
                best = t;
                bestValue = value;
            }
        }
        if (best < 0) {
            return false;
        }
        const int sumBefore = m_g.LevelSum();
        const auto& t = m_g.thresholds();
        const int next = *std::find_if(t.begin(), t.end(), [&](int32_t v) { return v > sumBefore; });
        m_g.TakeWeekReward();

        EXPECT_TRUE(m_g.button(best).Click());
        ++purchases;
        const int sum = m_g.LevelSum();
        EXPECT_EQ(sum, sumBefore + 1) << "x1 buys one level";
        EXPECT_LE(sum, next) << "a purchase never crosses a week threshold";
        const bool landed = sum == next;
        if (landed) {
            ++weeksCompleted;
        }
        const bool allCapped = sum == m_g.baby().GetTotalLevelsSum();
        // Landing on a threshold asks for the week reward, except the last one (the birth).
        EXPECT_EQ(m_g.WeekRewardAsked(), landed && !allCapped) << "level sum " << sum;
        panelRequests += m_g.WeekRewardAsked() ? 1 : 0;
        EXPECT_EQ(m_g.weeks().HackWeek, m_g.ExpectedHackWeek(sum)) << "level sum " << sum;
        EXPECT_EQ(m_g.person().day == 275, allCapped) << "level sum " << sum;
        EXPECT_EQ(m_g.person().isComplete, allCapped);
        if (landed && !allCapped) {
            EXPECT_EQ(m_g.person().day, 7 * m_g.weeks().m_week)
                << "the day is the last day of the finished week";
        }
        return true;
    }

    TestWorld& m_world;
    GameView& m_g;
};

// From an empty save, by taps and purchases only, to the birth of the first baby; then the name, the next
// baby, and a restart on the same save.
TEST(Playthrough, FirstBabyFromAnEmptySaveToTheNextBabyAndARestart) {
    MemorySaveStore save;
    int firstGender = -1;
    {
        TestWorld world(11, std::make_unique<SharedStore>(save));
        world.Boot();
        GameView g{world.world()};
        ASSERT_EQ(g.weeks().HackWeek, 1);
        ASSERT_EQ(g.person().day, 0);
        const int total = g.baby().GetTotalLevelsSum();

        FirstBabyBot bot(world, g);
        bot.Play(6 * 3600);
        ASSERT_TRUE(g.person().isComplete)
            << "the first baby is born within six hours of play; purchases " << bot.purchases;
        ::testing::Test::RecordProperty("firstBabyGameSeconds", static_cast<int>(world.world().Time().time));
        EXPECT_EQ(bot.purchases, total);
        EXPECT_EQ(bot.weeksCompleted, 40);
        EXPECT_EQ(bot.panelRequests, 39) << "every week asks for its reward, the birth in week 40 does not";
        for (int j = 0; j < static_cast<int>(g.baby().personUpgradesData.size()); ++j) {
            EXPECT_EQ(g.state(j).currentLevel, g.upgrade(j).LevelCap());
        }
        EXPECT_EQ(g.person().day, 275);
        EXPECT_EQ(g.person().week, 40);
        EXPECT_EQ(save.GetInt("Person0IsComplete"), 1);
        EXPECT_EQ(save.GetInt("babyLevel_0"), 275);
        EXPECT_GT(g.data().energy, 0.0);

        // The naming panel is asked for at every check until the baby has a name.
        View& naming = g.view("CongratulationsPanel/panelAnimator");
        EXPECT_TRUE(naming.GetBool("IsOpen"));
        EXPECT_TRUE(g.person().babyGo->active);
        EXPECT_TRUE(g.view("BabyUI/newBabyPanel").active);
        world.Seconds(0.2f);
        EXPECT_TRUE(g.view("OfferRestartPanel/animator").GetBool("IsShow"));
        EXPECT_FALSE(g.view("PersonUpgradesUI/panel").GetBool("IsShow"));
        naming.SetBool("IsOpen", false);
        UIManager::PanelIsOpen(false);
        g.game().SelectPerson(0);
        EXPECT_TRUE(naming.GetBool("IsOpen")) << "no name yet: asked again";
        save.SetString("Person0Baby1Name", "Mila");
        naming.SetBool("IsOpen", false);
        UIManager::PanelIsOpen(false);
        g.game().SelectPerson(0);
        EXPECT_FALSE(naming.GetBool("IsOpen")) << "named: not asked again";
        EXPECT_TRUE(g.person().isComplete);

        // The restart offer's button; the week rewards that pay for it in the game are not in yet.
        firstGender = save.GetInt("Person0Baby1Gender");
        const double price = g.balance().personPricesDatas[0].newBabyPrices[1];
        g.GiveEnergy(std::max(0.0, price + 1 - g.data().energy));
        g.game().OnClick_NewBabyStart();
        EXPECT_EQ(g.person().data.prestigeLevel, 2);
        EXPECT_EQ(save.GetInt("Person0Baby2Gender"), firstGender == 1 ? 0 : 1);
        EXPECT_EQ(g.LevelSum(), 0);
        EXPECT_EQ(g.weeks().HackWeek, 1);
        EXPECT_TRUE(g.view("PersonUpgradesUI/panel").GetBool("IsShow"));
        // The new baby's first purchase, at the prices of the second baby.
        g.GiveEnergy(g.TotalCost(0, 1) * 2);
        ASSERT_TRUE(g.Buy(0));
    }

    // The next run of the app on the same save: nothing is taken from anywhere but the save.
    TestWorld world(12, std::make_unique<SharedStore>(save));
    world.Boot();
    GameView g{world.world()};
    EXPECT_EQ(g.person().personNum, 0);
    EXPECT_EQ(g.person().data.prestigeLevel, 2);
    EXPECT_FALSE(g.person().isComplete);
    EXPECT_EQ(g.state(0).currentLevel, 1);
    EXPECT_EQ(g.LevelSum(), 1);
    EXPECT_EQ(save.GetInt("Person0Baby2Gender"), firstGender == 1 ? 0 : 1) << "the gender is kept";
    EXPECT_EQ(g.person().IsBabyGenderBoy(), firstGender != 1);
    const PersonUpgradesData& first = *PersonUpgrades::Instance()->Find(0, 1);
    EXPECT_EQ(PersonUpgrades::Instance()->FindState(0, 1)->GetAllLevelsSum(), first.GetTotalLevelsSum())
        << "baby 1 keeps its levels";
    EXPECT_EQ(g.weeks().HackWeek, g.ExpectedHackWeek(1));
}

// Two runs on one save: the person, her baby, the levels, the day and the week come back as they were.
TEST(Playthrough, ARestartRestoresPersonLevelsDayAndWeek) {
    MemorySaveStore save;
    struct Seen {
        int person, prestige, day, week, hackWeek;
        std::vector<int> levels;
        bool unlocked1;
    } seen{};
    auto Look = [](GameView& g) {
        std::vector<int> levels;
        for (const PersonUpgradeState& u : g.levels().upgrades) {
            levels.push_back(u.currentLevel);
        }
        return Seen{g.person().personNum,
                    g.person().data.prestigeLevel,
                    g.person().day,
                    g.person().week,
                    g.weeks().HackWeek,
                    levels,
                    g.game().persons[1]->isUnlock};
    };
    {
        TestWorld world(3, std::make_unique<SharedStore>(save));
        world.Boot();
        GameView g{world.world()};
        g.Tap(50);
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(g.Buy(0));
        }
        // Person 1, bought with energy from rewards that are not in the game yet, and a few of her upgrades.
        const double price = g.balance().personPricesDatas[1].unlockPrice;
        g.GiveEnergy(price * 2);
        ASSERT_TRUE(g.view("SelectPerson/selectButtons/1").Click());
        world.Frames(1);
        ASSERT_TRUE(g.view("UnlockPersonPanel/unlockButton").Click());
        ASSERT_TRUE(g.view("SelectPerson/selectButtons/1").Click());
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(g.Buy(0));
        }
        ASSERT_GT(g.LevelSum(), 0);
        seen = Look(g);
        ASSERT_EQ(seen.person, 1);
    }
    TestWorld world(4, std::make_unique<SharedStore>(save));
    world.Boot();
    GameView g{world.world()};
    const Seen again = Look(g);
    EXPECT_EQ(again.person, seen.person);
    EXPECT_EQ(again.prestige, seen.prestige);
    EXPECT_EQ(again.levels, seen.levels);
    EXPECT_EQ(again.day, seen.day);
    EXPECT_EQ(again.week, seen.week);
    EXPECT_EQ(again.hackWeek, seen.hackWeek);
    EXPECT_TRUE(again.unlocked1);
    EXPECT_EQ(PersonUpgrades::Instance()->FindState(0, 1)->upgrades[0].currentLevel,
              save.GetInt("Person0Prestige1Upgrade0"));
}

}  // namespace
}  // namespace qv
