#pragma once

#include <imgui.h>

#include <cfloat>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The screen elements of one frame in drawing order: which names lie under the pointer (the game's
// Input) and where a view is on screen (self-test clicks, the debug overlay).
class HitMap {
public:
    // What the element is to the keyboard: a button that takes a press now, the close button of its
    // pop-up, or a pop-up's cover over everything drawn before it.
    enum class Role { Readout, Button, Close, Modal };

    struct Element {
        std::string name;      // the element's name as the game knows it ("EnergyEarnButtonAnimator")
        std::string viewPath;  // the view it shows, when it shows one
        ImVec2 min, max;
        Role role = Role::Readout;
        // What a press does for a button of the window itself, which no view of the game stands behind.
        std::function<void()> press;
        // A button of a scrolled list: what brings it whole into view, and whether any of it is in view
        // now (one scrolled out is kept for the keyboard alone: no pointer finds it).
        std::function<void()> reveal;
        bool inView = true;
        ImVec2 clipMin{-FLT_MAX, -FLT_MAX}, clipMax{FLT_MAX, FLT_MAX};  // the list it is cut to
        ImVec2 Center() const { return ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f); }
    };

    void Clear() { m_elements.clear(); }
    void Add(std::string name, std::string viewPath, ImVec2 min, ImVec2 max);
    // What a press of the element added last does (a button of the window's own).
    void SetLastPress(std::function<void()> press) {
        if (!m_elements.empty()) {
            m_elements.back().press = std::move(press);
        }
    }
    // The role of the element added last.
    void SetLastRole(Role role) {
        if (!m_elements.empty()) {
            m_elements.back().role = role;
        }
    }
    // The element added last is a button of a scrolled list cut to [clipMin, clipMax]: `reveal` scrolls
    // it whole into view; `inView` false when none of it shows.
    void SetLastScrolled(std::function<void()> reveal, bool inView, ImVec2 clipMin, ImVec2 clipMax) {
        if (!m_elements.empty()) {
            m_elements.back().reveal = std::move(reveal);
            m_elements.back().inView = inView;
            m_elements.back().clipMin = clipMin;
            m_elements.back().clipMax = clipMax;
        }
    }
    // Names of the elements under `point`, topmost (last drawn) first.
    std::vector<std::string> NamesAt(ImVec2 point) const;
    // The topmost element in view that shows `viewPath`.
    const Element* FindView(std::string_view viewPath) const;
    const std::vector<Element>& Elements() const { return m_elements; }

private:
    std::vector<Element> m_elements;
};

}  // namespace qv
