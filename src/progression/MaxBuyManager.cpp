#include "progression/MaxBuyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MainData.h"
#include "progression/PersonUpgrades.h"
#include "progression/WeekManager.h"
#include "tutorial/TutorialSaveKeys.h"

namespace qv {

void MaxBuyManager::Initialize() {
    m_maxBuyText = &world().Views().Get("UIManager", "m_maxBuyText");
    m_maxBuyText->SetText(AmountText(m_amountSelectedByPlayer));
}

const char* MaxBuyManager::AmountText(int amount) {
    if (amount >= kMax) {
        return "Max";
    }
    return amount == 10 ? "x10" : "x1";
}

void MaxBuyManager::OnClick_PlayerChangeAmountToBuy() {
    m_amountSelectedByPlayer = m_amountSelectedByPlayer == 1 ? 10 : m_amountSelectedByPlayer == 10 ? kMax : 1;
    m_maxBuyText->SetText(AmountText(m_amountSelectedByPlayer));
    world().Store().SetInt(TutorialSaveKeys::MaxButtonTutorial, 1);
}

MaxBuyManager::Held MaxBuyManager::Record(int upgradeType) {
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    if (!upgrades) {
        return {};
    }
    const auto& list = upgrades->Current().personUpgradesData;
    const auto& states = upgrades->CurrentState().upgrades;
    if (upgradeType < 0 || static_cast<size_t>(upgradeType) >= list.size() ||
        static_cast<size_t>(upgradeType) >= states.size()) {
        return {};
    }
    const size_t t = static_cast<size_t>(upgradeType);
    return {&list[t], states[t].currentLevel};
}

double MaxBuyManager::GetCostForBuying(int amount, int upgradeType) {
    const Held u = Record(upgradeType);
    return u.upgrade ? u.upgrade->GetTotalCost(u.level, amount) : 0.0;
}

int MaxBuyManager::GetAmountUntilLevelCap(int upgradeType) {
    const Held u = Record(upgradeType);
    return u.upgrade ? u.upgrade->LevelCap() - u.level : 0;
}

int MaxBuyManager::GetAmountUntilNextWeek(int /*upgradeType*/) const {
    return GetAmountUntilNextWeek();
}

int MaxBuyManager::GetAmountUntilNextWeek() const {
    const WeekManager* weeks = WeekManager::Instance();
    if (!weeks) {
        return 0;
    }
    // Sitting exactly on a threshold, the next purchase works toward the week after it.
    if (weeks->currentWeekAmount == weeks->m_currentLevelSum) {
        return weeks->nextWeekAmount - weeks->m_currentLevelSum;
    }
    return weeks->currentWeekAmount - weeks->m_currentLevelSum;
}

int MaxBuyManager::SearchAmountCanBuy(const PersonUpgradeData& upgrade, int level, double energy) {
    if (upgrade.GetTotalCost(level, kMax) < energy) {
        return kMax;
    }
    int m = 1;
    while (m <= 91 && upgrade.GetTotalCost(level, m) < energy) {
        m += 10;
    }
    // m is the first coarse step that is not affordable, or 101.
    for (int n = m - 10; n <= kMax; ++n) {
        if (upgrade.GetTotalCost(level, n) >= energy) {
            return n - 1;
        }
    }
    return kMax;  // only when no price compares with the energy (not a number)
}

MaxBuyManager::Affordable MaxBuyManager::AffordableWindow(const PersonUpgradeData& upgrade, int level,
                                                          double energy) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    const double b = upgrade.baseCost;
    const double a = b / static_cast<double>(upgrade.coeff);
    const int L = level;
    // The solution below needs prices that grow with the amount; other records (never in the balance) and
    // an energy that is not a number take the search, and nothing is kept.
    if (!(a >= 0.0 && b >= 0.0 && L >= 0 && std::isfinite(a) && std::isfinite(b) && !std::isnan(energy))) {
        return {SearchAmountCanBuy(upgrade, L, energy), kNone, kNone};
    }
    auto cost = [&upgrade, L](int n) { return upgrade.GetTotalCost(L, n); };

    // C(n) = a/2 n^2 + (a/2 + b + a L) n + (b + a L) < E: n below the quadratic's positive root.
    const double A = a / 2.0;
    const double B = a / 2.0 + b + a * L;
    const double C0 = b + a * L;
    double root;
    if (A > 0.0) {
        const double disc = B * B - 4.0 * A * (C0 - energy);
        root = disc >= 0.0 ? (std::sqrt(disc) - B) / (2.0 * A) : 0.0;
    } else {
        root = B > 0.0 ? (energy - C0) / B : static_cast<double>(kMax);
    }
    int n = std::isfinite(root)
                ? static_cast<int>(std::clamp(std::ceil(root) - 1.0, 0.0, static_cast<double>(kMax)))
                : kMax;
    // Rounding may put the guess a level off: the exact prices decide.
    while (n < kMax && cost(n + 1) < energy) {
        ++n;
    }
    while (n >= 1 && !(cost(n) < energy)) {
        --n;
    }
    if (n >= 1) {
        // Prices grow with the amount, so the search finds n exactly while C(n) < E <= C(n + 1).
        return {n, cost(n), n < kMax ? cost(n + 1) : std::numeric_limits<double>::infinity()};
    }

    // Not one level: the search's fine pass from -9, whose answer (0 or less) holds while the energy stays
    // above every price it passed and at most the one it stopped at and the price of one level.
    const double one = cost(1);
    double passed = -std::numeric_limits<double>::infinity();
    for (int k = -9; k <= 1; ++k) {
        const double c = cost(k);
        if (c >= energy) {
            return {k - 1, passed, std::min(c, one)};
        }
        if (!(c < energy)) {
            return {SearchAmountCanBuy(upgrade, L, energy), kNone, kNone};
        }
        passed = std::max(passed, c);
    }
    return {SearchAmountCanBuy(upgrade, L, energy), kNone, kNone};  // not reached: C(1) >= E here
}

int MaxBuyManager::AmountCanBuy(const PersonUpgradeData& upgrade, int level, double energy) {
    return AffordableWindow(upgrade, level, energy).amount;
}

int MaxBuyManager::GetAmountCanBuy(int upgradeType) {
    const Held u = Record(upgradeType);
    MainData* data = MainData::Instance();
    return u.upgrade && data ? AmountCanBuy(*u.upgrade, u.level, data->energy) : 0;
}

int MaxBuyManager::GetCombinedCap(const PersonUpgradeData& upgrade, int level, double energy) const {
    return GetCombinedCapFor(upgrade, level, AmountCanBuy(upgrade, level, energy), GetAmountUntilNextWeek());
}

int MaxBuyManager::GetCombinedCapFor(const PersonUpgradeData& upgrade, int level, int amountCanBuy,
                                     int amountUntilNextWeek) const {
    const int untilCap = upgrade.LevelCap() - level;
    return std::min({untilCap, m_amountSelectedByPlayer, amountCanBuy, amountUntilNextWeek});
}

int MaxBuyManager::GetCombinedCap(int upgradeType) {
    const Held u = Record(upgradeType);
    MainData* data = MainData::Instance();
    return u.upgrade && data ? GetCombinedCap(*u.upgrade, u.level, data->energy) : 0;
}

}  // namespace qv
