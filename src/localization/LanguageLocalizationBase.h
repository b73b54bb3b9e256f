#pragma once

#include <string>
#include <string_view>

#include "localization/LocalizationSaveKeys.h"
#include "platform/Language.h"

namespace qv {

// The current interface language: chosen from the system language until the player picks one in the
// settings, then whatever was picked, across restarts.
class LanguageLocalizationBase {
public:
    using LanguageEnum = Language;
    static constexpr SaveKey LanguageKey = LocalizationSaveKeys::LanguageValue;

    static Language currentLanguage();
    // Stores the language; texts on screen change when TestLocalization runs.
    static void currentLanguage(Language language);
    // The language a device set to `locale` starts in: Italian and unknown languages give English.
    static Language DefaultFor(std::string_view locale);
    // A language fixed for this run (the apps' --language), without storing it.
    static void ForceForThisRun(Language language);
    // Label of a language in the settings ("ENGLISH", "中文", …).
    static const char* Label(Language language);
};

// The language whose separators the number formats use: the device's, not the game's.
Language NumberLanguage();

}  // namespace qv
