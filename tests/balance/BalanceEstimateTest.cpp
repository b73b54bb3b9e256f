// Estimates of how the shipped balance plays, computed from the balance files alone: a model player of the
// first sitting, and the price of each later baby measured in the income of the baby before it. The full
// timeline of every baby is the generator's (tools/generate_balance.py) and the simulator's business; these
// checks keep a retuned balance inside the design's targets (content/balance/README.md).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "BalanceTestUtil.h"
#include "balance/BalanceDatabase.h"

namespace qv {
namespace {

constexpr double kTapsPerSecond = 3.0;
constexpr int kChunk = 10;                  // buys up to ten levels at once (the x10 / Max button) ...
constexpr int kSingleLevelsBeforeWeek = 3;  // ... after one level at a time in the first weeks
constexpr double kPatienceSeconds = 20.0;   // waits this long for the best purchase, else buys what it can

double RoundToXFromEnd(double num) {
    int e = 1;
    if (num > 10000) {
        e = 2;
    }
    if (num > 10000000) {
        e = 3;
    }
    if (num > 10000000000.0) {
        e = 4;
    }
    const double a = std::pow(10.0, e);
    return a * std::nearbyint(num / a);
}

bool IsVideoLevel(bool enabled, int begin, int step, int r, int i) {
    return enabled && (i == begin || (i > begin && step > 0 && i % step == r));
}

// The first sitting: the model taps three times a second and buys, among the first baby's open upgrades, the
// tap upgrade and the open group upgrades, the purchase with the best income per energy; it takes each week's
// reward once and watches the video levels of the tap upgrade. It stops when the baby is born.
class FirstSitting {
public:
    explicit FirstSitting(const BalanceDatabase& db)
        : m_db(db),
          m_ups(db.personsUpgradeDatas.at(0).prestige[1].personUpgradesData),
          m_thresholds(db.weeksDatas.at(0).countsForWeeks),
          m_levels(m_ups.size(), 0) {}

    void Run() {
        while (!Born() && m_t < 24 * 3600.0) {
            const double target = Buy();
            if (Born()) {
                break;
            }
            const double rate = Income() + kTapsPerSecond * TapValue(m_tap);
            const double dt = std::max(1.0, std::ceil((target - m_energy) / rate + 1e-9));
            m_energy += rate * dt;
            m_t += dt;
            m_longestWait = std::max(m_longestWait, dt);
        }
    }

    double seconds() const { return m_t; }
    double longestWait() const { return m_longestWait; }
    const std::vector<double>& weekEnds() const { return m_weekEnds; }

private:
    struct Candidate {
        double gain = 0.0;
        double cost = 0.0;
        int upgrade = -1;  // -1 tap, -2 - g group g
        int levels = 0;
    };

    bool Born() const { return LevelSum() >= m_thresholds.back(); }
    int LevelSum() const { return std::accumulate(m_levels.begin(), m_levels.end(), 0); }

    int Week() const {
        const int sum = LevelSum();
        for (size_t k = 0; k < m_thresholds.size(); ++k) {
            if (m_thresholds[k] > sum) {
                return static_cast<int>(k) + 1;
            }
        }
        return static_cast<int>(m_thresholds.size());
    }

    double GroupPercent(int g, int level) const {
        const GroupUpgradeData& d = m_db.groupsUpgradesDatas[static_cast<size_t>(g)];
        return d.value * std::pow(static_cast<double>(d.valueCoef), level);
    }

    int GroupOf(const std::string& category) const {
        for (int g = 0; g < BalanceDatabase::kGroupCount; ++g) {
            if (category == BalanceDatabase::kGroupNames[g]) {
                return g;
            }
        }
        return -1;
    }

    double Multiplier(const PersonUpgradeData& u) const {
        return 1.0 +
               GroupPercent(GroupOf(u.category), m_groups[static_cast<size_t>(GroupOf(u.category))]) / 100.0;
    }

    double Income() const {
        double s = 0.0;
        for (size_t j = 0; j < m_ups.size(); ++j) {
            s += m_ups[j].ips * m_levels[j] * Multiplier(m_ups[j]);
        }
        return s;
    }

    double TapValue(int level) const {
        const GeneralUpgradesData& g = m_db.generalUpgradesData;
        double v = g.tapBaseValue;
        for (int i = 0; i < level; ++i) {
            v *= IsVideoLevel(g.tapAdsEnable, g.tapBeginAdsLevel, g.tapStepAdsLevel, 1, i) ? g.tapAdsCoefValue
                                                                                           : g.tapCoefValue;
        }
        return v;
    }

    double Cost(size_t j, int n) const { return m_ups[j].GetTotalCost(m_levels[j], n); }

