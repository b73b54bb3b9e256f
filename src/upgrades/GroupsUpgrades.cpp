/*
 * Holds the levels of the four group upgrades, derives percents and prices from them and the
 * balance records, and sells the next level. Initialisation must come first, as it connects the
 * records and loads the saved levels. The named getters and upgrade methods only pass their group
 * to shared methods that do the work. A purchase spends energy, raises and stores the level and
 * recomputes the percent within one change, and an undo step puts the level and percent back. The
 * percent fields are copies derived from the levels, so each level change here is followed by a
 * recomputation.
 */
#include "upgrades/GroupsUpgrades.h"

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "rewards/InterstitialAdTimer.h"
#include "upgrades/GroupsUpgradesUI.h"
#include "upgrades/UpgradesSaveKeys.h"

namespace qv {

namespace {
// Initialize walks this list, so a group left out of it would keep level 0 whatever was saved.
constexpr GroupsUpgrades::Group kGroups[] = {GroupsUpgrades::Group::Diet, GroupsUpgrades::Group::Leisure,
                                             GroupsUpgrades::Group::Physical,
                                             GroupsUpgrades::Group::Relaxation};
}

void GroupsUpgrades::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    if (!showInterstitialAd) {
        showInterstitialAd = [] {
            if (InterstitialAdTimer* timer = InterstitialAdTimer::Instance()) {
                timer->ShowInterstitialAd();
            }
        };
    }
    // The record pointers must be set before the loop below, since Percent reads its numbers
    // through them.
    FirebaseParser& parser = FirebaseParser::Require();
    // The holder keeps the records in the order diet, leisure, physical, relaxation.
    dietData = &parser.groupsUpgradesDatas[0];
    leisureData = &parser.groupsUpgradesDatas[1];
    physicalData = &parser.groupsUpgradesDatas[2];
    relaxationData = &parser.groupsUpgradesDatas[3];
    for (Group group : kGroups) {
        // The level is loaded before the percent that depends on it. A key with no saved number
        // gives level 0, whose percent is the record's base value.
        LevelField(group) = world().Store().GetInt(LevelKey(group), 0);
        ValueField(group) = Percent(group);
    }
}

// The key names the stored level and also labels the energy spending, so changing one would lose
// sight of levels already saved under it.
std::string_view GroupsUpgrades::LevelKey(Group group) {
    switch (group) {
        case Group::Diet:
            return UpgradesSaveKeys::DietLevel;
        case Group::Leisure:
            return UpgradesSaveKeys::LeisureLevel;
        case Group::Physical:
            return UpgradesSaveKeys::PhysicalLevel;
        case Group::Relaxation:
            break;
    }
    return UpgradesSaveKeys::RelaxationLevel;
}

// Gives write access to the level. Whoever changes it must also recompute ValueField, or the
// income reads an old percent.
int& GroupsUpgrades::LevelField(Group group) {
    return FieldOf(*this, group, &GroupsUpgrades::dietLevel, &GroupsUpgrades::leisureLevel,
                   &GroupsUpgrades::physicalLevel, &GroupsUpgrades::relaxationLevel);
}
double& GroupsUpgrades::ValueField(Group group) {
    return FieldOf(*this, group, &GroupsUpgrades::dietValue, &GroupsUpgrades::leisureValue,
                   &GroupsUpgrades::physicalValue, &GroupsUpgrades::relaxationValue);
}
int GroupsUpgrades::Level(Group group) const {
    return FieldOf(*this, group, &GroupsUpgrades::dietLevel, &GroupsUpgrades::leisureLevel,
                   &GroupsUpgrades::physicalLevel, &GroupsUpgrades::relaxationLevel);
}
// Returns the percent as last stored. After a remote overwrite of the record it can differ from
// Percent, which computes from the current numbers.
double GroupsUpgrades::Value(Group group) const {
    return FieldOf(*this, group, &GroupsUpgrades::dietValue, &GroupsUpgrades::leisureValue,
                   &GroupsUpgrades::physicalValue, &GroupsUpgrades::relaxationValue);
}

const GroupUpgradeData& GroupsUpgrades::Data(Group group) const {
    const GroupUpgradeData* data = nullptr;
    switch (group) {
        case Group::Diet:
            data = dietData;
            break;
        case Group::Leisure:
            data = leisureData;
            break;
        case Group::Physical:
            data = physicalData;
            break;
        case Group::Relaxation:
            data = relaxationData;
            break;
    }
    return data ? *data : m_empty;
}

// Multiplies the base once per level: a base of 10 with a factor of 1.5 at level 2 goes 10, 15,
// 22.5. Level 0 returns the base unchanged.
double GroupsUpgrades::Percent(Group group) const {
    const GroupUpgradeData& d = Data(group);
    const int level = Level(group);
    if (InSinglePrecision(group)) {
        // Rounding to float happens at every step, so computing in double and converting once at
        // the end could give slightly different digits.
        float percent = d.value;
        for (int i = 0; i < level; ++i) {
            percent *= d.valueCoef;
        }
        return percent;
    }
    double percent = d.value;
    for (int i = 0; i < level; ++i) {
        percent *= static_cast<double>(d.valueCoef);
    }
    return percent;
}

