#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the rewards: the week rewards that wait to be taken, the marks of the reports of their
// offers, the babies' names, and the marks of rewards whose features read them before they are in the game.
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

inline constexpr std::array<DeclaredSaveKey, 8> kPatterns{
    IsShowNextWeek,
    WeekRewardsPending,
    WeekRewardPaidUpTo,
    LastRewardAppmetricaWeek,
    LastRewardAppmetricaPerson,
    FirstShow,
    BabyName,
    GiftManagerCurrentIndex,
};

}  // namespace qv::RewardsSaveKeys
