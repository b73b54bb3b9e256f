#pragma once

#include <optional>
#include <string_view>

namespace qv {

// The eight interface languages; the value is the index of a language in every localized text list.
enum class Language {
    English = 0,
    Chinese = 1,
    French = 2,
    German = 3,
    Italian = 4,
    Russian = 5,
    Spanish = 6,
    Portuguese = 7
};

inline constexpr int kLanguageCount = 8;

// Two-letter code ("en", "zh", "fr", "de", "it", "ru", "es", "pt").
std::string_view LanguageCode(Language language);
// Accepts codes and locale names such as "de", "de_DE.UTF-8", "pt-BR"; empty when none of the eight.
std::optional<Language> LanguageFromCode(std::string_view code);

}  // namespace qv
