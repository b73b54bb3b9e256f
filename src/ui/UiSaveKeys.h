#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the settings panel's own controls.
namespace qv::UiSaveKeys {

using Type = SaveStore::Type;

// The settings' vibration toggle: 1 on (written on first use when missing), 0 off. The main screen's
// vibration button keeps its own key.
inline constexpr SaveKey Vibration{"s_vibration", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 1> kPatterns{Vibration};

}  // namespace qv::UiSaveKeys
