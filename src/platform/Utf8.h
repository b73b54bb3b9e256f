#pragma once

#include <string>
#include <string_view>

namespace qv {

// Text as well-formed UTF-8: every ill-formed sequence (a stray or cut-off byte, an overlong form, a
// surrogate, a code point above U+10FFFF) becomes one U+FFFD per maximal subpart, as Unicode
// recommends; well-formed text comes back unchanged. For text typed by the player or given from outside,
// before it is stored or shown.
std::string ToWellFormedUtf8(std::string_view text);

// Whether `text` is well-formed UTF-8 by the same rules.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace qv
