#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the settings panel's own controls.
namespace qv::UiSaveKeys {

using Type = SaveStore::Type;

// The settings' vibration toggle: 1 on (written on first use when missing), 0 off. The main screen's
// vibration button keeps its own key.
inline constexpr SaveKey Vibration{"s_vibration", Type::Int};

// The settings' sound: 1 on, 0 muted (missing: on); the volume in percent, 0 to 100 (missing: 70).
inline constexpr SaveKey Sound{"s_sound", Type::Int};
inline constexpr SaveKey SoundVolume{"s_soundVolume", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 3> kPatterns{Vibration, Sound, SoundVolume};

}  // namespace qv::UiSaveKeys
