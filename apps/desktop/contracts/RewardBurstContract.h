#pragma once

#include "PanelContract.h"

// The sparks a reward sends to the currency readouts: the game's two bursts, each a pool of forty sparks made
// at its first reward.
namespace qv::reward_burst {

// Fired when a reward is credited: the game's bursts and the reward's sound listen to them.
inline constexpr ViewName kEnergyBurst{"UIManager/energyCoffeePS"};
inline constexpr ViewName kDiamondBurst{"UIManager/diamondCoffeePS"};

inline constexpr IndexedViewName kEnergySparks{"EffectsCoffeeManager.Energy/particles/{}", {0, 40}};
inline constexpr IndexedViewName kDiamondSparks{"EffectsCoffeeManager.Diamonds/particles/{}", {0, 40}};

inline constexpr IndexedViewName kLists[] = {kEnergySparks, kDiamondSparks};
inline constexpr PanelContract kContract{"RewardBurstPanel", {}, kLists};

}  // namespace qv::reward_burst
