#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Utility.h"
#include "progression/ProgressionTestSupport.h"

namespace qv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A record and the level it is priced at.
struct AtLevel {
    PersonUpgradeData record;
    int level = 0;
    double GetTotalCost(int amount) const { return record.GetTotalCost(level, amount); }
};

AtLevel Record(double baseCost, float coeff, int level) {
    AtLevel u;
    u.record.baseCost = baseCost;
    u.record.coeff = coeff;
    u.record.levelCap = 1'000'000'000;
    u.level = level;
    return u;
}

// The buy amount as the game has always searched it: C(100) first, then m = 1, 11, ..., 91 until a price
// is not below the energy, then level by level from m - 10. Kept here word for word as the reference.
int SearchedAmount(const AtLevel& u, double energy) {
    if (u.GetTotalCost(100) < energy) {
        return 100;
    }
    int m = 1;
    while (m <= 91 && u.GetTotalCost(m) < energy) {
        m += 10;
    }
    for (int n = m - 10; n <= 100; ++n) {
        if (u.GetTotalCost(n) >= energy) {
            return n - 1;
        }
    }
    return 100;
}

struct RecordCase {
    double baseCost;
    float coeff;
    int level;
};

const RecordCase kRecords[] = {
    {100, 2.0f, 0},           // the worked example: a = 50
    {100, 1.0f, 0},           // coeff 1: each level adds the whole base cost
    {100, 1.0f, 1},           //
    {1, 1.0f, 0},             //
    {320, 15.333f, 12},       // a step that is not a whole number
    {25, 0.1f, 0},            // coeff below 1: a steep price, the quadratic's vertex far below 0
    {25, 0.1f, 3},            //
    {7.5, 1000.0f, 0},        // a nearly flat price
    {4e3, 3.7f, 999},         // high levels
    {4e3, 3.7f, 250'000},     //
    {1e6, 12.5f, 2'000'000},  //
    {1e200, 1.5f, 40},        // huge prices: C(100) near the top of the doubles
    {1e305, 1.0f, 0},         // the larger prices overflow to infinity
    {1e-300, 2.0f, 0},        // tiny prices
    {5e-324, 1.0f, 0},        // the smallest double
    {0, 1.0f, 0},             // free: every price 0
    {100, 1e30f, 0},          // a step of almost nothing
};

// Energies around every price the search can meet, and the edges.
std::vector<double> EnergiesFor(const AtLevel& u) {
    std::vector<double> out = {0.0, 5e-324, 1e-300, 1.0, 99.99, 100.0, 1e12, 1e300, kInf};
    for (int n = -10; n <= 101; ++n) {
        const double c = u.GetTotalCost(n);
        if (!std::isfinite(c)) {
            continue;
        }
        out.push_back(c);  // exactly the price: not enough
        out.push_back(std::nextafter(c, kInf));
        out.push_back(std::nextafter(c, -kInf));
        out.push_back(c * 1.5);
        out.push_back(c / 3.0);
    }
    return out;
}

TEST(MaxBuyAmount, SolvedAmountIsTheSearchedAmountForEveryRecordAndEnergy) {
    for (const RecordCase& r : kRecords) {
        const AtLevel u = Record(r.baseCost, r.coeff, r.level);
        for (double energy : EnergiesFor(u)) {
            if (energy < 0.0) {
                continue;  // no balance goes negative
            }
            ASSERT_EQ(MaxBuyManager::AmountCanBuy(u.record, u.level, energy), SearchedAmount(u, energy))
                << "base " << r.baseCost << ", coeff " << r.coeff << ", level " << r.level << ", energy "
                << energy;
        }
    }
}

TEST(MaxBuyAmount, EdgesOfTheAffordableAmount) {
    const AtLevel u = Record(100, 2.0f, 0);
    struct Case {
        const char* what;
        double energy;
        int expected;
    };
    const Case cases[] = {
        {"no energy", 0.0, SearchedAmount(u, 0.0)},
        {"exactly one level's price", u.GetTotalCost(1), SearchedAmount(u, u.GetTotalCost(1))},
        {"just above one level's price", std::nextafter(u.GetTotalCost(1), kInf), 1},
        {"exactly ten levels' price", u.GetTotalCost(10), 9},
        {"exactly a hundred levels' price", u.GetTotalCost(100), 99},
        {"just above a hundred levels' price", std::nextafter(u.GetTotalCost(100), kInf), 100},
        {"endless energy", kInf, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaxBuyManager::AmountCanBuy(u.record, u.level, c.energy), c.expected) << c.what;
    }
    EXPECT_LE(MaxBuyManager::AmountCanBuy(u.record, u.level, u.GetTotalCost(1)), 0)
        << "strictly below is the rule";
}

TEST(MaxBuyAmount, RecordsOutsideTheBalanceTakeTheSearchAndAreNotKept) {
    const RecordCase odd[] = {
        {-100, 2.0f, 0},  // a negative price
        {100, -2.0f, 0},  // a shrinking price
        {100, 0.0f, 0},   // a step of infinity
        {100, 2.0f, -5},  // a level below 0
    };
    for (const RecordCase& r : odd) {
        const AtLevel u = Record(r.baseCost, r.coeff, r.level);
        for (double energy : {0.0, 1.0, 250.0, 1e9, kInf}) {
            const MaxBuyManager::Affordable got = MaxBuyManager::AffordableWindow(u.record, u.level, energy);
            EXPECT_EQ(got.amount, SearchedAmount(u, energy))
                << "base " << r.baseCost << ", coeff " << r.coeff << ", level " << r.level;
            EXPECT_FALSE(got.Holds(energy)) << "nothing kept for such a record";
        }
    }
    const AtLevel u = Record(100, 2.0f, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(MaxBuyManager::AmountCanBuy(u.record, u.level, nan), SearchedAmount(u, nan));
    EXPECT_FALSE(MaxBuyManager::AffordableWindow(u.record, u.level, nan).Holds(nan));
}

// The range an amount is kept for is exact: inside it the search gives the same amount, and the first
// energies outside it on both sides give another.
TEST(MaxBuyAmount, TheKeptRangeIsExactlyTheEnergiesOfTheSameAmount) {
    for (const RecordCase& r : kRecords) {
        const AtLevel u = Record(r.baseCost, r.coeff, r.level);
        for (double energy : EnergiesFor(u)) {
            if (energy < 0.0) {
                continue;
            }
            const MaxBuyManager::Affordable w = MaxBuyManager::AffordableWindow(u.record, u.level, energy);
            const std::string where = "base " + std::to_string(r.baseCost) + ", level " +
                                      std::to_string(r.level) + ", energy " + std::to_string(energy);
            if (std::isnan(w.above)) {
                continue;  // a price that overflowed: nothing kept, solved again each time
            }
            ASSERT_TRUE(w.Holds(energy)) << where;
            std::vector<double> inside = {w.upTo, std::nextafter(w.above, kInf)};
            if (std::isfinite(w.above) && std::isfinite(w.upTo)) {
                inside.push_back(w.above + (w.upTo - w.above) / 2.0);
            }
            for (double e : inside) {
                if (w.Holds(e) && e >= 0.0) {
                    ASSERT_EQ(SearchedAmount(u, e), w.amount) << where << ", inside at " << e;
                }
            }
            if (std::isfinite(w.above) && w.above >= 0.0) {
                ASSERT_NE(SearchedAmount(u, w.above), w.amount) << where << ", below at " << w.above;
            }
            if (std::isfinite(w.upTo)) {
                const double past = std::nextafter(w.upTo, kInf);
                ASSERT_NE(SearchedAmount(u, past), w.amount) << where << ", above at " << past;
            }
        }
    }
}

// The list keeps each row's amount between frames; a change of level, price or energy must still show.
class MaxBuyListTest : public test::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        g().SetThresholds({300, 600, 900});
        while (MaxBuyManager::Instance()->GetAmountCap() != MaxBuyManager::kMax) {
            ASSERT_TRUE(g().view("UIManager/m_maxBuyButton").Click());
        }
    }
    void Frame() { g().world.Frame(test::TestWorld::kFrame); }
    void SetEnergy(double e) {
        g().GiveEnergy(-g().data().energy);
        g().GiveEnergy(e);
        ASSERT_EQ(g().data().energy, e);
    }
    std::string Price() { return g().view("PersonUpgradesUI/priceTexts/0").text; }
    static std::string FormatK(double v) { return Utility::FormatK(v).value_or(""); }
};