double GroupsUpgrades::NextValue(Group group) const {
    const GroupUpgradeData& d = Data(group);
    if (InSinglePrecision(group)) {
        // Percent worked in float for these groups, so narrowing its result back loses nothing.
        const auto percent = static_cast<float>(Percent(group));
        return percent * d.valueCoef - percent;
    }
    const double percent = Percent(group);
    return percent * static_cast<double>(d.valueCoef) - percent;
}

// The base price is multiplied once per level already owned: 100 with a factor of 2 at level 3
// gives 800 before rounding. Rounding comes only after the loop, so its error does not grow with
// the level.
double GroupsUpgrades::Price(Group group) const {
    const GroupUpgradeData& d = Data(group);
    double price = d.basePrice;
    for (int i = 0, level = Level(group); i < level; ++i) {
        price *= static_cast<double>(d.coef);
    }
    return Utility::RoundToXFromEnd(price);
}

void GroupsUpgrades::Upgrade(Group group) {
    // Read before the change starts, because the undo step needs the level from before the
    // increment. Both callbacks capture locals by reference and must not outlive this call.
    const int levelBefore = Level(group);
    // The price and the level are saved together.
    MainData::InOneChange(
        [&] {
            // Tested here, against the balance as stored now: a press the panel has not caught up with (twice
            // in a frame, before its first refresh) buys nothing it cannot pay for.
            MainData* main = MainData::Instance();
            // The test is "at or above", so a saved level higher than a lowered maximum also stops
            // here.
            if (Level(group) >= Data(group).maxLevel) {
                world().GetLog().Error(std::string(LevelKey(group)) +
                                       " is at its highest level; nothing bought");
                return;
            }
            // The price is taken while the level is still the old one; raising the level first
            // would charge for the step after it. If the spending fails, level and percent stay
            // untouched.
            if (!main || !main->SpendEnergy(Price(group), LevelKey(group))) {
                return;
            }
            int& level = LevelField(group);
            ++level;
            world().Store().SetInt(LevelKey(group), level);
            // Must follow the increment, since Percent reads the level field. The panel refresh
            // below then finds the new level and percent.
            ValueField(group) = Percent(group);
            world().GetHaptics().Play(HapticStrength::Light);
            if (GroupsUpgradesUI* ui = GroupsUpgradesUI::Instance()) {
                ui->RefreshInfo();
            }
            // Reached only after a paid level-up; both early returns skip it.
            if (showInterstitialAd) {
                showInterstitialAd();
            }
        },
        [&] {
            // The level goes back first, so the percent is recomputed from the old level. Only
            // this object's fields are restored here.
            LevelField(group) = levelBefore;
            ValueField(group) = Percent(group);
        });
}

// Computes from the record on each call instead of reading dietValue, so an overwritten record
// shows at once.
double GroupsUpgrades::GetDietValue() const {
    return Percent(Group::Diet);
}
double GroupsUpgrades::GetLeisureValue() const {
    return Percent(Group::Leisure);
}
// The percent was already computed in float, so this cast changes nothing.
float GroupsUpgrades::GetPhysicalValue() const {
    return static_cast<float>(Percent(Group::Physical));
}
float GroupsUpgrades::GetRelaxationValue() const {
    return static_cast<float>(Percent(Group::Relaxation));
}

// The price getters return the rounded price, the same amount Upgrade asks for at that level.
double GroupsUpgrades::GetDietPrice() const {
    return Price(Group::Diet);
}
double GroupsUpgrades::GetLeisurePrice() const {
    return Price(Group::Leisure);
}
double GroupsUpgrades::GetPhysicalPrice() const {
    return Price(Group::Physical);
}
double GroupsUpgrades::GetRelaxationPrice() const {
    return Price(Group::Relaxation);
}

double GroupsUpgrades::GetNextDietValue() const {
    return NextValue(Group::Diet);
}
double GroupsUpgrades::GetNextLeisureValue() const {
    return NextValue(Group::Leisure);
}
// NextValue also subtracts in float for this group, so the cast keeps the exact result.
float GroupsUpgrades::GetNextPhysicalValue() const {
    return static_cast<float>(NextValue(Group::Physical));
}
float GroupsUpgrades::GetNextRelaxationValue() const {
    return static_cast<float>(NextValue(Group::Relaxation));
}

// The result is not reported: a refused purchase returns just like a successful one, and callers
// see the difference in the level.
void GroupsUpgrades::DietUpgrade() {
    Upgrade(Group::Diet);
}
void GroupsUpgrades::LeisureUpgrade() {
    Upgrade(Group::Leisure);
}
void GroupsUpgrades::PhysicalUpgrade() {
    Upgrade(Group::Physical);
}
void GroupsUpgrades::RelaxationUpgrade() {
    Upgrade(Group::Relaxation);
}

}  // namespace qv
