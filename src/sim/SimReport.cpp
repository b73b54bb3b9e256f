/*
 * Turns the figures recorded during a simulated run into a Markdown report, CSV tables and an SVG
 * plot. Markdown and the CSV methods read the report's lists of babies, weeks, samples and waits
 * and return text without changing them. The pacing section and the sessions table are delegated
 * to PacingFigures, the plot to CurvePlot. WriteFiles is the step that touches the disk: it
 * collects the texts and hands each one to WriteAside. The lists are used in the order they are
 * stored, with no sorting here, so babies must be in birth order and samples in time order.
 */
#include "sim/SimReport.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "sim/CurvePlot.h"
#include "sim/PacingFigures.h"

namespace qv {

namespace {

std::string Col(int person, int baby) {
    return fmt::format("P{} B{}", person, baby);
}

// Four significant digits, switching to an exponent for large values: 12345678 prints as
// 1.235e+07. This keeps the table cells short however far the energy grows.
std::string Amount(double v) {
    return fmt::format("{:.4g}", v);
}

// Keeps every digit, unlike Amount: 1234567 taps print as 1234567, not as 1.235e+06.
std::string Count(int64_t n) {
    return fmt::format("{}", n);
}

// Writes to a neighbouring ".part" file first and renames it over the target, so a write that
// fails halfway leaves an earlier report file as it was. Both failure paths try to remove the
// ".part" file and then throw.
void WriteAside(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path aside = path;
    aside += ".part";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed by hand before the check because the last buffered bytes are written here. A full
        // disk may show up only at this point, and the stream's destructor would drop the error.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(aside, ignored);
            throw std::runtime_error("cannot write \"" + aside.string() + "\"");
        }
    }
    std::error_code ec;
    std::filesystem::rename(aside, path, ec);
    if (ec) {
        // This call overwrites ec, so the reason for the failed rename is gone afterwards and the
        // message names just the path.
        std::filesystem::remove(aside, ec);
        throw std::runtime_error("cannot replace \"" + path.string() + "\"");
    }
}

}  // namespace

// Labels for the rows of the sources table, which Markdown asks for by number from 0 to kSources -
// 1. A source without a case here prints as "?". The booster table in Markdown spells out the same
// booster labels itself, so a label changed here has to be changed there too for the two tables to
// agree.
const char* SimReport::SourceName(int source) {
    switch (source) {
        case Taps:
            return "taps";
        case Income:
            return "income (and what else the game pays by its clock)";
        case Offline:
            return "offline earnings";
        case WeekRewards:
            return "week rewards";
        case RoomWeekRewards:
            return "diamond weeks (the rooms' rewards)";
        case Roulette:
            return "roulette";
        case Daily:
            return "daily rewards";
        case Gifts:
            return "gifts";
        case Autoclick:
            return "autoclick (its taps)";
        case EnergyX2:
            return "energy x2 (the extra half)";
        case AddEnergy:
            return "add energy (the lumps)";
        case DiamondsOffer:
            return "diamonds offer";
        default:
            break;
    }
    return "?";
}

// The same for the spending table; a number without a case prints as "other".
const char* SimReport::SpendName(int spend) {
    switch (spend) {
        case PersonUpgrades:
            return "person upgrades";
        case GeneralUpgrades:
            return "general upgrades";
        case GroupUpgrades:
            return "group upgrades";
        case Unlocks:
            return "women unlocked";
        case NewBabies:
            return "next babies";
        case Decor:
            return "decor";
        default:
            break;
    }
    return "other";
}

// Picks the unit by size: whole seconds below 100 s, minutes and seconds below an hour, hours and
// minutes below 48 hours, then days with one decimal. So 99 gives "99s", 125.6 gives "2m06s", 5025
// gives "1h23m" and 200000 gives "2.3d". A negative time prints as "-".
std::string SimReport::Duration(double seconds) {
    if (seconds < 0.0) {
        return "-";
    }
    if (seconds < 100.0) {
        return fmt::format("{:.0f}s", seconds);
    }
    const auto whole = static_cast<int64_t>(std::llround(seconds));
    if (seconds < 3600.0) {
        return fmt::format("{}m{:02}s", whole / 60, whole % 60);
    }
    if (seconds < 48.0 * 3600.0) {
        // Leftover seconds are cut off, not rounded: 5025 s is 83 full minutes and 45 s, shown as
        // "1h23m".
        const int64_t minutes = whole / 60;
        return fmt::format("{}h{:02}m", minutes / 60, minutes % 60);
    }
    return fmt::format("{:.1f}d", seconds / 86400.0);
}

