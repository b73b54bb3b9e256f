#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "rooms/RoomKidsManager.h"
#include "sim/Simulator.h"
#include "tutorial/TutorialManager.h"

namespace qv {
namespace {

constexpr int64_t kHourMs = 3'600'000;
constexpr int64_t kDayMs = 24 * kHourMs;

SimOptions Options(SimVideos videos, double hours) {
    SimOptions o;
    o.profile = "active";
    o.videos = videos;
    o.hours = hours;
    return o;
}

// Three days of the default player (20 minutes of play, 3 hours away), played once for the tests below: the
// rooms open in the first session, the daily calendar falls due every 24 hours and the gifts along their
// waits.
class ThreeDays : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sim = std::make_unique<Simulator>(Options(SimVideos::None, 3 * 24.0 + 1.0));
        report = &sim->Run();
    }
    static void TearDownTestSuite() {
        report = nullptr;
        sim.reset();
    }

    static std::unique_ptr<Simulator> sim;
    static const SimReport* report;
};

std::unique_ptr<Simulator> ThreeDays::sim;
const SimReport* ThreeDays::report = nullptr;

// The bot furnishes the rooms with the diamonds of the diamond weeks: it buys through room mode, the
// percent rises, and what the ledger booked to decor is what the owned variants cost.
TEST_F(ThreeDays, TheBotFurnishesTheRoomsWithItsDiamonds) {
    const SimReport::Summary& s = report->summary;
    EXPECT_GT(s.counters.roomVisits, 0);
    EXPECT_GT(s.counters.decorBought, 0);
    EXPECT_GT(s.decorPercent, 0.0);
    EXPECT_EQ(s.decorOwned, s.counters.decorBought) << "every purchase is a variant owned, and no other";
    World::Scope scope(sim->GetWorld());
    const RoomKidsManager& kids = *RoomKidsManager::Instance();
    double cost = 0.0;
    double selected = 0.0;
    for (int p = 0; p < kids.PersonCount(); ++p) {
        for (int c = 0; c < RoomKidsManager::kCategories; ++c) {
            const auto type = static_cast<RoomItemType>(c);
            for (int v = 0; v < RoomKidsManager::kVariants; ++v) {
                if (kids.IsBuyed(p, type, v)) {
                    cost += kids.Item(type, v)->price;
                }
            }
            if (const int v = kids.Selected(p, type); v >= 0) {
                selected += kids.Item(type, v)->multi;
            }
        }
    }
    // The first woman's first bed was bought in its tutorial step, at the step's price.
    ASSERT_TRUE(kids.IsBuyed(0, RoomItemType::BedKey, 0));
    cost += TutorialManager::kBedStepPrice - kids.Item(RoomItemType::BedKey, 0)->price;
    EXPECT_NEAR(s.earned.diamondsSpent[SimReport::Decor], cost, 1e-6);
    EXPECT_NEAR(s.decorPercent, selected, 1e-9)
        << "the percent is the selections' (each bought one selected)";
    EXPECT_GT(s.earned.diamondsSpent[SimReport::Decor], 0.5 * s.earned.diamonds) << "most diamonds are spent";
    // The percent only rises over the run.
    double before = 0.0;
    for (const SimReport::Sample& p : report->samples) {
        EXPECT_GE(p.decorPercent, before - 1e-9) << "at " << p.total;
        before = p.decorPercent;
    }
}

// One day of the calendar per 24 hours of wall clock: the days in order, never two within 24 hours, and
// each taken at the bot's first session after it fell due.
TEST_F(ThreeDays, TheDailyRewardsAreClaimedOnConsecutiveDaysNeverTwiceWithinADay) {
    const std::vector<SimBot::Claim>& claims = sim->Bot().DailyClaims();
    ASSERT_GE(claims.size(), 3u) << "three days, a claim a day";
    const int64_t cycleMs = (20 * 60 + 3 * 3600) * 1000;
    for (size_t i = 0; i < claims.size(); ++i) {
        EXPECT_EQ(claims[i].index, static_cast<int>(i));
        EXPECT_FALSE(claims[i].doubled) << "no videos for this player";
        if (i > 0) {
            const int64_t gap = claims[i].wallMs - claims[i - 1].wallMs;
            EXPECT_GE(gap, kDayMs) << "day " << i + 1;
            EXPECT_LE(gap, kDayMs + cycleMs) << "day " << i + 1 << " waited past a whole session and break";
        }
    }
    EXPECT_EQ(report->summary.counters.dailyClaims, static_cast<int64_t>(claims.size()));
    World::Scope scope(sim->GetWorld());
    EXPECT_EQ(static_cast<size_t>(sim->GetWorld().Store().GetInt("dailyRewardDaysCount")), claims.size());
}

