#pragma once

#include <imgui.h>

namespace qv {

// The window's icons, drawn as vectors at any size (`size` is the icon's height in pixels).
struct Icons {
    static void Bolt(ImDrawList* dl, ImVec2 center, float size, ImU32 color, ImU32 shade);
    static void Diamond(ImDrawList* dl, ImVec2 center, float size, ImU32 light, ImU32 deep);
    // A phone with waves beside it; crossed out when off.
    static void Vibration(ImDrawList* dl, ImVec2 center, float size, ImU32 color, bool on);
    static void Gear(ImDrawList* dl, ImVec2 center, float size, ImU32 color, ImU32 hole);
    static void Gift(ImDrawList* dl, ImVec2 center, float size, ImU32 box, ImU32 ribbon);
    static void Calendar(ImDrawList* dl, ImVec2 center, float size, ImU32 color, ImU32 paper);
    static void House(ImDrawList* dl, ImVec2 center, float size, ImU32 color, ImU32 door);
    static void Heart(ImDrawList* dl, ImVec2 center, float size, ImU32 color);
    static void ArrowUp(ImDrawList* dl, ImVec2 center, float size, ImU32 color);
    static void Baby(ImDrawList* dl, ImVec2 center, float size, ImU32 skin, ImU32 cap);
    static void Percent(ImDrawList* dl, ImVec2 center, float size, ImU32 color);
};

}  // namespace qv
