#pragma once

#include <string>

#include "PanelContext.h"

namespace qv {

// The settings panel's rows for the window itself: the interface size between a minus and a plus, and
// the switches for reduced motion and for the colour-blind palette. They change the window's settings
// (PanelContext::desktopSettings), applied and kept after the frame; with none given they are not drawn.
struct WindowSettingsRows {
    struct Words {
        std::string size;
        std::string motion;
        std::string palette;
    };
    static constexpr float kHeight = 188.0f;  // design pixels the rows take, their spacing included

    // Draws the rows from `y` between `left` and `right`, fading with `alpha`; the y below them.
    static float Draw(PanelContext& ctx, const Words& words, float left, float right, float y, float alpha);
    // A press area of the window's own under the open panel's gates: the hit map gets it as a button
    // the keyboard can reach, and `press` runs on a click of the pointer or on Enter.
    static PanelContext::ButtonState Button(PanelContext& ctx, const char* id, ImVec2 min, ImVec2 max,
                                            std::function<void()> press);
};

}  // namespace qv
