#pragma once

#include <string>

#include "balance/BalanceRecords.h"

namespace qv {

// What the daily calendar and the gift chain share: when they are unlocked, and how a prize is paid.
class DailyGiftRules {
public:
    // The feature of `weekToShow` is unlocked: the shown week reached it, or the first woman is past her
    // first baby, or any of the women 1 to 4 is unlocked.
    static bool Unlocked(int weekToShow);

    // The energy of an `Ips` prize: `value` seconds of the income per second, fixed when the prize is
    // prepared. The calendar pays at least one energy a second, the chain the income as it is.
    static double IpsAmount(double value, bool atLeastOnePerSecond);

    // Pays `prize` `multiplier` times (1, or 2 after a video); `ipsAmount` is what an `Ips` prize was
    // fixed at, `booster` the booster of a `Booster` prize. Free spins go to the roulette's stock.
    static void Pay(const RewardBase& prize, BonusType booster, double ipsAmount, int multiplier);

    // The value a calendar day or a gift shows: as many digits as needed, no grouping; a booster in
    // minutes.
    static std::string ValueText(const RewardBase& prize);
    // The sprite of a prize's icon: its kind ("Ips", "Diamonds", "FreeSpin", "Booster.energyX2", ...), and
    // ".off" once taken.
    static std::string IconSprite(const RewardBase& prize, BonusType booster, bool taken);
};

}  // namespace qv
