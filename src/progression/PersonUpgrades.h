#pragma once

#include <string>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"

namespace qv {

// The person upgrades of every person and baby (the balance holder's records), their stored levels, and
// the purchase of levels for the current person's current baby.
class PersonUpgrades : public Singleton<PersonUpgrades> {
public:
    // Person number -> upgrade sets by prestige level (non-owning: the balance holder's records).
    PersonUpgradeDataWithPersonNumWithPrestiges* datas = nullptr;

    bool IsInitialized() const { return isInitialized; }

    // The upgrades of the current person's current baby.
    PersonUpgradesData& Current();
    // The upgrades of baby `prestige` of person `person`; null when the balance has none.
    PersonUpgradesData* Find(int person, int prestige);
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
    void Buy(PersonUpgradeData& upgrade, int _upgradeNum);

    bool isInitialized = false;
    PersonUpgradesData m_none;
};

}  // namespace qv