TEST_F(MaxBuyListTest, TheShownMaxFollowsEnergyLevelAndPriceChanges) {
    PersonUpgradeData& food = g().upgrade(0);
    auto cost = [this](int amount) { return g().TotalCost(0, amount); };
    SetEnergy(cost(5) + 1);
    Frame();
    EXPECT_EQ(Price(), FormatK(cost(5)));
    EXPECT_TRUE(g().button(0).interactable);

    // Energy that crosses one price, then one that falls below every price.
    SetEnergy(std::nextafter(cost(6), kInf));
    Frame();
    EXPECT_EQ(Price(), FormatK(cost(6)));
    SetEnergy(cost(1));
    Frame();
    EXPECT_FALSE(g().button(0).interactable) << "energy equal to one level's price buys nothing";
    EXPECT_EQ(Price(), FormatK(cost(1))) << "Max shows one level when none is affordable";

    // A level set from outside the list (a load, a video), energy unchanged.
    SetEnergy(cost(5) + 1);
    Frame();
    g().state(0).currentLevel = 3;
    Frame();
    const int k = MaxBuyManager::AmountCanBuy(food, 3, g().data().energy);
    ASSERT_LT(k, 5) << "the same energy buys fewer levels higher up";
    EXPECT_EQ(Price(), FormatK(cost(std::max(k, 1))));

    // A price changed under the row (the remote balance), level and energy unchanged.
    food.baseCost *= 4.0;
    Frame();
    EXPECT_FALSE(g().button(0).interactable) << "four times the price is not affordable any more";
    EXPECT_EQ(Price(), FormatK(cost(1)));
}

TEST_F(MaxBuyListTest, APurchaseBuysWhatTheEnergyPaysForAtTheNewLevel) {
    const PersonUpgradeState& food = g().state(0);
    auto cost = [this](int amount) { return g().TotalCost(0, amount); };
    SetEnergy(cost(7) + 1);
    Frame();
    ASSERT_TRUE(g().Buy(0));
    EXPECT_EQ(food.currentLevel, 7);
    SetEnergy(cost(2) + 1);  // priced from level 7 now
    Frame();
    EXPECT_EQ(Price(), FormatK(cost(2)));
    ASSERT_TRUE(g().Buy(0));
    EXPECT_EQ(food.currentLevel, 9);
}

}  // namespace
}  // namespace qv
