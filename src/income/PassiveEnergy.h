#pragma once

#include "engine/Singleton.h"
#include "income/IncomeBreakdown.h"

namespace qv {

// The income per second: once a second it pays what every bought person upgrade earns, raised by the group
// upgrades and the room decor, and stores it for the offline earnings.
class PassiveEnergy : public Singleton<PassiveEnergy> {
public:
    double addEnergy = 0.0;   // the income per second computed last
    bool addPrevIPS = false;  // earlier babies of a person keep earning ("ips_from_prev_prestiges")

    void Start() override;

    // The income per second without the decor percent; also shown until the next tick.
    double ManulUpdateEnergy();
    // The sum over every person's upgrades (current baby, or every baby up to the current one with
    // addPrevIPS) of ips x level x the group multiplier of its category.
    double IncomeSum();
    // The income as the next tick would pay it, split into its sources (the statistics read this).
    IncomeBreakdown Breakdown();
    // Breakdown's total alone (the same figure), without listing the upgrades and the women.
    double Total();

private:
    // The parts that follow from the sum: the decor, the multiplier, the autoclick and the total.
    static void AddTotals(IncomeBreakdown& b, double sum);
    void Tick();
    // The income sum; `rows`, when given, receives every earning upgrade and every woman's share of it.
    double Sum(IncomeBreakdown* rows);
    // The tick's income: the sum raised by the room decor percent.
    static double WithDecor(double sum);
};

}  // namespace qv
