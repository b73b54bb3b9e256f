#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>

#include "PanelContext.h"

namespace qv {

// The scrolling of a list on screen: by the mouse wheel and by dragging, as on the phone. The position is
// the view's normalized scroll position (1 the top, 0 the bottom), which the game sets too: whoever moved it
// last wins. What the player dragged is the only state kept here.
class ScrollList {
public:
    // Starts the frame's list in `area` holding `contentHeight` pixels; clips what follows to the area.
    // Returns the offset (pixels scrolled down from the top). Where the game moves the list, `reveal` (an
    // offset; none when negative) is where the window puts it instead: the game's position is worked out
    // for its own row heights, the window knows the real ones.
    float Begin(PanelContext& ctx, const ImRect& area, float contentHeight, View* scrollView,
                float reveal = -1.0f);
    // Glides the list to `offset` (kept within the list).
    void ScrollTo(float offset) { m_target = offset; }
    // Ends the clipping and draws the scroll bar.
    void End(PanelContext& ctx, float alpha);
    // What brings `row` (on screen as drawn this frame) whole into view: the list glides to it.
    std::function<void()> Revealer(const ImRect& row);
    // Whether a press may click: not while (or right after) the list is being dragged.
    bool ClicksAllowed() const { return !m_dragged; }

private:
    ImRect m_area;
    float m_content = 0.0f;
    float m_offset = 0.0f;  // shown, eased toward the target
    float m_target = 0.0f;
    float m_dragStart = 0.0f;  // offset when the drag began
    bool m_pressInside = false;
    bool m_dragged = false;  // the current press moved the list
    float m_lastWritten = -1.0f;
    float m_drawn = 0.0f;   // the offset this frame's rows are drawn at
    float m_margin = 0.0f;  // kept between a revealed row and the list's edge
    bool m_first = true;
};

}  // namespace qv
