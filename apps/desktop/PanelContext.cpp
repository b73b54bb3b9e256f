#include "PanelContext.h"

#include <algorithm>

namespace qv {

bool PanelContext::IsShown(const View& view) {
    if (!view.active) {
        return false;
    }
    if (view.HasBool("IsShow") && !view.GetBool("IsShow")) {
        return false;
    }
    return !view.HasBool("IsOpen") || view.GetBool("IsOpen");
}

PanelContext::ButtonState PanelContext::Button(const View& view, const char* element, ImVec2 min,
                                               ImVec2 max) {
    ButtonState state;
    hits.Add(element, view.Path(), min, max);
    ImVec2 size(std::max(1.0f, max.x - min.x), std::max(1.0f, max.y - min.y));
    ImGui::SetCursorScreenPos(min);
    bool disabled = !view.interactable || !view.active;
    ImGui::BeginDisabled(disabled);
    state.clicked = ImGui::InvisibleButton(view.Path().c_str(), size);
    state.hovered = ImGui::IsItemHovered();
    state.held = ImGui::IsItemActive();
    ImGui::EndDisabled();
    if (state.clicked && !disabled) {
        Click(view);
    }
    return state;
}

void PanelContext::Element(const char* element, std::string_view viewPath, ImVec2 min, ImVec2 max) {
    hits.Add(element, std::string(viewPath), min, max);
}

std::optional<ImVec2> PanelContext::Anchor(std::string_view name) const {
    auto it = anchors.find(name);
    if (it == anchors.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace qv
