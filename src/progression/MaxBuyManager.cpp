#include "progression/MaxBuyManager.h"

#include <algorithm>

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

const PersonUpgradeData* MaxBuyManager::Record(int upgradeType) {
    PersonUpgrades* upgrades = PersonUpgrades::Instance();
    if (!upgrades) {
        return nullptr;
    }
    const auto& list = upgrades->Current().personUpgradesData;
    return upgradeType >= 0 && static_cast<size_t>(upgradeType) < list.size()
               ? &list[static_cast<size_t>(upgradeType)]
               : nullptr;
}

double MaxBuyManager::GetCostForBuying(int amount, int upgradeType) {
    const PersonUpgradeData* u = Record(upgradeType);
    return u ? u->GetTotalCost(amount) : 0.0;
}

int MaxBuyManager::GetAmountUntilLevelCap(int upgradeType) {
    const PersonUpgradeData* u = Record(upgradeType);
    return u ? u->LevelCap() - u->currentLevel : 0;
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

int MaxBuyManager::AmountCanBuy(const PersonUpgradeData& upgrade, double energy) {
    if (upgrade.GetTotalCost(kMax) < energy) {
        return kMax;
    }
    int m = 1;
    while (m <= 91 && upgrade.GetTotalCost(m) < energy) {
        m += 10;
    }
    // m is the first coarse step that is not affordable, or 101.
    for (int n = m - 10; n <= kMax; ++n) {
        if (upgrade.GetTotalCost(n) >= energy) {
            return n - 1;
        }
    }
    return kMax;  // not reached: C(100) >= energy here
}

int MaxBuyManager::GetAmountCanBuy(int upgradeType) {
    const PersonUpgradeData* u = Record(upgradeType);
    MainData* data = MainData::Instance();
    return u && data ? AmountCanBuy(*u, data->energy) : 0;
}

int MaxBuyManager::GetCombinedCap(const PersonUpgradeData& upgrade, double energy) const {
    const int untilCap = upgrade.LevelCap() - upgrade.currentLevel;
    return std::min(
        {untilCap, m_amountSelectedByPlayer, AmountCanBuy(upgrade, energy), GetAmountUntilNextWeek()});
}

int MaxBuyManager::GetCombinedCap(int upgradeType) {
    const PersonUpgradeData* u = Record(upgradeType);
    MainData* data = MainData::Instance();
    return u && data ? GetCombinedCap(*u, data->energy) : 0;
}

}  // namespace qv