// Gives one slot per week of a pregnancy, with week 1 at index 0. A week without a mark stays
// null, so callers must test each entry; if a week were marked twice, the later mark would win.
// The pointers lead into the `weeks` list and hold only while that list is not changed.
std::vector<const SimReport::WeekMark*> SimReport::WeeksOf(int person, int baby) const {
    std::vector<const WeekMark*> out(40, nullptr);
    for (const WeekMark& w : weeks) {
        if (w.person == person && w.baby == baby && w.week >= 1 && w.week <= 40) {
            out[static_cast<size_t>(w.week - 1)] = &w;
        }
    }
    return out;
}

// Builds the whole report from top to bottom in one string. The order of the sections is the order
// of the code, and the blank lines between them matter, since Markdown needs them to tell a table
// from the text around it.
std::string SimReport::Markdown() const {
    const Summary& s = summary;
    std::string md;
    // Called without an argument it adds an empty line. Text that already ends its own lines, such
    // as the pacing section, is appended to `md` directly.
    auto line = [&md](const std::string& text = {}) {
        md += text;
        md += '\n';
    };
    line("# Quivanta balance simulation");
    line();
    line(fmt::format("Profile **{}**: {}. Videos watched: {}. Seed {}, {} frames a second.", s.profile,
                     s.profileDescription, s.videos, s.seed, s.fps));
    line(fmt::format("Simulated {} in all, {} of it play, in {} sessions. Stopped: {}.", Duration(s.total),
                     Duration(s.active), s.sessions, s.stopReason));
    line();
    line(
        "Times run from the first frame of the game scene. *Play* counts the sessions only; *total* counts "
        "the");
    line(
        "breaks too. A baby starts when her mother is unlocked or her restart is bought; *after the "
        "previous");
    line("birth* is the time since the baby born before her.");
    line();

    line("## Babies");
    line();
    line(
        "| baby | started (total) | born after (play) | born after (total) | took (play) | took (total) | "
        "after the previous birth (play) | after the previous birth (total) |");
    line("|---|---|---|---|---|---|---|---|");
    // Both start at zero, so the first baby's "after the previous birth" is counted from the start
    // of the run.
    double previousActive = 0.0;
    double previousTotal = 0.0;
    for (const BabyMark& b : babies) {
        // An unborn baby has a start but no birth times, so her other cells are left empty; the
        // row still needs all eight cells to fit the header. The `continue` also keeps her from
        // moving the previous birth forward.
        if (!b.Born()) {
            line(fmt::format("| {} | {} | not born | | | | | |", Col(b.person, b.baby),
                             Duration(b.startTotal)));
            continue;
        }
        // "Took" runs from this baby's own start, "after the previous" from the birth before her.
        // If one baby is born at 600 s and the next starts at 700 s and is born at 1500 s, the
        // second took 800 s but came 900 s after the previous birth. The difference is the time
        // spent before she was started.
        line(fmt::format("| {} | {} | {} | {} | {} | {} | {} | {} |", Col(b.person, b.baby),
                         Duration(b.startTotal), Duration(b.bornActive), Duration(b.bornTotal),
                         Duration(b.bornActive - b.startActive), Duration(b.bornTotal - b.startTotal),
                         Duration(b.bornActive - previousActive), Duration(b.bornTotal - previousTotal)));
        previousActive = b.bornActive;
        previousTotal = b.bornTotal;
    }
    line();

    // The detailed table covers only the first entry of `babies`, and front() needs the list not
    // to be empty. Weeks she has not finished are left out here, while the tables below keep a row
    // for them.
    if (!babies.empty()) {
        const BabyMark& first = babies.front();
        const std::vector<const WeekMark*> marks = WeeksOf(first.person, first.baby);
        line(fmt::format("## The first baby ({}), week by week", Col(first.person, first.baby)));
        line();
        line(
            "| week | took (play) | done after (play) | done after (total) | taps so far | energy | income/s "
            "|");
        line("|---|---|---|---|---|---|---|");
        for (const WeekMark* w : marks) {
            if (w) {
                line(fmt::format("| {} | {} | {} | {} | {} | {} | {} |", w->week, Duration(w->weekActive),
                                 Duration(w->active), Duration(w->total), w->taps, Amount(w->energy),
                                 Amount(w->ips)));
            }
        }
        line();
    }

    // Two tables of the same shape, one column per baby and one row per week: the first pass shows
    // play time, the second adds the breaks.
    for (const bool play : {true, false}) {
        line(play ? "## Play time of each week" : "## Total time of each week (breaks included)");
        line();
        std::string head = "| week |";
        std::string rule = "|---|";
        for (const BabyMark& b : babies) {
            head += " " + Col(b.person, b.baby) + " |";
            rule += "---|";
        }
        line(head);
        line(rule);
        // Looked up once per baby before the rows are built, because WeeksOf walks the whole
        // `weeks` list; asking inside the row loop would repeat that walk 40 times. The columns
        // must follow the order of `babies`, which the header above also uses.
        std::vector<std::vector<const WeekMark*>> columns;
        for (const BabyMark& b : babies) {
            columns.push_back(WeeksOf(b.person, b.baby));
        }
        for (int week = 1; week <= 40; ++week) {
            std::string row = fmt::format("| {} |", week);
            for (const auto& column : columns) {
                const WeekMark* w = column[static_cast<size_t>(week - 1)];
                // A week not finished gives an empty cell, so all rows keep the same number of
                // columns.
                row += " " + (w ? Duration(play ? w->weekActive : w->weekTotal) : std::string()) + " |";
            }
            line(row);
        }
        line();
    }

    const SimBot::Counters& c = s.counters;
    line("## What the player did");
    line();
    // A Markdown table has to have a header row, so this one gets an empty one.
    line("| | |");
    line("|---|---|");
    line(fmt::format("| taps | {} |", Count(c.taps)));
    line(fmt::format("| person upgrade levels bought (button presses) | {} ({}) |", Count(c.personLevels),
                     Count(c.personPurchases)));
    line(fmt::format("| buy amount changes (x1 / x10 / Max) | {} |", Count(c.buyAmountChanges)));
    line(fmt::format("| general upgrades bought with energy | {} |", Count(c.generalPurchases)));
    line(fmt::format("| group upgrades bought | {} |", Count(c.groupPurchases)));
    line(fmt::format("| week rewards taken (of them tripled by a video) | {} ({}) |", Count(c.weekRewards),
                     Count(c.weekRewardsByVideo)));
    line(fmt::format("| offline rewards taken (of them tripled by a video) | {} ({}) |",
                     Count(c.offlineRewards), Count(c.offlineRewardsByVideo)));
    line(fmt::format("| video buttons pressed; videos that paid; videos that failed | {}; {}; {} |",
                     Count(c.videoRequests), Count(s.videosWatched), Count(s.videosFailed)));
    line(fmt::format("| interstitials sat through | {} |", Count(s.interstitials)));
    line(fmt::format("| women unlocked; next babies started; babies named | {}; {}; {} |", Count(c.unlocks),
                     Count(c.newBabies), Count(c.names)));
    // Shown only when it happened, unlike the other rows, which also print a zero.
    if (c.listReopened > 0) {
        line(fmt::format(
            "| times her upgrade list was found closed during a pregnancy and opened again | {} |",
            Count(c.listReopened)));
    }
    line(fmt::format("| longest wait between two purchases, first session | {} |",
                     Duration(s.longestWaitFirstSession)));
    line(fmt::format("| longest wait between two purchases, later sessions | {} |",
                     Duration(s.longestWaitLater)));
    line(fmt::format(
        "| room visits; decor variants bought with diamonds; videos watched towards a variant | {}; {}; {} |",
        Count(c.roomVisits), Count(c.decorBought), Count(c.decorVideos)));
    line(fmt::format(
        "| roulette spins (of them bought with a video); prizes doubled by a video | {} ({}); {} |",
        Count(c.spins), Count(c.videoSpins), Count(c.spinPrizesDoubled)));
    line(fmt::format("| daily rewards claimed (doubled); gifts taken (doubled) | {} ({}); {} ({}) |",
                     Count(c.dailyClaims), Count(c.dailyDoubled), Count(c.giftTakes), Count(c.giftsDoubled)));
    line(fmt::format("| at the end: energy; diamonds; income/s | {}; {}; {} |", Amount(s.energy),
                     Amount(s.diamonds), Amount(s.ips)));
    line(
        fmt::format("| at the end: decor percent; variants owned, all women (of them unlocked by videos) | "
                    "{:.1f} %; {} ({}) |",
                    s.decorPercent, s.decorOwned, s.decorOwnedByVideo));
    line();

    md += PacingFigures::Markdown(*this);

    const Earnings& e = s.earned;
    // The first birth's earnings: the last sample taken by then (one a minute in the first hour).
    const Earnings* early = nullptr;
    // There is no early exit, so the last match wins: with samples at 0, 60 and 120 s and a birth
    // at 100 s, the one at 60 s is used. `early` stays null when nobody was born or no sample came
    // before the birth, and every use below has to test it; the "by the first birth" columns then
    // show "-".
    if (!babies.empty() && babies.front().Born()) {
        for (const Sample& p : samples) {
            if (p.total <= babies.front().bornTotal) {
                early = &p.earned;
            }
        }
    }
    // Formats a part of a whole as a percentage. A whole of zero (or NaN) gives "-" instead of a
    // division by zero. Shares under 0.01 % switch to two significant digits so that they don't
    // look like nothing: 0.2 of 10000 prints as "0.002 %", where two decimals would give "0.00 %".
    // An exact zero keeps the plain "0.00 %".
    auto share = [](double part, double whole) {
        if (!(whole > 0.0)) {
            return std::string("-");
        }
        const double percent = 100.0 * part / whole;
        return percent == 0.0 || percent >= 0.01 ? fmt::format("{:.2f} %", percent)
                                                 : fmt::format("{:.2g} %", percent);
    };
    line("## Boosters");
    line();
    line(fmt::format(
        "Energy earned in all (taps, income, rewards and boosters, before anything was spent): {}{}.",
        Amount(e.energy), early ? fmt::format("; by the first birth: {}", Amount(early->energy)) : ""));
    line(
        "An automatic tap made while energy counts double is the autoclick's at the single rate and energy "
        "x2's for the rest.");
    line();
    line(
        "| booster | taken free | taken for a video (extensions too) | earned | share | share by the first "
        "birth |");
    line("|---|---|---|---|---|---|");
    using Part = double (*)(const Earnings&);
    // The first three rows must stay in the order of SimBot::Booster (AutoClick, EnergyX2,
    // AddEnergy), because the row number is also the index into the bot's booster counters. The
    // lambdas capture nothing, which lets them convert to the plain function pointer `Part`.
    const std::pair<const char*, Part> parts[] = {
        {"autoclick (its taps)", [](const Earnings& x) { return x.autoclick; }},
        {"energy x2 (the extra half)", [](const Earnings& x) { return x.energyX2; }},
        {"add energy (the lumps)", [](const Earnings& x) { return x.addEnergy; }},
        {"all three", [](const Earnings& x) { return x.BoosterEnergy(); }}};
    for (size_t b = 0; b < std::size(parts); ++b) {
        const auto& [what, part] = parts[b];
        // False for the "all three" row. Its index is 3, which in the counters is the diamonds
        // offer, so reading them there would show the wrong booster's numbers; its two count cells
        // stay empty.
        const bool one = b < 3;
        line(fmt::format("| {} | {} | {} | {} energy | {} | {} |", what, one ? Count(c.boostersFree[b]) : "",
                         one ? Count(c.boostersByVideo[b]) : "", Amount(part(e)), share(part(e), e.energy),
                         early ? share(part(*early), early->energy) : "-"));
    }
    // Kept out of the loop because it pays diamonds: its shares are taken of the diamonds earned,
    // not of the energy.
    line(fmt::format("| diamonds offer | {} | {} | {} of {} diamonds earned | {} | {} |",
                     Count(c.boostersFree[SimBot::Diamonds]), Count(c.boostersByVideo[SimBot::Diamonds]),
                     Amount(e.offerDiamonds), Amount(e.diamonds), share(e.offerDiamonds, e.diamonds),
                     early ? share(early->offerDiamonds, early->diamonds) : "-"));
    line();

    line("## Where energy and diamonds came from, and where they went");
    line();
    line(
        "Every gain is booked to one source, by what the player pressed (or the video she asked for) when it "
        "was paid;");
    line("what the game paid by its own clock is the income's. The shares add up to all that was earned.");
    line();
    line("| source | energy | share | share by the first birth | diamonds | share |");
    line("|---|---|---|---|---|---|");
    // The loop number serves as the source's enum value, its label and its index in both arrays.
    // Sources that paid neither energy nor diamonds get no row.
    for (int k = 0; k < kSources; ++k) {
        const auto i = static_cast<size_t>(k);
        if (e.energyBy[i] == 0.0 && e.diamondsBy[i] == 0.0) {
            continue;
        }
        line(fmt::format("| {} | {} | {} | {} | {} | {} |", SourceName(k), Amount(e.energyBy[i]),
                         share(e.energyBy[i], e.energy),
                         early ? share(early->energyBy[i], early->energy) : "-", Amount(e.diamondsBy[i]),
                         share(e.diamondsBy[i], e.diamonds)));
    }
    // The totals come from the earnings record itself, the same values the shares were divided by,
    // not from adding up the rows.
    line(fmt::format("| all | {} | | | {} | |", Amount(e.energy), Amount(e.diamonds)));
    line();
    // Spending is totalled here in a pass of its own, because every row's share needs the full sum
    // before the first row is printed.
    double energySpent = 0.0;
    double diamondsSpent = 0.0;
    for (int k = 0; k < kSpends; ++k) {
        energySpent += e.energySpent[static_cast<size_t>(k)];
        diamondsSpent += e.diamondsSpent[static_cast<size_t>(k)];
    }
    line("| spent on | energy | share | diamonds | share |");
    line("|---|---|---|---|---|");
    for (int k = 0; k < kSpends; ++k) {
        const auto i = static_cast<size_t>(k);
        if (e.energySpent[i] == 0.0 && e.diamondsSpent[i] == 0.0) {
            continue;
        }
        line(fmt::format("| {} | {} | {} | {} | {} |", SpendName(k), Amount(e.energySpent[i]),
                         share(e.energySpent[i], energySpent), Amount(e.diamondsSpent[i]),
                         share(e.diamondsSpent[i], diamondsSpent)));
    }
    line(fmt::format("| all | {} | | {} | |", Amount(energySpent), Amount(diamondsSpent)));
    line();

    line("## The rooms");
    line();
    line(
        "The decor percent (the rooms' bonus to the income) when each baby was born, and the diamonds then.");
    line();
    line(
        "| baby | born after (total) | decor percent | diamonds in hand | diamonds earned so far | spent on "
        "decor |");
    line("|---|---|---|---|---|---|");
    // For each baby born, takes the last sample at or before her birth, so the figures can be
    // slightly older than the birth itself. A baby born before the first sample gets no row.
    for (const BabyMark& b : babies) {
        if (!b.Born()) {
            continue;
        }
        const Sample* at = nullptr;
        for (const Sample& p : samples) {
            if (p.total <= b.bornTotal) {
                at = &p;
            }
        }
        if (at) {
            line(fmt::format("| {} | {} | {:.1f} % | {} | {} | {} |", Col(b.person, b.baby),
                             Duration(b.bornTotal), at->decorPercent, Amount(at->diamonds),
                             Amount(at->earned.diamonds), Amount(at->earned.diamondsSpent[Decor])));
        }
    }
    line();

    line(
        "Files: `weeks.csv` (every week), `timeline.csv` (the state over time), `sessions.csv` (every "
        "session),");
    line("`waits.csv` (every wait between two purchases), `curve.svg` (the plots).");
    return md;
}

