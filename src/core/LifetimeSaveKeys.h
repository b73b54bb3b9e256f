#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the lifetime figures the statistics show: counted since the save was made, written in
// the same change as what they count.
namespace qv::LifetimeSaveKeys {

using Type = SaveStore::Type;

// Taps of the energy button by the player (the autoclick's are the booster's).
inline constexpr SaveKey Taps{"LifetimeTaps", Type::Int};
// Every gain of energy, from taps, income, offline pay and rewards, as decimal text.
inline constexpr SaveKey EnergyEarned{"LifetimeEnergyEarned", Type::String};
// Rewarded videos watched to the end.
inline constexpr SaveKey Videos{"LifetimeVideos", Type::Int};
// Babies born.
inline constexpr SaveKey Babies{"LifetimeBabies", Type::Int};
// Whole seconds of play: frame time while the game is in front, never the wall clock.
inline constexpr SaveKey PlaySeconds{"LifetimePlaySeconds", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 5> kPatterns{Taps, EnergyEarned, Videos, Babies, PlaySeconds};

}  // namespace qv::LifetimeSaveKeys
