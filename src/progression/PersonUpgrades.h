#pragma once

#include <map>
#include <string>
#include <vector>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"
#include "progression/PersonUpgradeState.h"

namespace qv {

// The person upgrades of every person and baby (the balance holder's records, read only), the state of each
// (its level first, loaded from the save), and the purchase of levels for the current person's current baby.
class PersonUpgrades : public Singleton<PersonUpgrades> {
public:
    // Person number -> upgrade sets by prestige level (non-owning: the balance holder's records).
    const PersonUpgradeDataWithPersonNumWithPrestiges* datas = nullptr;

    bool IsInitialized() const { return isInitialized; }

    // The upgrades of the current person's current baby, and their states.
    const PersonUpgradesData& Current();
    PersonUpgradesState& CurrentState();
    // The upgrades of baby `prestige` of person `person`, and their states; null when the balance has none.
    const PersonUpgradesData* Find(int person, int prestige) const;
    PersonUpgradesState* FindState(int person, int prestige);
    const PersonUpgradesState* FindState(int person, int prestige) const;
    int CurrentPersonPrestige() const;

    // Buys as many levels of upgrade `_upgradeNum` as the buy amount, the cap, the energy and the next week
    // threshold allow.
    void Upgrade(int _upgradeNum);
    // The price of one level of the cheapest open upgrade below its cap; 100 when there is none.
    double GetMinCost();
    // The next baby has started: its own records (normally all at level 0) are shown from now on.
    void ResetUpgrades();
    void ShowNextWeek();

    static std::string LevelKey(int person, int prestige, int upgrade);

protected:
    void Initialize() override;

private:
    // A stored level outside 0..cap (a damaged save) is used clamped; the stored value is left as it is.
    int LoadLevel(int person, int prestige, int upgrade, int cap);
    // The purchase itself, inside the change of the save that Upgrade opens.
    void Buy(const PersonUpgradeData& upgrade, PersonUpgradeState& state, int _upgradeNum);

    bool isInitialized = false;
    // Person number -> states by prestige level, the same shape as `datas`.
    std::map<int32_t, std::vector<PersonUpgradesState>> m_states;
    PersonUpgradesData m_none;
    PersonUpgradesState m_noneState;
};

}  // namespace qv
