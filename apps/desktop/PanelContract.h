#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TextCatalogue;
class ViewRegistry;

// What a panel does with a view.
enum class ViewUse {
    Read,   // draws it
    Click,  // clicks it
    Edit,   // writes it as the player's hand would (the typed name, the list's scroll position)
};

// Whether the game has the view today.
enum class ViewStatus {
    Required,  // the game has it from the first frame
    Pending,   // a feature the game does not have yet: the view must not exist, so the day it appears the
               // contract is told (and the name is checked from then on)
};

// One view a panel reads or clicks, by path ("UIManager/energyText").
struct ViewName {
    std::string_view path;
    ViewUse use = ViewUse::Read;
    ViewStatus status = ViewStatus::Required;
};

// How many of an indexed view the game has: indices 0 … min-1 exist, `max` does not (the panel looks at
// no more than `max`).
struct IndexRange {
    int min = 0;
    int max = 0;
};

// Views with one or two indices: `pattern` holds "{}" for each ("PersonUpgradesUI/priceTexts/{}",
// "PersonUpgradesUI/requirementsTexts/{}/{}/tag"). `inner` is used by patterns with two.
struct IndexedViewName {
    std::string_view pattern;
    IndexRange outer;
    IndexRange inner{};
    ViewUse use = ViewUse::Read;

    int Indices() const;
    std::string At(int i) const;
    std::string At(int i, int j) const;
};

// Views found by owner: every "<prefix><anything>/<field>" ("Person." … "/model"), at least `min` of them.
struct ViewFamily {
    std::string_view prefix;
    std::string_view field;
    int min = 1;
    ViewUse use = ViewUse::Read;
};

// A text entry of the game's catalogue that a panel shows itself ("global.claim").
struct TextName {
    std::string_view entry;
};

// Everything a panel of the window reads and clicks, declared once next to the panel: the panel draws
// through these names only, and a test resolves them against a booted game.
struct PanelContract {
    std::string_view panel;
    std::span<const ViewName> views{};
    std::span<const IndexedViewName> lists{};
    std::span<const ViewFamily> families{};
    std::span<const TextName> texts{};
    // Set by panels that walk the views without fixed names (the stand-in, the debug overlay): why.
    std::string_view walksAllViews{};

    size_t Names() const { return views.size() + lists.size() + families.size() + texts.size(); }
};

// What does not resolve: one line per fault, naming the panel and the name ("HudPanel: view
// \"UIManager/energyTxt\" does not exist"). Empty when every name resolves.
std::vector<std::string> CheckContract(const PanelContract& contract, const ViewRegistry& views,
                                       const TextCatalogue& texts);

}  // namespace qv
