#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "balance/BalanceRecords.h"

namespace qv {

// The balance records of the game and their one owner. Every record is one object at a fixed address for the
// life of the database: consumers keep pointers to them, and the remote balance overwrites them in place.
class BalanceDatabase {
public:
    static constexpr int kPersonCount = 5;
    static constexpr int kPrestigeEntries = 4;  // 0 (tutorial prices) and the babies 1..3
    static constexpr int kBabiesPerPerson = kPrestigeEntries - 1;
    static constexpr int kUpgradeCount = 12;
    static constexpr int kWeekCount = 40;
    static constexpr int kGroupCount = 4;  // diet, leisure, physical, relaxation
    static constexpr const char* kGroupNames[kGroupCount] = {"diet", "leisure", "physical", "relaxation"};

    // Empty records; LoadFromDirectory fills them.
    BalanceDatabase();
    ~BalanceDatabase();
    BalanceDatabase(const BalanceDatabase&) = delete;
    BalanceDatabase& operator=(const BalanceDatabase&) = delete;

    // Reads the balance files of `directory` (content/balance), checks every field and the rules between
    // them, and only then takes the values. Throws ContentError with every fault ("<file>: <field path>:
    // <problem>"); the records are then left as they were. Call before handing out references: the lists are
    // rebuilt.
    void LoadFromDirectory(const std::filesystem::path& directory);

    // The faults of the current values that span several fields (thresholds against caps, requirements, the
    // list entries the game indexes), as "<field path>: <problem>"; empty when sound. Useful after a remote
    // overwrite too.
    std::vector<std::string> CheckConsistency() const;

    // The balance file that holds a top-level field, e.g. "persons.json" for "weeksDatas".
    static const char* FileOf(const std::string& fieldName);
    static std::vector<std::string> FileNames();

    PersonUpgradeDataWithPersonNumWithPrestiges personsUpgradeDatas;
    WeeksDataWithPersonNum weeksDatas;
    TutorialData tutorialData;
    BonusesData bonusesData;
    GeneralUpgradesData generalUpgradesData;
    std::array<GroupUpgradeData, kGroupCount> groupsUpgradesDatas;
    std::vector<PersonPricesData> personPricesDatas;
    AdsSettingsData adsSettingsData;
    std::vector<RoomItemDataArray> roomItemDatas;
    RewardForWeeksData rewardForWeeksData;
    RoomRewardsDataWithPersonNum roomRewardForWeeksDatas;
    NewBabySizesData newBabySizesData;  // filled from the scene content, not from the balance files
    RouletteData rouletteData;
    GiftData giftData;
    DailyData dailyData;
    float noThanksDelay = 2.0f;
    std::vector<RoomItemType> itemTypes;

private:
    void TakeFrom(BalanceDatabase& loaded);
};

}  // namespace qv