// One row per finished week of every baby, in the order recorded. Times are plain seconds with two
// decimals and amounts have six significant digits, finer than the report's cells, so the file
// suits further calculation.
std::string SimReport::WeeksCsv() const {
    std::string csv =
        "person,baby,week,play_s,total_s,week_play_s,week_total_s,taps,videos,energy,income_per_s\n";
    for (const WeekMark& w : weeks) {
        csv += fmt::format("{},{},{},{:.2f},{:.2f},{:.2f},{:.2f},{},{},{:.6g},{:.6g}\n", w.person, w.baby,
                           w.week, w.active, w.total, w.weekActive, w.weekTotal, w.taps, w.videos, w.energy,
                           w.ips);
    }
    return csv;
}

std::string SimReport::TimelineCsv() const {
    std::string csv =
        "play_s,total_s,person,baby,week,energy,diamonds,income_per_s,tap_value,taps,purchases,videos,"
        "earned_energy,autoclick_energy,energy_x2_energy,add_energy_energy,earned_diamonds,offer_diamonds,"
        "decor_percent,roulette_energy,daily_energy,gifts_energy,roulette_diamonds,daily_diamonds,"
        "gifts_diamonds,room_week_diamonds,decor_diamonds_spent\n";
    for (const Sample& p : samples) {
        const Earnings& e = p.earned;
        // The header, the format string and the arguments are three parallel lists of 27 columns.
        // A new column has to go in at the same place in all three; otherwise the values after it
        // land under the wrong names.
        csv += fmt::format(
            "{:.2f},{:.2f},{},{},{},{:.6g},{:.6g},{:.6g},{:.6g},{},{},{},{:.6g},{:.6g},{:.6g},{:.6g},"
            "{:.6g},{:.6g},{:.6g},{:.6g},{:.6g},{:.6g},{:.6g},{:.6g},{:.6g},{:.6g},{:.6g}\n",
            p.active, p.total, p.person, p.baby, p.week, p.energy, p.diamonds, p.ips, p.tapValue, p.taps,
            p.purchases, p.videos, e.energy, e.autoclick, e.energyX2, e.addEnergy, e.diamonds,
            e.offerDiamonds, p.decorPercent, e.energyBy[Roulette], e.energyBy[Daily], e.energyBy[Gifts],
            e.diamondsBy[Roulette], e.diamondsBy[Daily], e.diamondsBy[Gifts], e.diamondsBy[RoomWeekRewards],
            e.diamondsSpent[Decor]);
    }
    return csv;
}

