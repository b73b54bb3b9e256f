#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BalanceTestUtil.h"
#include "balance/BalanceDatabase.h"
#include "balance/BalanceFields.h"

namespace qv {
namespace {

// The shipped balance, loaded fresh for each case, as the remote step finds it at start-up.
class RemoteOverwrite : public ::testing::Test {
protected:
    void SetUp() override { db.LoadFromDirectory(test::ShippedBalanceDir()); }

    template <class T>
    OverwriteResult Apply(T& record, const std::string& text, const std::string& key = "test_key") {
        return ApplyRemoteText(record, text, key, log);
    }

    BalanceDatabase db;
    std::vector<std::string> log;
};

// "group_upgrades_2" with only maxLevel changes the maxLevel of entry 1 and nothing else.
TEST_F(RemoteOverwrite, OneMemberChangesOneField) {
    const std::array<GroupUpgradeData, 4> before = db.groupsUpgradesDatas;
    OverwriteResult result = Apply(db.groupsUpgradesDatas[1], R"({"maxLevel": 50})", "group_upgrades_2");

    EXPECT_TRUE(result.isObject);
    EXPECT_EQ(result.applied, 1);
    EXPECT_EQ(result.rejected, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(db.groupsUpgradesDatas[1].maxLevel, 50);
    const GroupUpgradeData& g = db.groupsUpgradesDatas[1];
    EXPECT_EQ(g.basePrice, before[1].basePrice);
    EXPECT_EQ(g.coef, before[1].coef);
    EXPECT_EQ(g.value, before[1].value);
    EXPECT_EQ(g.valueCoef, before[1].valueCoef);
    EXPECT_EQ(g.requirementsWeek, before[1].requirementsWeek);
    for (size_t i : {0u, 2u, 3u}) {
        EXPECT_EQ(db.groupsUpgradesDatas[i].maxLevel, before[i].maxLevel) << i;
    }
}

// A JSON list of `n` numbers from `first` on, `step` apart.
std::string Numbers(size_t n, double first = 1, double step = 1) {
    std::string list = "[";
    for (size_t i = 0; i < n; ++i) {
        list += (i ? ", " : "") + std::to_string(first + step * static_cast<double>(i));
    }
    return list + "]";
}

TEST_F(RemoteOverwrite, ListsAreReplacedWhole) {
    Apply(db.weeksDatas[0], R"({"countsForWeeks": )" + Numbers(40, 5, 5) + "}", "person_1_weeks");
    ASSERT_EQ(db.weeksDatas[0].countsForWeeks.size(), 40u);
    EXPECT_EQ(db.weeksDatas[0].countsForWeeks[2], 15);
    EXPECT_EQ(db.weeksDatas[0].countsForWeeks.back(), 200);

    const size_t longer = db.rewardForWeeksData.rewardMultipiers.size() + 5;
    std::string many = "[";
    for (size_t i = 0; i < longer; ++i) {
        many += (i ? ", " : "") + std::to_string(i);
    }
    Apply(db.rewardForWeeksData, R"({"rewardMultipiers": )" + many + "]}");
    EXPECT_EQ(db.rewardForWeeksData.rewardMultipiers.size(), longer);
    EXPECT_EQ(db.rewardForWeeksData.rewardMultipiers.back(), static_cast<float>(longer - 1));
    EXPECT_EQ(db.rewardForWeeksData.ipsRewardMultipiers.size(), 40u);  // no member: kept
}

TEST_F(RemoteOverwrite, UnknownMembersAreIgnored) {
    const BonusesData before = db.bonusesData;
    OverwriteResult result = Apply(
        db.bonusesData, R"({"autoclickMin": 9, "AutoclickMin": 1, "colour": "red", "nested": {"a": 1}})");
    EXPECT_EQ(result.applied, 1);
    EXPECT_EQ(result.ignored, 3);
    EXPECT_EQ(result.rejected, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(db.bonusesData.autoclickMin, 9);
    EXPECT_EQ(db.bonusesData.doubleEnergyMin, before.doubleEnergyMin);
}

// A member of the wrong type is logged with the key and the member; its field keeps its value, the others
// apply.
TEST_F(RemoteOverwrite, WrongTypeIsLoggedAndKept) {
    const GroupUpgradeData before = db.groupsUpgradesDatas[2];
    OverwriteResult result =
        Apply(db.groupsUpgradesDatas[2], R"({"maxLevel": "high", "coef": 2.5})", "group_upgrades_3");
    EXPECT_EQ(result.applied, 1);
    EXPECT_EQ(result.rejected, 1);
    EXPECT_EQ(db.groupsUpgradesDatas[2].maxLevel, before.maxLevel);
    EXPECT_FLOAT_EQ(db.groupsUpgradesDatas[2].coef, 2.5f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("group_upgrades_3"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("maxLevel"), std::string::npos) << log[0];
}

// How JSON values meet the field types: numbers are numbers whatever their form, but a whole-number field
// takes no fraction, a flag takes only true or false, and a list with one bad entry is kept whole.
struct TypeCase {
    const char* text;
    bool taken;
};

class RemoteTypes : public RemoteOverwrite, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(RemoteTypes, AppliesOrKeeps) {
    GeneralUpgradesData& g = db.generalUpgradesData;
    const GeneralUpgradesData before = g;
    OverwriteResult result = Apply(g, GetParam().text, "general_upgrades");
    EXPECT_EQ(result.rejected == 0, GetParam().taken) << GetParam().text;
    EXPECT_EQ(log.empty(), GetParam().taken) << GetParam().text;
    if (!GetParam().taken) {
        EXPECT_EQ(g.tapBeginAdsLevel, before.tapBeginAdsLevel);
        EXPECT_EQ(g.tapCoef, before.tapCoef);
        EXPECT_EQ(g.tapAdsEnable, before.tapAdsEnable);
        EXPECT_EQ(g.tapBasePrice, before.tapBasePrice);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteTypes,
    ::testing::Values(TypeCase{R"({"tapBeginAdsLevel": 7})", true},
                      TypeCase{R"({"tapBeginAdsLevel": 7.0})", true},
                      TypeCase{R"({"tapBeginAdsLevel": 7.5})", false},
                      TypeCase{R"({"tapBeginAdsLevel": 3000000000})", false},
                      TypeCase{R"({"tapCoef": 2})", true}, TypeCase{R"({"tapCoef": "2"})", false},
                      TypeCase{R"({"tapCoef": 0})", false}, TypeCase{R"({"tapCoef": 1e300})", false},
                      TypeCase{R"({"tapAdsEnable": false})", true}, TypeCase{R"({"tapAdsEnable": 1})", false},
                      TypeCase{R"({"tapBasePrice": -1})", false},
                      TypeCase{R"({"tapBasePrice": null})", false}));

TEST_F(RemoteOverwrite, ListWithOneBadEntryIsKeptWhole) {
    const std::vector<double> before = db.roomRewardForWeeksDatas[2].rewards;
    std::string rewards = Numbers(41);
    rewards.replace(rewards.find("3.0"), 8, "\"three\"");
    OverwriteResult result = Apply(db.roomRewardForWeeksDatas[2], R"({"rewards": )" + rewards + "}");
    EXPECT_EQ(result.rejected, 1);
    EXPECT_EQ(db.roomRewardForWeeksDatas[2].rewards, before);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("rewards[2]"), std::string::npos) << log[0];
}

TEST_F(RemoteOverwrite, EmptyTextChangesNothingAndBadTextIsLogged) {
    const AdsSettingsData before = db.adsSettingsData;
    for (const char* text : {"", "{not json", "[1, 2]", "42"}) {
        OverwriteResult result = Apply(db.adsSettingsData, text, "ads_settings");
        EXPECT_FALSE(result.isObject) << text;
        EXPECT_EQ(result.applied, 0) << text;
    }
    EXPECT_EQ(db.adsSettingsData.interstitialStartDelay, before.interstitialStartDelay);
    EXPECT_EQ(db.adsSettingsData.rateUsPerons2StartShowWeek, before.rateUsPerons2StartShowWeek);
    // The empty text is the default of every key and is not worth a line; the other three are.
    ASSERT_EQ(log.size(), 3u);
    for (const std::string& line : log) {
        EXPECT_NE(line.find("ads_settings"), std::string::npos) << line;
        EXPECT_NE(line.find("nothing changed"), std::string::npos) << line;
    }
}

// Consumers keep references to the records; an overwrite is seen through a reference taken before it.
TEST_F(RemoteOverwrite, IsSeenThroughReferencesTakenBefore) {
    GeneralUpgradesData& general = db.generalUpgradesData;
    const GroupUpgradeData* leisure = &db.groupsUpgradesDatas[1];
    const DailyData& daily = db.dailyData;
    const WeeksData* weeks = &db.weeksDatas.at(3);

    Apply(db.generalUpgradesData, R"({"tapBasePrice": 1234.5, "tapMaxLvl": 77})", "general_upgrades");
    Apply(db.groupsUpgradesDatas[1], R"({"requirementsWeek": 3})", "group_upgrades_2");
    Apply(db.weeksDatas.at(3), R"({"countsForWeeks": )" + Numbers(41) + "}", "person_4_weeks");
    Apply(db.dailyData, R"({"weekToShow": 11})");

    EXPECT_EQ(general.tapBasePrice, 1234.5);
    EXPECT_EQ(general.tapMaxLvl, 77.0f);
    EXPECT_EQ(leisure->requirementsWeek, 3);
    EXPECT_EQ(weeks->countsForWeeks.size(), 41u);
    EXPECT_EQ(daily.weekToShow, 11);
}

// A record holding a list of records takes the list whole; each entry is read onto a fresh entry, so members
// an entry leaves out have the entry's defaults.
TEST_F(RemoteOverwrite, ListOfPrizesIsReplacedWhole) {
    Apply(db.giftData, R"({"gifts": [{"rewardType": 2, "value": 9}, {"rewardType": "Booster", "value": 60,
                                      "optionalBoosterType": 1, "waitMinutes": 3},
                                     {"value": 1}, {"value": 2}, {"value": 3}, {"value": 4}]})");
    ASSERT_EQ(db.giftData.gifts.size(), 6u);
    EXPECT_EQ(db.giftData.gifts[0].rewardType, RewardType::Diamonds);
    EXPECT_EQ(db.giftData.gifts[0].value, 9.0);
    EXPECT_EQ(db.giftData.gifts[0].waitMinutes, 0);
    EXPECT_EQ(db.giftData.gifts[1].optionalBoosterType, BonusType::energyX2);
    EXPECT_EQ(db.giftData.gifts[1].waitMinutes, 3);

    // An enumeration value outside its range is a wrong value: the list is kept.
    log.clear();
    Apply(db.giftData, R"({"gifts": [{"rewardType": 9, "value": 1}, {}, {}, {}, {}]})");
    EXPECT_EQ(db.giftData.gifts.size(), 6u);
    EXPECT_EQ(log.size(), 1u);
}

// The person-upgrade texts go through staging records that start from the records' values: a text with only
// baseCost still copies the current ips and divisors back, so the upgrades change only in their prices.
TEST_F(RemoteOverwrite, StagedPersonUpgradesChangeOnlyWhatTheTextNames) {
    PersonUpgradesData& secondBaby = db.personsUpgradeDatas.at(0).prestige[2];
    const PersonUpgradesData before = secondBaby;
    const PersonUpgradeData* drink = &secondBaby.personUpgradesData[1];
    PersonUpgradesNumsData staging = PersonUpgradesNumsData::From(secondBaby);

    std::string costs = "[";
    for (int i = 0; i < 12; ++i) {
        costs += (i ? ", " : "") + std::to_string(1000 + i);
    }
    OverwriteResult result = Apply(staging, R"({"baseCost": )" + costs + "]}", "person_1_upgrades_2");
    ASSERT_EQ(result.applied, 1);
    EXPECT_EQ(staging.CopyInto(secondBaby), 12);

    for (size_t j = 0; j < 12; ++j) {
        const PersonUpgradeData& u = secondBaby.personUpgradesData[j];
        EXPECT_EQ(u.baseCost, 1000.0 + static_cast<double>(j));
        EXPECT_EQ(u.ips, before.personUpgradesData[j].ips);
        EXPECT_EQ(u.coeff, before.personUpgradesData[j].coeff);
        EXPECT_EQ(u.levelCap, before.personUpgradesData[j].levelCap);
    }
    EXPECT_EQ(drink, &secondBaby.personUpgradesData[1]);
    // Prestige 1 and 3 of the person are untouched.
    EXPECT_NE(db.personsUpgradeDatas.at(0).prestige[1].personUpgradesData[0].baseCost, 1000.0);
    EXPECT_NE(db.personsUpgradeDatas.at(0).prestige[3].personUpgradesData[0].baseCost, 1000.0);
}

TEST_F(RemoteOverwrite, StagedListsShorterThanTheRecordsCopyWhatTheyCover) {
    RoomItemDataArray& beds = db.roomItemDatas[static_cast<size_t>(RoomItemType::BedKey)];
    const RoomItemDataArray before = beds;
    RoomItemNumsData staging = RoomItemNumsData::From(beds);
    Apply(staging, R"({"price": [1, 2, 3], "multi": [7, 8, 9], "ads": [0, 1, 0]})", "room_item_1");

    EXPECT_EQ(staging.CopyInto(beds), 3);
    EXPECT_EQ(beds.array[1].price, 2.0);
    EXPECT_EQ(beds.array[1].multi, 8.0);
    EXPECT_EQ(beds.array[1].adWatchToOpen, 1);
    EXPECT_EQ(beds.array[3].price, before.array[3].price);
    EXPECT_EQ(beds.array[14].multi, before.array[14].multi);
    EXPECT_EQ(beds.array[0].sprite, before.array[0].sprite);
}

// The remote balance may break what the content promised; the check after it says where.
TEST_F(RemoteOverwrite, ConsistencyCheckSeesWhatTheRemoteBroke) {
    ASSERT_TRUE(db.CheckConsistency().empty());
    Apply(db.weeksDatas.at(2), R"({"countsForWeeks": )" + Numbers(40, 40, -1) + "}", "person_3_weeks");
    const std::vector<std::string> faults = db.CheckConsistency();
    ASSERT_FALSE(faults.empty());
    bool rising = false, total = false;
    for (const std::string& f : faults) {
        rising |= f.rfind("weeksDatas[2].countsForWeeks[1]: must be greater than the week before", 0) == 0;
        total |= f.rfind("weeksDatas[2].countsForWeeks[39]: must equal the sum of the level caps", 0) == 0;
    }
    EXPECT_TRUE(rising && total) << ::testing::PrintToString(faults);
}

// Every list the game reads by index (week, baby) must be long enough for that use also when a remote
// text replaces it: a shorter one is refused with a line naming the key and the member, and the list in
// force stays; a list of exactly the needed length is taken.
TEST_F(RemoteOverwrite, AListTooShortForItsUseIsRefusedAndTheListInForceStays) {
    struct Case {
        const char* key;
        const char* member;
        size_t needed;
        std::function<OverwriteResult(const std::string&)> apply;
        std::function<size_t(BalanceDatabase&)> size;
        std::function<double(BalanceDatabase&)> last;
    };
    const std::vector<Case> cases = {
        {"person_1_prices", "newBabyPrices", 3,
         [this](const std::string& text) { return Apply(db.personPricesDatas[0], text, "person_1_prices"); },
         [](BalanceDatabase& d) { return d.personPricesDatas[0].newBabyPrices.size(); },
         [](BalanceDatabase& d) { return d.personPricesDatas[0].newBabyPrices.back(); }},
        {"person_2_weeks", "countsForWeeks", 40,
         [this](const std::string& text) { return Apply(db.weeksDatas.at(1), text, "person_2_weeks"); },
         [](BalanceDatabase& d) { return d.weeksDatas.at(1).countsForWeeks.size(); },
         [](BalanceDatabase& d) { return static_cast<double>(d.weeksDatas.at(1).countsForWeeks.back()); }},
        {"reward_for_new_weeks_multipliers", "rewardMultipiers", 40,
         [this](const std::string& text) {
             return Apply(db.rewardForWeeksData, text, "reward_for_new_weeks_multipliers");
         },
         [](BalanceDatabase& d) { return d.rewardForWeeksData.rewardMultipiers.size(); },
         [](BalanceDatabase& d) {
             return static_cast<double>(d.rewardForWeeksData.rewardMultipiers.back());
         }},
        {"reward_for_new_weeks_multipliers", "ipsRewardMultipiers", 40,
         [this](const std::string& text) {
             return Apply(db.rewardForWeeksData, text, "reward_for_new_weeks_multipliers");
         },
         [](BalanceDatabase& d) { return d.rewardForWeeksData.ipsRewardMultipiers.size(); },
         [](BalanceDatabase& d) {
             return static_cast<double>(d.rewardForWeeksData.ipsRewardMultipiers.back());
         }},
        {"person_3_room_week_rewards", "rewards", 41,
         [this](const std::string& text) {
             return Apply(db.roomRewardForWeeksDatas.at(2), text, "person_3_room_week_rewards");
         },
         [](BalanceDatabase& d) { return d.roomRewardForWeeksDatas.at(2).rewards.size(); },
         [](BalanceDatabase& d) { return d.roomRewardForWeeksDatas.at(2).rewards.back(); }},
    };
    for (const Case& c : cases) {
        for (size_t n : {size_t{0}, size_t{1}, c.needed - 1}) {
            SCOPED_TRACE(std::string(c.key) + "." + c.member + " with " + std::to_string(n) + " entries");
            log.clear();
            const size_t sizeBefore = c.size(db);
            const double lastBefore = c.last(db);
            OverwriteResult result =
                c.apply(std::string(R"({")") + c.member + R"(": )" + Numbers(n, 1000) + "}");
            EXPECT_EQ(result.rejected, 1);
            EXPECT_EQ(c.size(db), sizeBefore);
            EXPECT_EQ(c.last(db), lastBefore);
            ASSERT_EQ(log.size(), 1u);
            for (std::string part : {std::string(c.key), std::string(c.member), std::string("too short")}) {
                EXPECT_NE(log[0].find(part), std::string::npos) << log[0];
            }
        }
        log.clear();
        OverwriteResult result =
            c.apply(std::string(R"({")") + c.member + R"(": )" + Numbers(c.needed, 1000, 1000) + "}");
        EXPECT_EQ(result.rejected, 0) << c.member << ": " << ::testing::PrintToString(log);
        EXPECT_EQ(c.size(db), c.needed) << c.member;
        EXPECT_EQ(c.last(db), 1000.0 * static_cast<double>(c.needed)) << c.member;
    }
}

}  // namespace
}  // namespace qv
