#pragma once

#include <imgui.h>

namespace qv {

// The window's look: a soft palette of warm pinks and lavender, rounded panels, and the Dear ImGui
// style that matches them.
struct Theme {
    // Background gradient of the phone column, top to bottom.
    static constexpr ImU32 kSkyTop = IM_COL32(255, 232, 226, 255);
    static constexpr ImU32 kSkyBottom = IM_COL32(232, 226, 250, 255);
    static constexpr ImU32 kBackdrop = IM_COL32(74, 60, 92, 255);  // outside the column
    static constexpr ImU32 kFloor = IM_COL32(246, 214, 222, 255);

    static constexpr ImU32 kCard = IM_COL32(255, 255, 255, 226);
    static constexpr ImU32 kCardBorder = IM_COL32(255, 255, 255, 255);
    static constexpr ImU32 kShadow = IM_COL32(98, 64, 110, 255);
    static constexpr ImU32 kText = IM_COL32(74, 59, 92, 255);
    static constexpr ImU32 kTextSoft = IM_COL32(132, 116, 150, 255);
    static constexpr ImU32 kTextOnAccent = IM_COL32(255, 255, 255, 255);

    static constexpr ImU32 kEnergy = IM_COL32(255, 184, 48, 255);
    static constexpr ImU32 kEnergyDeep = IM_COL32(239, 136, 26, 255);
    static constexpr ImU32 kDiamond = IM_COL32(86, 196, 236, 255);
    static constexpr ImU32 kDiamondDeep = IM_COL32(52, 140, 214, 255);
    static constexpr ImU32 kIncome = IM_COL32(98, 196, 150, 255);
    static constexpr ImU32 kPink = IM_COL32(245, 139, 168, 255);
    static constexpr ImU32 kPinkDeep = IM_COL32(222, 96, 138, 255);
    static constexpr ImU32 kLavender = IM_COL32(168, 146, 230, 255);
    static constexpr ImU32 kDisabled = IM_COL32(196, 188, 204, 255);

    static constexpr float kRounding = 18.0f;  // design pixels

    // Sets the Dear ImGui style (the debug overlay and later dialogs) for the window's scale.
    static void Apply(ImGuiStyle& style, float scale);
    // `color` with its alpha multiplied by `alpha` (0…1).
    static ImU32 Fade(ImU32 color, float alpha);
    // Straight mix of two colours.
    static ImU32 Mix(ImU32 a, ImU32 b, float t);
};

}  // namespace qv
