#include "platform/Language.h"

#include <array>
#include <cctype>
#include <string>

namespace qv {

namespace {
constexpr std::array<std::string_view, kLanguageCount> kCodes = {"en", "zh", "fr", "de",
                                                                 "it", "ru", "es", "pt"};
}

std::string_view LanguageCode(Language language) {
    auto i = static_cast<size_t>(language);
    return i < kCodes.size() ? kCodes[i] : kCodes[0];
}

std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code.size() < 2) {
        return std::nullopt;
    }
    std::string lower;
    for (size_t i = 0; i < 2; ++i) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    }
    if (code.size() > 2 && std::isalpha(static_cast<unsigned char>(code[2]))) {
        return std::nullopt;  // "eng", "german": not a two-letter code
    }
    for (size_t i = 0; i < kCodes.size(); ++i) {
        if (kCodes[i] == lower) {
            return static_cast<Language>(i);
        }
    }
    return std::nullopt;
}

}  // namespace qv
