#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/SimBot.h"

namespace qv {

// What one simulated run measured, and its report files: Markdown, CSV and an SVG plot. Times are
// simulated seconds from the first frame of the game scene: `active` counts play only, `total` breaks too.
class SimReport {
public:
    // A week completed (week 40 is the birth).
    struct WeekMark {
        int person = 0;
        int baby = 1;
        int week = 1;
        double active = 0.0;
        double total = 0.0;
        double weekActive = 0.0;  // how long this week took
        double weekTotal = 0.0;
        int64_t taps = 0;
        int64_t videos = 0;
        double energy = 0.0;
        double ips = 0.0;
    };
    // A baby from the moment her mother was unlocked or the baby started, to the birth.
    struct BabyMark {
        int person = 0;
        int baby = 1;
        double startActive = 0.0;
        double startTotal = 0.0;
        double bornActive = -1.0;
        double bornTotal = -1.0;
        bool Born() const { return bornTotal >= 0.0; }
    };
    // Where a gain of energy or diamonds came from. Every gain is one source's, so the sources add up to
    // what was earned; an automatic tap made while energy counts double is the autoclick's at the single
    // rate and energy x2's for the rest, and so is any other gain made then.
    enum Source {
        Taps,
        Income,  // the income tick and anything else the game pays by its own clock
        Offline,
        WeekRewards,
        RoomWeekRewards,  // the diamonds of the diamond weeks, the rooms' currency
        Roulette,
        Daily,
        Gifts,
        Autoclick,
        EnergyX2,
        AddEnergy,
        DiamondsOffer,
        kSources
    };
    // What energy and diamonds were spent on.
    enum Spend {
        PersonUpgrades,
        GeneralUpgrades,
        GroupUpgrades,
        Unlocks,
        NewBabies,
        Decor,
        OtherSpending,
        kSpends
    };
    static const char* SourceName(int source);
    static const char* SpendName(int spend);

    // What the player earned so far, and the boosters' parts of it. The parts do not overlap: an automatic
    // tap made while energy counts double is the autoclick's at the single rate and energy x2's for the rest.
    struct Earnings {
        double energy = 0.0;         // every gain of energy: taps, income, rewards, boosters
        double autoclick = 0.0;      // the automatic taps, at the single rate
        double energyX2 = 0.0;       // the extra half of what was earned while energy counted double
        double addEnergy = 0.0;      // the add-energy lumps
        double diamonds = 0.0;       // every gain of diamonds
        double offerDiamonds = 0.0;  // the diamonds offer's
        std::array<double, kSources> energyBy{};
        std::array<double, kSources> diamondsBy{};
        std::array<double, kSpends> energySpent{};
        std::array<double, kSpends> diamondsSpent{};
        double BoosterEnergy() const { return autoclick + energyX2 + addEnergy; }
    };
    // The state of the game at a moment.
    struct Sample {
        double active = 0.0;
        double total = 0.0;
        int person = 0;
        int baby = 1;
        int week = 1;
        double energy = 0.0;
        double diamonds = 0.0;
        double ips = 0.0;
        double tapValue = 0.0;
        int64_t taps = 0;
        int64_t purchases = 0;
        int64_t videos = 0;
        double decorPercent = 0.0;  // the rooms' bonus to the income
        Earnings earned;
    };
    // How the run was set up and how it went.
    struct Summary {
        std::string profile;
        std::string profileDescription;
        uint64_t seed = 1;
        double fps = 60.0;
        std::string videos;
        std::string until;  // "" when the run went to the end of the game or the time limit
        double hoursLimit = 0.0;
        std::string stopReason;
        int sessions = 0;
        double active = 0.0;
        double total = 0.0;
        SimBot::Counters counters;
        int64_t videosWatched = 0;  // rewarded videos that paid
        int64_t videosFailed = 0;
        int64_t interstitials = 0;
        double longestWaitFirstSession = 0.0;  // play seconds between two purchases
        double longestWaitLater = 0.0;
        double energy = 0.0;
        double diamonds = 0.0;
        double ips = 0.0;
        double decorPercent = 0.0;
        int decorOwned = 0;         // variants owned, all women together
        int decorOwnedByVideo = 0;  // of them unlocked by videos
        Earnings earned;
    };

    // A stretch of play without a purchase: from one purchase to the next, or from a session's start to its
    // first purchase and from its last purchase to its end.
    struct Wait {
        int session = 1;
        double start = 0.0;  // play seconds
        double length = 0.0;
    };
    // One session of play, and how long in it the player could buy nothing at all.
    struct SessionMark {
        int index = 1;
        double startActive = 0.0;
        double startTotal = 0.0;
        double play = 0.0;
        double nothingAffordable = 0.0;  // play seconds
        int64_t purchases = 0;
    };

    Summary summary;
    std::vector<SessionMark> sessions;
    std::vector<Wait> waits;       // in the order they ended
    std::vector<BabyMark> babies;  // in the order they started
    std::vector<WeekMark> weeks;   // in the order they were completed
    std::vector<Sample> samples;

    std::string Markdown() const;
    std::string WeeksCsv() const;
    std::string TimelineCsv() const;
    std::string SessionsCsv() const;
    std::string WaitsCsv() const;
    std::string Svg() const;
    // Writes report.md, weeks.csv, timeline.csv, sessions.csv, waits.csv and curve.svg into `dir` (made when
    // missing). Each file is written aside and then moved into place, so a failure leaves the files of an
    // earlier run whole. Throws std::runtime_error naming the file that could not be written.
    std::vector<std::filesystem::path> WriteFiles(const std::filesystem::path& dir) const;

    // A designer's duration: "41s", "12m05s", "8h05m", "2.7d".
    static std::string Duration(double seconds);
    // The week marks of one baby, by week (null where the week is not done).
    std::vector<const WeekMark*> WeeksOf(int person, int baby) const;
};

}  // namespace qv
