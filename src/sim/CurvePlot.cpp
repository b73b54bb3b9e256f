/*
 * Draws a simulation report as one SVG page of seven panels stacked from top to bottom. Render
 * passes each panel the shared markup string and its top edge; the panel appends its elements and
 * returns the height it used, which places the next one. Text, Line and Polyline write the
 * elements, while LogAxis and PercentOverTime turn values into page coordinates. SVG paints in
 * document order, so the order of the appends decides what lies on top: frame first, then grid,
 * then curves.
 */
#include "sim/CurvePlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "sim/PacingFigures.h"
#include "sim/SimReport.h"

namespace qv {

namespace {

constexpr double kWidth = 1000.0;
constexpr double kLeft = 80.0;
constexpr double kRight = 190.0;  // room for the legend
// 1000 - 80 - 190 = 730, so the plots run from x = 80 to x = 810.
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr double kPanelHeight = 300.0;
constexpr double kTitle = 36.0;
// Holds the tick labels 17 below the plot and the unit 31 below it. A panel of 300 keeps 300 - 36
// - 34 = 230 for the plot itself.
constexpr double kAxis = 34.0;
constexpr double kGap = 30.0;

// One colour per woman; the baby is told by the dash.
constexpr const char* kColors[] = {"#d1495b", "#00798c", "#edae49", "#66a182", "#5e4b8b"};
constexpr const char* kDashes[] = {"", "7 4", "2 3"};

// The person number is used directly as the index; one outside 0 to 4 takes the nearest colour
// instead of reading past the table.
const char* PersonColor(int person) {
    return kColors[static_cast<size_t>(std::clamp(person, 0, 4))];
}

// Babies count from 1: the first gets the empty, solid pattern, and a fourth would share the
// third's dash.
const char* BabyDash(int baby) {
    return kDashes[static_cast<size_t>(std::clamp(baby - 1, 0, 2))];
}

// Each character is looked at once, so the ampersand of an inserted entity is not escaped again:
// "a<b" becomes "a&lt;b". Quotes stay as they are, which suits element content but not attribute
// values.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// SVG places text by its baseline, so callers add about 4 to y to centre a label on a line. The
// text is escaped here and must arrive unescaped.
void Text(std::string& svg, double x, double y, const std::string& text, const char* anchor = "start",
          int size = 12, const char* weight = "normal") {
    svg += fmt::format(
        "<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"{}\" font-weight=\"{}\" text-anchor=\"{}\">{}</text>\n",
        x, y, size, weight, anchor, Escape(text));
}

void Line(std::string& svg, double x1, double y1, double x2, double y2, const char* stroke,
          double width = 1.0) {
    svg += fmt::format(
        "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" "
        "stroke-width=\"{:.1f}\"/>\n",
        x1, y1, x2, y2, stroke, width);
}

void Polyline(std::string& svg, const std::vector<std::pair<double, double>>& points, const char* color,
              const char* dash, double width = 1.8) {
    // Besides avoiding an empty element, this keeps pop_back below from running on an empty
    // string; that call drops the space after the last point.
    if (points.empty()) {
        return;
    }
    std::string list;
    for (const auto& [x, y] : points) {
        list += fmt::format("{:.1f},{:.1f} ", x, y);
    }
    list.pop_back();
    svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"{:.1f}\"{} points=\"{}\"/>\n",
                       color, width, *dash ? fmt::format(" stroke-dasharray=\"{}\"", dash) : std::string(),
                       list);
}

// A log axis over [lo, hi] with ticks at round durations or powers of ten.
struct LogAxis {
    double lo = 1.0;
    double hi = 10.0;
    double top = 0.0;
    double height = 0.0;
    double Y(double v) const {
        // The position is the value's share of the decades: on an axis from 1 to 10,000, a value
        // of 100 gives t = 0.5, the middle. Values below lo, zero included, are raised to lo
        // first, so no logarithm of zero is taken. hi must be greater than lo, or the division has
        // a zero divisor; FitLog sees to that.
        const double t = (std::log10(std::max(v, lo)) - std::log10(lo)) / (std::log10(hi) - std::log10(lo));
        // Page coordinates grow downwards, so t = 1 lands on top and t = 0 on the lower edge.
        return top + height * (1.0 - std::clamp(t, 0.0, 1.0));
    }
};

// The round durations a time axis is marked at, with their labels.
constexpr double kTimeMarks[] = {1, 10, 60, 600, 3600, 36000, 86400, 864000, 8640000};
// Matched to kTimeMarks by index; a mark added to one table needs its label at the same place in
// the other.
constexpr const char* kTimeLabels[] = {"1s", "10s", "1m", "10m", "1h", "10h", "1d", "10d", "100d"};

// A linear step of 1, 2 or 5 times a power of ten that marks `span` at most ten times.
double NiceStep(double span) {
    // A span of 45 gives raw 4.5 and power 1, so the step is 5; a span of 730 gives raw 73 and
    // power 10, so the step is 100. The span must be above zero for the logarithm, and callers
    // pass at least 1.
    const double raw = span / 10.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw) {
            return m * power;
        }
    }
    // Reached only if rounding in the logarithm or the power leaves raw just above the last
    // candidate.
    return 10.0 * power;
}

