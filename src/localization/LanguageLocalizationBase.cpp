#include "localization/LanguageLocalizationBase.h"

#include <cctype>
#include <string>
#include <utility>

#include "core/CacheUtil.h"
#include "engine/World.h"

namespace qv {

namespace {

struct LanguageState {
    bool isHasLanguagePP = false;
    bool forced = false;
    Language forcedLanguage = Language::English;
    int defaultLanguage = -1;
    std::string defaultFrom;  // the system locale defaultLanguage was worked out from
    // The cached choice, kept while the cache drops nothing: once it is cached the locale no longer decides.
    const int32_t* kept = nullptr;
    uint64_t keptDrops = 0;
    const uint64_t* drops = nullptr;  // the cache's count of drops, which lives as long as the World
    bool numberLanguageKnown = false;
    Language numberLanguage = Language::English;
};

LanguageState& State() {
    return World::Current().Statics<LanguageState>();
}

}  // namespace

Language LanguageLocalizationBase::DefaultFor(std::string_view locale) {
    std::string lower;
    for (char c : locale.substr(0, 2)) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "ru") {
        return Language::Russian;
    }
    if (lower == "zh") {
        return Language::Chinese;
    }
    if (lower == "fr") {
        return Language::French;
    }
    if (lower == "de") {
        return Language::German;
    }
    if (lower == "es") {
        return Language::Spanish;
    }
    if (lower == "pt") {
        return Language::Portuguese;
    }
    return Language::English;  // Italian too: never chosen automatically
}

Language LanguageLocalizationBase::currentLanguage() {
    World& world = World::Current();
    LanguageState& state = world.Statics<LanguageState>();
    if (state.forced) {
        return state.forcedLanguage;
    }
    if (!state.drops) {
        state.drops = &CacheUtil::TextDrops();
    }
    const uint64_t drops = *state.drops;
    if (!state.kept || state.keptDrops != drops) {
        if (state.isHasLanguagePP || !world.Store().HasKey(LocalizationSaveKeys::SetLanguageInSettings)) {
            state.isHasLanguagePP = true;
            // Asked many times a frame: the locale is worked out again only when the device's changes.
            std::string locale = world.GetDevice().SystemLanguage();
            if (state.defaultLanguage < 0 || locale != state.defaultFrom) {
                state.defaultLanguage = static_cast<int>(DefaultFor(locale));
                state.defaultFrom = std::move(locale);
            }
        }
        state.kept = &CacheUtil::IntRef(LanguageKey, static_cast<int32_t>(state.defaultLanguage));
        state.keptDrops = drops;
    }
    const int value = *state.kept;
    if (value < 0 || value >= kLanguageCount) {
        return Language::English;  // a damaged value never indexes outside the lists
    }
    return static_cast<Language>(value);
}

void LanguageLocalizationBase::currentLanguage(Language language) {
    State().forced = false;  // a choice in the settings wins over the start flag
    CacheUtil::Set(LanguageKey, static_cast<int32_t>(language));
}

void LanguageLocalizationBase::ForceForThisRun(Language language) {
    State().forced = true;
    State().forcedLanguage = language;
}

const char* LanguageLocalizationBase::Label(Language language) {
    switch (language) {
        case Language::English:
            return "ENGLISH";
        case Language::Chinese:
            return "中文";
        case Language::French:
            return "FRANÇAIS";
        case Language::German:
            return "DEUTSCHE";
        case Language::Italian:
            return "ITALIANO";
        case Language::Russian:
            return "РУССКИЙ";
        case Language::Spanish:
            return "ESPAÑOL";
        case Language::Portuguese:
            return "PORTUGUÊS";
    }
    return "ENGLISH";
}

Language NumberLanguage() {
    World* world = World::CurrentOrNull();
    if (!world) {
        return Language::English;
    }
    LanguageState& state = world->Statics<LanguageState>();
    if (!state.numberLanguageKnown) {
        state.numberLanguageKnown = true;
        state.numberLanguage =
            LanguageFromCode(world->GetDevice().SystemLanguage()).value_or(Language::English);
    }
    return state.numberLanguage;
}

}  // namespace qv
