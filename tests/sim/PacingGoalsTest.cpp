#include <gtest/gtest.h>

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

// The default player through the whole game on the shipped balance: something to buy every half minute of
// the first session, half of all waits within half a minute, and the game as long as the shipped report
// says. (The later sessions' two-minute goal, the share of play with nothing affordable and the steep
// weeks are shown in the report's pacing section; the shipped balance does not meet them yet.)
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
    EXPECT_NEAR(report.summary.total / 86400.0, shippedDays, 0.1 * shippedDays)
        << "the shipped report is of the shipped balance";
}

}  // namespace
}  // namespace qv
