/*
 * Holds the rules the daily calendar and the gift chain have in common: whether a feature is
 * unlocked, what an income prize is worth, how a prize is shown and how it is paid. It keeps no
 * state and reads the game's singletons on each call. An income prize takes two steps: the caller
 * gets its energy from IpsAmount and later hands that amount to Pay, which does not work it out
 * again.
 */
#include "rewards/DailyGiftRules.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "balance/BalanceRecords.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "income/PassiveEnergy.h"
#include "progression/Person.h"
#include "progression/WeekManager.h"
#include "rewards/BonusController.h"
#include "rewards/RouletteManager.h"

namespace qv {

namespace {
// A prize of more spins than this is a damaged record, not a gift.
constexpr double kMaxSpins = 1000.0;
}  // namespace

bool DailyGiftRules::Unlocked(int weekToShow) {
    const WeekManager* weeks = WeekManager::Instance();
    const GameManager* game = GameManager::Instance();
    // Anything missing counts as locked; the empty test also protects the persons[0] below.
    if (!weeks || !game || game->persons.empty()) {
        return false;
    }
    if (weeks->HackWeek >= weekToShow || game->persons[0]->data.prestigeLevel > 1) {
        return true;
    }
    for (size_t i = 1; i < game->persons.size() && i <= 4; ++i) {
        if (game->persons[i]->isUnlock) {
            return true;
        }
    }
    return false;
}

double DailyGiftRules::IpsAmount(double value, bool atLeastOnePerSecond) {
    const PassiveEnergy* income = PassiveEnergy::Instance();
    double ips = income ? income->addEnergy : 0.0;
    // A NaN, infinite or negative income counts as none, so it cannot reach the player's energy
    // through a prize.
    if (!std::isfinite(ips) || ips < 0.0) {
        ips = 0.0;
    }
    if (atLeastOnePerSecond) {
        // With no income, a value of 600 pays 600 energy with this floor and 0 without it.
        ips = std::max(1.0, ips);
    }
    return ips * value;
}

std::string DailyGiftRules::ValueText(const RewardBase& prize) {
    // Booster values are in seconds: 90 is shown as 1.5.
    const double shown = prize.rewardType == RewardType::Booster ? prize.value / 60.0 : prize.value;
    return fmt::format("{}", shown);
}

std::string DailyGiftRules::IconSprite(const RewardBase& prize, BonusType booster, bool taken) {
    std::string name = RewardTypeName(prize.rewardType);
    if (prize.rewardType == RewardType::Booster) {
        name += std::string(".") + BonusTypeName(booster);
    }
    return taken ? name + ".off" : name;
}

void DailyGiftRules::Pay(const RewardBase& prize, BonusType booster, double ipsAmount, int multiplier) {
    World& world = World::Current();
    MainData* data = MainData::Instance();
    const double m = static_cast<double>(multiplier);
    switch (prize.rewardType) {
        case RewardType::Energy:
            if (data) {
                data->AddEnergy(prize.value * m, true, false);
            }
            break;
        case RewardType::Ips:
            if (data) {
                data->AddEnergy(ipsAmount * m, true, false);
            }
            break;
        case RewardType::Diamonds:
            if (data) {
                data->AddDiamonds(prize.value * m, true);
            }
            break;
        case RewardType::FreeSpin: {
            // Clamped before rounding, so the result fits an int. Rounding also comes before
            // doubling: 2.5 becomes 3 spins, and 6 after a video, not 5.
            const int k = static_cast<int>(std::lround(std::clamp(prize.value, 0.0, kMaxSpins)));
            const int spins = multiplier > 1 ? 2 * k : k;
            RouletteManager::Require().AddSpin(spins);
            break;
        }
        case RewardType::Booster:
            // The value stays in seconds and is doubled as such: 900 with a multiplier of 2 adds
            // 1800 seconds. The cast relies on both booster enums using the same numbers.
            BonusController::Require().AddWorkTime(static_cast<BonusController::BonusType>(booster),
                                                   static_cast<float>(prize.value * m));
            break;
        case RewardType::RoomItem:
            world.GetLog().Write("You won room item!");
            break;
    }
}

}  // namespace qv
