/*
 * Raises the tap, offline-time and bonus-in-minute upgrades, paid for with energy or with a
 * rewarded video, and works out their prices and values from the balance record. The per-upgrade
 * methods forward to shared ones that take a Type, and FieldsOf tells those which members of the
 * record to read. Upgrade decides whether a step may happen, then UpgradeIn performs it: level and
 * value, save, haptics, panel refresh, report. Initialize has to run first, because it attaches
 * the balance record and loads the levels that the prices and values are computed from.
 */
#include "upgrades/GeneralUpgrades.h"

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "rewards/ShowAds.h"
#include "services/AnalyticsReporter.h"
#include "upgrades/GeneralUpgradesUI.h"
#include "upgrades/UpgradesSaveKeys.h"

namespace qv {

namespace {

// The fields of one upgrade in the balance record.
struct Fields {
    // Pointers to members rather than copied numbers, so one set of formulas serves the three
    // upgrades and each calculation reads the record as it is at that moment.
    double GeneralUpgradesData::*basePrice;
    float GeneralUpgradesData::*priceCoef;
    // A float in the record, which is why the level checks convert both sides to double before
    // comparing.
    float GeneralUpgradesData::*maxLevel;
    float GeneralUpgradesData::*baseValue;
    float GeneralUpgradesData::*valueCoef;
    bool GeneralUpgradesData::*adsEnable;
    int32_t GeneralUpgradesData::*beginAdsLevel;
    int32_t GeneralUpgradesData::*stepAdsLevel;
    float GeneralUpgradesData::*adsCoefValue;
    // Compared with level % step, so it has to be smaller than the step for a later video level to
    // exist.
    int remainder;      // of the video levels after the first
    bool roundedPrice;  // the offline prices end in zeros
};

// The tables are function statics, built once, so the returned reference stays valid. BonusInMin
// leaves the switch and is returned at the end, which gives every path a result.
const Fields& FieldsOf(GeneralUpgrades::Type type) {
    using D = GeneralUpgradesData;
    static const Fields kTap{.basePrice = &D::tapBasePrice,
                             .priceCoef = &D::tapCoef,
                             .maxLevel = &D::tapMaxLvl,
                             .baseValue = &D::tapBaseValue,
                             .valueCoef = &D::tapCoefValue,
                             .adsEnable = &D::tapAdsEnable,
                             .beginAdsLevel = &D::tapBeginAdsLevel,
                             .stepAdsLevel = &D::tapStepAdsLevel,
                             .adsCoefValue = &D::tapAdsCoefValue,
                             .remainder = 1,
                             .roundedPrice = false};
    static const Fields kOfflineTime{.basePrice = &D::offlineTimeBasePrice,
                                     .priceCoef = &D::offlineTimeCoef,
                                     .maxLevel = &D::offlineTimeMaxLvl,
                                     .baseValue = &D::offlineTimeLimitBase,
                                     .valueCoef = &D::offlineTimeLimitCoef,
                                     .adsEnable = &D::offlineTimeAdsEnable,
                                     .beginAdsLevel = &D::offlineTimeBeginAdsLevel,
                                     .stepAdsLevel = &D::offlineTimeStepAdsLevel,
                                     .adsCoefValue = &D::offlineTimeAdsCoefValue,
                                     .remainder = 0,
                                     .roundedPrice = true};
    static const Fields kBonusInMin{.basePrice = &D::bonusInMinBase,
                                    .priceCoef = &D::bonusInMinCoef,
                                    .maxLevel = &D::bonusInMinMaxLvl,
                                    .baseValue = &D::bonusInMinProc,
                                    .valueCoef = &D::bonusInMinProcCoef,
                                    .adsEnable = &D::bonusInMinAdsEnable,
                                    .beginAdsLevel = &D::bonusInMinBeginAdsLevel,
                                    .stepAdsLevel = &D::bonusInMinStepAdsLevel,
                                    .adsCoefValue = &D::bonusInMinAdsCoefValue,
                                    .remainder = 0,
                                    .roundedPrice = true};
    switch (type) {
        case GeneralUpgrades::Type::Tap:
            return kTap;
        case GeneralUpgrades::Type::OfflineTime:
            return kOfflineTime;
        case GeneralUpgrades::Type::BonusInMin:
            break;
    }
    return kBonusInMin;
}

}  // namespace

// The first video level need not fit the remainder. With begin 3, step 5 and remainder 1 the video
// levels are 3, 6, 11, 16 and so on; with remainder 0 they are 3, 5, 10, 15. The step is tested
// before the modulo, since dividing by zero would be undefined.
bool GeneralUpgrades::IsVideoLevel(int level, bool enabled, int begin, int step, int remainder) {
    if (!enabled) {
        return false;
    }
    if (level == begin) {
        return true;
    }
    // A step of 0 is a balance fault (the balance check names it); only the first video level is left then.
    return step != 0 && level > begin && level % step == remainder;
}

// Runs its body once; later calls return at the guard. The record is attached before any value is
// computed, and each level is loaded before its value, because the value getters read the level
// member.
void GeneralUpgrades::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    // A function set before initialization is kept, so the way videos are shown can be replaced
    // from outside.
    if (!showRewardAd) {
        showRewardAd = [](BonusTypeEnum placement, std::function<void()> onRewarded) {
            ShowAds::Require().ShowRewardAd(placement, std::move(onRewarded));
        };
    }
    data = &FirebaseParser::Require().generalUpgradesData;
    SaveStore& store = world().Store();
    tapLevel = store.GetInt(LevelKey(Type::Tap), 0);
    tapValue = GetTapValue();
    MainData::Require().CreateEnergy(tapValue);
    offlineTimeLevel = store.GetInt(LevelKey(Type::OfflineTime), 0);
    // Writes the level straight back, so the key exists in the store even when the 0 came from the
    // default.
    store.SetInt(LevelKey(Type::OfflineTime), offlineTimeLevel);
    offlineTimeValue = GetOfflineTimeValue();
    bonusInMinLevel = store.GetInt(LevelKey(Type::BonusInMin), 0);
    store.SetInt(LevelKey(Type::BonusInMin), bonusInMinLevel);
    bonusInMinValue = GetBonusInMinValue();
}

