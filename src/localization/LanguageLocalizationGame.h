#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Singleton.h"
#include "engine/View.h"

namespace qv {

// A text view bound to a catalogue entry, with what it shows before and after the entry's text.
struct TextData {
    View* text = nullptr;
    std::string prefix;
    std::string postfix;
};

// The game scene's catalogue: which text views show which entry, and the lookups that compose texts
// at run time.
class LanguageLocalizationGame : public Singleton<LanguageLocalizationGame> {
public:
    struct Binding {
        std::string entry;
        TextData data;
    };

    // Reads the view bindings (content/texts/bindings.json); throws ContentError on a fault.
    static std::vector<std::pair<std::string, TextData>> ReadBindings(const std::filesystem::path& file,
                                                                      ViewRegistry& views);
    void SetBindings(std::vector<std::pair<std::string, TextData>> bindings) {
        m_pending = std::move(bindings);
    }

    // prefix + entry text + postfix for a registered view; empty for any other.
    std::string GetText(const View& view) const;
    // The same with every "%@" replaced by `value`.
    std::string GetText(const View& view, std::string_view value) const;
    // New prefix and postfix for a registered view, applied at once.
    void Localize(View& view, std::string_view prefix, std::string_view postfix);
    // Re-labels every registered view in the current language.
    void TestLocalization();
    bool IsRegistered(const View& view) const { return m_dictionary.count(&view) != 0; }
    const std::unordered_map<const View*, Binding>& Dictionary() const { return m_dictionary; }

protected:
    void Initialize() override;

private:
    std::vector<std::pair<std::string, TextData>> m_pending;
    std::unordered_map<const View*, Binding> m_dictionary;
};

// Short access to the game catalogue.
class LLG {
public:
    static LanguageLocalizationGame* Instance() { return LanguageLocalizationGame::Instance(); }
    static int LangID();
    // The entry's text ("group.entry") in the current language, without prefix or postfix. An entry the
    // catalogue does not have gives the empty text and an error line naming it (once per entry).
    static std::string Get(std::string_view entry);
};

// Replaces every "%@" of `text` by `value`.
std::string ReplacePlaceholder(std::string_view text, std::string_view value);

}  // namespace qv
