/*
 * Checks how person upgrades are priced, bought, displayed and loaded. The price tests work on
 * bare records, with no game running. The fixture tests boot a game, give it energy, choose a buy
 * amount and press buttons, then compare levels, energy, the store and the views. Week thresholds
 * tie these together: a purchase stops on the next threshold, and landing there asks for a week
 * reward unless it completes the last upgrade. Displayed rows follow state through RefreshInfo or
 * a frame, so tests that write levels directly must run one of them before they look at the rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/Utility.h"
#include "localization/LanguageLocalizationBase.h"
#include "progression/ProgressionTestSupport.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

using test::BootedGame;

// Builds a record without the game's balance. The cap of 1000 stays above the highest level used
// with these records, 80 + 100 = 180, so the cap cannot shape a price result.
PersonUpgradeData Record(double baseCost, float coeff) {
    PersonUpgradeData u;
    u.baseCost = baseCost;
    u.coeff = coeff;
    u.levelCap = 1000;
    return u;
}

// The price of n levels at level L added up level by level: p(L) + p(L + 1) + ... + p(L + n).
double SumOfLevelPrices(const PersonUpgradeData& u, int level, int n) {
    double sum = 0.0;
    // The inclusive upper bound gives n + 1 terms, so n = 0 still yields one price, p(level),
    // matching GetTotalCost(level, 0).
    for (int l = level; l <= level + n; ++l) {
        sum += u.GetCost(l);
    }
    return sum;
}

TEST(PersonUpgradePrices, APurchaseOfNLevelsCostsNPlusOneLevelPrices) {
    const PersonUpgradeData u = Record(100, 2);
    // Each level adds baseCost / coeff to the price, here 100 / 2 = 50. That gives 100, 150 and,
    // at level 4, 100 + 4 * 50 = 300.
    EXPECT_EQ(u.GetCost(0), 100);
    EXPECT_EQ(u.GetCost(1), 150);
    EXPECT_EQ(u.GetCost(4), 300) << "100 + 100 / 2 * 4";
    EXPECT_EQ(u.GetTotalCost(0, 0), 100) << "C(0) is the price of the current level";
    EXPECT_EQ(u.GetTotalCost(0, 1), 250) << "one level costs p(L) + p(L + 1)";
    // Eleven prices, levels 0 to 10: 11 * 100 + 50 * (0 + 1 + ... + 10) = 1100 + 2750 = 3850.
    EXPECT_EQ(u.GetTotalCost(0, 10), 3850);
    EXPECT_EQ(u.GetTotalCost(4, 1), 650) << "p(4) + p(5) = 300 + 350";
    for (int level : {0, 3, 17}) {
        for (int n : {0, 1, 2, 9, 10, 57, 100}) {
            const PersonUpgradeData at = Record(1234.5, 7.25f);
            // The comparison allows a few units in the last place, because adding prices one by
            // one may round differently from GetTotalCost.
            EXPECT_DOUBLE_EQ(at.GetTotalCost(level, n), SumOfLevelPrices(at, level, n))
                << "level " << level << ", " << n << " levels";
        }
    }
}

TEST(PersonUpgradePrices, AmountCanBuyNeedsMoreEnergyThanThePrice) {
    const PersonUpgradeData u = Record(100, 2);
    struct Case {
        double energy;
        int expected;  // 0: not even one level, which the search reports as 0 or less
    };
    // Energy is compared strictly with the price. Five levels cost 6 * 100 + 50 * 15 = 1350, so
    // exactly 1350 buys 4 and 1351 buys 5. The 1e300 row shows that the answer stops at 100
    // however much energy there is.
    const Case cases[] = {
        {0.0, 0},
        {100.0, 0},
        {u.GetTotalCost(0, 1), 0},
        {u.GetTotalCost(0, 1) + 0.01, 1},
        {u.GetTotalCost(0, 5), 4},
        {u.GetTotalCost(0, 5) + 1, 5},
        {u.GetTotalCost(0, 11), 10},
        {u.GetTotalCost(0, 11) + 1, 11},
        {u.GetTotalCost(0, 100), 99},
        {u.GetTotalCost(0, 100) + 1, 100},
        {1e300, 100},
    };
    for (const Case& c : cases) {
        const int n = MaxBuyManager::AmountCanBuy(u, 0, c.energy);
        if (c.expected == 0) {
            // When nothing is affordable the exact value is left open, so callers must treat zero
            // and negative results alike.
            EXPECT_LE(n, 0) << "energy " << c.energy;
        } else {
            EXPECT_EQ(n, c.expected) << "energy " << c.energy;
        }
    }
}

TEST(PersonUpgradePrices, CoarseAndFineSearchFindTheLargestAffordablePurchase) {
    for (int level : {0, 12, 80}) {
        const PersonUpgradeData u = Record(320, 15.333f);
        // Energy starts just above the price of one level, so the expected answer is at least 1
        // and the open "0 or less" result never comes up. It grows by 7% a step to beyond the
        // price of 100 levels, which also exercises the upper limit.
        for (double energy = u.GetTotalCost(level, 1) * 1.001; energy < u.GetTotalCost(level, 100) * 1.2;
             energy *= 1.07) {
            int best = 0;
            // Trying each count from 1 to 100 is the slow reference for the search. Prices rise
            // with n, so the last count that passes is the largest affordable one.
            for (int n = 1; n <= 100; ++n) {
                if (u.GetTotalCost(level, n) < energy) {
                    best = n;
                }
            }
            ASSERT_EQ(MaxBuyManager::AmountCanBuy(u, level, energy), best)
                << "level " << level << ", energy " << energy;
        }
    }
}

class PersonUpgradesTest : public BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        // Small thresholds, counted in summed levels, put the ends of weeks 1, 2 and 3 within a
        // few purchases. Tests that need more room replace them.
        g().SetThresholds({3, 8, 20});
    }
    MaxBuyManager& buy() { return *MaxBuyManager::Instance(); }
    // Clicks through the cycle 1, 10, 100 until the wanted amount is active. An amount outside the
    // cycle would loop forever. A failed click leaves just this helper, not the calling test,
    // because ASSERT_TRUE returns from the function it stands in.
    void Select(int amount) {
        while (buy().GetAmountCap() != amount) {
            ASSERT_TRUE(g().view("UIManager/m_maxBuyButton").Click());
        }
    }
    bool RewardAsked() { return g().WeekRewardAsked(); }
};

TEST_F(PersonUpgradesTest, BuyAmountCyclesOneTenMax) {
    View& text = g().view("UIManager/m_maxBuyText");
    EXPECT_EQ(text.text, "x1");
    // Starting from x1, the fourth step goes past the wrap-around, so the cycle is shown to repeat
    // and not merely to return once.
    const std::pair<int, const char*> steps[] = {{10, "x10"}, {100, "Max"}, {1, "x1"}, {10, "x10"}};
    for (auto [amount, shown] : steps) {
        ASSERT_TRUE(g().view("UIManager/m_maxBuyButton").Click());
        EXPECT_EQ(buy().GetAmountCap(), amount);
        EXPECT_EQ(text.text, shown);
    }
    EXPECT_EQ(world.store().GetInt("MaxButtonTutorial"), 1);
}

TEST_F(PersonUpgradesTest, APurchaseStopsExactlyOnTheNextWeekThresholdAndAsksForTheWeekReward) {
    Select(MaxBuyManager::kMax);
    g().GiveEnergy(1e12);
    // Energy and price are read before the purchase, because TotalCost prices from the current
    // level and would give another number afterwards.
    const double before = g().data().energy;
    const double price = g().TotalCost(0, 3);
    ASSERT_TRUE(g().Buy(0));
    EXPECT_EQ(g().state(0).currentLevel, 3) << "Max stops on the threshold of week 1";
    EXPECT_DOUBLE_EQ(g().data().energy, before - price);
    EXPECT_EQ(world.store().GetInt(PersonUpgrades::LevelKey(0, 1, 0)), 3);
    EXPECT_TRUE(RewardAsked());
    EXPECT_EQ(world.store().GetInt("isShowNextWeek_0"), 1);
    // The week counter has already moved on to 2 while the day stays at 7, the last day of the
    // finished week, and the progress bar is empty for the new week.
    EXPECT_EQ(g().weeks().HackWeek, 2);
    EXPECT_EQ(g().view("UIManager/progressBarImage").fill, 0.0f);
    EXPECT_EQ(g().person().day, 7);

    // The pending request is taken first, so that the check after the next purchase sees a request
    // raised by that purchase. From level 3 the next threshold is 8, so Max buys five levels.
    g().TakeWeekReward();
    ASSERT_TRUE(g().Buy(0));
    EXPECT_EQ(g().state(0).currentLevel, 8) << "the next purchase works toward week 2 and stops on it";
    EXPECT_TRUE(RewardAsked());

    // One level short of a threshold is not a completed week.
    Select(1);
    g().TakeWeekReward();
    ASSERT_TRUE(g().Buy(0));
    EXPECT_EQ(g().state(0).currentLevel, 9);
    EXPECT_FALSE(RewardAsked());
}

TEST_F(PersonUpgradesTest, TenStoppedShortStillNeedsTheEnergyForTenLevels) {
    Select(10);
    g().GiveEnergy(g().TotalCost(0, 3) + 1);
    g().world.Frame(test::TestWorld::kFrame);
    EXPECT_FALSE(g().button(0).interactable) << "three levels are affordable, ten are not";
    // GiveEnergy adds to what is there. The balance is now the price of ten levels plus the
    // earlier amount, which passes the strict comparison.
    g().GiveEnergy(g().TotalCost(0, 10));
    const double before = g().data().energy;
    const double threeLevels = g().TotalCost(0, 3);
    ASSERT_TRUE(g().Buy(0));
    EXPECT_EQ(g().state(0).currentLevel, 3) << "the week threshold cuts the purchase to three levels";
    EXPECT_DOUBLE_EQ(g().data().energy, before - threeLevels) << "and only three levels are paid";
}

TEST_F(PersonUpgradesTest, ButtonsFollowOpenCapAndEnergyEveryFrameWhileTheListIsOpen) {
    g().GiveEnergy(g().TotalCost(0, 1));
    g().world.Frame(test::TestWorld::kFrame);
    EXPECT_FALSE(g().button(0).interactable) << "energy equal to the price is not enough";
    // The tap adds the little energy that lifts the balance above the exact price. No refresh is
    // called by hand, so the change has to come from the frame.
    g().Tap();
    g().world.Frame(test::TestWorld::kFrame);
    EXPECT_TRUE(g().button(0).interactable) << "the list refreshes by itself while open";
    EXPECT_FALSE(g().button(1).interactable) << "an upgrade with unmet requirements cannot be bought";

    // No frame runs between closing and the check, so ClosePanel itself must switch the buttons
    // off. OpenPanel below must likewise test them again at once.
    PersonUpgradesUI::Instance()->ClosePanel();
    EXPECT_FALSE(g().button(0).interactable) << "a closed list shows no button as pressable";
    g().button(0).Click();
    EXPECT_EQ(g().state(0).currentLevel, 0) << "a closed list sells nothing";
    PersonUpgradesUI::Instance()->OpenPanel();
    EXPECT_TRUE(g().button(0).interactable) << "tested again as the list opens";
}

TEST_F(PersonUpgradesTest, AnUpgradeOpensWhenItsRequirementsAreMetAndPlaysItsUnlockOnce) {
    const PersonUpgradeData& drink = g().upgrade(1);
    const PersonUpgradeState& drinkState = g().state(1);
    // The reads of element 0 below depend on this check. Requirement indexes and levels are
    // parallel lists: entry 0 of one names the upgrade, entry 0 of the other its level.
    ASSERT_FALSE(drink.unlockReqUpgradeIndexes.empty())
        << "the second upgrade has requirements in the balance";
    const int required = drink.unlockReqLevels[0];
    PersonUpgradeState& needed = g().state(drink.unlockReqUpgradeIndexes[0]);
    View& number = g().view("PersonUpgradesUI/requirementsTexts/1/0/number");
    View& requirementPanel = g().view("PersonUpgradesUI/requirementPanels/1");
    View& row = g().view("PersonUpgradesUI/upgradePanels/1");
    PersonUpgradesUI& list = *PersonUpgradesUI::Instance();

    EXPECT_EQ(number.text, std::to_string(required));
    EXPECT_EQ(number.color, list.notReadyColor);
    EXPECT_TRUE(requirementPanel.active);
    EXPECT_FALSE(drinkState.isOpen);

    // Writing the level directly skips the purchase path, so RefreshInfo is what evaluates the
    // requirement. One level short must leave the row closed and its animation untouched.
    needed.currentLevel = required - 1;
    list.RefreshInfo();
    EXPECT_FALSE(drinkState.isOpen);
    EXPECT_TRUE(requirementPanel.active);
    EXPECT_EQ(row.TriggerCount("IsPlay"), 0);

    needed.currentLevel = required;
    list.RefreshInfo();
    EXPECT_TRUE(drinkState.isOpen);
    EXPECT_FALSE(requirementPanel.active);
    EXPECT_EQ(number.color, list.readyColor);
    EXPECT_EQ(row.TriggerCount("IsPlay"), 1) << "the unlock moment";
    // The trigger belongs to the change from closed to open, not to being open, so neither another
    // refresh nor a frame may fire it again.
    list.RefreshInfo();
    g().world.Frame(test::TestWorld::kFrame);
    EXPECT_EQ(row.TriggerCount("IsPlay"), 1) << "only once";
}

TEST_F(PersonUpgradesTest, RowTextsShowPriceLevelAndIncome) {
    // With the first threshold at 30, the single purchase below completes no week, and Max still
    // has 29 levels to go from level 1.
    g().SetThresholds({30, 60, 90});
    const PersonUpgradeData& food = g().upgrade(0);
    g().GiveEnergy(g().TotalCost(0, 1) * 2);
    ASSERT_TRUE(g().Buy(0));
    g().world.Frame(test::TestWorld::kFrame);
    const double mult = g().data().GetCategoryMultiplier(food.category);
    // FormatK returns an optional; a missing result becomes an empty string so that it can be
    // joined into the expected text.
    auto FormatK = [](double v) { return Utility::FormatK(v).value_or(""); };
    EXPECT_EQ(g().view("PersonUpgradesUI/priceTexts/0").text, FormatK(g().TotalCost(0, 1)));
    EXPECT_EQ(g().view("PersonUpgradesUI/progressTexts/0").text, "1/" + std::to_string(food.LevelCap()));
    EXPECT_EQ(g().view("PersonUpgradesUI/energyInSecTexts/0").text, "+" + FormatK(food.ips * mult) + "/sec");
    EXPECT_FLOAT_EQ(g().view("PersonUpgradesUI/progressBarsImages/0").fill,
                    1.0f / static_cast<float>(food.LevelCap()));
    EXPECT_EQ(g().view("PersonUpgradesUI/upgradeIconImages/0").sprite, "upgrade_food");
    EXPECT_EQ(g().view("PersonUpgradesUI/upgradeNameTexts/0").text, "Healthy Food");

    // Max shows the price of what one press would buy: here the levels up to the week threshold.
    Select(MaxBuyManager::kMax);
    g().GiveEnergy(1e12);
    g().world.Frame(test::TestWorld::kFrame);
    // The combined cap takes the nearer of two limits: 30 - 1 = 29 levels to the week threshold,
    // or the levels left below the upgrade's own cap.
    const int k = buy().GetCombinedCap(0);
    EXPECT_EQ(k, std::min(29, food.LevelCap() - 1)) << "up to the threshold of week 1 at 30 levels";
    EXPECT_EQ(g().view("PersonUpgradesUI/priceTexts/0").text, FormatK(g().TotalCost(0, k)));
    // The gain is rounded twice: first the income at level 1 + k, then the difference from the
    // income at level 1. The order matters: with mult 1, ips 0.4 and k = 3, 1.6 rounds to 2 and 2
    // - 0.4 = 1.6 rounds to 2, while rounding the difference 1.2 once would give 1.
    const double gain = std::nearbyint(std::nearbyint(mult * food.ips * (1 + k)) - food.ips * 1 * mult);
    EXPECT_EQ(g().view("PersonUpgradesUI/energyInSecAddTexts/0").text, "+" + FormatK(gain) + "/sec");
}

TEST_F(PersonUpgradesTest, IncomeTextsAreRewrittenOnAChangeOrALanguageChangeOnly) {
    View& income = g().view("PersonUpgradesUI/energyInSecTexts/0");
    g().world.Frame(test::TestWorld::kFrame);
    EXPECT_EQ(income.text, "+0/sec");
    LanguageLocalizationBase::currentLanguage(Language::Russian);
    g().world.Frame(test::TestWorld::kFrame);
    EXPECT_EQ(income.text, "+0/sec") << "an unchanged value is not written again";
    // Changing the language value alone does not make the list rewrite its rows. This flag does,
    // for texts whose numbers have not changed, and the upgrade names follow in the same frame.
    PersonUpgradesUI::Instance()->isLanguageChanged = true;
    g().world.Frame(test::TestWorld::kFrame);
    EXPECT_EQ(income.text, "+0/сек");
    EXPECT_EQ(g().view("PersonUpgradesUI/upgradeNameTexts/0").text, "Здоровая еда");
}

TEST_F(PersonUpgradesTest, ACappedUpgradeShowsItsCompletePanelAndMaximumIncome) {
    const PersonUpgradeData& food = g().upgrade(0);
    // Setting the level directly is enough here, because the frame swaps the normal row for its
    // complete panel.
    g().state(0).currentLevel = food.LevelCap();
    g().world.Frame(test::TestWorld::kFrame);
    EXPECT_FALSE(g().view("PersonUpgradesUI/upgradePanels/0").active);
    EXPECT_TRUE(g().view("PersonUpgradesUI/completeUpgradePanels/0").active);
    const double mult = g().data().GetCategoryMultiplier(food.category);
    EXPECT_EQ(g().view("PersonUpgradesUI/maxIncomeTexts/0").text,
              "+" + Utility::FormatK(food.ips * food.LevelCap() * mult).value_or("") + "/sec");
    EXPECT_FALSE(g().button(0).interactable);
}

TEST_F(PersonUpgradesTest, CheapestNextPurchaseCountsOpenUpgradesBelowTheirCap) {
    // The refresh brings isOpen up to date before the loop reads it. The expected minimum is then
    // found independently, using the price of one level for each open upgrade.
    PersonUpgradesUI::Instance()->RefreshInfo();
    double cheapest = 1e300;
    for (int t = 0; t < static_cast<int>(g().levels().upgrades.size()); ++t) {
        if (g().state(t).isOpen) {
            cheapest = std::min(cheapest, g().TotalCost(t, 1));
        }
    }
    EXPECT_EQ(PersonUpgrades::Instance()->GetMinCost(), cheapest);
    // Open upgrades go to their caps without another RefreshInfo, so upgrades whose requirements
    // are met by these levels stay closed and do not count. With no candidate left, GetMinCost
    // falls back to 100.
    for (int t = 0; t < static_cast<int>(g().levels().upgrades.size()); ++t) {
        if (g().state(t).isOpen) {
            g().state(t).currentLevel = g().upgrade(t).LevelCap();
        }
    }
    EXPECT_EQ(PersonUpgrades::Instance()->GetMinCost(), 100.0) << "nothing left to buy";
}

TEST_F(PersonUpgradesTest, APurchaseQueuesTheUpgradesSpecialAnimation) {
    g().GiveEnergy(1e6);
    ASSERT_TRUE(g().Buy(0));
    EXPECT_EQ(g().person().QueuedSpecialAnimation(), SpecialAnimation::EatApple);
    EXPECT_EQ(g().view("PersonUpgradesUI/upgradeButtons/0").TriggerCount("IsPlay"), 1);
    EXPECT_EQ(g().view("PersonUpgradesUI/upgradeIconImages/0").TriggerCount("IsPlay"), 1);
    EXPECT_EQ(world.world().GetAnalytics().Count("upgrade_character"), 1);

    std::set<SpecialAnimation> exercises;
    // Asking for Exercise1 queues one of three variants. Sixty requests make it very unlikely that
    // a random pick misses one: with even odds the chance is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        g().person().SetSpecialAnimation(SpecialAnimation::Exercise1);
        exercises.insert(g().person().QueuedSpecialAnimation());
    }
    EXPECT_EQ(exercises, (std::set<SpecialAnimation>{SpecialAnimation::Exercise1, SpecialAnimation::Exercise2,
                                                     SpecialAnimation::Exercise3}));
    g().person().SetSpecialAnimation(SpecialAnimation::None);
    EXPECT_FALSE(g().person().HasSpecialAnimation());
}

TEST_F(PersonUpgradesTest, TheListScrollsToItsFirstUnfinishedRows) {
    struct Case {
        int completed;
        float position;  // 1 is the top of the list
    };
    for (Case c : {Case{0, 1.0f}, Case{1, 1.0f}, Case{6, 0.6592f}, Case{11, 0.0f}, Case{12, 0.0f}}) {
        EXPECT_NEAR(UIManager::PersonUpgradesListPosition(c.completed, 12), c.position, 1e-3) << c.completed;
    }
    // Six capped upgrades reproduce the row with six completed above, so the real scroll view must
    // reach the same 0.6592.
    for (int t = 0; t < 6; ++t) {
        g().state(t).currentLevel = g().upgrade(t).LevelCap();
    }
    View& scroll = g().view("UIManager/srollRect");
    scroll.scrollPosition = 1.0f;
    UIManager::Instance()->UpdatePersonUpgradesPos();
    EXPECT_EQ(scroll.scrollPosition, 1.0f) << "it moves a moment later";
    world.Seconds(0.05f);
    EXPECT_NEAR(scroll.scrollPosition, 0.6592f, 1e-3);
}

// The purchase that brings the last upgrade to its cap is the birth, not a week with a reward: wherever in
// the last weeks it starts, with one level or with Max, and also when another panel covers the game then.
TEST(BirthPurchase, TheBirthAsksForNoWeekRewardWhereverThePurchaseStarts) {
    struct Case {
        const char* name;
        int lastWeekWidth;  // levels between the last two thresholds
        int levelsLeft;     // levels of the last upgrade below its cap before the purchase
        int amount;         // the buy-amount selection
        bool covered;       // another panel is on screen during the purchase
        bool born, reward;
    };
    const Case cases[] = {
        {"one level from week 39's threshold to the birth", 1, 1, 1, false, true, false},
        {"Max over the whole of week 40 at once", 5, 5, MaxBuyManager::kMax, false, true, false},
        {"the last level, from inside week 40", 5, 1, 1, false, true, false},
        {"Max over week 40 while a panel covers the game", 5, 5, MaxBuyManager::kMax, true, true, false},
        {"landing on week 39's threshold still pays week 39", 5, 6, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps levels, stored flags and open panels of one case out of
        // the next.
        test::TestWorld world;
        world.Boot();
        test::GameView g{world.world()};
        auto& upgrades = g.baby().personUpgradesData;
        const int last = static_cast<int>(upgrades.size()) - 1;
        for (int j = 0; j <= last; ++j) {
            g.state(j).currentLevel = g.upgrade(j).LevelCap();
        }
        // With everything else capped, the level sum is now levelsLeft below the total. Six left
        // with a last week of five puts one purchase exactly on week 39's threshold.
        g.state(last).currentLevel -= c.levelsLeft;
        const int total = g.baby().GetTotalLevelsSum();
        std::vector<int32_t> t;
        for (int k = 0; k < 39; ++k) {
            // Spreads 39 thresholds evenly up to total - lastWeekWidth. Multiplying before
            // dividing makes the last one exact: for a total of 400 and a width of 5 they run from
            // 395 / 39 = 10 to 395, and 400 is then added as week 40.
            t.push_back((total - c.lastWeekWidth) * (k + 1) / 39);
        }
        t.push_back(total);
        // Integer division could make neighbouring thresholds equal when the total is small. Week
        // 39 must have a width of its own for the landing case to mean anything.
        ASSERT_LT(t[37], t[38]);
        g.thresholds() = t;
        // Levels and thresholds were written by hand, so the person's state is checked against
        // them before the purchase under test.
        g.person().CheckBabyState(0);
        while (MaxBuyManager::Instance()->GetAmountCap() != c.amount) {
            ASSERT_TRUE(g.view("UIManager/m_maxBuyButton").Click());
        }
        g.GiveEnergy(1e30);
        world.Frames(1);  // the list sees the upgrade's requirements met
        if (c.covered) {
            UIManager::PanelIsOpen(true);
        }

        ASSERT_TRUE(g.Buy(last));
        if (c.covered) {
            // The panel goes away and two frames pass before the checks, giving whatever waited
            // behind it the chance to appear.
            UIManager::PanelIsOpen(false);
            world.Frames(2);
        }
        EXPECT_EQ(g.person().isComplete, c.born);
        EXPECT_EQ(g.WeekRewardAsked(), c.reward);
        EXPECT_EQ(world.store().GetInt("isShowNextWeek_0"), c.reward ? 1 : 0);
        EXPECT_EQ(g.view("CongratulationsPanel/panelAnimator").GetBool("IsOpen"), c.born)
            << "the birth asks for the baby's name, with nothing in front of it";
    }
}

TEST(PersonUpgradeLevels, StoredLevelsAreLoadedAndADamagedOneIsClampedWithoutTouchingTheSave) {
    test::TestWorld world;
    // The values are stored before Boot because levels are read while the game starts. The key
    // takes person, baby and upgrade in that order.
    world.store().SetInt(PersonUpgrades::LevelKey(0, 1, 0), 7);
    world.store().SetInt(PersonUpgrades::LevelKey(0, 1, 2), 9999);
    world.store().SetInt(PersonUpgrades::LevelKey(3, 2, 5), 4);
    world.Boot();
    test::GameView g{world.world()};
    EXPECT_EQ(g.state(0).currentLevel, 7);
    // The stored 9999 is above the cap, so the level in memory is cut to the cap, the key is named
    // in the log and the stored number stays 9999.
    EXPECT_EQ(g.state(2).currentLevel, g.upgrade(2).LevelCap());
    EXPECT_EQ(world.store().GetInt(PersonUpgrades::LevelKey(0, 1, 2)), 9999) << "the save is left as it is";
    EXPECT_TRUE(world.world().GetLog().Contains("Person0Prestige1Upgrade2"));
    EXPECT_EQ(PersonUpgrades::Instance()->FindState(3, 2)->upgrades[5].currentLevel, 4)
        << "every person's every baby is loaded, not only the current one";
    const PersonUpgradeState& unsaved = PersonUpgrades::Instance()->FindState(3, 2)->upgrades[4];
    EXPECT_EQ(unsaved.currentLevel, 0) << "nothing saved: level 0";
    // The value -1 cannot be mistaken for a real level, so a row that was never written differs
    // from one written at level 0.
    EXPECT_EQ(unsaved.oldCurrentLevel, -1) << "a baby not shown yet has no level written in a row";
}

}  // namespace
}  // namespace qv
