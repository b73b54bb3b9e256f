#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the tutorial and its hints. Other subsystems read the progress of the main steps, and
// mark the hints that the player has already seen for themselves. The booster steps' keys belong to the
// boosters (RewardsSaveKeys).
namespace qv::TutorialSaveKeys {

using Type = SaveStore::Type;

// 0 new; 1 after the first upgrade; 2 after the tap upgrade (the main steps are done).
inline constexpr SaveKey IsTutorDone{"isTutorDone", Type::Int};
// 1 once the player has changed the buy amount.
inline constexpr SaveKey MaxButtonTutorial{"MaxButtonTutorial", Type::Int};
// 1 once the baby-info panel has been opened.
inline constexpr SaveKey BabyInfoTutorial{"BabyInfoTutorial", Type::Int};
// 0 new; 1 after the room button; 2 after the first bed.
inline constexpr SaveKey RoomOpenTutorial{"RoomOpenTutorial", Type::Int};
// 1 once the general-upgrades step's week gift (the tap upgrade's price) has been paid; written with the
// gift, so a restart before the tap upgrade shows the step again without paying it twice.
inline constexpr SaveKey GeneralUpgradeTutorGift{"GeneralUpgradeTutorGift", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 5> kPatterns{IsTutorDone, MaxButtonTutorial, BabyInfoTutorial,
                                                          RoomOpenTutorial, GeneralUpgradeTutorGift};

}  // namespace qv::TutorialSaveKeys
