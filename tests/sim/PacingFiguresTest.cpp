#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/PacingFigures.h"
#include "sim/SimReport.h"

namespace qv {
namespace {

SimReport::WeekMark Week(int week, double play, double total, int person = 0, int baby = 1) {
    SimReport::WeekMark w;
    w.person = person;
    w.baby = baby;
    w.week = week;
    w.weekActive = play;
    w.weekTotal = total;
    return w;
}

// Which week counts against the week before it: both finished within one session, the week before at
// least a second long.
TEST(PacingFigures, AWeekIsComparedOnlyWithTheWeekBeforeInTheSameSession) {
    struct Case {
        const char* what;
        SimReport::WeekMark before;
        SimReport::WeekMark week;
        double steepness;
    };
    const Case cases[] = {
        {"both in one session", Week(4, 10.0, 10.0), Week(5, 60.0, 60.0), 6.0},
        {"the week before bought right after a return", Week(4, 10.0, 3 * 3600.0 + 10.0), Week(5, 60.0, 60.0),
         0.0},
        {"the week finished in the next session", Week(4, 10.0, 10.0), Week(5, 60.0, 3 * 3600.0), 0.0},
        {"a week before of no time counts as a second", Week(4, 0.0, 0.0), Week(5, 4.0, 4.0), 4.0},
        {"a shorter week", Week(4, 30.0, 30.0), Week(5, 15.0, 15.0), 0.5},
        {"another baby's week", Week(4, 10.0, 10.0, 0, 1), Week(5, 60.0, 60.0, 0, 2), 0.0},
        {"not the week right before", Week(3, 10.0, 10.0), Week(5, 60.0, 60.0), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(PacingFigures::Steepness(c.week, c.before), c.steepness) << c.what;
    }
}

TEST(PacingFigures, MedianOfOddEvenAndNoValues) {
    EXPECT_DOUBLE_EQ(PacingFigures::Median({}), 0.0);
    EXPECT_DOUBLE_EQ(PacingFigures::Median({7.0, 1.0, 3.0}), 3.0);
    EXPECT_DOUBLE_EQ(PacingFigures::Median({8.0, 1.0, 2.0, 4.0}), 3.0);
}

// Two sessions: the first session's waits stay out of the later sessions' longest, every wait is in the
// median, and the nothing-affordable share is of all play.
TEST(PacingFigures, SessionsAndTotalsOfARun) {
    SimReport report;
    report.sessions = {{1, 0.0, 0.0, 100.0, 40.0, 3}, {2, 100.0, 3700.0, 300.0, 0.0, 2}};
    report.waits = {{1, 0.0, 10.0}, {1, 10.0, 70.0}, {1, 80.0, 20.0}, {2, 100.0, 200.0}, {2, 300.0, 100.0}};
    const std::vector<PacingFigures::SessionFigures> sessions = PacingFigures::Sessions(report);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_DOUBLE_EQ(sessions[0].longestWait, 70.0);
    EXPECT_DOUBLE_EQ(sessions[0].medianWait, 20.0);
    EXPECT_DOUBLE_EQ(sessions[0].nothingAffordableShare, 0.4);
    EXPECT_EQ(sessions[0].purchases, 3);
    EXPECT_DOUBLE_EQ(sessions[1].longestWait, 200.0);
    EXPECT_DOUBLE_EQ(sessions[1].medianWait, 150.0);
    EXPECT_DOUBLE_EQ(sessions[1].nothingAffordableShare, 0.0);

    const PacingFigures::Totals t = PacingFigures::Overall(report);
    EXPECT_DOUBLE_EQ(t.longestWaitFirst, 70.0);
    EXPECT_DOUBLE_EQ(t.longestWaitLater, 200.0);
    EXPECT_DOUBLE_EQ(t.medianWait, 70.0);
    EXPECT_DOUBLE_EQ(t.nothingAffordableShare, 0.1);

    // The report names the wall: the later sessions' goal missed, by session 2.
    const std::string md = PacingFigures::Markdown(report);
    EXPECT_NE(md.find("| longest wait, later sessions | 3m20s (session 2) | 2m00s | **no** |"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("| later sessions with a longer wait than that goal | 1 of 1 |"), std::string::npos)
        << md;
}

// The spread of a baby's weeks, and the steep ones: the week after a short one in the same session, not
// the week after one bought with a break's earnings.
TEST(PacingFigures, WeekSpreadCountsOnlySteepWeeksWithinASession) {
    SimReport report;
    report.babies = {{0, 1, 0.0, 0.0, 500.0, 4000.0}};
    report.weeks = {Week(1, 20.0, 20.0), Week(2, 2.0, 3 * 3600.0), Week(3, 50.0, 50.0), Week(4, 5.0, 5.0),
                    Week(5, 40.0, 40.0)};
    const std::vector<PacingFigures::WeekSpread> spreads = PacingFigures::Spreads(report);
    ASSERT_EQ(spreads.size(), 1u);
    const PacingFigures::WeekSpread& s = spreads[0];
    EXPECT_EQ(s.weeks, 5);
    EXPECT_DOUBLE_EQ(s.shortest, 2.0);
    EXPECT_DOUBLE_EQ(s.median, 20.0);
    EXPECT_DOUBLE_EQ(s.longest, 50.0);
    EXPECT_EQ(s.steepWeeks, 1) << "week 5 (8 times week 4); week 3 follows a week finished across a break";
    EXPECT_DOUBLE_EQ(s.steepest, 8.0);
    EXPECT_EQ(PacingFigures::Overall(report).steepWeeks, 1);
}

// A run of two sessions: the second starts at 100 s of play after a break; its first purchase comes after
// 10 s (the offline earnings collected), the next ones a few seconds apart until 113.5 s, then it waits
// 30 s for its own income.
SimReport ReturnRun() {
    SimReport report;
    report.sessions = {{1, 0.0, 0.0, 100.0, 0.0, 4}, {2, 100.0, 3700.0, 100.0, 0.0, 5}};
    report.waits = {{1, 0.0, 0.02},  {1, 0.02, 40.0}, {2, 100.0, 10.0},
                    {2, 110.0, 0.5}, {2, 110.5, 3.0}, {2, 113.5, 30.0}};
    return report;
}

SimReport::WeekMark Finished(int week, double at, double play) {
    SimReport::WeekMark w = Week(week, play, play);
    w.active = at;
    return w;
}

// Which weeks the break's earnings paid for: those finished in a later session from its first purchase
// until its first longer wait; never in the first session, which starts with nothing a break paid.
TEST(PacingFigures, WeeksFinishedAmongTheReturnsPressesAreBoughtOnIt) {
    struct Case {
        const char* what;
        double at;
        bool onReturn;
    };
    const Case cases[] = {
        {"at the first purchase", 110.0, true},
        {"among the return's presses, 3 s apart", 112.0, true},
        {"as the wait for the session's own income starts", 113.5, true},
        {"during that wait", 120.0, false},
        {"the first session's first presses", 0.01, false},
    };
    const SimReport report = ReturnRun();
    for (const Case& c : cases) {
        EXPECT_EQ(PacingFigures::BoughtOnReturn(report, Finished(3, c.at, 0.1)), c.onReturn) << c.what;
    }
    SimReport busy = ReturnRun();
    busy.waits.pop_back();
    EXPECT_TRUE(PacingFigures::BoughtOnReturn(busy, Finished(3, 190.0, 0.1)))
        << "a session without a longer wait spends the break's earnings to its end";
}

// A week bought with what the break paid is no week before: the week after it is measured by its own
// play, not against a week that took no time.
TEST(PacingFigures, AWeekAfterOneBoughtOnTheReturnIsNotSteep) {
    SimReport report = ReturnRun();
    report.babies = {{0, 1, 0.0, 0.0, 500.0, 4000.0}};
    report.weeks = {Finished(1, 110.0, 3 * 3600.0), Finished(2, 110.5, 0.5), Finished(3, 170.0, 59.5),
                    Finished(4, 175.0, 5.0), Finished(5, 205.0, 30.0)};
    report.weeks[0].weekActive = 10.0;
    const std::vector<PacingFigures::WeekSpread> spreads = PacingFigures::Spreads(report);
    ASSERT_EQ(spreads.size(), 1u);
    EXPECT_EQ(spreads[0].steepWeeks, 1)
        << "week 5 (6 times week 4); week 3 follows week 2, bought on the return";
    EXPECT_DOUBLE_EQ(spreads[0].steepest, 6.0);
}

}  // namespace
}  // namespace qv
