#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the general and group upgrades: one level each, from 0.
namespace qv::UpgradesSaveKeys {

using Type = SaveStore::Type;

inline constexpr SaveKey TapLevel{"tapLevel", Type::Int};
inline constexpr SaveKey OfflineTimeLevel{"offlineTimeLevel", Type::Int};
inline constexpr SaveKey BonusInMinLevel{"bonusInMinLevel", Type::Int};

inline constexpr SaveKey DietLevel{"dietLevel", Type::Int};
inline constexpr SaveKey LeisureLevel{"leisureLevel", Type::Int};
inline constexpr SaveKey PhysicalLevel{"physicalLevel", Type::Int};
inline constexpr SaveKey RelaxationLevel{"relaxationLevel", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 7> kPatterns{
    TapLevel, OfflineTimeLevel, BonusInMinLevel, DietLevel, LeisureLevel, PhysicalLevel, RelaxationLevel,
};

}  // namespace qv::UpgradesSaveKeys