// The key doubles as the upgrade's name in the energy spending, the log and the analytics, so
// changing one affects saved levels and reports alike.
std::string_view GeneralUpgrades::LevelKey(Type type) {
    switch (type) {
        case Type::Tap:
            return UpgradesSaveKeys::TapLevel;
        case Type::OfflineTime:
            return UpgradesSaveKeys::OfflineTimeLevel;
        case Type::BonusInMin:
            break;
    }
    return UpgradesSaveKeys::BonusInMinLevel;
}

int GeneralUpgrades::Level(Type type) const {
    switch (type) {
        case Type::Tap:
            return tapLevel;
        case Type::OfflineTime:
            return offlineTimeLevel;
        case Type::BonusInMin:
            break;
    }
    return bonusInMinLevel;
}

float GeneralUpgrades::MaxLevel(Type type) const {
    return Data().*FieldsOf(type).maxLevel;
}

bool GeneralUpgrades::IsVideoLevel(Type type, int level) const {
    const Fields& f = FieldsOf(type);
    const GeneralUpgradesData& d = Data();
    return IsVideoLevel(level, d.*f.adsEnable, d.*f.beginAdsLevel, d.*f.stepAdsLevel, f.remainder);
}

// The multiplier that leads from this level to the next. It depends on the level alone, so a step
// bought with energy at a video level gets the video factor too.
double GeneralUpgrades::Factor(Type type, int level) const {
    const Fields& f = FieldsOf(type);
    return IsVideoLevel(type, level) ? Data().*f.adsCoefValue : Data().*f.valueCoef;
}

