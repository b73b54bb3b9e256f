#include "balance/BalanceRecords.h"

#include <algorithm>
#include <functional>

namespace qv {

const char* RewardBase::UnitsEntry() const {
    switch (rewardType) {
        case RewardType::Booster:
            return "global.min";
        case RewardType::FreeSpin:
            return "inPanels.spinsNotNumberLowercase";
        case RewardType::Ips:
            return "global.sec";
        default:
            return "";
    }
}

double PersonUpgradeData::GetCost(int32_t level) const {
    const double step = baseCost / static_cast<double>(coeff);
    return baseCost + step * level;
}

double PersonUpgradeData::GetTotalCost(int32_t level, int32_t amount) const {
    const double b = baseCost;
    const double a = b / static_cast<double>(coeff);
    const double n = amount;
    return a * n * (n + 1.0) / 2.0 + b * (n + 1.0) + a * level * (n + 1.0);
}

PersonUpgradesData::PersonUpgradesData(const PersonUpgradesData& other)
    : personUpgradesData(other.personUpgradesData) {
    ResolveRequirements();
}

PersonUpgradesData& PersonUpgradesData::operator=(const PersonUpgradesData& other) {
    if (this != &other) {
        personUpgradesData = other.personUpgradesData;
        ResolveRequirements();
    }
    return *this;
}

int32_t PersonUpgradesData::GetTotalLevelsSum() const {
    int32_t sum = 0;
    for (const PersonUpgradeData& u : personUpgradesData) {
        sum += u.LevelCap();
    }
    return sum;
}

int32_t PersonUpgradesData::IndexOf(const PersonUpgradeData* upgrade) const {
    const PersonUpgradeData* first = personUpgradesData.data();
    const bool inside = !personUpgradesData.empty() && std::less_equal<>()(first, upgrade) &&
                        std::less<>()(upgrade, first + personUpgradesData.size());
    return inside ? static_cast<int32_t>(upgrade - first) : -1;
}

void PersonUpgradesData::ResolveRequirements() {
    for (PersonUpgradeData& u : personUpgradesData) {
        u.unlockReqUpgrades.clear();
        for (int32_t index : u.unlockReqUpgradeIndexes) {
            if (index >= 0 && index < static_cast<int32_t>(personUpgradesData.size())) {
                u.unlockReqUpgrades.push_back(&personUpgradesData[static_cast<size_t>(index)]);
            }
        }
    }
}

const GiftData::Gift& GiftData::GiftAt(int32_t index) const {
    static const Gift kNoGift{};
    if (gifts.empty()) {
        return kNoGift;
    }
    const int32_t last = static_cast<int32_t>(gifts.size()) - 1;
    return gifts[static_cast<size_t>(std::clamp(index, 0, last))];
}

float RouletteData::GetProbability(RewardType type) const {
    switch (type) {
        case RewardType::Energy:
            return moneyProbability;
        case RewardType::RoomItem:
            return roomItemProbability;
        case RewardType::Diamonds:
            return softCurrencyProbability;
        case RewardType::Booster:
            return boosterProbability;
        case RewardType::FreeSpin:
            return freeSpinProbability;
        default:
            return 0.0f;
    }
}

double RouletteData::GetMoneyReward(int32_t level) const {
    double money = energyBase;
    for (int32_t i = 0; i < level; ++i) {
        money = money * energyCoeff + energyPerLevel;
    }
    return money;
}

double RouletteData::GetDiamondsReward() const {
    return spins.size() > 5 ? spins[5].value : 0.0;
}

float RouletteData::GetRewardTime(BonusType type) const {
    switch (type) {
        case BonusType::autoClick:
            return rewardTimeAutoClick;
        case BonusType::energyX2:
            return rewardTimeEnergyX2;
        case BonusType::addEnergy:
            return rewardTimeAddEnergy;
    }
    return 0.0f;
}

PersonUpgradesNumsData PersonUpgradesNumsData::From(const PersonUpgradesData& upgrades) {
    PersonUpgradesNumsData nums;
    for (const PersonUpgradeData& u : upgrades.personUpgradesData) {
        nums.ips.push_back(u.ips);
        nums.baseCost.push_back(u.baseCost);
        nums.multipliers.push_back(u.coeff);
    }
    return nums;
}

int PersonUpgradesNumsData::CopyInto(PersonUpgradesData& upgrades) const {
    const size_t n =
        std::min({upgrades.personUpgradesData.size(), ips.size(), baseCost.size(), multipliers.size()});
    for (size_t i = 0; i < n; ++i) {
        PersonUpgradeData& u = upgrades.personUpgradesData[i];
        u.baseCost = baseCost[i];
        u.coeff = multipliers[i];
        u.ips = ips[i];
    }
    return static_cast<int>(n);
}

RoomItemNumsData RoomItemNumsData::From(const RoomItemDataArray& items) {
    RoomItemNumsData nums;
    for (const RoomItemData& item : items.array) {
        nums.price.push_back(item.price);
        nums.multi.push_back(item.multi);
        nums.ads.push_back(item.adWatchToOpen);
    }
    return nums;
}

int RoomItemNumsData::CopyInto(RoomItemDataArray& items) const {
    const size_t n = std::min({items.array.size(), price.size(), multi.size(), ads.size()});
    for (size_t i = 0; i < n; ++i) {
        RoomItemData& item = items.array[i];
        item.price = price[i];
        item.multi = multi[i];
        item.adWatchToOpen = ads[i];
    }
    return static_cast<int>(n);
}

const char* RoomItemTypeName(RoomItemType type) {
    static const char* const kNames[kRoomItemTypeCount] = {
        "BedKey",     "PonieKey", "CarpetKey", "ChildChairKey", "ClockKey",  "ClosetKey",
        "CurtainKey", "ComodKey", "ShelfKey",  "RoomWallKey",   "WindowKey",
    };
    const int i = static_cast<int>(type);
    return i >= 0 && i < kRoomItemTypeCount ? kNames[i] : "";
}

const char* RewardTypeName(RewardType type) {
    static const char* const kNames[] = {"Energy", "RoomItem", "Diamonds", "Booster", "FreeSpin", "Ips"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 6 ? kNames[i] : "";
}

const char* BonusTypeName(BonusType type) {
    static const char* const kNames[] = {"autoClick", "energyX2", "addEnergy"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 3 ? kNames[i] : "";
}

}  // namespace qv
