#include <gtest/gtest.h>

#include <string>

#include "balance/BalanceFields.h"
#include "balance/BalanceRecords.h"
#include "platform/MemorySaveStore.h"
#include "progression/PersonUpgradeState.h"

namespace qv {
namespace {

GiftData FiveGifts() {
    GiftData data;
    for (int i = 0; i < 5; ++i) {
        GiftData::Gift gift;
        gift.value = 10.0 * (i + 1);
        gift.waitMinutes = i;
        data.gifts.push_back(gift);
    }
    return data;
}

struct GiftIndexCase {
    bool stored;
    int32_t index;
    size_t expected;
};

class CurrentGift : public ::testing::TestWithParam<GiftIndexCase> {};

// The stored index picks the gift; one outside the chain reads its nearest end instead of past it.
TEST_P(CurrentGift, FollowsTheStoredIndex) {
    const GiftData data = FiveGifts();
    MemorySaveStore store;
    if (GetParam().stored) {
        store.SetInt("Gift Manager Current Index", GetParam().index);
    }
    const GiftData::Gift& gift = data.GiftAt(store.GetInt("Gift Manager Current Index", 0));
    EXPECT_EQ(&gift, &data.gifts[GetParam().expected]);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentGift,
                         ::testing::Values(GiftIndexCase{false, 0, 0}, GiftIndexCase{true, 0, 0},
                                           GiftIndexCase{true, 3, 3}, GiftIndexCase{true, 4, 4},
                                           GiftIndexCase{true, 5, 4}, GiftIndexCase{true, 400, 4},
                                           GiftIndexCase{true, -1, 0}));

TEST(CurrentGiftEdge, EmptyChainGivesAnEmptyGift) {
    GiftData data;
    MemorySaveStore store;
    store.SetInt("Gift Manager Current Index", 2);
    const GiftData::Gift& gift = data.GiftAt(store.GetInt("Gift Manager Current Index", 0));
    EXPECT_EQ(gift.value, 0.0);
    EXPECT_EQ(gift.rewardType, RewardType::Energy);
}

// Prices of a person upgrade: level l costs b + (b / c) l; n levels at level L cost the n + 1 prices from L.
TEST(PersonUpgradePrices, WorkedExample) {
    PersonUpgradeData u;
    u.baseCost = 100.0;
    u.coeff = 2.0f;
    EXPECT_DOUBLE_EQ(u.GetCost(0), 100.0);
    EXPECT_DOUBLE_EQ(u.GetCost(3), 250.0);
    EXPECT_DOUBLE_EQ(u.GetTotalCost(0, 0), 100.0);
    EXPECT_DOUBLE_EQ(u.GetTotalCost(0, 1), 250.0);
    EXPECT_DOUBLE_EQ(u.GetTotalCost(0, 10), 3850.0);
    EXPECT_DOUBLE_EQ(u.GetCost(4), 300.0);
    double sum = 0.0;
    for (int l = 4; l <= 4 + 7; ++l) {
        sum += u.GetCost(l);
    }
    EXPECT_DOUBLE_EQ(u.GetTotalCost(4, 7), sum);
    EXPECT_DOUBLE_EQ(u.GetTotalCost(4, 7), 3800.0) << "8 prices from 300 in steps of 50: 8 * (300 + 650) / 2";
}

TEST(PersonUpgradePrices, DivisorIsWidenedBeforeDividing) {
    PersonUpgradeData u;
    u.baseCost = 1.0e15;
    u.coeff = 3.3f;  // not exact in single precision
    EXPECT_DOUBLE_EQ(u.GetCost(1), 1.0e15 + 1.0e15 / static_cast<double>(3.3f));
}

TEST(PersonUpgradesList, LevelSumsAndCopies) {
    PersonUpgradesData baby;
    PersonUpgradesState levels;
    baby.personUpgradesData.resize(3);
    levels.upgrades.resize(3);
    for (int j = 0; j < 3; ++j) {
        baby.personUpgradesData[static_cast<size_t>(j)].levelCap = 10 * (j + 1);
        levels.upgrades[static_cast<size_t>(j)].currentLevel = j;
    }
    baby.personUpgradesData[2].unlockReqUpgradeIndexes = {0, 1, 7};
    baby.personUpgradesData[2].unlockReqLevels = {1, 2, 3};
    baby.ResolveRequirements();
    EXPECT_EQ(levels.GetAllLevelsSum(), 3);
    EXPECT_EQ(baby.GetTotalLevelsSum(), 60);
    // The position 7 names no upgrade and is left out (the balance check reports it).
    ASSERT_EQ(baby.personUpgradesData[2].unlockReqUpgrades.size(), 2u);
    EXPECT_EQ(baby.personUpgradesData[2].unlockReqUpgrades[1], &baby.personUpgradesData[1]);
    // A requirement names its upgrade's position, which is where that upgrade's level is kept.
    EXPECT_EQ(baby.IndexOf(baby.personUpgradesData[2].unlockReqUpgrades[1]), 1);
    EXPECT_EQ(baby.IndexOf(nullptr), -1);

    // A copy's requirements are its own upgrades, not the original's.
    PersonUpgradesData copy = baby;
    EXPECT_EQ(copy.personUpgradesData[2].unlockReqUpgrades[0], &copy.personUpgradesData[0]);
    EXPECT_EQ(baby.IndexOf(copy.personUpgradesData[2].unlockReqUpgrades[0]), -1)
        << "not one of the original's";
    PersonUpgradesData assigned;
    assigned = baby;
    EXPECT_EQ(assigned.personUpgradesData[2].unlockReqUpgrades[1], &assigned.personUpgradesData[1]);
    // Moving keeps the upgrades where they are.
    const PersonUpgradeData* first = &baby.personUpgradesData[0];
    PersonUpgradesData moved = std::move(baby);
    EXPECT_EQ(moved.personUpgradesData[2].unlockReqUpgrades[0], first);
}

TEST(PrizeUnits, ByKind) {
    const std::pair<RewardType, std::string> cases[] = {
        {RewardType::Booster, "global.min"}, {RewardType::FreeSpin, "inPanels.spinsNotNumberLowercase"},
        {RewardType::Ips, "global.sec"},     {RewardType::Energy, ""},
        {RewardType::Diamonds, ""},          {RewardType::RoomItem, ""},
    };
    for (const auto& [kind, entry] : cases) {
        RewardBase prize;
        prize.rewardType = kind;
        EXPECT_EQ(prize.UnitsEntry(), entry) << RewardTypeName(kind);
    }
}

TEST(RouletteLookups, ProbabilitiesMoneyAndTimes) {
    RouletteData r;
    r.moneyProbability = 0.1f;
    r.roomItemProbability = 0.2f;
    r.softCurrencyProbability = 0.3f;
    r.boosterProbability = 0.4f;
    r.freeSpinProbability = 0.5f;
    r.energyBase = 100.0;
    r.energyCoeff = 2.0f;
    r.energyPerLevel = 10.0;
    r.rewardTimeAutoClick = 1.0f;
    r.rewardTimeEnergyX2 = 2.0f;
    r.rewardTimeAddEnergy = 3.0f;
    EXPECT_FLOAT_EQ(r.GetProbability(RewardType::Energy), 0.1f);
    EXPECT_FLOAT_EQ(r.GetProbability(RewardType::Diamonds), 0.3f);
    EXPECT_FLOAT_EQ(r.GetProbability(RewardType::FreeSpin), 0.5f);
    EXPECT_FLOAT_EQ(r.GetProbability(RewardType::Ips), 0.0f);
    EXPECT_DOUBLE_EQ(r.GetMoneyReward(0), 100.0);
    EXPECT_DOUBLE_EQ(r.GetMoneyReward(1), 210.0) << "100 * 2 + 10";
    EXPECT_DOUBLE_EQ(r.GetMoneyReward(2), 430.0) << "210 * 2 + 10";
    EXPECT_FLOAT_EQ(r.GetRewardTime(BonusType::energyX2), 2.0f);
    EXPECT_EQ(r.GetDiamondsReward(), 0.0);  // fewer than six slots
    r.spins.resize(6);
    r.spins[5].value = 25.0;
    EXPECT_EQ(r.GetDiamondsReward(), 25.0);
}

// The same table reads content strictly: every field named, nothing unknown, values in range.
TEST(ContentReading, StrictRecordRead) {
    std::vector<std::string> errors;
    GroupUpgradeData group;
    const auto ok = nlohmann::json::parse(
        R"({"basePrice": 10, "coef": 2, "maxLevel": 5, "value": 1, "valueCoef": 1.5, "requirementsWeek": 3})");
    EXPECT_TRUE(ReadContent(group, ok, "groups.json", "diet", errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(group.maxLevel, 5);

    const auto bad = nlohmann::json::parse(R"({"basePrice": 10, "coef": 2, "maxLevel": 5, "value": 1,
                                               "valueCoef": -1, "requiredWeek": 3})");
    EXPECT_FALSE(ReadContent(group, bad, "groups.json", "diet", errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"groups.json: diet.valueCoef: must be > 0",
                                                "groups.json: diet.requirementsWeek: missing",
                                                "groups.json: diet.requiredWeek: unknown field"}));
}

TEST(ContentReading, BabySizesForTheSceneContent) {
    NewBabySizesData sizes;
    nlohmann::json j;
    for (int w = 0; w < 40; ++w) {
        j["weightList"].push_back(w * 10.0);
        j["lengthList"].push_back(w * 1.0);
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadContent(sizes, j, "sizes.json", "", errors));
    EXPECT_EQ(sizes.weightList.size(), 40u);
    j["lengthList"].erase(0);
    EXPECT_FALSE(ReadContent(sizes, j, "sizes.json", "", errors));
    EXPECT_EQ(errors.back(), "sizes.json: lengthList: must have 40 entries, has 39");
}

}  // namespace
}  // namespace qv
