#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Language.h"

namespace qv {

// Every text of the game in the eight languages, by entry name "group.entry". Loaded once from
// content/texts; a list of fewer or more than eight strings is a content fault.
class TextCatalogue {
public:
    using Texts = std::array<std::string, kLanguageCount>;

    // Reads every group file of `directory`. Throws ContentError naming file and entry on any fault.
    void LoadFromDirectory(const std::filesystem::path& directory);

    // The start of the error line an unknown entry gives: "unknown text entry \"no.such\"".
    static constexpr std::string_view kUnknownEntry = "unknown text entry";

    const Texts* Find(std::string_view entry) const;
    // The entry's text in `language`; empty for an unknown entry (the game's lookups log it: LLG::Get).
    const std::string& Get(std::string_view entry, Language language) const;
    bool Has(std::string_view entry) const { return Find(entry) != nullptr; }
    size_t Size() const { return m_entries.size(); }
    // Entry names in file order (groups alphabetically, entries as written).
    const std::vector<std::string>& EntryNames() const { return m_order; }
    // Every character used by any text, for the desktop font's glyph ranges.
    std::u32string Characters() const;

    // Notes that the game asked for `entry`, which the catalogue does not have; true the first time, so
    // the error is logged once per entry rather than every frame.
    bool NoteUnknown(std::string_view entry);
    // The unknown entries asked for since the game started, in no order.
    const std::unordered_set<std::string>& UnknownEntries() const { return m_unknown; }

    // The catalogue of the current World; filled when the game starts.
    static TextCatalogue& Current();

private:
    std::unordered_map<std::string, Texts> m_entries;
    std::vector<std::string> m_order;
    std::unordered_set<std::string> m_unknown;
};

}  // namespace qv
