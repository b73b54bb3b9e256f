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

    // The same for a given record at `level` and energy (the list refresh calls these with what it already
    // holds).
    int GetAmountUntilNextWeek() const;
    int GetCombinedCap(const PersonUpgradeData& upgrade, int level, double energy) const;
    // The same with the affordable amount and the levels to the next week already known (see
    // AffordableWindow); the list asks for the week once a refresh.
    int GetCombinedCapFor(const PersonUpgradeData& upgrade, int level, int amountCanBuy,
                          int amountUntilNextWeek) const;

    // The largest n <= 100 with a price below `energy` (strictly) at `level`; 0 or less when not even one
    // level is affordable (the value the coarse-and-fine search of the original game gives there).
    static int AmountCanBuy(const PersonUpgradeData& upgrade, int level, double energy);

    // An affordable amount and the energies that give the same amount at this level and price: every
    // energy e with above < e <= upTo. Bounds of NaN hold for no energy (nothing to keep).
    struct Affordable {
        int amount = 0;
        double above = 0.0;
        double upTo = 0.0;
        bool Holds(double energy) const { return above < energy && energy <= upTo; }
    };
    // The amount solved from the price's quadratic, then checked against the exact prices around it.
    static Affordable AffordableWindow(const PersonUpgradeData& upgrade, int level, double energy);
    // The coarse-and-fine search itself: up to 22 prices tried. The reference for AffordableWindow.
    static int SearchAmountCanBuy(const PersonUpgradeData& upgrade, int level, double energy);

    // The button's text for a selection: "x1", "x10", "Max".
    static const char* AmountText(int amount);

protected:
    void Initialize() override;

private:
    // Upgrade `upgradeType` of the current baby and its level (no upgrade when there is none).
    struct Held {
        const PersonUpgradeData* upgrade = nullptr;
        int level = 0;
    };
    Held Record(int upgradeType);
    View* m_maxBuyText = nullptr;
};

}  // namespace qv