    bool Open(size_t j) const {
        const PersonUpgradeData& u = m_ups[j];
        for (size_t r = 0; r < u.unlockReqUpgradeIndexes.size(); ++r) {
            if (m_levels[static_cast<size_t>(u.unlockReqUpgradeIndexes[r])] < u.unlockReqLevels[r]) {
                return false;
            }
        }
        return true;
    }

    std::vector<Candidate> Candidates() const {
        std::vector<Candidate> out;
        const int sum = LevelSum();
        const int toWeek = *std::upper_bound(m_thresholds.begin(), m_thresholds.end() - 1, sum) - sum;
        const int chunk = Week() < kSingleLevelsBeforeWeek ? 1 : kChunk;
        for (size_t j = 0; j < m_ups.size(); ++j) {
            if (m_levels[j] >= m_ups[j].levelCap || !Open(j)) {
                continue;
            }
            const int n = std::min({chunk, m_ups[j].levelCap - m_levels[j], toWeek});
            out.push_back({m_ups[j].ips * n * Multiplier(m_ups[j]), Cost(j, n), static_cast<int>(j), n});
        }
        const GeneralUpgradesData& g = m_db.generalUpgradesData;
        if (static_cast<float>(m_tap) < g.tapMaxLvl) {
            out.push_back({(TapValue(m_tap + 1) - TapValue(m_tap)) * kTapsPerSecond,
                           g.tapBasePrice * std::pow(static_cast<double>(g.tapCoef), m_tap), -1, 0});
        }
        for (int gi = 0; gi < BalanceDatabase::kGroupCount; ++gi) {
            const GroupUpgradeData& d = m_db.groupsUpgradesDatas[static_cast<size_t>(gi)];
            const int level = m_groups[static_cast<size_t>(gi)];
            if (level >= d.maxLevel || Week() < d.requirementsWeek) {
                continue;
            }
            double base = 0.0;
            for (size_t j = 0; j < m_ups.size(); ++j) {
                if (GroupOf(m_ups[j].category) == gi) {
                    base += m_ups[j].ips * m_levels[j];
                }
            }
            out.push_back({base * (GroupPercent(gi, level + 1) - GroupPercent(gi, level)) / 100.0,
                           RoundToXFromEnd(d.basePrice * std::pow(static_cast<double>(d.coef), level)),
                           -2 - gi, 0});
        }
        out.erase(std::remove_if(out.begin(), out.end(), [](const Candidate& c) { return !(c.gain > 0.0); }),
                  out.end());
        return out;
    }

    static const Candidate& Best(const std::vector<Candidate>& list) {
        return *std::max_element(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
            return a.gain / a.cost < b.gain / b.cost;
        });
    }

    // Buys while the best purchase is affordable; returns the energy it waits for.
    double Buy() {
        while (!Born()) {
            const GeneralUpgradesData& g = m_db.generalUpgradesData;
            while (static_cast<float>(m_tap) < g.tapMaxLvl &&
                   IsVideoLevel(g.tapAdsEnable, g.tapBeginAdsLevel, g.tapStepAdsLevel, 1, m_tap)) {
                ++m_tap;
            }
            const std::vector<Candidate> list = Candidates();
            if (list.empty()) {
                return m_energy + 1.0;
            }
            Candidate pick = Best(list);
            if (m_energy <= pick.cost) {
                const double rate = Income() + kTapsPerSecond * TapValue(m_tap);
                if ((pick.cost - m_energy) / rate <= kPatienceSeconds) {
                    return pick.cost;
                }
                // Buy the best of what is affordable now, an upgrade cut to fewer levels if need be.
                std::vector<Candidate> now;
                double soonest = pick.cost;
                for (Candidate c : list) {
                    if (c.upgrade >= 0) {
                        soonest = std::min(soonest, Cost(static_cast<size_t>(c.upgrade), 1));
                        while (c.levels > 1 && c.cost >= m_energy) {
                            c.gain = c.gain * (c.levels - 1) / c.levels;
                            --c.levels;
                            c.cost = Cost(static_cast<size_t>(c.upgrade), c.levels);
                        }
                    } else {
                        soonest = std::min(soonest, c.cost);
                    }
                    if (c.cost < m_energy) {
                        now.push_back(c);
                    }
                }
                if (now.empty()) {
                    return soonest;
                }
                pick = Best(now);
            }
            m_energy -= pick.cost;
            Apply(pick);
        }
        return m_energy;
    }

