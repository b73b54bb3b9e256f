#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DesktopSettings.h"
#include "FontSet.h"
#include "HitMap.h"
#include "Layout.h"
#include "PanelContract.h"
#include "Transitions.h"
#include "engine/World.h"

namespace qv {

class ScrollList;

// What a panel draws with in one frame: the World's views, the layout, fonts, the transitions, the
// frame's hit map, and the clicks it sends (run after the whole screen is built, still in the frame).
// Panels find views and texts only through the names of their contract (PanelContract).
struct PanelContext {
    struct ButtonState {
        bool hovered = false;
        bool held = false;
        bool clicked = false;
        bool enabled = false;  // drawn lit: the view takes clicks (kept as it was while its panel fades out)
    };

    // Whether a panel is open, for its buttons: while a gate is closed (the panel fading out) they take
    // no clicks. `state` on `view`; a view without that state is closed, unless `shown` asks for IsShown.
    struct Gate {
        const View* view = nullptr;
        std::string_view state;
        bool shown = false;
        bool Open() const;
        static Gate StateOn(const View* view, std::string_view state) { return {view, state, false}; }
        static Gate Shown(const View* view) { return {view, {}, true}; }
    };

    // A click of this frame and the gates it was pressed under; run only if they are all still open.
    struct QueuedClick {
        std::string path;
        std::vector<Gate> gates;
    };

    // The names the panels looked up that their own contract does not declare (tests switch it on).
    struct Trace {
        std::set<std::string> undeclared;  // "Panel: view Owner/field"
        std::set<std::string> looked;      // "Panel: Owner/field", what was looked up at all
        std::set<std::pair<const void*, const void*>> seen;  // (contract, name) already noted
    };

    PanelContext(World& gameWorld, const Layout& screen, Transitions& fades, HitMap& hitMap,
                 const FontSet& fontSet)
        : world(gameWorld), layout(screen), transitions(fades), hits(hitMap), fonts(fontSet) {}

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
    const PanelContract* contract = nullptr;                  // of the panel drawing now
    Trace* trace = nullptr;
    ScrollList* scrollList = nullptr;  // the list being drawn now (between its Begin and End)
    DesktopSettings* desktopSettings =
        nullptr;  // the window's own settings; changed ones apply after the frame

    // The views and texts of the panel's contract.
    View* Find(const ViewName& name);
    View* Find(const IndexedViewName& list, int i);
    View* Find(const IndexedViewName& list, int i, int j);
    Animator* FindAnimator(const ViewName& name);
    Animator* FindAnimator(const IndexedViewName& list, int i);
    // Every view of the family, in path order.
    void ForEach(const ViewFamily& family, const std::function<void(const View&)>& visit);
    // The view `field` of the family member `member` ("Person.sara/model" → "Person.sara/babyGo").
    View* Sibling(const ViewFamily& family, const View& member, std::string_view field);
    Animator* AnimatorOf(const ViewFamily& family, const View& member);
    // A text of the game's catalogue in the current language.
    std::string Text(const TextName& entry);

    // Whether a view is on screen: active, and its "IsShow" / "IsOpen" state true where it has one.
    static bool IsShown(const View& view);

    // An invisible hit area over [min, max] (clipped to `clip`, if given) that clicks `view`, named
    // `element` for the game's Input. It clicks only while the view is active and interactable, `enabled`
    // holds and every gate is open; otherwise it looks disabled (no hover, no press). A second button for a
    // view that already has one on screen needs its own `id`. In a scrolled list a button cut by `clip`
    // keeps its whole place for the keyboard, which scrolls it into view, even when none of it shows.
    ButtonState Button(const View& view, const char* element, ImVec2 min, ImVec2 max,
                       const ImRect* clip = nullptr, bool enabled = true, const char* id = nullptr);
    // Queues a click on the view under the gates open now.
    void Click(const View& view) { clicks.push_back({view.Path(), gates}); }
    // Records a screen element that is not a button (a readout, the woman); one cut to nothing (min past
    // max) is not on screen and is left out.
    void Element(const char* element, std::string_view viewPath, ImVec2 min, ImVec2 max);

    // The panel drawn between PushGate and PopGate is open while `gate` is.
    void PushGate(Gate gate) { gates.push_back(gate); }
    void PopGate() { gates.pop_back(); }
    bool GatesOpen() const;

    // Named screen points panels share (the currency icons the reward bursts fly to).
    void SetAnchor(std::string_view name, ImVec2 point) { anchors[std::string(name)] = point; }
    std::optional<ImVec2> Anchor(std::string_view name) const;

    float S(float designPixels) const { return layout.S(designPixels); }

    std::vector<QueuedClick> clicks;
    std::vector<Gate> gates;
    std::map<std::string, ImVec2, std::less<>> anchors;

private:
    // Whether the name at `key` is looked up for the first time by this panel (while tracing).
    bool FirstLook(const void* key);
    void Note(bool declared, std::string_view kind, std::string_view name);
};

}  // namespace qv