// Multiplies the base by the factor of each level already passed, 0 to level - 1; level 0 gives
// the plain base. With base 2, factor 1.5 and video factor 2 at level 1 only, level 3 gives 2 *
// 1.5 * 2 * 1.5 = 9.
double GeneralUpgrades::ValueAt(Type type, int level) const {
    const Fields& f = FieldsOf(type);
    if (type == Type::OfflineTime) {
        // The offline-time cap is a single-precision product.
        float value = Data().*f.baseValue;
        // Rounds to float after each step; accumulating in double and narrowing at the end could
        // give a slightly different cap.
        for (int i = 0; i < level; ++i) {
            value *= static_cast<float>(Factor(type, i));
        }
        return value;
    }
    double value = Data().*f.baseValue;
    for (int i = 0; i < level; ++i) {
        value *= Factor(type, i);
    }
    return value;
}

// The cost of the step from the current level to the next: base 100 with coefficient 1.5 at level
// 2 costs 225. Rounding is applied once, after the loop, so it does not build up from level to
// level.
double GeneralUpgrades::Price(Type type) const {
    const Fields& f = FieldsOf(type);
    const double coef = Data().*f.priceCoef;
    double price = Data().*f.basePrice;
    for (int i = 0, level = Level(type); i < level; ++i) {
        price *= coef;
    }
    return f.roundedPrice ? Utility::RoundToXFromEnd(price) : price;
}

// What the next step would add: a value of 9 with a factor of 1.5 gives 4.5. At the highest level
// there is no next step, hence 0.
double GeneralUpgrades::ValueDifference(Type type) const {
    const int level = Level(type);
    if (static_cast<double>(level) == static_cast<double>(MaxLevel(type))) {
        return 0.0;
    }
    const double value = ValueAt(type, level);
    return value * Factor(type, level) - value;
}

double GeneralUpgrades::GetTapValue() const {
    return ValueAt(Type::Tap, tapLevel);
}
// The narrowing loses nothing, because ValueAt builds this value in float.
float GeneralUpgrades::GetOfflineTimeValue() const {
    return static_cast<float>(ValueAt(Type::OfflineTime, offlineTimeLevel));
}
double GeneralUpgrades::GetBonusInMinValue() const {
    return ValueAt(Type::BonusInMin, bonusInMinLevel);
}

double GeneralUpgrades::GetTapPrice() const {
    return Price(Type::Tap);
}
double GeneralUpgrades::GetOfflineTimePrice() const {
    return Price(Type::OfflineTime);
}
double GeneralUpgrades::GetBonusInMinPrice() const {
    return Price(Type::BonusInMin);
}

double GeneralUpgrades::GetNextTapValueDifference() const {
    return ValueDifference(Type::Tap);
}
double GeneralUpgrades::GetOfflineTimeValueDifference() const {
    return ValueDifference(Type::OfflineTime);
}
double GeneralUpgrades::GetBonusInMinValueDifference() const {
    return ValueDifference(Type::BonusInMin);
}

void GeneralUpgrades::TapUpgrade(bool isAds) {
    Upgrade(Type::Tap, isAds);
}
void GeneralUpgrades::OfflineTimeUpgrade(bool isAds) {
    Upgrade(Type::OfflineTime, isAds);
}
void GeneralUpgrades::BonusInMinUpgrade(bool isAds) {
    Upgrade(Type::BonusInMin, isAds);
}

// The three In methods take the step without payment and without a check against the highest
// level; those belong to Upgrade.
void GeneralUpgrades::TapUpgardeIn() {
    UpgradeIn(Type::Tap);
}
void GeneralUpgrades::OfflineTimeUpgradeIn() {
    UpgradeIn(Type::OfflineTime);
}
void GeneralUpgrades::BonusInMinUpgradeIn() {
    UpgradeIn(Type::BonusInMin);
}

// Strictly below: with a maximum of 10, level 9 can still be raised and level 10 cannot.
bool GeneralUpgrades::BelowMax(Type type) const {
    return static_cast<double>(Level(type)) < static_cast<double>(MaxLevel(type));
}

