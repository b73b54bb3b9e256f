#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the roulette: the stock of free spins and the mark of its first opening. The timed spin's
// deadline is a clock of the income (IncomeSaveKeys::RouletteFreeSpinTime), kept by TimeManager.
namespace qv::RouletteSaveKeys {

using Type = SaveStore::Type;

// The spins in stock; absent until the stock first changes (the balance's initSpinCount stands for it).
inline constexpr SaveKey FreeSpinsCount{"FreeSpinsCount", Type::Int};
// 1 once the roulette has opened by itself at its first unlock.
inline constexpr SaveKey FirstRoulette{"FirstRoulette", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 2> kPatterns{FreeSpinsCount, FirstRoulette};

}  // namespace qv::RouletteSaveKeys
