#pragma once

#include <imgui.h>

#include <string_view>

namespace qv {

// The baby's pictures: the embryo of a phase (1 the egg cell … 8 the curled baby before birth) and what the
// baby is as big as this week, by the game's picture names ("size_poppy_seed" … "size_watermelon").
struct BabyPictures {
    // `t` (seconds) lets it float gently; `alpha` fades it.
    static void Embryo(ImDrawList* dl, ImVec2 center, float size, int phase, float t, float alpha = 1.0f);
    // Whether a picture name has its own drawing.
    static bool HasSizeLike(std::string_view sprite);
    // Unknown names draw a gift-wrapped surprise rather than nothing.
    static void SizeLike(ImDrawList* dl, std::string_view sprite, ImVec2 center, float size,
                         float alpha = 1.0f);
};

}  // namespace qv
