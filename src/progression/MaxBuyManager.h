#pragma once

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

// How many levels one press of a person-upgrade button buys (the x1 / x10 / Max selection, the cap, the
// energy and the next week threshold) and what they cost. Upgrade numbers are of the current baby.
class MaxBuyManager : public Singleton<MaxBuyManager> {
public:
    static constexpr int kMax = 100;  // "Max" buys up to this many levels

    int m_amountSelectedByPlayer = 1;  // 1, 10 or 100; not saved

    // The buy-amount button: 1 -> 10 -> Max -> 1.
    void OnClick_PlayerChangeAmountToBuy();

    double GetCostForBuying(int amount, int upgradeType);
    int GetAmountUntilLevelCap(int upgradeType);
    int GetAmountUntilNextWeek(int upgradeType) const;
    int GetAmountCanBuy(int upgradeType);
    int GetAmountCap() const { return m_amountSelectedByPlayer; }
    int GetCombinedCap(int upgradeType);

    // The same for a given record and energy (the list refresh calls these with what it already holds).
    int GetAmountUntilNextWeek() const;
    int GetCombinedCap(const PersonUpgradeData& upgrade, double energy) const;
    // The largest n <= 100 with a price below `energy` (strictly), found by a coarse and a fine search;
    // 0 or less when not even one level is affordable.
    static int AmountCanBuy(const PersonUpgradeData& upgrade, double energy);

    // The button's text for a selection: "x1", "x10", "Max".
    static const char* AmountText(int amount);

protected:
    void Initialize() override;

private:
    const PersonUpgradeData* Record(int upgradeType);
    View* m_maxBuyText = nullptr;
};

}  // namespace qv
