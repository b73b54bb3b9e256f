#include "rewards/BonusTypeEnum.h"

namespace qv {

std::string BonusTypeEnumName(BonusTypeEnum value) {
    switch (value) {
        case BonusTypeEnum::offline_bonus:
            return "offline_bonus";
        case BonusTypeEnum::next_week:
            return "next_week";
        case BonusTypeEnum::autoclicker:
            return "autoclicker";
        case BonusTypeEnum::x2_energy:
            return "x2_energy";
        case BonusTypeEnum::bonus_energy:
            return "bonus_energy";
        case BonusTypeEnum::free_upgrade:
            return "free_upgrade";
        case BonusTypeEnum::x2_spins:
            return "x2_spins";
        case BonusTypeEnum::free_spin:
            return "free_spin";
        case BonusTypeEnum::x2_gift:
            return "x2_gift";
        case BonusTypeEnum::x2_daily:
            return "x2_daily";
        case BonusTypeEnum::free_item:
            return "free_item";
        case BonusTypeEnum::diamonds_for_ad:
            return "diamonds_for_ad";
    }
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace qv
