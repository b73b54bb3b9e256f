#pragma once

#include <imgui.h>

#include <functional>
#include <string_view>

#include "FigureAnimation.h"

namespace qv {

// The things the figures hold and what floats around them: the props of the special scenes (apple, glass,
// vitamins, weights, band, mat, pillow, book, headphones, laptop), the swaddled baby, the glow of a new
// pregnancy, the newborn's name tag, and the little children beside her. Pure drawings of their arguments,
// in the vector style of the figure.
struct FigureProps {
    using Project = std::function<ImVec2(const FigureAnimation::Point&)>;

    // The prop in the figure's hands (in front of her), with what floats above it (a sleeper's Z, notes).
    static void Held(ImDrawList* dl, const FigureAnimation::Pose& pose, const Project& at, ImVec2 head,
                     float s, float time);
    static void Headphones(ImDrawList* dl, ImVec2 head, float radius, float turn, float alpha);
    static void Mat(ImDrawList* dl, ImVec2 feet, float s, float alpha);
    // Rings of light rising around her; `front` draws the half in front of the figure.
    static void Warp(ImDrawList* dl, ImVec2 feet, float s, float amount, float time, bool front);
    // A baby in a blanket, blue for a boy and pink for a girl, with a cap or a bow.
    static void Swaddled(ImDrawList* dl, ImVec2 center, float s, bool boy, ImU32 skin, float alpha,
                         float time);
    static void NameTag(ImDrawList* dl, ImFont* font, ImVec2 center, float s, std::string_view name,
                        bool boy);

    // A child of an earlier pregnancy: `size` 0 the little one (lying), 1 sitting, 2 standing; the move is
    // the controller's state ("Moving2", "BigMove3", …) after `seconds` of `length`.
    static void Child(ImDrawList* dl, ImVec2 base, float s, int size, bool boy, std::string_view move,
                      float seconds, float length, float time);

    static ImU32 BabyColour(bool boy);
    // A four-pointed twinkle.
    static void Sparkle(ImDrawList* dl, ImVec2 center, float size, ImU32 colour);
};

}  // namespace qv
