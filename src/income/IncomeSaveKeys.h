#pragma once

#include <array>
#include <string_view>

#include "core/SaveKey.h"

// The save keys of the income: the income per second, and the wall-clock times that run on while the app
// is closed (milliseconds since 1970, as text).
namespace qv::IncomeSaveKeys {

using Type = SaveStore::Type;

// The income per second of the last tick.
inline constexpr SaveKey PassiveEnergy{"PassiveEnergy", Type::String};
// When the app was last left.
inline constexpr SaveKey CloseTime{"CloseTime", Type::String};
// The instant up to which time away has been paid; a span is paid once however the clock moves.
inline constexpr SaveKey OfflinePaidUpTo{"OfflinePaidUpTo", Type::String};
// "no" once the first start has written the times below that are read before their features write them.
inline constexpr SaveKey FirstLaunch{"FirstLaunch", Type::String};

// The deadlines, each with the length of its wait beside it (milliseconds, as text): a clock set back never
// makes the wait longer than that.
inline constexpr SaveKey RouletteFreeSpinTime{"Last Roulette Give Free Spin Time", Type::String};
inline constexpr SaveKey RouletteFreeSpinWait{"Last Roulette Give Free Spin Time Wait", Type::String};
inline constexpr SaveKey DailyRewardTime{"Last Reward Date Time", Type::String};
inline constexpr SaveKey DailyRewardWait{"Last Reward Date Time Wait", Type::String};
inline constexpr SaveKey GiftNextTime{"Gift Give Time", Type::String};
inline constexpr SaveKey GiftNextWait{"Gift Give Time Wait", Type::String};
inline constexpr SaveKey GiftFirstTakeTime{"Gift First Take Time", Type::String};
inline constexpr SaveKey GiftFirstTakeWait{"Gift First Take Time Wait", Type::String};

struct Deadline {
    SaveKey at;
    SaveKey wait;
};
inline constexpr std::array<Deadline, 4> kDeadlines{{
    {RouletteFreeSpinTime, RouletteFreeSpinWait},
    {DailyRewardTime, DailyRewardWait},
    {GiftNextTime, GiftNextWait},
    {GiftFirstTakeTime, GiftFirstTakeWait},
}};
// Saves from before the table spell each wait as its deadline followed by " Wait".
static_assert([] {
    for (const Deadline& d : kDeadlines) {
        const std::string_view at = d.at.Name();
        const std::string_view wait = d.wait.Name();
        if (wait.substr(0, at.size()) != at || wait.substr(at.size()) != " Wait") {
            return false;
        }
    }
    return true;
}());

inline constexpr std::array<DeclaredSaveKey, 12> kPatterns{
    PassiveEnergy,        CloseTime,         OfflinePaidUpTo, FirstLaunch,  RouletteFreeSpinTime,
    RouletteFreeSpinWait, DailyRewardTime,   DailyRewardWait, GiftNextTime, GiftNextWait,
    GiftFirstTakeTime,    GiftFirstTakeWait,
};

}  // namespace qv::IncomeSaveKeys
