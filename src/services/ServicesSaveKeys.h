#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the consent screen, the country lookup, the analytics milestones and the reminders.
namespace qv::ServicesSaveKeys {

using Type = SaveStore::Type;

// 1 once the player has accepted the terms; 0 when not accepted or withdrawn in the settings.
inline constexpr SaveKey GdprAccepted{"GDPR_accepted", Type::Int};
// The two-letter country code of the last geolocation answer, as the service wrote it.
inline constexpr SaveKey CountryCode{"countryCode", Type::String};

// The attribution milestones: starts of the game, ads asked for, weeks finished (nothing counts those yet).
inline constexpr SaveKey SesionCounter{"_sesionCounter", Type::Int};
inline constexpr SaveKey AdsCounter{"_adsCounter", Type::Int};
inline constexpr SaveKey LevelFinishedCounter{"_levelFinishedCounter", Type::Int};
// The day of the month of the first start, then of each start on another day.
inline constexpr SaveKey FirstOpenDay{"_firstOpenDay", Type::Int};
// 1 while reminders the game scheduled may still be waiting on the device.
inline constexpr SaveKey HasNotifications{"HasNotifications", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 7> kPatterns{
    GdprAccepted,         CountryCode,  SesionCounter,   AdsCounter,
    LevelFinishedCounter, FirstOpenDay, HasNotifications};

}  // namespace qv::ServicesSaveKeys
