#pragma once

#include <imgui.h>

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The screen elements of one frame in drawing order: which names lie under the pointer (the game's
// Input) and where a view is on screen (self-test clicks, the debug overlay).
class HitMap {
public:
    struct Element {
        std::string name;      // the element's name as the game knows it ("EnergyEarnButtonAnimator")
        std::string viewPath;  // the view it shows, when it shows one
        ImVec2 min, max;
        ImVec2 Center() const { return ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f); }
    };

    void Clear() { m_elements.clear(); }
    void Add(std::string name, std::string viewPath, ImVec2 min, ImVec2 max);
    // Names of the elements under `point`, topmost (last drawn) first.
    std::vector<std::string> NamesAt(ImVec2 point) const;
    // The topmost element that shows `viewPath`.
    const Element* FindView(std::string_view viewPath) const;
    const std::vector<Element>& Elements() const { return m_elements; }

private:
    std::vector<Element> m_elements;
};

}  // namespace qv
