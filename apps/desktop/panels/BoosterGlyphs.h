#pragma once

#include <imgui.h>

namespace qv {

// The pictures of the boosters, shared by their icons, countdowns and offers.
struct BoosterGlyphs {
    enum class Kind { AutoClick, EnergyX2, AddEnergy, Diamonds };

    // The booster's picture centred on `center`, `size` across; `muted` draws it greyed.
    static void Draw(ImDrawList* dl, Kind kind, ImVec2 center, float size, float alpha, bool muted = false);
    // A pointing hand, the fingertip at `tip`, `size` tall.
    static void Hand(ImDrawList* dl, ImVec2 tip, float size, ImU32 fill, ImU32 outline);
};

}  // namespace qv