// Widens the range to whole decades: values from 3 to 4200 give an axis from 1 to 10,000. If both
// ends are 1000, the upper end is pushed to 10,000, so the axis spans at least one decade and
// LogAxis::Y can divide.
LogAxis FitLog(double minValue, double maxValue, double top, double height) {
    LogAxis axis;
    axis.lo = std::pow(10.0, std::floor(std::log10(std::max(minValue, 1e-9))));
    axis.hi = std::pow(10.0, std::ceil(std::log10(std::max(maxValue, axis.lo * 10.0))));
    if (axis.hi <= axis.lo) {
        axis.hi = axis.lo * 10.0;
    }
    axis.top = top;
    axis.height = height;
    return axis;
}

// The rectangle is filled, so it has to be appended before the grid and curves of its panel or it
// would cover them.
void Frame(std::string& svg, double top, double height) {
    svg += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#fafafa\" "
        "stroke=\"#999\"/>\n",
        kLeft, top, kPlotWidth, height);
}

void Legend(std::string& svg, double top, const SimReport& report) {
    double y = top + 4.0;
    // Starts 16 to the right of the plot, at x = 826. The sample line is 28 long and its text
    // begins at 860, inside the right margin.
    const double x = kLeft + kPlotWidth + 16.0;
    for (const SimReport::BabyMark& b : report.babies) {
        Line(svg, x, y, x + 28.0, y, PersonColor(b.person), 2.0);
        if (*BabyDash(b.baby)) {
            // Redraw dashed over a white line so the dash shows.
            Line(svg, x, y, x + 28.0, y, "#fff", 2.2);
            Polyline(svg, {{x, y}, {x + 28.0, y}}, PersonColor(b.person), BabyDash(b.baby), 2.0);
        }
        Text(svg, x + 34.0, y + 4.0, fmt::format("woman {} baby {}", b.person, b.baby), "start", 11);
        y += 16.0;
    }
}

// The frame and axes of a panel that plots a percent (0 up to `hi`, rounded up) over the total time (up to
// `end` seconds, in hours or, past two days, in days); X and Y place a point.
class PercentOverTime {
public:
    PercentOverTime(std::string& svg, double plotTop, double height, double hi, double end)
        : m_plotTop(plotTop), m_height(height) {
        // The step comes from a span of at least 1, so a run whose percent stays at 0 still gets a
        // scale above zero and Y has something to divide by.
        const double yStep = NiceStep(std::max(hi, 1.0));
        // Rounds the top up to a whole step: hi = 23 gives a step of 5 and a top of 25. It is set
        // before the loop because Y already uses it there.
        m_ySpan = std::max(yStep, std::ceil(hi / yStep) * yStep);
        Frame(svg, plotTop, height);
        // The small margin keeps the last mark when repeated adding of the step lands slightly
        // above the top.
        for (double v = 0.0; v <= m_ySpan + 1e-9; v += yStep) {
            Line(svg, kLeft, Y(v), kLeft + kPlotWidth, Y(v), "#ddd");
            Text(svg, kLeft - 6.0, Y(v) + 4.0, fmt::format("{:g} %", v), "end", 11);
        }
        // Exactly 48 hours is still shown in hours. An end of 200,000 s is about 2.31 days, which
        // gives a step of 0.5 and an axis of 2.5 days.
        const bool inDays = end > 2.0 * 86400.0;
        m_unit = inDays ? 86400.0 : 3600.0;
        const double step = NiceStep(std::max(end / m_unit, 1.0));
        // m_unit and m_span must both be set before the first call of X below.
        m_span = std::max(step, std::ceil(end / m_unit / step) * step);
        for (double v = 0.0; v <= m_span + 1e-9; v += step) {
            Text(svg, X(v * m_unit), plotTop + height + 17.0, fmt::format("{:g}", v), "middle", 11);
        }
        Text(svg, kLeft + kPlotWidth / 2.0, plotTop + height + 31.0, inDays ? "days" : "hours", "middle", 11);
    }

