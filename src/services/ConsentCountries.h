#pragma once

#include <array>
#include <string_view>

namespace qv {

// Where the players must accept the terms before they play: the 27 member states of the European Union and
// the United Kingdom, as lower-case ISO 3166-1 two-letter codes. The loading screen and the settings read
// the same list.
inline constexpr std::array<std::string_view, 28> gdprCountries = {
    "at", "be", "bg", "hr", "cy", "cz", "dk", "ee", "fi", "fr", "de", "gr", "hu", "ie",
    "it", "lv", "lt", "lu", "mt", "nl", "pl", "pt", "ro", "sk", "si", "es", "se", "gb"};

// Whether `countryCode` (any case) is one of them.
bool IsConsentCountry(std::string_view countryCode);

}  // namespace qv
