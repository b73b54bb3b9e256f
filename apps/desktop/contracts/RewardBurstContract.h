#pragma once

#include "PanelContract.h"

// The sparks a reward sends to the currency readouts.
namespace qv::reward_burst {

inline constexpr ViewName kEnergyBurst{"UIManager/energyCoffeePS"};
inline constexpr ViewName kDiamondBurst{"UIManager/diamondCoffeePS"};

inline constexpr ViewName kViews[] = {kEnergyBurst, kDiamondBurst};
inline constexpr PanelContract kContract{"RewardBurstPanel", kViews};

}  // namespace qv::reward_burst