    double X(double seconds) const {
        // Times past the end of the axis are held at the right edge instead of running into the
        // legend.
        return kLeft + kPlotWidth * std::clamp(seconds / m_unit / m_span, 0.0, 1.0);
    }
    double Y(double percent) const {
        return m_plotTop + m_height * (1.0 - std::clamp(percent / m_ySpan, 0.0, 1.0));
    }

private:
    double m_plotTop;
    double m_height;
    double m_ySpan = 1.0;
    double m_unit = 3600.0;
    double m_span = 1.0;
};

}  // namespace

std::string CurvePlot::Render() const {
    std::string body;
    double y = 0.0;
    Text(body, kWidth / 2.0, y + 26.0,
         fmt::format("Quivanta balance: profile {}, videos {}, seed {}", m_report.summary.profile,
                     m_report.summary.videos, m_report.summary.seed),
         "middle", 16, "bold");
    y += 40.0;
    // The panel draws from the current y, and its returned height plus the gap moves y to the next
    // panel's top. A panel that returned too little would be overlapped by the one after it.
    y += WeekPanel(body, y, true) + kGap;
    y += WeekPanel(body, y, false) + kGap;
    y += BirthPanel(body, y) + kGap;
    y += MoneyPanel(body, y) + kGap;
    y += BoosterPanel(body, y) + kGap;
    y += DecorPanel(body, y) + kGap;
    y += WaitPanel(body, y) + kGap;
    // The page height is known only after the last panel, so the header is written now and the
    // finished body is appended behind it.
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" viewBox=\"0 0 {:.0f} "
        "{:.0f}\" "
        "font-family=\"DejaVu Sans, Arial, sans-serif\">\n",
        kWidth, y, kWidth, y);
    // The white background goes in before the body so that it lies under the panels.
    svg += fmt::format("<rect width=\"{:.0f}\" height=\"{:.0f}\" fill=\"#fff\"/>\n", kWidth, y);
    svg += body;
    svg += "</svg>\n";
    return svg;
}

