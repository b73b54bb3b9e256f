#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the daily calendar and the gift chain. Their wall-clock deadlines are the income's
// (IncomeSaveKeys), and the gift next in the chain is RewardsSaveKeys::GiftManagerCurrentIndex.
namespace qv::DailyGiftSaveKeys {

using Type = SaveStore::Type;

// Days of the calendar claimed so far, 0 to 7; also the index of the next day.
inline constexpr SaveKey DailyRewardDaysCount{"dailyRewardDaysCount", Type::Int};
// The text of the last claim's reference time; kept for the record, no decision reads it.
inline constexpr SaveKey LastRewardDateTime{"lastRewardDateTime", Type::String};
// {0} day index: 0 once that day is claimed.
inline constexpr SaveKeyPattern<1> CanGetReward{"canGetReward_{0}", Type::Int};
// 1 after the fifth gift of the cycle was taken: the countdowns are hidden until the chain starts over.
inline constexpr SaveKey IsLastGiftReward{"isLastGiftReward", Type::Int};
// 1 once the gift panel has opened by itself at the unlock.
inline constexpr SaveKey TakeGiftFirst{"TakeGiftFirst", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 5> kPatterns{
    DailyRewardDaysCount, LastRewardDateTime, CanGetReward, IsLastGiftReward, TakeGiftFirst,
};

}  // namespace qv::DailyGiftSaveKeys
