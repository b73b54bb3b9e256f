#pragma once

#include <cstdint>
#include <string>

namespace qv {

// The placement of a rewarded-video request: which feature pays for the video.
enum class BonusTypeEnum : int32_t {
    offline_bonus = 0,
    next_week = 1,
    autoclicker = 2,
    x2_energy = 3,
    bonus_energy = 4,
    free_upgrade = 5,
    x2_spins = 6,
    free_spin = 7,
    x2_gift = 8,
    x2_daily = 9,
    free_item = 10,
    diamonds_for_ad = 11,
};

// The enumerator's name ("x2_daily"), the "placement" of the ad analytics events; a value outside the list
// gives its number.
std::string BonusTypeEnumName(BonusTypeEnum value);

}  // namespace qv
