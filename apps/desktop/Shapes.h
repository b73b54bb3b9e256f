#pragma once

#include <imgui.h>

#include <cfloat>
#include <string_view>

namespace qv {

// Drawing helpers over Dear ImGui's draw list: ellipses, capsules, soft shadows, cards and text.
// Every filled shape is convex, so the anti-aliased fill of the draw list is used as it is.
struct Shapes {
    static void Ellipse(ImDrawList* dl, ImVec2 center, ImVec2 radius, ImU32 color, float rotation = 0.0f,
                        int segments = 40);
    // A thick segment with round ends.
    static void Capsule(ImDrawList* dl, ImVec2 a, ImVec2 b, float radius, ImU32 color);
    // A convex polygon from a list of points.
    static void Convex(ImDrawList* dl, const ImVec2* points, int count, ImU32 color);
    // A blurred shadow under a rounded rectangle, `spread` pixels wide.
    static void SoftShadow(ImDrawList* dl, ImVec2 min, ImVec2 max, float rounding, float spread, ImU32 color,
                           float alpha);
    // A white rounded panel with its shadow.
    static void Card(ImDrawList* dl, ImVec2 min, ImVec2 max, float rounding, ImU32 fill, float shadowScale);

    static ImVec2 TextSize(ImFont* font, float size, std::string_view text);
    static void Text(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, ImU32 color,
                     std::string_view text);
    // Centred on `center`, on whole pixels.
    static void TextCentered(ImDrawList* dl, ImFont* font, float size, ImVec2 center, ImU32 color,
                             std::string_view text);
    // Broken into lines at word ends to fit `wrapWidth`; `maxBottom` is where the box it belongs in ends.
    static void WrappedText(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, ImU32 color,
                            std::string_view text, float wrapWidth, float maxBottom = FLT_MAX);
    // Shrinks the size until the text fits `maxWidth`.
    static float FitSize(ImFont* font, float size, std::string_view text, float maxWidth);

    // Sees every text that does not show whole: wider than its box at the smallest size it may shrink to, cut
    // at the side by the clip rectangle it is drawn in, a word wider than the width it is wrapped to, or
    // wrapped lines running past the bottom of their box or clip rectangle (tests at large interface sizes).
    using TextProbe = void (*)(std::string_view text, const char* fault);
    static inline TextProbe s_textProbe = nullptr;
};

}  // namespace qv