// The gifts are taken in the chain's order, each no sooner than its wait after the take before; the chain
// starts over at the first gift only a day after the first take of its cycle.
TEST_F(ThreeDays, TheGiftsAreTakenInTheChainsOrderAlongTheirWaits) {
    const std::vector<SimBot::Claim>& takes = sim->Bot().GiftTakes();
    World::Scope scope(sim->GetWorld());
    const GiftData& chain = FirebaseParser::Instance()->giftData;
    const int last = static_cast<int>(chain.gifts.size()) - 1;
    ASSERT_GE(takes.size(), chain.gifts.size()) << "a whole chain in three days";
    int cycles = 1;
    int64_t cycleStart = takes.front().wallMs;
    EXPECT_EQ(takes.front().index, 0);
    for (size_t i = 1; i < takes.size(); ++i) {
        const SimBot::Claim& t = takes[i];
        const SimBot::Claim& before = takes[i - 1];
        if (t.index == 0) {
            ++cycles;
            EXPECT_GE(t.wallMs - cycleStart, kDayMs)
                << "take " << i << ": a new cycle only a day after the last began";
            cycleStart = t.wallMs;
            continue;
        }
        EXPECT_EQ(t.index, std::min(before.index + 1, last)) << "take " << i;
        const int64_t wait = int64_t{chain.gifts[static_cast<size_t>(t.index)].waitMinutes} * 60'000;
        EXPECT_GE(t.wallMs - before.wallMs, wait) << "take " << i << " came before its wait";
    }
    EXPECT_GE(cycles, 2) << "the chain started over within three days";
    EXPECT_EQ(report->summary.counters.giftTakes, static_cast<int64_t>(takes.size()));
}

// Every gain is booked to one source and every spending to one use: the sources add up to what was earned,
// and what was earned less what was spent is what the player holds.
TEST_F(ThreeDays, TheSharesAddUpToTheTotalsAndTheBalances) {
    const SimReport::Summary& s = report->summary;
    const SimReport::Earnings& e = s.earned;
    const double energyBy = std::accumulate(e.energyBy.begin(), e.energyBy.end(), 0.0);
    const double diamondsBy = std::accumulate(e.diamondsBy.begin(), e.diamondsBy.end(), 0.0);
    EXPECT_NEAR(energyBy, e.energy, 1e-9 * e.energy);
    EXPECT_NEAR(diamondsBy, e.diamonds, 1e-9);
    const double energySpent = std::accumulate(e.energySpent.begin(), e.energySpent.end(), 0.0);
    const double diamondsSpent = std::accumulate(e.diamondsSpent.begin(), e.diamondsSpent.end(), 0.0);
    EXPECT_NEAR(e.energy - energySpent, s.energy, 1e-6 * e.energy);
    EXPECT_NEAR(e.diamonds - diamondsSpent, s.diamonds, 1e-6);
    // The boosters' own parts are the same numbers as their rows.
    EXPECT_DOUBLE_EQ(e.energyBy[SimReport::AddEnergy], e.addEnergy);
    EXPECT_DOUBLE_EQ(e.energyBy[SimReport::EnergyX2], e.energyX2);
    EXPECT_DOUBLE_EQ(e.energyBy[SimReport::Autoclick], e.autoclick);
    EXPECT_DOUBLE_EQ(e.diamondsBy[SimReport::DiamondsOffer], e.offerDiamonds);
    // Each wall-clock feature paid something and was booked as its own, not as income.
    for (int source : {SimReport::Roulette, SimReport::Daily, SimReport::Gifts, SimReport::WeekRewards,
                       SimReport::Offline, SimReport::Taps}) {
        EXPECT_GT(e.energyBy[static_cast<size_t>(source)], 0.0) << SimReport::SourceName(source);
    }
    EXPECT_GT(e.diamondsBy[SimReport::RoomWeekRewards], 0.0);
    EXPECT_GT(e.diamondsBy[SimReport::Gifts], 0.0);
    EXPECT_EQ(e.diamondsBy[SimReport::Income], 0.0) << "every diamond has a known source";
    EXPECT_EQ(e.energySpent[SimReport::OtherSpending], 0.0) << "every spending has a known use";
    EXPECT_EQ(e.diamondsSpent[SimReport::OtherSpending], 0.0);
    EXPECT_GT(s.counters.spins, 0);
    const std::string md = report->Markdown();
    EXPECT_NE(md.find("## Where energy and diamonds came from"), std::string::npos);
    EXPECT_NE(md.find("| roulette |"), std::string::npos);
}

// A player who watches every video doubles the calendar's days, the gifts and the roulette's prizes; one
// who watches none never asks for those videos.
struct DoublingCase {
    SimVideos videos;
    bool doubles;
};

void PrintTo(const DoublingCase& c, std::ostream* os) {
    *os << SimOptions::VideosName(c.videos);
}

class Doubling : public ::testing::TestWithParam<DoublingCase> {};

TEST_P(Doubling, FollowsTheVideosThePlayerWatches) {
    const DoublingCase& c = GetParam();
    Simulator sim(Options(c.videos, 30.0));
    const SimReport& report = sim.Run();
    const SimBot::Counters& n = report.summary.counters;
    ASSERT_GT(n.dailyClaims, 0);
    ASSERT_GT(n.giftTakes, 0);
    ASSERT_GT(n.spins, 0);
    EXPECT_EQ(n.dailyDoubled > 0, c.doubles);
    EXPECT_EQ(n.giftsDoubled > 0, c.doubles);
    EXPECT_EQ(n.spinPrizesDoubled > 0, c.doubles);
    EXPECT_EQ(n.videoSpins > 0, c.doubles);
    EXPECT_LE(n.dailyDoubled, n.dailyClaims);
    EXPECT_LE(n.giftsDoubled, n.giftTakes);
    for (const SimBot::Claim& claim : sim.Bot().DailyClaims()) {
        EXPECT_TRUE(!claim.doubled || c.doubles);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, Doubling,
                         ::testing::Values(DoublingCase{SimVideos::None, false},
                                           DoublingCase{SimVideos::All, true}),
                         [](const auto& tested) {
                             return std::string(SimOptions::VideosName(tested.param.videos));
                         });

}  // namespace
}  // namespace qv
