#include "HitMap.h"

namespace qv {

void HitMap::Add(std::string name, std::string viewPath, ImVec2 min, ImVec2 max) {
    m_elements.push_back({std::move(name), std::move(viewPath), min, max, Role::Readout, {}, {}});
}

std::vector<std::string> HitMap::NamesAt(ImVec2 point) const {
    std::vector<std::string> names;
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        if (it->inView && point.x >= it->min.x && point.x < it->max.x && point.y >= it->min.y &&
            point.y < it->max.y) {
            names.push_back(it->name);
        }
    }
    return names;
}

const HitMap::Element* HitMap::FindView(std::string_view viewPath) const {
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        if (it->inView && it->viewPath == viewPath) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace qv