// Changes the level and its derived value together, in that order, because the getter reads the
// new level. It does not write the level to the store, which lets Upgrade also use it to put an
// earlier level back.
void GeneralUpgrades::SetLevel(Type type, int level) {
    switch (type) {
        case Type::Tap:
            tapLevel = level;
            tapValue = GetTapValue();
            MainData::Require().CreateEnergy(tapValue);
            break;
        case Type::OfflineTime:
            offlineTimeLevel = level;
            offlineTimeValue = GetOfflineTimeValue();
            break;
        case Type::BonusInMin:
            bonusInMinLevel = level;
            bonusInMinValue = GetBonusInMinValue();
            break;
    }
}

// The level is noted before anything changes; it serves both to restore the members and to
// recognise an outdated video reward.
void GeneralUpgrades::Upgrade(Type type, bool isAds) {
    const int levelBefore = Level(type);
    if (!isAds) {
        // The price and the level are saved together.
        MainData::InOneChange(
            [&] {
                // Tested here, against the balance as stored now: a press the panel has not caught up with
                // (twice in a frame, before its first refresh) buys nothing it cannot pay for.
                MainData* main = MainData::Instance();
                if (!BelowMax(type)) {
                    world().GetLog().Error(std::string(LevelKey(type)) +
                                           " is at its highest level; nothing bought");
                    return;
                }
                // Payment comes before the step, since Price follows the current level and would
                // already be the next step's price afterwards. If the spending is refused, the
                // level stays as it was.
                if (main && main->SpendEnergy(Price(type), LevelKey(type))) {
                    UpgradeIn(type);
                }
            },
            [&] { SetLevel(type, levelBefore); });
        return;
    }
    // Sent before the video is requested, so it counts presses and not rewards granted.
    AnalyticsReporter::Report("upgrade_for_rewarded",
                              MainData::Combine({MainData::GetStandartParameters(),
                                                 MainData::UpgradeType(std::string(LevelKey(type)))}));
    if (!showRewardAd) {
        return;
    }
    // Captures only plain values and looks the instance up again when the reward arrives, since
    // the object may be gone by then.
    showRewardAd(BonusTypeEnum::free_upgrade, [type, levelBefore] {
        GeneralUpgrades* upgrades = GeneralUpgrades::Instance();
        // One video, one step: a second video for the same step, or one that ends after the top was
        // reached, grants nothing.
        if (!upgrades || upgrades->Level(type) != levelBefore || !upgrades->BelowMax(type)) {
            return;
        }
        MainData::InOneChange([upgrades, type] { upgrades->UpgradeIn(type); },
                              [upgrades, type, levelBefore] { upgrades->SetLevel(type, levelBefore); });
    });
}

// The price is taken before SetLevel, so the report carries the cost of this step. The panel is
// refreshed after the level and the store are updated, so it can show the new state.
void GeneralUpgrades::UpgradeIn(Type type) {
    const double price = Price(type);
    const int level = Level(type) + 1;
    SetLevel(type, level);
    world().Store().SetInt(LevelKey(type), level);
    world().GetHaptics().Play(HapticStrength::Medium);
    if (GeneralUpgradesUI* ui = GeneralUpgradesUI::Instance()) {
        ui->RefreshInfo();
    }
    // Limits the reports to levels 1 to 4, multiples of five and the highest level: with a maximum
    // of 12 those are 1, 2, 3, 4, 5, 10 and 12.
    if (level < 5 || level % 5 == 0 || static_cast<double>(level) == static_cast<double>(MaxLevel(type))) {
        AnalyticsReporter::Report(
            "upgrade_energy", MainData::Combine({MainData::GetStandartParameters(),
                                                 MainData::EnergyMinus(price), MainData::UpgradeLevel(level),
                                                 MainData::UpgradeName(std::string(LevelKey(type)))}));
    }
}

}  // namespace qv
