#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the interface language.
namespace qv::LocalizationSaveKeys {

using Type = SaveStore::Type;

// The current language, as its number in every text list.
inline constexpr SaveKey LanguageValue{"Language Value", Type::Int};
// 1 once the player has chosen a language in the settings; until then the game follows the system language.
inline constexpr SaveKey SetLanguageInSettings{"SetLanguageInSettings", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 2> kPatterns{LanguageValue, SetLanguageInSettings};

}  // namespace qv::LocalizationSaveKeys
