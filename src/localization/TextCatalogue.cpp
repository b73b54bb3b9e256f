#include "localization/TextCatalogue.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "balance/ContentError.h"
#include "engine/World.h"
#include "platform/JsonText.h"

namespace qv {

void TextCatalogue::LoadFromDirectory(const std::filesystem::path& directory) {
    std::vector<std::string> errors;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(directory, ec)) {
        if (item.path().extension() == ".json" && item.path().filename() != "bindings.json") {
            files.push_back(item.path());
        }
    }
    if (ec) {
        throw ContentError({directory.string() + ": cannot be read (" + ec.message() + ")"});
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        throw ContentError({directory.string() + ": no text files"});
    }
    std::unordered_map<std::string, Texts> entries;
    std::vector<std::string> order;
    for (const auto& path : files) {
        const std::string file = path.string();
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j;
        std::string why;
        const bool parsed = ParseJson(text.str(), j, why);
        if (!parsed) {
            errors.push_back(file + ": not valid JSON: " + why);
            continue;
        }
        if (!j.is_object() || !j.contains("group") || !j["group"].is_string() || !j.contains("entries") ||
            !j["entries"].is_object()) {
            errors.push_back(file +
                             ": must be an object with \"group\" (a text) and \"entries\" (an object)");
            continue;
        }
        std::string group = j["group"].get<std::string>();
        if (group + ".json" != path.filename().string()) {
            errors.push_back(file + ": group: \"" + group + "\" does not match the file name");
        }
        for (auto& [name, list] : j["entries"].items()) {
            std::string where = file + ": entries." + name;
            if (!list.is_array() || list.size() != kLanguageCount) {
                errors.push_back(where + ": must be a list of exactly " + std::to_string(kLanguageCount) +
                                 " texts");
                continue;
            }
            Texts texts;
            bool ok = true;
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].is_string() || list[i].get<std::string>().empty()) {
                    errors.push_back(where + "[" + std::to_string(i) + "]: must be a non-empty text");
                    ok = false;
                    continue;
                }
                texts[i] = list[i].get<std::string>();
            }
            std::string key = group + "." + name;
            if (ok && !entries.emplace(key, std::move(texts)).second) {
                errors.push_back(where + ": defined twice");
            } else if (ok) {
                order.push_back(key);
            }
        }
    }
    if (!errors.empty()) {
        throw ContentError(std::move(errors));
    }
    m_entries = std::move(entries);
    m_order = std::move(order);
}

const TextCatalogue::Texts* TextCatalogue::Find(std::string_view entry) const {
    auto it = m_entries.find(std::string(entry));
    return it == m_entries.end() ? nullptr : &it->second;
}

const std::string& TextCatalogue::Get(std::string_view entry, Language language) const {
    static const std::string kEmpty;
    const Texts* texts = Find(entry);
    auto i = static_cast<size_t>(language);
    return texts && i < texts->size() ? (*texts)[i] : kEmpty;
}

std::u32string TextCatalogue::Characters() const {
    std::set<char32_t> chars;
    for (const auto& [name, texts] : m_entries) {
        for (const auto& t : texts) {
            for (size_t i = 0; i < t.size();) {
                auto c = static_cast<unsigned char>(t[i]);
                char32_t cp = 0;
                int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
                cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
                for (int k = 1; k < len && i + static_cast<size_t>(k) < t.size(); ++k) {
                    cp = (cp << 6) | (static_cast<unsigned char>(t[i + static_cast<size_t>(k)]) & 0x3F);
                }
                chars.insert(cp);
                i += static_cast<size_t>(len);
            }
        }
    }
    return std::u32string(chars.begin(), chars.end());
}

bool TextCatalogue::NoteUnknown(std::string_view entry) {
    return m_unknown.emplace(entry).second;
}

TextCatalogue& TextCatalogue::Current() {
    return World::Current().Statics<TextCatalogue>();
}

}  // namespace qv
