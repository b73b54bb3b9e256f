#include "PanelContract.h"

#include "engine/ViewRegistry.h"
#include "localization/TextCatalogue.h"

namespace qv {

namespace {

constexpr std::string_view kHole = "{}";

std::string Fill(std::string_view pattern, std::initializer_list<int> indices) {
    std::string out;
    out.reserve(pattern.size() + 4);
    auto next = indices.begin();
    for (size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, kHole.size(), kHole) == 0 && next != indices.end()) {
            out += std::to_string(*next++);
            i += kHole.size();
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace

int IndexedViewName::Indices() const {
    int holes = 0;
    for (size_t at = pattern.find(kHole); at != std::string_view::npos; at = pattern.find(kHole, at + 2)) {
        ++holes;
    }
    return holes;
}

std::string IndexedViewName::At(int i) const {
    return Fill(pattern, {i});
}

std::string IndexedViewName::At(int i, int j) const {
    return Fill(pattern, {i, j});
}

std::vector<std::string> CheckContract(const PanelContract& contract, const ViewRegistry& views,
                                       const TextCatalogue& texts) {
    std::vector<std::string> faults;
    const std::string panel(contract.panel);
    auto fault = [&](const std::string& what) { faults.push_back(panel + ": " + what); };
    auto quoted = [](std::string_view s) { return "\"" + std::string(s) + "\""; };

    for (const ViewName& name : contract.views) {
        const bool exists = views.Find(name.path) != nullptr;
        if (name.status == ViewStatus::Required && !exists) {
            fault("view " + quoted(name.path) + " does not exist");
        } else if (name.status == ViewStatus::Pending && exists) {
            fault("view " + quoted(name.path) + " exists now: declare it as required");
        }
    }

    for (const IndexedViewName& list : contract.lists) {
        const int holes = list.Indices();
        if (holes < 1 || holes > 2 || list.outer.min > list.outer.max ||
            (holes == 2 && list.inner.min > list.inner.max)) {
            fault("views " + quoted(list.pattern) + " declare no usable index range");
            continue;
        }
        if (holes == 1) {
            for (int i = 0; i < list.outer.min; ++i) {
                if (!views.Find(list.At(i))) {
                    fault("view " + quoted(list.At(i)) + " does not exist (the game has fewer than " +
                          std::to_string(list.outer.min) + ")");
                    break;
                }
            }
            if (views.Find(list.At(list.outer.max))) {
                fault("view " + quoted(list.At(list.outer.max)) + " exists, but the panel looks at " +
                      std::to_string(list.outer.max) + " at most");
            }
            continue;
        }
        // One fault per kind and list: the first index that shows it.
        bool missing = false, beyond = false;
        for (int i = 0; i < list.outer.min; ++i) {
            for (int j = 0; j < list.inner.min && !missing; ++j) {
                if (!views.Find(list.At(i, j))) {
                    fault("view " + quoted(list.At(i, j)) + " does not exist");
                    missing = true;
                }
            }
            if (!beyond && views.Find(list.At(i, list.inner.max))) {
                fault("view " + quoted(list.At(i, list.inner.max)) + " exists, but the panel looks at " +
                      std::to_string(list.inner.max) + " at most");
                beyond = true;
            }
        }
        if (views.Find(list.At(list.outer.max, 0))) {
            fault("view " + quoted(list.At(list.outer.max, 0)) + " exists, but the panel looks at " +
                  std::to_string(list.outer.max) + " at most");
        }
    }

    for (const ViewFamily& family : contract.families) {
        const std::string suffix = "/" + std::string(family.field);
        int found = 0;
        views.ForEach(family.prefix, [&](const View& view) {
            const std::string& path = view.Path();
            if (path.size() > family.prefix.size() + suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                path.find('/') == path.size() - suffix.size()) {
                ++found;
            }
        });
        if (found < family.min) {
            fault("views " + quoted(std::string(family.prefix) + "…" + suffix) + ": " +
                  std::to_string(found) + " found, " + std::to_string(family.min) + " expected at least");
        }
    }

    for (const TextName& text : contract.texts) {
        if (!texts.Has(text.entry)) {
            fault("text entry " + quoted(text.entry) + " is not in the catalogue");
        }
    }
    return faults;
}

}  // namespace qv
