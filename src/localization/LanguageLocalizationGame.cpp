#include "localization/LanguageLocalizationGame.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "balance/ContentError.h"
#include "engine/World.h"
#include "localization/LanguageLocalizationBase.h"
#include "localization/TextCatalogue.h"
#include "platform/JsonText.h"

namespace qv {

std::string ReplacePlaceholder(std::string_view text, std::string_view value) {
    std::string out;
    out.reserve(text.size() + value.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "%@") == 0) {
            out.append(value);
            i += 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::vector<std::pair<std::string, TextData>> LanguageLocalizationGame::ReadBindings(
    const std::filesystem::path& file, ViewRegistry& views) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError({name + ": cannot be read"});
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    std::string why;
    const bool parsed = ParseJson(text.str(), j, why);
    if (!parsed || !j.is_object() || !j.contains("bindings") || !j["bindings"].is_array()) {
        throw ContentError({name + ": must be a JSON object with a \"bindings\" list"});
    }
    const TextCatalogue& catalogue = TextCatalogue::Current();
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, TextData>> out;
    std::unordered_map<std::string, std::string> seen;
    for (size_t i = 0; i < j["bindings"].size(); ++i) {
        const auto& b = j["bindings"][i];
        std::string where = name + ": bindings[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.contains("view") || !b["view"].is_string() || !b.contains("entry") ||
            !b["entry"].is_string()) {
            errors.push_back(where + ": needs \"view\" and \"entry\" texts");
            continue;
        }
        std::string view = b["view"].get<std::string>();
        std::string entry = b["entry"].get<std::string>();
        if (!catalogue.Has(entry)) {
            errors.push_back(where + ".entry: no text entry \"" + entry + "\"");
            continue;
        }
        if (auto [it, fresh] = seen.emplace(view, entry); !fresh) {
            errors.push_back(where + ".view: \"" + view + "\" is already bound to \"" + it->second + "\"");
            continue;
        }
        TextData data;
        data.text = &views.Get(view);
        data.prefix = b.value("prefix", "");
        data.postfix = b.value("postfix", "");
        out.emplace_back(entry, std::move(data));
    }
    if (!errors.empty()) {
        throw ContentError(std::move(errors));
    }
    return out;
}

void LanguageLocalizationGame::Initialize() {
    m_dictionary.clear();
    for (auto& [entry, data] : m_pending) {
        const View* key = data.text;
        m_dictionary.emplace(key, Binding{entry, std::move(data)});
    }
    m_pending.clear();
    TestLocalization();
}

std::string LanguageLocalizationGame::GetText(const View& view) const {
    auto it = m_dictionary.find(&view);
    if (it == m_dictionary.end()) {
        return {};
    }
    const Binding& b = it->second;
    return b.data.prefix +
           TextCatalogue::Current().Get(b.entry, LanguageLocalizationBase::currentLanguage()) +
           b.data.postfix;
}

std::string LanguageLocalizationGame::GetText(const View& view, std::string_view value) const {
    return ReplacePlaceholder(GetText(view), value);
}

void LanguageLocalizationGame::Localize(View& view, std::string_view prefix, std::string_view postfix) {
    auto it = m_dictionary.find(&view);
    if (it == m_dictionary.end()) {
        return;
    }
    it->second.data.prefix = prefix;
    it->second.data.postfix = postfix;
    view.SetText(GetText(view));
}

void LanguageLocalizationGame::TestLocalization() {
    const TextCatalogue& catalogue = TextCatalogue::Current();
    Language language = LanguageLocalizationBase::currentLanguage();
    for (auto& [view, binding] : m_dictionary) {
        binding.data.text->SetText(binding.data.prefix + catalogue.Get(binding.entry, language) +
                                   binding.data.postfix);
    }
}

int LLG::LangID() {
    return static_cast<int>(LanguageLocalizationBase::currentLanguage());
}

std::string LLG::Get(std::string_view entry) {
    TextCatalogue& catalogue = TextCatalogue::Current();
    if (catalogue.Has(entry)) {
        return catalogue.Get(entry, LanguageLocalizationBase::currentLanguage());
    }
    // A misspelt or missing entry would show as an empty text: say which, once.
    if (catalogue.NoteUnknown(entry)) {
        World::Current().GetLog().Error(std::string(TextCatalogue::kUnknownEntry) + " \"" +
                                        std::string(entry) + "\"");
    }
    return {};
}

}  // namespace qv