double CurvePlot::WeekPanel(std::string& svg, double top, bool play) const {
    Text(svg, kLeft, top + 20.0,
         play
             ? "Play time from the start of each baby to the end of each week (log scale)"
             : "Total time, breaks included, from the start of each baby to the end of each week (log scale)",
         "start", 14, "bold");
    const double plotTop = top + kTitle;
    const double height = kPanelHeight - kTitle - kAxis;
    // Measures a week's end from its own baby's start: a baby started at 3600 s whose week ended
    // at 4000 s gives 400. If no baby matches the week, the time since the start of the run is
    // used.
    auto since = [&](const SimReport::WeekMark& w) {
        for (const SimReport::BabyMark& b : m_report.babies) {
            if (b.person == w.person && b.baby == w.baby) {
                return play ? w.active - b.startActive : w.total - b.startTotal;
            }
        }
        return play ? w.active : w.total;
    };
    double lo = 1e18;
    double hi = 0.0;
    for (const SimReport::WeekMark& w : m_report.weeks) {
        const double v = since(w);
        // Zero and negative spans have no place on a log axis, so they do not stretch the range.
        if (v > 0.0) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // hi is still 0 when no week had a positive time; a made-up range of 1 to 60 s then keeps the
    // panel drawable.
    if (hi <= 0.0) {
        lo = 1.0;
        hi = 60.0;
    }
    // The axis never starts below one second, however short the first week was.
    const LogAxis axis = FitLog(std::max(lo, 1.0), hi, plotTop, height);
    Frame(svg, plotTop, height);
    for (size_t i = 0; i < std::size(kTimeMarks); ++i) {
        if (kTimeMarks[i] >= axis.lo && kTimeMarks[i] <= axis.hi) {
            const double yy = axis.Y(kTimeMarks[i]);
            Line(svg, kLeft, yy, kLeft + kPlotWidth, yy, "#ddd");
            Text(svg, kLeft - 6.0, yy + 4.0, kTimeLabels[i], "end", 11);
        }
    }
    // Forty weeks span 39 intervals: week 1 sits on the left edge, week 40 on the right.
    auto x = [](int week) { return kLeft + kPlotWidth * (week - 1) / 39.0; };
    // The first step is 4 and the later ones 5, so the labels read 1, 5, 10 and so on up to 40.
    for (int week = 1; week <= 40; week += (week == 1 ? 4 : 5)) {
        Line(svg, x(week), plotTop + height, x(week), plotTop + height + 4.0, "#666");
        Text(svg, x(week), plotTop + height + 17.0, fmt::format("{}", week), "middle", 11);
    }
    Text(svg, kLeft + kPlotWidth / 2.0, plotTop + height + 31.0, "week", "middle", 11);
    for (const SimReport::BabyMark& b : m_report.babies) {
        std::vector<std::pair<double, double>> points;
        for (const SimReport::WeekMark* w : m_report.WeeksOf(b.person, b.baby)) {
            // WeeksOf can hold null entries; they are skipped, and the line joins the weeks on
            // either side.
            if (w) {
                points.emplace_back(x(w->week), axis.Y(std::max(since(*w), axis.lo)));
            }
        }
        Polyline(svg, points, PersonColor(b.person), BabyDash(b.baby));
    }
    Legend(svg, plotTop, m_report);
    return kPanelHeight;
}

double CurvePlot::BirthPanel(std::string& svg, double top) const {
    Text(svg, kLeft, top + 20.0, "Each baby from its start to its birth (total time)", "start", 14, "bold");
    const double rowHeight = 18.0;
    const double plotTop = top + kTitle;
    // Grows by 18 for each baby; without babies one empty row remains, 18 + 8 = 26 high.
    const double height = std::max(1.0, static_cast<double>(m_report.babies.size())) * rowHeight + 8.0;
    double end = m_report.summary.total;
    for (const SimReport::BabyMark& b : m_report.babies) {
        // A birth later than the summary's total widens the axis, so its bar is not cut off.
        end = std::max(end, b.bornTotal);
    }
    const bool inDays = end > 2.0 * 86400.0;
    const double unit = inDays ? 86400.0 : 3600.0;
    const double step = NiceStep(std::max(end / unit, 1.0));
    const double span = std::max(step, std::ceil(end / unit / step) * step);
    auto x = [&](double seconds) { return kLeft + kPlotWidth * std::clamp(seconds / unit / span, 0.0, 1.0); };
    Frame(svg, plotTop, height);
    for (double v = 0.0; v <= span + 1e-9; v += step) {
        const double xx = x(v * unit);
        Line(svg, xx, plotTop, xx, plotTop + height, "#e3e3e3");
        Text(svg, xx, plotTop + height + 17.0, fmt::format("{:g}", v), "middle", 11);
    }
    Text(svg, kLeft + kPlotWidth / 2.0, plotTop + height + 31.0, inDays ? "days" : "hours", "middle", 11);
    double y = plotTop + 4.0;
    for (const SimReport::BabyMark& b : m_report.babies) {
        // The bar of an unborn baby runs to the end of the run and is drawn fainter than the
        // others.
        const double until = b.Born() ? b.bornTotal : m_report.summary.total;
        // A very short span still gets a bar 1.5 wide so that it can be seen.
        const double width = std::max(1.5, x(until) - x(b.startTotal));
        svg += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" "
            "fill-opacity=\"{}\"/>\n",
            x(b.startTotal), y, width, rowHeight - 5.0, PersonColor(b.person), b.Born() ? "0.85" : "0.35");
        // The label gives the moment of birth on the run's own clock, which is where the bar ends,
        // not how long the bar is.
        const std::string label =
            b.Born() ? fmt::format("W{} B{}: {}, play {}", b.person, b.baby, SimReport::Duration(b.bornTotal),
                                   SimReport::Duration(b.bornActive))
                     : fmt::format("W{} B{}: not born", b.person, b.baby);
        Text(svg, kLeft + kPlotWidth + 8.0, y + 10.0, label, "start", 10);
        y += rowHeight;
    }
    // Returns its real height instead of kPanelHeight, because the number of rows varies.
    return kTitle + height + kAxis;
}

