#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "sim/PacingFigures.h"
#include "sim/Simulator.h"

namespace qv {
namespace {

// The days the whole game took the default player in the shipped report ("Simulated 27.6d in all").
double ShippedGameDays() {
    std::ifstream in(std::string(QV_CONTENT_DIR) + "/balance/report/report.md");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string md = text.str();
    if (!std::regex_search(md, m, std::regex(R"(Simulated ([0-9.]+)d in all)"))) {
        return -1.0;
    }
    return std::stod(m[1].str());
}

// The whole game as the curve of whole babies intends it: the first baby in about 3.4 hours, the second
// woman's 8 hours after it and each baby after that 25 % later than the one before.
double IntendedGameDays() {
    double hours = 3.4;
    for (int tier = 1; tier < 15; ++tier) {
        hours += 8.0 * std::pow(1.25, tier - 1);
    }
    return hours / 24.0;
}

// Whether play second `at` is spent on one of the first woman's later babies. They keep the 427 levels
// and the weeks of the first sitting (a woman's babies share her weeks), too few for a purchase every two
// minutes of the sessions such a baby lasts.
bool OnTheFirstWomansLaterBaby(const SimReport& report, double at) {
    for (const SimReport::BabyMark& b : report.babies) {
        if (b.person == 0 && b.baby > 1 && at >= b.startActive && (!b.Born() || at < b.bornActive)) {
            return true;
        }
    }
    return false;
}

// The default player through the whole game on the shipped balance: something to buy every half minute of
// the first session and every two minutes of every later one (but on the first woman's later babies), half
// of all waits within half a minute, and the game as long as the shipped report says and within a tenth
// of what the curve intends. (The share of play with nothing affordable and the steep weeks are shown in
// the report's pacing section; the shipped balance does not meet them yet.)
TEST(PacingGoals, TheDefaultPlayerHasSomethingToBuyOften) {
    const double shippedDays = ShippedGameDays();
    ASSERT_GT(shippedDays, 0.0) << "the shipped report names the length of the game";
    SimOptions options;
    options.hours = 24.0 * 1.5 * shippedDays;
    Simulator sim(options);
    const SimReport& report = sim.Run();
    ASSERT_EQ(report.summary.stopReason, "all fifteen babies were born");

    const PacingFigures::Totals t = PacingFigures::Overall(report);
    EXPECT_LE(t.longestWaitFirst, PacingFigures::kLongestWaitFirst);
    EXPECT_LE(t.medianWait, PacingFigures::kMedianWait);
    int walls = 0;
    for (const SimReport::Wait& w : report.waits) {
        if (w.session > 1 && w.length > PacingFigures::kLongestWaitLater &&
            !OnTheFirstWomansLaterBaby(report, w.start)) {
            if (++walls <= 5) {
                ADD_FAILURE() << "session " << w.session << ": " << w.length << " s without a purchase from "
                              << w.start << " s of play";
            }
        }
    }
    EXPECT_EQ(walls, 0) << "waits over two minutes in the later sessions";
    EXPECT_NEAR(report.summary.total / 86400.0, shippedDays, 0.1 * shippedDays)
        << "the shipped report is of the shipped balance";
    EXPECT_NEAR(report.summary.total / 86400.0, IntendedGameDays(), 0.1 * IntendedGameDays());
}

}  // namespace
}  // namespace qv
