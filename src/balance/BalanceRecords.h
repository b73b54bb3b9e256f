#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qv {

// The balance records: plain data shipped with the game (content/balance) and overwritten in part by the
// remote balance at start-up. The holder owns one object per record; consumers keep pointers to them.

// Decor category; the value is the index into the decor catalogue.
enum class RoomItemType : int32_t {
    BedKey = 0,
    PonieKey = 1,
    CarpetKey = 2,
    ChildChairKey = 3,
    ClockKey = 4,
    ClosetKey = 5,
    CurtainKey = 6,
    ComodKey = 7,
    ShelfKey = 8,
    RoomWallKey = 9,
    WindowKey = 10,
};
inline constexpr int kRoomItemTypeCount = 11;

// The kind of a prize of the roulette, the daily calendar and the gifts.
enum class RewardType : int32_t {
    Energy = 0,
    RoomItem = 1,
    Diamonds = 2,
    Booster = 3,
    FreeSpin = 4,
    Ips = 5,
};

// The booster a prize grants, in the booster controller's numbering (the booster panels number them
// differently).
enum class BonusType : int32_t {
    autoClick = 0,
    energyX2 = 1,
    addEnergy = 2,
};

// A prize: what kind and how much.
struct RewardBase {
    RewardType rewardType = RewardType::Energy;
    double value = 0.0;

    // The text-catalogue entry of the unit word shown after the value ("" when the kind has none).
    const char* UnitsEntry() const;
};

// The three general upgrades: tap value, offline time cap (minutes) and offline earnings percent.
struct GeneralUpgradesData {
    double tapBasePrice = 0.0;
    float tapCoef = 1.0f;
    float tapMaxLvl = 0.0f;
    float tapBaseValue = 0.0f;
    float tapCoefValue = 1.0f;
    bool tapAdsEnable = false;
    int32_t tapBeginAdsLevel = 0;
    int32_t tapStepAdsLevel = 1;
    float tapAdsCoefValue = 1.0f;

    double offlineTimeBasePrice = 0.0;
    float offlineTimeCoef = 1.0f;
    float offlineTimeMaxLvl = 0.0f;
    float offlineTimeLimitBase = 0.0f;
    float offlineTimeLimitCoef = 1.0f;
    bool offlineTimeAdsEnable = false;
    int32_t offlineTimeBeginAdsLevel = 0;
    int32_t offlineTimeStepAdsLevel = 1;
    float offlineTimeAdsCoefValue = 1.0f;

    double bonusInMinBase = 0.0;
    float bonusInMinCoef = 1.0f;
    float bonusInMinMaxLvl = 0.0f;
    float bonusInMinProc = 0.0f;
    float bonusInMinProcCoef = 1.0f;
    bool bonusInMinAdsEnable = false;
    int32_t bonusInMinBeginAdsLevel = 0;
    int32_t bonusInMinStepAdsLevel = 1;
    float bonusInMinAdsCoefValue = 1.0f;
};

// One group upgrade (diet, leisure, physical or relaxation): its percent multiplies the income of the person
// upgrades of its group.
struct GroupUpgradeData {
    double basePrice = 0.0;
    float coef = 1.0f;
    int32_t maxLevel = 0;
    float value = 0.0f;
    float valueCoef = 1.0f;
    int32_t requirementsWeek = 0;
};

// The energy prices of unlocking a person and of starting her next baby.
struct PersonPricesData {
    double unlockPrice = 0.0;
    // Indexed by the prestige level the person is leaving (entry 1: the second baby, entry 2: the third).
    std::vector<double> newBabyPrices;
};

// One upgrade of one baby of one person, as the balance files give it. Its level and what the list shows of
// it are the game's (PersonUpgradeState, kept by the person-upgrade logic beside each record).
struct PersonUpgradeData {
    std::string upgradeName;
    std::string category;  // "diet", "leisure", "physical" or "relaxation"; anything else earns nothing
    double baseCost = 0.0;
    float coeff = 1.0f;  // price divisor: each level adds baseCost / coeff to the next price
    double ips = 0.0;
    int32_t levelCap = 0;
    // Upgrades of the same baby that must reach unlockReqLevels first (non-owning, resolved from
    // unlockReqUpgradeIndexes by PersonUpgradesData::ResolveRequirements).
    std::vector<PersonUpgradeData*> unlockReqUpgrades;
    std::vector<int32_t> unlockReqLevels;
    // The positions of unlockReqUpgrades in the baby's list, as written in the balance files.
    std::vector<int32_t> unlockReqUpgradeIndexes;
    // The person the record belongs to, set when the balance is taken.
    int32_t personNumber = 0;

