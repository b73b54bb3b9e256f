#pragma once

#include <array>

#include "core/SaveKey.h"

// The save keys of the consent screen and the country lookup.
namespace qv::ServicesSaveKeys {

using Type = SaveStore::Type;

// 1 once the player has accepted the terms; 0 when not accepted or withdrawn in the settings.
inline constexpr SaveKey GdprAccepted{"GDPR_accepted", Type::Int};
// The two-letter country code of the last geolocation answer, as the service wrote it.
inline constexpr SaveKey CountryCode{"countryCode", Type::String};

inline constexpr std::array<DeclaredSaveKey, 2> kPatterns{GdprAccepted, CountryCode};

}  // namespace qv::ServicesSaveKeys
