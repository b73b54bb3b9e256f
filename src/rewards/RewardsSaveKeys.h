#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the rewards: the boosters and the diamonds offer, the week rewards that wait to be taken,
// the marks of the reports of their offers, the babies' names, and the marks of rewards whose features read
// them before they are in the game.
namespace qv::RewardsSaveKeys {

using Type = SaveStore::Type;

// {0} person: 1 while a week reward of hers waits to be taken.
inline constexpr SaveKeyPattern<1> IsShowNextWeek{"isShowNextWeek_{0}", Type::Int};
// {0} person: the week rewards that wait, oldest first, as a JSON list of [kind, amount, baby, week].
inline constexpr SaveKeyPattern<1> WeekRewardsPending{"weekRewardsPending_{0}", Type::String};
// {0} person: the last week reward paid, as baby × 64 + week; a week at or below it is never paid again.
inline constexpr SaveKeyPattern<1> WeekRewardPaidUpTo{"weekRewardPaidUpTo_{0}", Type::Int};
// The shown week and the person whose week-reward offer was last reported.
inline constexpr SaveKey LastRewardAppmetricaWeek{"lastRewardAppmetricaWeek", Type::Int};
inline constexpr SaveKey LastRewardAppmetricaPerson{"lastRewardAppmetricaPerson", Type::Int};
// The rate dialog's own mark: 2 = never offer it again.
inline constexpr SaveKey FirstShow{"FirstShow", Type::Int};
// {0} person, {1} baby 1 to 3: the name typed for the baby.
inline constexpr SaveKeyPattern<2> BabyName{"Person{0}Baby{1}Name", Type::String};
// The gift next in the chain.
inline constexpr SaveKey GiftManagerCurrentIndex{"Gift Manager Current Index", Type::Int};

// A booster's saved state; the name part is the booster panel's kind ("AddEnergy", "EnergyX2", "AutoClick").
struct BoosterKeys {
    SaveKey workTime;       // float: the length of the current run
    SaveKey runTimer;       // float: the time run since it started or was restored
    SaveKey remainingTime;  // float: what is left of the run; a run with more than 3 s left is continued
    SaveKey step;           // int: the step the next run or extension would be
    SaveKey showAgainTime;  // float: above 0, the icon waits to come back after a close, waited this long
    SaveKey isHide;         // float: above 0, the icon waits to come back after a take, waited this long
    SaveKey tried;          // int: 1 once the free first try was used
    SaveKey tutorial;       // int: 1 once the booster was introduced or granted
};
inline constexpr BoosterKeys AddEnergyBooster{
    {"AddEnergy_workTime", Type::Float},      {"AddEnergy_runTimer", Type::Float},
    {"AddEnergy_remainingTime", Type::Float}, {"AddEnergy_step", Type::Int},
    {"AddEnergy_showAgainTime", Type::Float}, {"AddEnergy_isHide", Type::Float},
    {"BonusType.AddEnergy", Type::Int},       {"AddEnergyBoosterTutorial", Type::Int},
};
inline constexpr BoosterKeys EnergyX2Booster{
    {"EnergyX2_workTime", Type::Float},      {"EnergyX2_runTimer", Type::Float},
    {"EnergyX2_remainingTime", Type::Float}, {"EnergyX2_step", Type::Int},
    {"EnergyX2_showAgainTime", Type::Float}, {"EnergyX2_isHide", Type::Float},
    {"BonusType.EnergyX2", Type::Int},       {"EnergyX2BoosterTutorial", Type::Int},
};
inline constexpr BoosterKeys AutoClickBooster{
    {"AutoClick_workTime", Type::Float},      {"AutoClick_runTimer", Type::Float},
    {"AutoClick_remainingTime", Type::Float}, {"AutoClick_step", Type::Int},
    {"AutoClick_showAgainTime", Type::Float}, {"AutoClick_isHide", Type::Float},
    {"BonusType.AutoClick", Type::Int},       {"AutoclickBoosterTutorial", Type::Int},
};
// The diamonds offer: 1 once its free first take was used, and its saved icon state as a booster's.
inline constexpr SaveKey AddDiamondsTried{"BonusType.AddDiamonds", Type::Int};
inline constexpr SaveKey AddDiamondsWorkTime{"BonusType.AddDiamonds_workTime", Type::Float};
inline constexpr SaveKey AddDiamondsRunTimer{"BonusType.AddDiamonds_runTimer", Type::Float};
inline constexpr SaveKey AddDiamondsRemainingTime{"BonusType.AddDiamonds_remainingTime", Type::Float};
inline constexpr SaveKey AddDiamondsShowAgainTime{"BonusType.AddDiamonds_showAgainTime", Type::Float};
inline constexpr SaveKey AddDiamondsIsHide{"BonusType.AddDiamonds_isHide", Type::Float};

inline constexpr std::array<DeclaredSaveKey, 8 + 3 * 8 + 6> kPatterns{
    IsShowNextWeek,
    WeekRewardsPending,
    WeekRewardPaidUpTo,
    LastRewardAppmetricaWeek,
    LastRewardAppmetricaPerson,
    FirstShow,
    BabyName,
    GiftManagerCurrentIndex,
    AddEnergyBooster.workTime,
    AddEnergyBooster.runTimer,
    AddEnergyBooster.remainingTime,
    AddEnergyBooster.step,
    AddEnergyBooster.showAgainTime,
    AddEnergyBooster.isHide,
    AddEnergyBooster.tried,
    AddEnergyBooster.tutorial,
    EnergyX2Booster.workTime,
    EnergyX2Booster.runTimer,
    EnergyX2Booster.remainingTime,
    EnergyX2Booster.step,
    EnergyX2Booster.showAgainTime,
    EnergyX2Booster.isHide,
    EnergyX2Booster.tried,
    EnergyX2Booster.tutorial,
    AutoClickBooster.workTime,
    AutoClickBooster.runTimer,
    AutoClickBooster.remainingTime,
    AutoClickBooster.step,
    AutoClickBooster.showAgainTime,
    AutoClickBooster.isHide,
    AutoClickBooster.tried,
    AutoClickBooster.tutorial,
    AddDiamondsTried,
    AddDiamondsWorkTime,
    AddDiamondsRunTimer,
    AddDiamondsRemainingTime,
    AddDiamondsShowAgainTime,
    AddDiamondsIsHide,
};

}  // namespace qv::RewardsSaveKeys