    void Apply(const Candidate& c) {
        if (c.upgrade == -1) {
            ++m_tap;
            return;
        }
        if (c.upgrade < -1) {
            ++m_groups[static_cast<size_t>(-2 - c.upgrade)];
            return;
        }
        m_levels[static_cast<size_t>(c.upgrade)] += c.levels;
        const int sum = LevelSum();
        const auto it = std::find(m_thresholds.begin(), m_thresholds.end(), sum);
        if (it == m_thresholds.end()) {
            return;
        }
        m_weekEnds.push_back(m_t);
        const size_t week = static_cast<size_t>(it - m_thresholds.begin()) + 1;
        if (week >= m_thresholds.size() || m_db.roomRewardForWeeksDatas.at(0).rewards[week] > 0.0) {
            return;  // the last week, or a week that pays diamonds
        }
        double minCost = 0.0;
        for (size_t j = 0; j < m_ups.size(); ++j) {
            if (m_levels[j] < m_ups[j].levelCap && Open(j)) {
                const double cost = Cost(j, 1);
                minCost = minCost == 0.0 ? cost : std::min(minCost, cost);
            }
        }
        m_energy += (minCost == 0.0 ? 100.0 : minCost) * m_db.rewardForWeeksData.rewardMultipiers[week];
    }

    const BalanceDatabase& m_db;
    const std::vector<PersonUpgradeData>& m_ups;
    const std::vector<int32_t>& m_thresholds;
    std::vector<int> m_levels;
    std::array<int, BalanceDatabase::kGroupCount> m_groups{};
    int m_tap = 0;
    double m_energy = 0.0;
    double m_t = 0.0;
    double m_longestWait = 0.0;
    std::vector<double> m_weekEnds;
};

class BalanceEstimate : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = new BalanceDatabase();
        s_db->LoadFromDirectory(test::ShippedBalanceDir());
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    static BalanceDatabase* s_db;
};
BalanceDatabase* BalanceEstimate::s_db = nullptr;

// The first week within about a minute of tapping; the first baby in one sitting of 30 to 90 minutes; the
// weeks get longer as the baby grows; and something worth buying is never more than a minute away.
TEST_F(BalanceEstimate, FirstSittingMeetsTheTargets) {
    FirstSitting model(*s_db);
    model.Run();
    const std::vector<double>& ends = model.weekEnds();
    ASSERT_EQ(ends.size(), 40u);
    EXPECT_GE(ends[0], 20.0);
    EXPECT_LE(ends[0], 90.0);
    EXPECT_GE(model.seconds(), 30 * 60.0);
    EXPECT_LE(model.seconds(), 90 * 60.0);
    std::vector<double> lengths;
    for (size_t w = 0; w < ends.size(); ++w) {
        lengths.push_back(ends[w] - (w ? ends[w - 1] : 0.0));
    }
    const double early = std::accumulate(lengths.begin(), lengths.begin() + 10, 0.0) / 10;
    const double late = std::accumulate(lengths.end() - 10, lengths.end(), 0.0) / 10;
    EXPECT_GT(late, 1.3 * early) << "early weeks " << early << " s, late weeks " << late << " s";
    EXPECT_LE(model.longestWait(), 60.0);
}

// Babies are played first babies first (persons 0 to 4), then the second babies, then the third. Each baby's
// upgrades cost in all more than three times those of the baby before, so the goals of the game keep rising
// in that order (how long each one takes is measured by the balance bot against the game); and each baby's
// entry price is a short save of the income of the baby before, so it is always in sight.
TEST_F(BalanceEstimate, EveryFurtherBabyCostsMoreAndItsEntryIsInSight) {
    const BalanceDatabase& db = *s_db;
    auto baby = [&](int tier) -> const std::vector<PersonUpgradeData>& {
        return db.personsUpgradeDatas.at(tier % 5)
            .prestige[static_cast<size_t>(tier / 5 + 1)]
            .personUpgradesData;
    };
    auto fullIncome = [&](int tier) {
        double s = 0.0;
        for (const PersonUpgradeData& u : baby(tier)) {
            s += u.ips * u.levelCap;
        }
        return s;
    };
    double previous = 0.0;
    for (int tier = 0; tier < 15; ++tier) {
        double cost = 0.0;
        for (const PersonUpgradeData& u : baby(tier)) {
            for (int level = 0; level < u.levelCap; ++level) {
                cost += u.GetCost(level);
            }
        }
        EXPECT_GT(cost, 3.0 * previous) << "tier " << tier;
        previous = cost;
        if (tier == 0) {
            continue;
        }

        const PersonPricesData& prices = db.personPricesDatas[static_cast<size_t>(tier % 5)];
        const double entry =
            tier < 5 ? prices.unlockPrice : prices.newBabyPrices[static_cast<size_t>(tier / 5)];
        const double save = entry / fullIncome(tier - 1);
        EXPECT_GE(save, 60.0) << "tier " << tier;
        EXPECT_LE(save, 3600.0) << "tier " << tier;
    }
}

}  // namespace
}  // namespace qv