    int32_t LevelCap() const { return levelCap; }
    void SetLevelCap(int32_t cap) { levelCap = cap; }

    // Price of level `level`: baseCost + baseCost / coeff * level.
    double GetCost(int32_t level) const;
    // Price of a purchase of `amount` levels at level `level`: the prices of levels level .. level + amount,
    // that is amount + 1 level prices.
    double GetTotalCost(int32_t level, int32_t amount) const;
    double GetEnergyAddByLevel(int32_t level) const { return ips * level; }
};

// The twelve upgrades of one baby, in display order (index = upgrade number).
struct PersonUpgradesData {
    std::vector<PersonUpgradeData> personUpgradesData;

    PersonUpgradesData() = default;
    // Copies point their requirements at their own upgrades, not at the original's.
    PersonUpgradesData(const PersonUpgradesData& other);
    PersonUpgradesData& operator=(const PersonUpgradesData& other);
    PersonUpgradesData(PersonUpgradesData&&) noexcept = default;
    PersonUpgradesData& operator=(PersonUpgradesData&&) noexcept = default;

    int32_t GetTotalLevelsSum() const;
    // The position of `upgrade` in the list (a requirement's target); -1 when it is not one of these.
    int32_t IndexOf(const PersonUpgradeData* upgrade) const;
    // Points every upgrade's unlockReqUpgrades at the upgrades named by its unlockReqUpgradeIndexes; an index
    // outside the list is skipped (the balance check reports it).
    void ResolveRequirements();
};

// The upgrade sets of one person, indexed by prestige level (1..3 are the babies; 0 exists for the tutorial).
struct PersonUpgradePprestigesDataArray {
    std::vector<PersonUpgradesData> prestige;
};

// Week thresholds of one person: entry k is the level sum at which week k + 1 is finished.
struct WeeksData {
    std::vector<int32_t> countsForWeeks;
};

// Factors of the energy week reward, indexed by shown week - 1.
struct RewardForWeeksData {
    std::vector<float> rewardMultipiers;
    std::vector<float> ipsRewardMultipiers;
};

// Diamonds paid for a completed week by one person; 0 means the week pays energy instead.
struct RoomRewardForWeeksData {
    std::vector<double> rewards;
};

// The timed boosters and the add-energy booster.
struct BonusesData {
    float addEnergyCoef = 0.0f;
    int32_t doubleEnergyMin = 0;
    int32_t autoclickMin = 0;
    float hideTime = 0.0f;
    float againTime = 0.0f;
    int32_t weekToShowAddEnergy = 0;
    int32_t weekToShowAutoClick = 0;
    int32_t weekToShowEnergyX2 = 0;
    bool showAddEnergyWithTutor = false;
    bool showAutoClickWithTutor = false;
    bool showEnergyX2WithTutor = false;
    bool firstAddEnergyFree = false;
    bool firstAutoClickFree = false;
    bool firstEnergyX2Free = false;
};

// Interstitial and rate-prompt timing.
struct AdsSettingsData {
    float interstitialStartDelay = 0.0f;
    float interstitialIntervalDelay = 0.0f;
    int32_t interstitialStartShowWeek = 0;
    int32_t rateUsFirstStartShowWeek = 0;
    int32_t rateUsSecondStartShowWeek = 0;
    int32_t rateUsPerons2StartShowWeek = 0;
};

// Tutorial triggers.
struct TutorialData {
    int32_t openX10X100TutrWeek = 0;
    int32_t openGeneralUpgradeTutrWeek = 0;
    bool isGeneralUpgradeWithWeekTrigger = false;
};

// A day of the calendar or a gift of the chain: a prize with its wait, and the booster it grants when the
// prize is a booster's time.
struct TimedReward : RewardBase {
    int32_t waitMinutes = 0;
    BonusType optionalBoosterType = BonusType::autoClick;
};

// The seven-day calendar of daily rewards.
struct DailyData {
    using DailyReward = TimedReward;

    int32_t weekToShow = 0;
    std::vector<DailyReward> rewards;
};

// The chain of five gifts.
struct GiftData {
    using Gift = TimedReward;

    int32_t weekToShow = 0;
    std::vector<Gift> gifts;

    // The gift at position `index` of the chain (the gift manager keeps the index in the save). An index past
    // the end gives the last gift and a negative one the first, so a damaged or outdated index never reads
    // outside the chain; with no gifts at all an empty gift (0 energy) is returned.
    const Gift& GiftAt(int32_t index) const;
};

