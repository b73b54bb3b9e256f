#pragma once

#include <imgui.h>
#include <imgui_internal.h>

namespace qv {

// Where the parts of the game screen go: a phone-shaped column centred in the window, laid out in
// design pixels of a 540 × 960 screen and scaled to the window.
struct Layout {
    static constexpr float kDesignWidth = 540.0f;
    static constexpr float kDesignHeight = 960.0f;

    // `dockHeight` (design pixels) is what the list panels above the bottom bar ask for this frame.
    static Layout Compute(ImVec2 window, float dockHeight = 0.0f);

    float scale = 1.0f;
    ImRect window;     // the whole window
    ImRect screen;     // the phone column
    ImRect hud;        // currencies, income, week
    ImRect stage;      // the woman
    ImRect tapArea;    // the tap pad below her
    ImRect dock;       // lists of later panels (empty when none asks)
    ImRect bottomBar;  // the main buttons

    // Design pixels to window pixels.
    float S(float designPixels) const { return designPixels * scale; }
};

}  // namespace qv
