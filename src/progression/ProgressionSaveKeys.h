#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the pregnancies: which women are unlocked, the state of each woman's current baby, the
// genders of her babies and the levels of her upgrades.
namespace qv::ProgressionSaveKeys {

using Type = SaveStore::Type;

// {0} person: 1 once she is unlocked (the first woman always is).
inline constexpr SaveKeyPattern<1> PersonIsUnlock{"Person{0}IsUnlock", Type::Int};
// {0} person: 1 while her current baby is born.
inline constexpr SaveKeyPattern<1> PersonIsComplete{"Person{0}IsComplete", Type::Int};
// {0} person: the last saved baby level (the day of the pregnancy).
inline constexpr SaveKeyPattern<1> BabyLevel{"babyLevel_{0}", Type::Int};
// {0} person, {1} baby 1 to 3: 1 boy, 0 girl.
inline constexpr SaveKeyPattern<2> BabyGender{"Person{0}Baby{1}Gender", Type::Int};
// {0} person, {1} baby 1 to 3, {2} upgrade: its level.
inline constexpr SaveKeyPattern<3> PersonUpgradeLevel{"Person{0}Prestige{1}Upgrade{2}", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 5> kPatterns{
    PersonIsUnlock, PersonIsComplete, BabyLevel, BabyGender, PersonUpgradeLevel,
};

}  // namespace qv::ProgressionSaveKeys
