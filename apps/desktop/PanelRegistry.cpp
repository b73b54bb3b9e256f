#include "PanelRegistry.h"

#include <algorithm>

namespace qv {

PanelRegistry& PanelRegistry::Instance() {
    static PanelRegistry registry;
    return registry;
}

bool PanelRegistry::Add(std::string name, int layer, Factory create) {
    m_entries.push_back({std::move(name), layer, create});
    return true;
}

std::vector<PanelRegistry::Entry> PanelRegistry::Sorted() const {
    std::vector<Entry> sorted = m_entries;
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.name < b.name;
    });
    return sorted;
}

}  // namespace qv