std::string SimReport::SessionsCsv() const {
    return PacingFigures::SessionsCsv(*this);
}

// One row per wait between purchases: the session it fell in, its start in seconds of play and its
// length.
std::string SimReport::WaitsCsv() const {
    std::string csv = "session,start_play_s,wait_s\n";
    for (const Wait& w : waits) {
        csv += fmt::format("{},{:.2f},{:.2f}\n", w.session, w.start, w.length);
    }
    return csv;
}

std::string SimReport::Svg() const {
    return CurvePlot(*this).Render();
}

// Makes the directory if needed and writes the six files, returning their paths in the order
// written, report.md first. Throws std::runtime_error when the directory cannot be made or a file
// cannot be written.
std::vector<std::filesystem::path> SimReport::WriteFiles(const std::filesystem::path& dir) const {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test is for a path that exists but is not a directory.
    if (ec || !std::filesystem::is_directory(dir)) {
        throw std::runtime_error("cannot make the report directory \"" + dir.string() + "\"");
    }
    // All six texts are finished before the first file is written, so an error while building one
    // leaves the directory's files untouched. An error during writing is different: files already
    // replaced stay replaced, and the rest keep their earlier contents.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"report.md", Markdown()},       {"weeks.csv", WeeksCsv()}, {"timeline.csv", TimelineCsv()},
        {"sessions.csv", SessionsCsv()}, {"waits.csv", WaitsCsv()}, {"curve.svg", Svg()}};
    std::vector<std::filesystem::path> written;
    for (const auto& [name, text] : files) {
        WriteAside(dir / name, text);
        written.push_back(dir / name);
    }
    return written;
}

}  // namespace qv