// The roulette wheel and the arrow's turn.
struct RouletteData {
    struct Spin : RewardBase {
        BonusType optionalBoosterType = BonusType::autoClick;

        double GetMoneyReward() const { return value; }
        double GetDecorCurrencyReward() const { return value; }
        double GetRewardTime(BonusType) const { return value; }
    };

    int32_t weekToShow = 0;
    int32_t freeSpinTimer = 0;  // minutes
    int32_t initSpinCount = 0;
    float spinCount = 0.0f;       // whole turns before the prize
    float spinSpeed = 0.0f;       // degrees per second
    float minSpinSpeed = 0.0f;    // lowest speed factor while speeding up and slowing down
    float startSlowAngle = 0.0f;  // degrees
    float beginSlowAngle = 0.0f;  // degrees
    float delayShowSimpleTakeButton = 0.0f;
    std::vector<float> chances;
    std::vector<Spin> spins;

    // Lookups that the spin flow does not use.
    float moneyProbability = 0.0f;
    float roomItemProbability = 0.0f;
    float softCurrencyProbability = 0.0f;
    float boosterProbability = 0.0f;
    float freeSpinProbability = 0.0f;
    double energyBase = 0.0;
    float energyCoeff = 1.0f;
    double energyPerLevel = 0.0;
    float rewardTimeAutoClick = 0.0f;
    float rewardTimeEnergyX2 = 0.0f;
    float rewardTimeAddEnergy = 0.0f;

    float GetProbability(RewardType type) const;
    // energyBase, then per level of `level`: times energyCoeff plus energyPerLevel.
    double GetMoneyReward(int32_t level) const;
    // The value of slot 5 (0 when the wheel has fewer slots).
    double GetDiamondsReward() const;
    float GetRewardTime(BonusType type) const;
};

// One decor variant.
struct RoomItemData {
    RoomItemType itemType = RoomItemType::BedKey;
    double price = 0.0;  // diamonds
    double multi = 0.0;  // percent added to the decor bonus while selected
    int32_t adWatchToOpen = 0;
    std::string sprite;  // icon name

    // Carried by the record; no flow reads them.
    int32_t id = 0;
    double ips = 0.0;
    double valueCap = 0.0;
    int32_t openWeek = 0;
};

// The fifteen variants of one decor category.
struct RoomItemDataArray {
    static constexpr int kItemCount = 15;
    std::vector<RoomItemData> array = std::vector<RoomItemData>(kItemCount);
};

// The baby's weight and length for each pregnancy week (index = week - 1); filled from the scene content.
struct NewBabySizesData {
    std::vector<float> weightList;
    std::vector<float> lengthList;
};

// Staging records of the remote person-upgrade texts: one entry per upgrade of one baby.
struct PersonUpgradesNumsData {
    std::vector<double> ips;
    std::vector<double> baseCost;
    std::vector<float> multipliers;

    // The current values of `upgrades` (so a partial remote text acts as a partial overwrite).
    static PersonUpgradesNumsData From(const PersonUpgradesData& upgrades);
    // Writes baseCost, coeff and ips of every upgrade that has an entry in all three lists; returns how many
    // upgrades were written.
    int CopyInto(PersonUpgradesData& upgrades) const;
};

// Staging records of the remote person-upgrade texts of one person: prestige levels 1..3.
struct PersonUpgradeNumsDataArray {
    std::vector<PersonUpgradesNumsData> numsData = std::vector<PersonUpgradesNumsData>(3);
};

// Staging record of a remote decor text: one entry per variant of one category.
struct RoomItemNumsData {
    std::vector<double> price;
    std::vector<double> multi;
    std::vector<int32_t> ads;

    static RoomItemNumsData From(const RoomItemDataArray& items);
    // Writes price, multi and adWatchToOpen of every variant that has an entry in all three lists; returns
    // how many variants were written.
    int CopyInto(RoomItemDataArray& items) const;
};

// Person number -> records, as the holder keys them.
using PersonUpgradeDataWithPersonNumWithPrestiges = std::map<int32_t, PersonUpgradePprestigesDataArray>;
using WeeksDataWithPersonNum = std::map<int32_t, WeeksData>;
using RoomRewardsDataWithPersonNum = std::map<int32_t, RoomRewardForWeeksData>;
using PersonUpgradeNumsDataWithPersonNum = std::map<int32_t, PersonUpgradeNumsDataArray>;

// The names of the enumerations' values, by value.
const char* RoomItemTypeName(RoomItemType type);
const char* RewardTypeName(RewardType type);
const char* BonusTypeName(BonusType type);

}  // namespace qv
