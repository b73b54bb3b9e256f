#pragma once

#include <string>

namespace qv {

class SimReport;

// The SVG picture of a simulated run: how long each week took (play and in all) for every baby, when each
// baby was born, the energy and income over time, the boosters' share of the energy earned and the rooms'
// decor percent, and the waits between two purchases over the whole game's play. Same report,
// same bytes.
class CurvePlot {
public:
    explicit CurvePlot(const SimReport& report) : m_report(report) {}

    std::string Render() const;

private:
    // Each panel draws below `top` and returns its height.
    double WeekPanel(std::string& svg, double top, bool play) const;
    double BirthPanel(std::string& svg, double top) const;
    double MoneyPanel(std::string& svg, double top) const;
    double BoosterPanel(std::string& svg, double top) const;
    double DecorPanel(std::string& svg, double top) const;
    double WaitPanel(std::string& svg, double top) const;

    const SimReport& m_report;
};

}  // namespace qv