double CurvePlot::MoneyPanel(std::string& svg, double top) const {
    Text(svg, kLeft, top + 20.0, "Energy in hand and income per second over the total time (log scale)",
         "start", 14, "bold");
    const double plotTop = top + kTitle;
    const double height = kPanelHeight - kTitle - kAxis;
    double lo = 1e300;
    double hi = 0.0;
    double end = 0.0;
    for (const SimReport::Sample& s : m_report.samples) {
        // Energy and income share one axis, so its range is taken from both, leaving out values
        // that are not positive.
        for (double v : {s.energy, s.ips}) {
            if (v > 0.0) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        end = std::max(end, s.total);
    }
    if (hi <= 0.0) {
        lo = 1.0;
        hi = 10.0;
    }
    const LogAxis axis = FitLog(lo, hi, plotTop, height);
    Frame(svg, plotTop, height);
    const double decades = std::log10(axis.hi) - std::log10(axis.lo);
    // Thins the grid on wide ranges: 20 decades give ceil(20 / 8) = 3, so every third power of ten
    // gets a line and label.
    const int every = std::max(1, static_cast<int>(std::ceil(decades / 8.0)));
    for (int d = 0; d <= static_cast<int>(decades); d += every) {
        const double v = axis.lo * std::pow(10.0, d);
        const double yy = axis.Y(v);
        Line(svg, kLeft, yy, kLeft + kPlotWidth, yy, "#ddd");
        Text(svg, kLeft - 6.0, yy + 4.0, fmt::format("1e{:.0f}", std::log10(v)), "end", 11);
    }
    const bool inDays = end > 2.0 * 86400.0;
    const double unit = inDays ? 86400.0 : 3600.0;
    const double step = NiceStep(std::max(end / unit, 1.0));
    const double span = std::max(step, std::ceil(end / unit / step) * step);
    auto x = [&](double seconds) { return kLeft + kPlotWidth * std::clamp(seconds / unit / span, 0.0, 1.0); };
    for (double v = 0.0; v <= span + 1e-9; v += step) {
        Text(svg, x(v * unit), plotTop + height + 17.0, fmt::format("{:g}", v), "middle", 11);
    }
    Text(svg, kLeft + kPlotWidth / 2.0, plotTop + height + 31.0, inDays ? "days" : "hours", "middle", 11);
    std::vector<std::pair<double, double>> energy;
    std::vector<std::pair<double, double>> income;
    for (const SimReport::Sample& s : m_report.samples) {
        // A zero cannot be placed on the log axis, so the point is left out and the curve connects
        // its neighbours.
        if (s.energy > 0.0) {
            energy.emplace_back(x(s.total), axis.Y(s.energy));
        }
        if (s.ips > 0.0) {
            income.emplace_back(x(s.total), axis.Y(s.ips));
        }
    }
    Polyline(svg, energy, "#00798c", "", 1.4);
    Polyline(svg, income, "#d1495b", "", 1.8);
    const double lx = kLeft + kPlotWidth + 16.0;
    Line(svg, lx, plotTop + 4.0, lx + 28.0, plotTop + 4.0, "#00798c", 2.0);
    Text(svg, lx + 34.0, plotTop + 8.0, "energy", "start", 11);
    Line(svg, lx, plotTop + 20.0, lx + 28.0, plotTop + 20.0, "#d1495b", 2.0);
    Text(svg, lx + 34.0, plotTop + 24.0, "income per second", "start", 11);
    return kPanelHeight;
}

double CurvePlot::BoosterPanel(std::string& svg, double top) const {
    Text(svg, kLeft, top + 20.0, "Each booster's share of the energy earned so far, over the total time",
         "start", 14, "bold");
    const double plotTop = top + kTitle;
    const double height = kPanelHeight - kTitle - kAxis;
    using Part = double (*)(const SimReport::Earnings&);
    // The lambdas capture nothing, so they convert to plain function pointers and one loop can
    // draw all four curves. colors below is matched by index and needs an entry for each part.
    const std::pair<const char*, Part> parts[] = {
        {"autoclick", [](const SimReport::Earnings& e) { return e.autoclick; }},
        {"energy x2", [](const SimReport::Earnings& e) { return e.energyX2; }},
        {"add energy", [](const SimReport::Earnings& e) { return e.addEnergy; }},
        {"all three", [](const SimReport::Earnings& e) { return e.BoosterEnergy(); }}};
    const char* colors[] = {"#d1495b", "#00798c", "#edae49", "#333"};
    double hi = 0.0;
    double end = 0.0;
    for (const SimReport::Sample& s : m_report.samples) {
        if (s.earned.energy > 0.0) {
            // The axis is fitted to the combined share: 50 from boosters out of 200 earned is 25
            // percent.
            hi = std::max(hi, 100.0 * s.earned.BoosterEnergy() / s.earned.energy);
        }
        end = std::max(end, s.total);
    }
    // The constructor already draws the frame, grid and labels, so it must run before the curves
    // are appended.
    const PercentOverTime axes(svg, plotTop, height, hi, end);
    auto y = [&axes](double percent) { return axes.Y(percent); };
    auto x = [&axes](double seconds) { return axes.X(seconds); };
    const double lx = kLeft + kPlotWidth + 16.0;
    for (size_t i = 0; i < std::size(parts); ++i) {
        std::vector<std::pair<double, double>> points;
        for (const SimReport::Sample& s : m_report.samples) {
            // Samples taken before anything was earned are skipped, as the share would divide by
            // zero.
            if (s.earned.energy > 0.0) {
                points.emplace_back(x(s.total), y(100.0 * parts[i].second(s.earned) / s.earned.energy));
            }
        }
        // The last part, the sum, is dashed to set it apart from the single boosters.
        Polyline(svg, points, colors[i], i + 1 == std::size(parts) ? "4 3" : "", 1.6);
        const double ly = plotTop + 4.0 + 16.0 * static_cast<double>(i);
        Line(svg, lx, ly, lx + 28.0, ly, colors[i], 2.0);
        Text(svg, lx + 34.0, ly + 4.0, parts[i].first, "start", 11);
    }
    return kPanelHeight;
}

double CurvePlot::DecorPanel(std::string& svg, double top) const {
    Text(svg, kLeft, top + 20.0, "The rooms' decor percent, over the total time", "start", 14, "bold");
    const double plotTop = top + kTitle;
    const double height = kPanelHeight - kTitle - kAxis;
    double hi = 0.0;
    double end = 0.0;
    for (const SimReport::Sample& s : m_report.samples) {
        hi = std::max(hi, s.decorPercent);
        end = std::max(end, s.total);
    }
    const PercentOverTime axes(svg, plotTop, height, hi, end);
    auto y = [&axes](double percent) { return axes.Y(percent); };
    auto x = [&axes](double seconds) { return axes.X(seconds); };
    std::vector<std::pair<double, double>> points;
    for (const SimReport::Sample& s : m_report.samples) {
        // Every sample is plotted, zeros included, because this axis is linear, unlike the log
        // axis of MoneyPanel.
        points.emplace_back(x(s.total), y(s.decorPercent));
    }
    Polyline(svg, points, "#5e4b8b", "", 1.6);
    const double lx = kLeft + kPlotWidth + 16.0;
    const double ly = plotTop + 4.0;
    Line(svg, lx, ly, lx + 28.0, ly, "#5e4b8b", 2.0);
    Text(svg, lx + 34.0, ly + 4.0, "decor percent", "start", 11);
    return kPanelHeight;
}

double CurvePlot::WaitPanel(std::string& svg, double top) const {
    Text(svg, kLeft, top + 20.0,
         "Waits between two purchases over the play time: each session's longest and median, every wait over "
         "30s (log scale)",
         "start", 14, "bold");
    const double plotTop = top + kTitle;
    const double height = kPanelHeight - kTitle - kAxis;
    // Starting from the goal keeps its line inside the axis even when every wait was shorter.
    double hi = PacingFigures::kLongestWaitLater;
    double end = m_report.summary.active;
    for (const SimReport::Wait& w : m_report.waits) {
        hi = std::max(hi, w.length);
        // A wait that ends after the summary's play time widens the axis, since its dot is drawn
        // at its end.
        end = std::max(end, w.start + w.length);
    }
    // The lower end is fixed at one second. A longest value of 120 s would be rounded up to a
    // whole decade, giving an axis from 1 to 1000 s.
    const LogAxis axis = FitLog(1.0, hi, plotTop, height);
    Frame(svg, plotTop, height);
    for (size_t i = 0; i < std::size(kTimeMarks); ++i) {
        if (kTimeMarks[i] >= axis.lo && kTimeMarks[i] <= axis.hi) {
            const double yy = axis.Y(kTimeMarks[i]);
            Line(svg, kLeft, yy, kLeft + kPlotWidth, yy, "#ddd");
            Text(svg, kLeft - 6.0, yy + 4.0, kTimeLabels[i], "end", 11);
        }
    }
    // Play time is shown in hours at every length; this panel does not switch to days as the
    // total-time panels do.
    const double unit = 3600.0;
    const double step = NiceStep(std::max(end / unit, 1.0));
    const double span = std::max(step, std::ceil(end / unit / step) * step);
    auto x = [&](double seconds) { return kLeft + kPlotWidth * std::clamp(seconds / unit / span, 0.0, 1.0); };
    for (double v = 0.0; v <= span + 1e-9; v += step) {
        Text(svg, x(v * unit), plotTop + height + 17.0, fmt::format("{:g}", v), "middle", 11);
    }
    Text(svg, kLeft + kPlotWidth / 2.0, plotTop + height + 31.0, "hours of play", "middle", 11);
    // The goals: a purchase every two minutes, half the waits under thirty seconds.
    for (double goal : {PacingFigures::kLongestWaitLater, PacingFigures::kMedianWait}) {
        svg += fmt::format(
            "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#2a9d8f\" "
            "stroke-width=\"1.2\" stroke-dasharray=\"6 4\"/>\n",
            kLeft, axis.Y(goal), kLeft + kPlotWidth, axis.Y(goal));
    }
    for (const SimReport::Wait& w : m_report.waits) {
        // Only waits above the median goal get a dot, placed at the moment the wait ended: one
        // that starts at 100 s and lasts 40 s is drawn at 140 s.
        if (w.length > PacingFigures::kMedianWait) {
            svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"1.6\" fill=\"#edae49\"/>\n",
                               x(w.start + w.length), axis.Y(w.length));
        }
    }
    std::vector<std::pair<double, double>> longest;
    std::vector<std::pair<double, double>> median;
    const std::vector<PacingFigures::SessionFigures> figures = PacingFigures::Sessions(m_report);
    // Figures and sessions are paired by index, and the loop stops at the shorter list.
    for (size_t i = 0; i < figures.size() && i < m_report.sessions.size(); ++i) {
        // Each session is plotted at the middle of its play: a start at 3600 s with 1200 s of play
        // lands at 4200 s.
        const double at = x(m_report.sessions[i].startActive + m_report.sessions[i].play / 2.0);
        // A figure below one second, zero included, is drawn on the lower edge, so the session
        // keeps its point in the line.
        longest.emplace_back(at, axis.Y(std::max(figures[i].longestWait, axis.lo)));
        median.emplace_back(at, axis.Y(std::max(figures[i].medianWait, axis.lo)));
    }
    Polyline(svg, longest, "#d1495b", "", 1.4);
    Polyline(svg, median, "#00798c", "", 1.4);
    const double lx = kLeft + kPlotWidth + 16.0;
    // These colours repeat the ones used for the curves, dots and goal lines above; a change there
    // has to be made here too.
    const std::pair<const char*, const char*> keys[] = {{"#d1495b", "longest wait"},
                                                        {"#00798c", "median wait"},
                                                        {"#edae49", "a wait over 30s"},
                                                        {"#2a9d8f", "goals: 2m, 30s"}};
    for (size_t i = 0; i < std::size(keys); ++i) {
        const double ly = plotTop + 4.0 + 16.0 * static_cast<double>(i);
        Line(svg, lx, ly, lx + 28.0, ly, keys[i].first, 2.0);
        Text(svg, lx + 34.0, ly + 4.0, keys[i].second, "start", 11);
    }
    return kPanelHeight;
}

}  // namespace qv
