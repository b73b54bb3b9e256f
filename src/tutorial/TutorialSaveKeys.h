#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the tutorial and its hints. The guided steps are not in the game yet: other subsystems
// read their progress, and mark the hints that the player has already seen for themselves.
namespace qv::TutorialSaveKeys {

using Type = SaveStore::Type;

// 0 new; 1 after the first step; 2 after the third (the tutorial is done).
inline constexpr SaveKey IsTutorDone{"isTutorDone", Type::Int};
// 1 once the player has changed the buy amount.
inline constexpr SaveKey MaxButtonTutorial{"MaxButtonTutorial", Type::Int};
// 1 once the baby-info panel has been opened.
inline constexpr SaveKey BabyInfoTutorial{"BabyInfoTutorial", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 3> kPatterns{IsTutorDone, MaxButtonTutorial, BabyInfoTutorial};

}  // namespace qv::TutorialSaveKeys
