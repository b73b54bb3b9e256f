/*
 * Binds the text field names of each balance record to its members, together with the rule a value
 * has to meet. Each FieldsOf specialization builds its table on the first call, keeps it in a
 * function-local static and returns the same const reference from then on. The tables hold
 * pointers to members, not objects, so one table serves every record of its type. Some fields are
 * lists of records with a table of their own, so a rule changed in an inner table also reaches the
 * outer record. Several list lengths repeat constants of BalanceDatabase as separate numbers and
 * have to be changed together with them.
 */
#include "balance/BalanceFields.h"

namespace qv {

namespace {

// The rules shared by many fields. Bounds here say what a value can mean at all (a price is not negative, a
// divisor not 0); what the design expects of the shipped numbers is checked by BalanceDatabase.
constexpr FieldRule kAny{};
// Accepts 0, so a zero price, delay or week passes and -1 does not. On a list field the bound is
// meant for the entries, not for the list's length.
constexpr FieldRule kNonNegative = FieldRule{}.AtLeast(0);
// Stricter than kNonNegative by the value 0 alone: a baseCost of 0 is refused where a tapBasePrice
// of 0 passes. Not every coefficient uses it; energyCoeff and addEnergyCoef may be 0.
constexpr FieldRule kPositive = FieldRule{}.Positive();
// Asks only that some text is there. What the text names is outside this rule.
constexpr FieldRule kText = FieldRule{}.NonEmpty();

// Lists read by index declare how many entries the game reads (MinCount), which a remote text must give
// too: by week 1..40 (and the room rewards by week 0..40), the new-baby prices by the baby being left
// (1 and 2; entry 0 unused), the daily and gift prizes by their day and step. The staged person-upgrade and
// decor lists are copied entry by entry, so a short one changes only what it covers.
constexpr size_t kWeeks = 40;
// The price is looked up by the number of the baby being left, so leaving baby 2 reads index 2. A
// list of two entries would end at index 1.
constexpr size_t kNewBabyPrices = 3;  // entries 1 and 2: the second and the third baby

}  // namespace

// Three upgrades lie flat in this one record under the prefixes tap, offlineTime and bonusInMin.
// They share no sub-record, so a rule meant for all three has to be changed three times.
template <>
const FieldTable<GeneralUpgradesData>& FieldsOf<GeneralUpgradesData>() {
    using R = GeneralUpgradesData;
    // The chain fills a temporary, and the static takes the finished table before that temporary
    // ends. C++ initializes such a static once even if two threads make the first call together.
    // The string is the name used in the text and the pointer is the member, so renaming a member
    // in code leaves existing texts readable as long as the string stays. The other tables here
    // are built the same way.
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("tapBasePrice", &R::tapBasePrice, kNonNegative)
            .Field("tapCoef", &R::tapCoef, kPositive)
            .Field("tapMaxLvl", &R::tapMaxLvl, kNonNegative)
            .Field("tapBaseValue", &R::tapBaseValue, kNonNegative)
            .Field("tapCoefValue", &R::tapCoefValue, kPositive)
            .Field("tapAdsEnable", &R::tapAdsEnable, kAny)
            .Field("tapBeginAdsLevel", &R::tapBeginAdsLevel, kNonNegative)
            .Field("tapStepAdsLevel", &R::tapStepAdsLevel, kNonNegative)
            .Field("tapAdsCoefValue", &R::tapAdsCoefValue, kPositive)
            .Field("offlineTimeBasePrice", &R::offlineTimeBasePrice, kNonNegative)
            .Field("offlineTimeCoef", &R::offlineTimeCoef, kPositive)
            .Field("offlineTimeMaxLvl", &R::offlineTimeMaxLvl, kNonNegative)
            .Field("offlineTimeLimitBase", &R::offlineTimeLimitBase, kNonNegative)
            .Field("offlineTimeLimitCoef", &R::offlineTimeLimitCoef, kPositive)
            .Field("offlineTimeAdsEnable", &R::offlineTimeAdsEnable, kAny)
            .Field("offlineTimeBeginAdsLevel", &R::offlineTimeBeginAdsLevel, kNonNegative)
            .Field("offlineTimeStepAdsLevel", &R::offlineTimeStepAdsLevel, kNonNegative)
            .Field("offlineTimeAdsCoefValue", &R::offlineTimeAdsCoefValue, kPositive)
            .Field("bonusInMinBase", &R::bonusInMinBase, kNonNegative)
            .Field("bonusInMinCoef", &R::bonusInMinCoef, kPositive)
            .Field("bonusInMinMaxLvl", &R::bonusInMinMaxLvl, kNonNegative)
            .Field("bonusInMinProc", &R::bonusInMinProc, kNonNegative)
            .Field("bonusInMinProcCoef", &R::bonusInMinProcCoef, kPositive)
            .Field("bonusInMinAdsEnable", &R::bonusInMinAdsEnable, kAny)
            .Field("bonusInMinBeginAdsLevel", &R::bonusInMinBeginAdsLevel, kNonNegative)
            .Field("bonusInMinStepAdsLevel", &R::bonusInMinStepAdsLevel, kNonNegative)
            .Field("bonusInMinAdsCoefValue", &R::bonusInMinAdsCoefValue, kPositive);
    return table;
}

// One table serves all the group records of BalanceDatabase, so a rule cannot differ between, say,
// diet and leisure. A maxLevel or requirementsWeek of 0 passes.
template <>
const FieldTable<GroupUpgradeData>& FieldsOf<GroupUpgradeData>() {
    using R = GroupUpgradeData;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("basePrice", &R::basePrice, kNonNegative)
                                           .Field("coef", &R::coef, kPositive)
                                           .Field("maxLevel", &R::maxLevel, kNonNegative)
                                           .Field("value", &R::value, kNonNegative)
                                           .Field("valueCoef", &R::valueCoef, kPositive)
                                           .Field("requirementsWeek", &R::requirementsWeek, kNonNegative);
    return table;
}

template <>
const FieldTable<PersonPricesData>& FieldsOf<PersonPricesData>() {
    using R = PersonPricesData;
    // MinCount derives a new rule from the constant and leaves kNonNegative as it is for the other
    // fields. With a minimum of 3, the list 0, 500, 900 passes and 0, 500 is too short. Entry 0 is
    // never used as a price but still has to be there, as it keeps the others at their index.
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("unlockPrice", &R::unlockPrice, kNonNegative)
            .Field("newBabyPrices", &R::newBabyPrices, kNonNegative.MinCount(kNewBabyPrices));
    return table;
}

// unlockReqUpgrades is the one field here whose text name differs from its member: the text gives
// positions, which land in unlockReqUpgradeIndexes. One upgrade does not know the length of the
// list it stands in, so the rule can settle only the lower end of a position.
template <>
const FieldTable<PersonUpgradeData>& FieldsOf<PersonUpgradeData>() {
    using R = PersonUpgradeData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("upgradeName", &R::upgradeName, kText)
            .Field("category", &R::category, kText)
            .Field("baseCost", &R::baseCost, kPositive)
            .Field("coeff", &R::coeff, kPositive)
            .Field("ips", &R::ips, kNonNegative)
            .Field("levelCap", &R::levelCap, kNonNegative)
            // In the files a requirement names the upgrade by its position in the same list.
            .Field("unlockReqUpgrades", &R::unlockReqUpgradeIndexes, kNonNegative)
            .Field("unlockReqLevels", &R::unlockReqLevels, kNonNegative);
    return table;
}

template <>
const FieldTable<PersonUpgradesData>& FieldsOf<PersonUpgradesData>() {
    using R = PersonUpgradesData;
    // The hook sits on the list and not on the single upgrade because a requirement is a position
    // in this list: entry 3 may name entry 7, which does not exist yet while entry 3 is being
    // read. The 12 equals BalanceDatabase::kUpgradeCount.
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("personUpgradesData", &R::personUpgradesData, FieldRule{}.Count(12))
            .OnRead([](R& upgrades) { upgrades.ResolveRequirements(); });
    return table;
}

// The four entries are those of BalanceDatabase::kPrestigeEntries: index 0 holds the tutorial
// prices and baby n stands at index n, so baby 3 is the last entry.
template <>
const FieldTable<PersonUpgradePprestigesDataArray>& FieldsOf<PersonUpgradePprestigesDataArray>() {
    using R = PersonUpgradePprestigesDataArray;
    static const FieldTable<R> table = FieldTable<R>().Field("prestige", &R::prestige, FieldRule{}.Count(4));
    return table;
}

// Forty entries serve weeks 1 to 40, so week 40 is the entry at index 39. Count and MinCount are
// both given because the list is read by index: a shorter remote text would leave the late weeks
// without a value. A count of 0 is refused, unlike the weekly multipliers below, where 0 passes.
template <>
const FieldTable<WeeksData>& FieldsOf<WeeksData>() {
    using R = WeeksData;
    static const FieldTable<R> table =
        FieldTable<R>().Field("countsForWeeks", &R::countsForWeeks, kPositive.Count(kWeeks).MinCount(kWeeks));
    return table;
}

// Both lists carry the same rule, so a week that has an entry in one has an entry in the other.
// Changing the length of only one would break that.
template <>
const FieldTable<RewardForWeeksData>& FieldsOf<RewardForWeeksData>() {
    using R = RewardForWeeksData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("rewardMultipiers", &R::rewardMultipiers, kNonNegative.Count(kWeeks).MinCount(kWeeks))
            .Field("ipsRewardMultipiers", &R::ipsRewardMultipiers,
                   kNonNegative.Count(kWeeks).MinCount(kWeeks));
    return table;
}

// One entry more than the other weekly lists. At shown week 40 the payment reads index 39 and the
// display reads index 40, so 40 entries would be one short. No exact Count is set, so a longer
// list is accepted.
template <>
const FieldTable<RoomRewardForWeeksData>& FieldsOf<RoomRewardForWeeksData>() {
    using R = RoomRewardForWeeksData;
    // Read at the shown week - 1 when paid and at the shown week when shown: weeks 0 .. 40.
    static const FieldTable<R> table =
        FieldTable<R>().Field("rewards", &R::rewards, kNonNegative.MinCount(kWeeks + 1));
    return table;
}

// Each of the three bonuses has its own week, tutorial flag and first-free flag, while hideTime
// and againTime exist once for the record. The flags take kAny because both of their values are
// valid.
template <>
const FieldTable<BonusesData>& FieldsOf<BonusesData>() {
    using R = BonusesData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("addEnergyCoef", &R::addEnergyCoef, kNonNegative)
            .Field("doubleEnergyMin", &R::doubleEnergyMin, kNonNegative)
            .Field("autoclickMin", &R::autoclickMin, kNonNegative)
            .Field("hideTime", &R::hideTime, kNonNegative)
            .Field("againTime", &R::againTime, kNonNegative)
            .Field("weekToShowAddEnergy", &R::weekToShowAddEnergy, kNonNegative)
            .Field("weekToShowAutoClick", &R::weekToShowAutoClick, kNonNegative)
            .Field("weekToShowEnergyX2", &R::weekToShowEnergyX2, kNonNegative)
            .Field("showAddEnergyWithTutor", &R::showAddEnergyWithTutor, kAny)
            .Field("showAutoClickWithTutor", &R::showAutoClickWithTutor, kAny)
            .Field("showEnergyX2WithTutor", &R::showEnergyX2WithTutor, kAny)
            .Field("firstAddEnergyFree", &R::firstAddEnergyFree, kAny)
            .Field("firstAutoClickFree", &R::firstAutoClickFree, kAny)
            .Field("firstEnergyX2Free", &R::firstEnergyX2Free, kAny);
    return table;
}

// Each rule looks at one field alone. How the first and the second rate-us week relate to each
// other is not expressed in this table.
template <>
const FieldTable<AdsSettingsData>& FieldsOf<AdsSettingsData>() {
    using R = AdsSettingsData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("interstitialStartDelay", &R::interstitialStartDelay, kNonNegative)
            .Field("interstitialIntervalDelay", &R::interstitialIntervalDelay, kNonNegative)
            .Field("interstitialStartShowWeek", &R::interstitialStartShowWeek, kNonNegative)
            .Field("rateUsFirstStartShowWeek", &R::rateUsFirstStartShowWeek, kNonNegative)
            .Field("rateUsSecondStartShowWeek", &R::rateUsSecondStartShowWeek, kNonNegative)
            .Field("rateUsPerons2StartShowWeek", &R::rateUsPerons2StartShowWeek, kNonNegative);
    return table;
}

// The week fields keep their bound whatever isGeneralUpgradeWithWeekTrigger says, since a rule
// does not depend on the value of another field.
template <>
const FieldTable<TutorialData>& FieldsOf<TutorialData>() {
    using R = TutorialData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("openX10X100TutrWeek", &R::openX10X100TutrWeek, kNonNegative)
            .Field("openGeneralUpgradeTutrWeek", &R::openGeneralUpgradeTutrWeek, kNonNegative)
            .Field("isGeneralUpgradeWithWeekTrigger", &R::isGeneralUpgradeWithWeekTrigger, kAny);
    return table;
}

// Despite its name, optionalBoosterType does not carry the Optional rule that some RoomItemData
// fields have. The two enum fields take kAny, so their valid values come from the enum and not
// from a numeric bound.
template <>
const FieldTable<TimedReward>& FieldsOf<TimedReward>() {
    using R = TimedReward;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("rewardType", &R::rewardType, kAny)
                                           .Field("value", &R::value, kNonNegative)
                                           .Field("waitMinutes", &R::waitMinutes, kNonNegative)
                                           .Field("optionalBoosterType", &R::optionalBoosterType, kAny);
    return table;
}

// Seven prizes sit at indexes 0 to 6. MinCount holds a remote text to the same number, as a list
// of six would leave the seventh day with nothing to read.
template <>
const FieldTable<DailyData>& FieldsOf<DailyData>() {
    using R = DailyData;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("weekToShow", &R::weekToShow, kNonNegative)
                                           .Field("rewards", &R::rewards, FieldRule{}.Count(7).MinCount(7));
    return table;
}

// The same pattern as the daily rewards with five steps, indexes 0 to 4. Adding a step means
// raising Count and MinCount together.
template <>
const FieldTable<GiftData>& FieldsOf<GiftData>() {
    using R = GiftData;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("weekToShow", &R::weekToShow, kNonNegative)
                                           .Field("gifts", &R::gifts, FieldRule{}.Count(5).MinCount(5));
    return table;
}

// Has the reward fields of TimedReward without the wait. The tables are separate, so a rule for
// reward values that should hold for both has to be set in both.
template <>
const FieldTable<RouletteData::Spin>& FieldsOf<RouletteData::Spin>() {
    using R = RouletteData::Spin;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("rewardType", &R::rewardType, kAny)
                                           .Field("value", &R::value, kNonNegative)
                                           .Field("optionalBoosterType", &R::optionalBoosterType, kAny);
    return table;
}

// chances and spins have the same minimum, so indexes 0 to 3 exist in each; more entries are
// accepted. The probability fields are bounded one by one, and no total is asked of them here.
// minSpinSpeed has to lie above 0 and at most at 1: 0.05 and 1 pass, 0 and 1.5 do not.
template <>
const FieldTable<RouletteData>& FieldsOf<RouletteData>() {
    using R = RouletteData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("weekToShow", &R::weekToShow, kNonNegative)
            .Field("freeSpinTimer", &R::freeSpinTimer, kPositive)
            .Field("initSpinCount", &R::initSpinCount, kNonNegative)
            .Field("spinCount", &R::spinCount, kNonNegative)
            .Field("spinSpeed", &R::spinSpeed, kPositive)
            // 0 would leave the arrow standing at its start.
            .Field("minSpinSpeed", &R::minSpinSpeed, kPositive.AtMost(1))
            .Field("startSlowAngle", &R::startSlowAngle, kPositive)
            .Field("beginSlowAngle", &R::beginSlowAngle, kPositive)
            .Field("delayShowSimpleTakeButton", &R::delayShowSimpleTakeButton, kNonNegative)
            .Field("chances", &R::chances, kNonNegative.MinCount(4))
            .Field("spins", &R::spins, FieldRule{}.MinCount(4))
            .Field("moneyProbability", &R::moneyProbability, kNonNegative)
            .Field("roomItemProbability", &R::roomItemProbability, kNonNegative)
            .Field("softCurrencyProbability", &R::softCurrencyProbability, kNonNegative)
            .Field("boosterProbability", &R::boosterProbability, kNonNegative)
            .Field("freeSpinProbability", &R::freeSpinProbability, kNonNegative)
            .Field("energyBase", &R::energyBase, kNonNegative)
            .Field("energyCoeff", &R::energyCoeff, kNonNegative)
            .Field("energyPerLevel", &R::energyPerLevel, kNonNegative)
            .Field("rewardTimeAutoClick", &R::rewardTimeAutoClick, kNonNegative)
            .Field("rewardTimeEnergyX2", &R::rewardTimeEnergyX2, kNonNegative)
            .Field("rewardTimeAddEnergy", &R::rewardTimeAddEnergy, kNonNegative);
    return table;
}

// The last four fields are marked Optional, so an item may leave them out, but a value that is
// given still must not be negative. The first five have no such mark.
template <>
const FieldTable<RoomItemData>& FieldsOf<RoomItemData>() {
    using R = RoomItemData;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("itemType", &R::itemType, kAny)
                                           .Field("price", &R::price, kNonNegative)
                                           .Field("multi", &R::multi, kNonNegative)
                                           .Field("adWatchToOpen", &R::adWatchToOpen, kNonNegative)
                                           .Field("sprite", &R::sprite, kText)
                                           .Field("id", &R::id, kNonNegative.Optional())
                                           .Field("ips", &R::ips, kNonNegative.Optional())
                                           .Field("valueCap", &R::valueCap, kNonNegative.Optional())
                                           .Field("openWeek", &R::openWeek, kNonNegative.Optional());
    return table;
}

// The length comes from the record's own constant, so this rule follows a change of kItemCount by
// itself. The lists of RoomItemNumsData below give their length as a plain number and do not.
template <>
const FieldTable<RoomItemDataArray>& FieldsOf<RoomItemDataArray>() {
    using R = RoomItemDataArray;
    static const FieldTable<R> table =
        FieldTable<R>().Field("array", &R::array, FieldRule{}.Count(RoomItemDataArray::kItemCount));
    return table;
}

// BalanceDatabase fills this record from the scene content and not from the balance files, yet it
// has a table like the others. Weight and length share one rule so that a week index fits both
// lists.
template <>
const FieldTable<NewBabySizesData>& FieldsOf<NewBabySizesData>() {
    using R = NewBabySizesData;
    static const FieldTable<R> table =
        FieldTable<R>()
            .Field("weightList", &R::weightList, kNonNegative.Count(kWeeks).MinCount(kWeeks))
            .Field("lengthList", &R::lengthList, kNonNegative.Count(kWeeks).MinCount(kWeeks));
    return table;
}

// Holds columns where PersonUpgradesData holds rows: entry i of each list belongs to upgrade i.
// Count stands without MinCount because these lists are copied entry by entry, so a remote ips
// list of 5 values changes upgrades 0 to 4 and leaves the other 7 alone.
template <>
const FieldTable<PersonUpgradesNumsData>& FieldsOf<PersonUpgradesNumsData>() {
    using R = PersonUpgradesNumsData;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("ips", &R::ips, kNonNegative.Count(12))
                                           .Field("baseCost", &R::baseCost, kPositive.Count(12))
                                           .Field("multipliers", &R::multipliers, kPositive.Count(12));
    return table;
}

// One entry fewer than the prestige list of PersonUpgradePprestigesDataArray, so an index into one
// must not be used unchanged for the other.
template <>
const FieldTable<PersonUpgradeNumsDataArray>& FieldsOf<PersonUpgradeNumsDataArray>() {
    using R = PersonUpgradeNumsDataArray;
    static const FieldTable<R> table = FieldTable<R>().Field("numsData", &R::numsData, FieldRule{}.Count(3));
    return table;
}

// Three columns of equal length, again without MinCount: a remote price list of 4 values touches
// items 0 to 3 only. A change of length has to be made in all three.
template <>
const FieldTable<RoomItemNumsData>& FieldsOf<RoomItemNumsData>() {
    using R = RoomItemNumsData;
    static const FieldTable<R> table = FieldTable<R>()
                                           .Field("price", &R::price, kNonNegative.Count(15))
                                           .Field("multi", &R::multi, kNonNegative.Count(15))
                                           .Field("ads", &R::ads, kNonNegative.Count(15));
    return table;
}

}  // namespace qv
