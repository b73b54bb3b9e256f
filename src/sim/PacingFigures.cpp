#include "sim/PacingFigures.h"

#include <fmt/format.h>

#include <algorithm>

namespace qv {

namespace {

// A week whose total time exceeds its play time by more than this was finished across a break.
constexpr double kBreakSlack = 0.5;

bool AcrossBreak(const SimReport::WeekMark& w) {
    return w.weekTotal - w.weekActive > kBreakSlack;
}

}  // namespace

double PacingFigures::Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

double PacingFigures::Steepness(const SimReport::WeekMark& week, const SimReport::WeekMark& before,
                                bool beforeBoughtOnReturn) {
    if (week.person != before.person || week.baby != before.baby || week.week != before.week + 1 ||
        AcrossBreak(week) || AcrossBreak(before) || beforeBoughtOnReturn) {
        return 0.0;
    }
    return week.weekActive / std::max(before.weekActive, kShortestWeek);
}

bool PacingFigures::BoughtOnReturn(const SimReport& report, const SimReport::WeekMark& week) {
    const SimReport::SessionMark* session = nullptr;
    for (const SimReport::SessionMark& s : report.sessions) {
        if (s.startActive <= week.active) {
            session = &s;
        }
    }
    if (!session || session->index <= 1) {
        return false;  // the first session starts with nothing a break paid
    }
    // The session's first wait is the return itself (the earnings collected, the panels closed); then the
    // presses follow one another a few seconds apart until the first wait for the session's own income.
    double spent = session->startActive + session->play;
    bool first = true;
    for (const SimReport::Wait& w : report.waits) {
        if (w.session != session->index) {
            continue;
        }
        if (!first && w.length > kReturnGap) {
            spent = w.start;
            break;
        }
        first = false;
    }
    return week.active <= spent;
}

std::vector<PacingFigures::SessionFigures> PacingFigures::Sessions(const SimReport& report) {
    std::vector<SessionFigures> out;
    out.reserve(report.sessions.size());
    for (const SimReport::SessionMark& s : report.sessions) {
        SessionFigures f;
        f.index = s.index;
        f.play = s.play;
        f.purchases = s.purchases;
        f.nothingAffordableShare = s.play > 0.0 ? std::clamp(s.nothingAffordable / s.play, 0.0, 1.0) : 0.0;
        std::vector<double> lengths;
        for (const SimReport::Wait& w : report.waits) {
            if (w.session == s.index) {
                lengths.push_back(w.length);
                f.longestWait = std::max(f.longestWait, w.length);
            }
        }
        f.medianWait = Median(std::move(lengths));
        out.push_back(f);
    }
    return out;
}

std::vector<PacingFigures::WeekSpread> PacingFigures::Spreads(const SimReport& report) {
    std::vector<WeekSpread> out;
    for (const SimReport::BabyMark& b : report.babies) {
        WeekSpread spread;
        spread.person = b.person;
        spread.baby = b.baby;
        std::vector<double> times;
        const std::vector<const SimReport::WeekMark*> weeks = report.WeeksOf(b.person, b.baby);
        for (size_t i = 0; i < weeks.size(); ++i) {
            const SimReport::WeekMark* w = weeks[i];
            if (!w) {
                continue;
            }
            times.push_back(w->weekActive);
            if (i > 0 && weeks[i - 1]) {
                const double steep = Steepness(*w, *weeks[i - 1], BoughtOnReturn(report, *weeks[i - 1]));
                spread.steepest = std::max(spread.steepest, steep);
                spread.steepWeeks += steep > kSteepFactor ? 1 : 0;
            }
        }
        spread.weeks = static_cast<int>(times.size());
        if (!times.empty()) {
            spread.shortest = *std::min_element(times.begin(), times.end());
            spread.longest = *std::max_element(times.begin(), times.end());
        }
        spread.median = Median(std::move(times));
        out.push_back(spread);
    }
    return out;
}

PacingFigures::Totals PacingFigures::Overall(const SimReport& report) {
    Totals t;
    std::vector<double> lengths;
    for (const SimReport::Wait& w : report.waits) {
        lengths.push_back(w.length);
        double& longest = w.session <= 1 ? t.longestWaitFirst : t.longestWaitLater;
        longest = std::max(longest, w.length);
    }
    t.medianWait = Median(std::move(lengths));
    double play = 0.0;
    double nothing = 0.0;
    for (const SimReport::SessionMark& s : report.sessions) {
        play += s.play;
        nothing += s.nothingAffordable;
    }
    t.nothingAffordableShare = play > 0.0 ? std::clamp(nothing / play, 0.0, 1.0) : 0.0;
    for (const WeekSpread& s : Spreads(report)) {
        t.steepWeeks += s.steepWeeks;
        t.steepest = std::max(t.steepest, s.steepest);
    }
    return t;
}

std::string PacingFigures::Markdown(const SimReport& report) {
    std::string md;
    auto line = [&md](const std::string& text = std::string()) {
        md += text;
        md += '\n';
    };
    const std::vector<SessionFigures> sessions = Sessions(report);
    const Totals t = Overall(report);
    int walled = 0;
    int worst = 0;
    double worstWait = 0.0;
    for (const SessionFigures& s : sessions) {
        if (s.index > 1) {
            walled += s.longestWait > kLongestWaitLater ? 1 : 0;
            if (s.longestWait > worstWait) {
                worstWait = s.longestWait;
                worst = s.index;
            }
        }
    }
    auto percent = [](double share) { return fmt::format("{:.1f} %", 100.0 * share); };
    auto mark = [](bool met) { return met ? "yes" : "**no**"; };
    line("## Pacing");
    line();
    line(
        "A wait is play time without a purchase of any kind (a level of a person, general or group upgrade, "
        "a");
    line(
        "woman, the next baby, a decor variant), from a session's start to its first purchase and from its "
        "last");
    line(
        "to its end too. A week is steep when it takes more than 5 times the play of the week before it in "
        "the");
    line("same session (a week finished across a break, or bought on the return with what the break paid,");
    line("is no week before; one under 1 s counts as 1 s).");
    line();
    line("| | measured | goal | met |");
    line("|---|---|---|---|");
    line(fmt::format("| longest wait, first session | {} | {} | {} |",
                     SimReport::Duration(t.longestWaitFirst), SimReport::Duration(kLongestWaitFirst),
                     mark(t.longestWaitFirst <= kLongestWaitFirst)));
    line(fmt::format("| longest wait, later sessions | {}{} | {} | {} |",
                     SimReport::Duration(t.longestWaitLater),
                     worst > 0 ? fmt::format(" (session {})", worst) : std::string(),
                     SimReport::Duration(kLongestWaitLater), mark(t.longestWaitLater <= kLongestWaitLater)));
    line(fmt::format("| later sessions with a longer wait than that goal | {} of {} | 0 | {} |", walled,
                     sessions.size() > 0 ? sessions.size() - 1 : 0, mark(walled == 0)));
    line(fmt::format("| median wait ({} waits) | {} | {} | {} |", report.waits.size(),
                     SimReport::Duration(t.medianWait), SimReport::Duration(kMedianWait),
                     mark(t.medianWait <= kMedianWait)));
    line(fmt::format("| play time with nothing affordable | {} | {} | {} |",
                     percent(t.nothingAffordableShare), percent(kNothingAffordableShare),
                     mark(t.nothingAffordableShare <= kNothingAffordableShare)));
    line(fmt::format("| steep weeks (the steepest, times the week before) | {} ({:.1f}) | 0 | {} |",
                     t.steepWeeks, t.steepest, mark(t.steepWeeks == 0)));
    line();
    line("### The weeks of each baby (play time of one week)");
    line();
    line("| baby | weeks | shortest | median | longest | steep weeks | steepest |");
    line("|---|---|---|---|---|---|---|");
    for (const WeekSpread& s : Spreads(report)) {
        line(fmt::format("| P{} B{} | {} | {} | {} | {} | {} | {:.1f} |", s.person, s.baby, s.weeks,
                         SimReport::Duration(s.shortest), SimReport::Duration(s.median),
                         SimReport::Duration(s.longest), s.steepWeeks, s.steepest));
    }
    line();
    line("### Each session");
    line();
    line("| session | play | purchases | longest wait | median wait | nothing affordable |");
    line("|---|---|---|---|---|---|");
    for (const SessionFigures& s : sessions) {
        line(fmt::format("| {} | {} | {} | {} | {} | {} |", s.index, SimReport::Duration(s.play), s.purchases,
                         SimReport::Duration(s.longestWait), SimReport::Duration(s.medianWait),
                         percent(s.nothingAffordableShare)));
    }
    line();
    return md;
}

std::string PacingFigures::SessionsCsv(const SimReport& report) {
    std::string csv =
        "session,start_play_s,start_total_s,play_s,purchases,longest_wait_s,median_wait_s,"
        "nothing_affordable_s\n";
    const std::vector<SessionFigures> figures = Sessions(report);
    for (size_t i = 0; i < figures.size() && i < report.sessions.size(); ++i) {
        const SimReport::SessionMark& s = report.sessions[i];
        const SessionFigures& f = figures[i];
        csv +=
            fmt::format("{},{:.2f},{:.2f},{:.2f},{},{:.2f},{:.2f},{:.2f}\n", s.index, s.startActive,
                        s.startTotal, s.play, s.purchases, f.longestWait, f.medianWait, s.nothingAffordable);
    }
    return csv;
}

}  // namespace qv
