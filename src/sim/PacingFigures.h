#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimReport.h"

namespace qv {

// How well a run paced its purchases: the waits between two purchases per session, the play time with
// nothing affordable, and the spread of week times per baby. A wall is a long stretch of play with nothing
// to buy; weeks that fly by right after a return, bought with the offline earnings, are not walls.
class PacingFigures {
public:
    struct SessionFigures {
        int index = 1;
        double play = 0.0;
        int64_t purchases = 0;
        double longestWait = 0.0;
        double medianWait = 0.0;
        double nothingAffordableShare = 0.0;  // of the session's play, 0 to 1
    };
    struct WeekSpread {
        int person = 0;
        int baby = 1;
        int weeks = 0;  // completed
        double shortest = 0.0;
        double median = 0.0;
        double longest = 0.0;   // play seconds of one week
        int steepWeeks = 0;     // weeks that cost more than kSteepFactor times the week before
        double steepest = 0.0;  // the largest such ratio, 0 without a week before to compare with
    };
    struct Totals {
        double longestWaitFirst = 0.0;  // in the first session
        double longestWaitLater = 0.0;  // in every later one
        double medianWait = 0.0;        // over every wait of the run
        double nothingAffordableShare = 0.0;
        int steepWeeks = 0;
        double steepest = 0.0;
    };

    // The pacing a balance is fitted to: something to buy at least this often (play seconds), the
    // median wait, and the share of play with nothing affordable at all.
    static constexpr double kLongestWaitFirst = 30.0;
    static constexpr double kLongestWaitLater = 120.0;
    static constexpr double kMedianWait = 30.0;
    static constexpr double kNothingAffordableShare = 0.10;
    // A week may cost at most this many times the play time of the week before it in the same session.
    static constexpr double kSteepFactor = 5.0;
    // A week shorter than this counts as this long when it is the week before: several weeks done by one
    // press take no time, and any week would be infinitely steeper than them.
    static constexpr double kShortestWeek = 1.0;

    static std::vector<SessionFigures> Sessions(const SimReport& report);
    static std::vector<WeekSpread> Spreads(const SimReport& report);
    static Totals Overall(const SimReport& report);

    // How many times the week before `week` costs it, or 0 when the two are not comparable: either was
    // finished across a break (the week before was then bought with what the break paid, and the week
    // itself is in another session than its start), or the week before was bought on the return, out of
    // what the break paid.
    static double Steepness(const SimReport::WeekMark& week, const SimReport::WeekMark& before,
                            bool beforeBoughtOnReturn = false);
    // The presses that spend what a break paid follow one another at most this many seconds apart (a
    // panel opens, the amount to buy changes).
    static constexpr double kReturnGap = 5.0;
    // Whether `week` was finished while the player spent what a break paid: in a session after the first,
    // after its first purchase and before its next wait of over kReturnGap.
    static bool BoughtOnReturn(const SimReport& report, const SimReport::WeekMark& week);
    static double Median(std::vector<double> values);

    // The report's pacing section (Markdown) and the CSV of the sessions.
    static std::string Markdown(const SimReport& report);
    static std::string SessionsCsv(const SimReport& report);
};

}  // namespace qv
