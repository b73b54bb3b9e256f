/*
 * Tells whether a country code is on the consent list by lowering its ASCII letters and searching:
 * "DE" matches "de", "n/a" matches nothing.
 */
#include "services/ConsentCountries.h"

#include <algorithm>
#include <string>

namespace qv {

bool IsConsentCountry(std::string_view countryCode) {
    std::string lower(countryCode);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return std::find(gdprCountries.begin(), gdprCountries.end(), lower) != gdprCountries.end();
}

}  // namespace qv
