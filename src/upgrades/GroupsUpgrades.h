#pragma once

#include <functional>
#include <string_view>

#include "balance/BalanceRecords.h"
#include "engine/Singleton.h"

namespace qv {

// The four group upgrades (diet, leisure, physical, relaxation) whose percents multiply the income of
// the person upgrades of their group. The levels are global: every person and every baby shares them.
class GroupsUpgrades : public Singleton<GroupsUpgrades> {
public:
    enum class Group { Diet, Leisure, Physical, Relaxation };
    static constexpr int kGroupCount = 4;

    int dietLevel = 0;
    int leisureLevel = 0;
    int physicalLevel = 0;
    int relaxationLevel = 0;
    // The percents at the current levels, read by the income.
    double dietValue = 0.0;
    double leisureValue = 0.0;
    double physicalValue = 0.0;
    double relaxationValue = 0.0;
    // The balance records (the holder's objects, so a remote overwrite is seen here).
    const GroupUpgradeData* dietData = nullptr;
    const GroupUpgradeData* leisureData = nullptr;
    const GroupUpgradeData* physicalData = nullptr;
    const GroupUpgradeData* relaxationData = nullptr;

    // The interstitial's chance after a purchase: `InterstitialAdTimer.ShowInterstitialAd` unless replaced.
    std::function<void()> showInterstitialAd;

    // Percents at the current levels; diet and leisure are computed in double, physical and relaxation in
    // float.
    double GetDietValue() const;
    double GetLeisureValue() const;
    float GetPhysicalValue() const;
    float GetRelaxationValue() const;
    // Energy prices of the next level, rounded to a few trailing zeros.
    double GetDietPrice() const;
    double GetLeisurePrice() const;
    double GetPhysicalPrice() const;
    double GetRelaxationPrice() const;
    // What the next level adds to the percent (whatever the highest level).
    double GetNextDietValue() const;
    double GetNextLeisureValue() const;
    float GetNextPhysicalValue() const;
    float GetNextRelaxationValue() const;
    // Pays the price and raises the level; nothing at the highest level or with a price the stored balance
    // does not cover. The panel offers it only when the level, balance and week allow.
    void DietUpgrade();
    void LeisureUpgrade();
    void PhysicalUpgrade();
    void RelaxationUpgrade();

    // The same by group, for the panel rows.
    int Level(Group group) const;
    double Value(Group group) const;  // the stored value field
    double Percent(Group group) const;
    double Price(Group group) const;
    double NextValue(Group group) const;
    // The record; an empty one when the balance holder is missing.
    const GroupUpgradeData& Data(Group group) const;
    void Upgrade(Group group);
    // The save key of the level ("dietLevel" …).
    static std::string_view LevelKey(Group group);

protected:
    void Initialize() override;

private:
    int& LevelField(Group group);
    double& ValueField(Group group);
    // The field of `group` among the four given, on a const or non-const manager.
    template <class Self, class Field>
    static auto& FieldOf(Self& self, Group group, Field diet, Field leisure, Field physical,
                         Field relaxation) {
        switch (group) {
            case Group::Diet:
                return self.*diet;
            case Group::Leisure:
                return self.*leisure;
            case Group::Physical:
                return self.*physical;
            case Group::Relaxation:
                break;
        }
        return self.*relaxation;
    }
    static bool InSinglePrecision(Group group) {
        return group == Group::Physical || group == Group::Relaxation;
    }

    GroupUpgradeData m_empty;
    bool m_initialized = false;
};

}  // namespace qv
