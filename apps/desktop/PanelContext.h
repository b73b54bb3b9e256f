#pragma once

#include <imgui.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FontSet.h"
#include "HitMap.h"
#include "Layout.h"
#include "Transitions.h"
#include "engine/World.h"

namespace qv {

// What a panel draws with in one frame: the World's views, the layout, fonts, the transitions, the
// frame's hit map, and the clicks it sends (run after the whole screen is built, still in the frame).
struct PanelContext {
    struct ButtonState {
        bool hovered = false;
        bool held = false;
        bool clicked = false;
    };

    PanelContext(World& world, const Layout& layout, Transitions& transitions, HitMap& hits,
                 const FontSet& fonts)
        : world(world), layout(layout), transitions(transitions), hits(hits), fonts(fonts) {}

    World& world;
    const Layout& layout;
    Transitions& transitions;
    HitMap& hits;
    const FontSet& fonts;
    ImDrawList* draw = nullptr;  // the game screen
    float dt = 0.0f;    // seconds of this frame on the window's clock (runs on while an ad stops game time)
    double time = 0.0;  // window clock
    bool debugOverlay = false;                                // F1
    const std::vector<std::string>* ownedByPanels = nullptr;  // owners some panel draws (Panel::Owners)

    View* FindView(std::string_view path) const { return world.Views().Find(path); }
    Animator* FindAnimator(std::string_view path) const { return world.Views().FindAnimator(path); }
    // Whether a view is on screen: active, and its "IsShow" / "IsOpen" state true where it has one.
    static bool IsShown(const View& view);

    // An invisible hit area over [min, max] that clicks `view`, named `element` for the game's Input.
    // Looks disabled (no hover, no press) while the view is not interactable.
    ButtonState Button(const View& view, const char* element, ImVec2 min, ImVec2 max);
    // Queues a click on the view.
    void Click(const View& view) { clicks.push_back(view.Path()); }
    // Records a screen element that is not a button (a readout, the woman).
    void Element(const char* element, std::string_view viewPath, ImVec2 min, ImVec2 max);

    // Named screen points panels share (the currency icons the reward bursts fly to).
    void SetAnchor(std::string_view name, ImVec2 point) { anchors[std::string(name)] = point; }
    std::optional<ImVec2> Anchor(std::string_view name) const;

    float S(float designPixels) const { return layout.S(designPixels); }

    std::vector<std::string> clicks;
    std::map<std::string, ImVec2, std::less<>> anchors;
};

}  // namespace qv
