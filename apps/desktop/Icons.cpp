#include "Icons.h"

#include <cmath>

#include "Shapes.h"
#include "Theme.h"

namespace qv {

namespace {
constexpr float kPi = 3.14159265358979f;

ImVec2 At(ImVec2 c, float size, float x, float y) {
    return ImVec2(c.x + x * size, c.y + y * size);
}
}  // namespace

void Icons::Bolt(ImDrawList* dl, ImVec2 c, float size, ImU32 color, ImU32 shade) {
    // Two wedges make the zigzag; each is convex.
    const ImVec2 upper[] = {At(c, size, 0.10f, -0.52f), At(c, size, 0.30f, -0.52f),
                            At(c, size, 0.10f, -0.06f), At(c, size, -0.26f, 0.08f)};
    const ImVec2 lower[] = {At(c, size, -0.08f, -0.08f), At(c, size, 0.28f, -0.08f),
                            At(c, size, -0.16f, 0.54f)};
    const ImVec2 upperShade[] = {At(c, size, 0.14f, -0.44f), At(c, size, 0.22f, -0.44f),
                                 At(c, size, 0.06f, -0.10f), At(c, size, -0.06f, -0.06f)};
    Shapes::Convex(dl, upper, 4, shade);
    Shapes::Convex(dl, lower, 3, shade);
    // The lit face sits slightly up-left of the shade, which reads as a rim.
    const float d = size * 0.045f;
    ImVec2 u2[4], l2[3];
    for (int i = 0; i < 4; ++i) {
        u2[i] = ImVec2(upper[i].x - d * 0.5f, upper[i].y - d * 0.5f);
    }
    for (int i = 0; i < 3; ++i) {
        l2[i] = ImVec2(lower[i].x - d * 0.5f, lower[i].y - d * 0.5f);
    }
    Shapes::Convex(dl, u2, 4, color);
    Shapes::Convex(dl, l2, 3, color);
    Shapes::Convex(dl, upperShade, 4, Theme::Fade(IM_COL32_WHITE, 0.45f));
}

void Icons::Diamond(ImDrawList* dl, ImVec2 c, float size, ImU32 light, ImU32 deep) {
    const float w = 0.52f, top = -0.36f, girdle = -0.1f, tip = 0.48f, table = 0.26f;
    const ImVec2 crown[] = {At(c, size, -table, top), At(c, size, table, top), At(c, size, w, girdle),
                            At(c, size, -w, girdle)};
    const ImVec2 pavilion[] = {At(c, size, -w, girdle), At(c, size, w, girdle), At(c, size, 0.0f, tip)};
    Shapes::Convex(dl, pavilion, 3, deep);
    Shapes::Convex(dl, crown, 4, light);
    // Facets.
    const ImVec2 facetLeft[] = {At(c, size, -w, girdle), At(c, size, -0.16f, girdle), At(c, size, 0.0f, tip)};
    Shapes::Convex(dl, facetLeft, 3, Theme::Mix(deep, light, 0.45f));
    const ImVec2 shine[] = {At(c, size, -table, top), At(c, size, -0.02f, top), At(c, size, -0.16f, girdle),
                            At(c, size, -w, girdle)};
    Shapes::Convex(dl, shine, 4, Theme::Fade(IM_COL32_WHITE, 0.5f));
    dl->AddLine(At(c, size, -w, girdle), At(c, size, w, girdle), Theme::Fade(IM_COL32_WHITE, 0.7f),
                std::max(1.0f, size * 0.04f));
}

void Icons::Vibration(ImDrawList* dl, ImVec2 c, float size, ImU32 color, bool on) {
    const float t = std::max(1.5f, size * 0.08f);
    ImVec2 a = At(c, size, -0.2f, -0.42f), b = At(c, size, 0.2f, 0.42f);
    dl->AddRect(a, b, color, size * 0.09f, 0, t);
    dl->AddLine(At(c, size, -0.06f, 0.3f), At(c, size, 0.06f, 0.3f), color, t);
    if (on) {
        for (int side = -1; side <= 1; side += 2) {
            dl->PathArcTo(At(c, size, 0.0f, 0.0f), size * 0.36f, side < 0 ? kPi * 0.82f : -kPi * 0.18f,
                          side < 0 ? kPi * 1.18f : kPi * 0.18f, 8);
            dl->PathStroke(color, 0, t);
            dl->PathArcTo(At(c, size, 0.0f, 0.0f), size * 0.5f, side < 0 ? kPi * 0.84f : -kPi * 0.16f,
                          side < 0 ? kPi * 1.16f : kPi * 0.16f, 8);
            dl->PathStroke(color, 0, t);
        }
    } else {
        dl->AddLine(At(c, size, -0.42f, -0.42f), At(c, size, 0.42f, 0.42f), IM_COL32_WHITE, t * 2.2f);
        dl->AddLine(At(c, size, -0.42f, -0.42f), At(c, size, 0.42f, 0.42f), color, t);
    }
}

void Icons::Gear(ImDrawList* dl, ImVec2 c, float size, ImU32 color, ImU32 hole) {
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / kTeeth;
        ImVec2 out(c.x + std::cos(a) * size * 0.44f, c.y + std::sin(a) * size * 0.44f);
        Shapes::Capsule(dl, c, out, size * 0.1f, color);
    }
    dl->AddCircleFilled(c, size * 0.34f, color, 32);
    dl->AddCircleFilled(c, size * 0.14f, hole, 24);
}

void Icons::Gift(ImDrawList* dl, ImVec2 c, float size, ImU32 box, ImU32 ribbon) {
    dl->AddRectFilled(At(c, size, -0.4f, -0.12f), At(c, size, 0.4f, 0.46f), box, size * 0.06f);
    dl->AddRectFilled(At(c, size, -0.46f, -0.28f), At(c, size, 0.46f, -0.08f),
                      Theme::Mix(box, IM_COL32_WHITE, 0.2f), size * 0.06f);
    dl->AddRectFilled(At(c, size, -0.07f, -0.28f), At(c, size, 0.07f, 0.46f), ribbon);
    Shapes::Ellipse(dl, At(c, size, -0.16f, -0.36f), ImVec2(size * 0.15f, size * 0.09f), ribbon, 0.5f);
    Shapes::Ellipse(dl, At(c, size, 0.16f, -0.36f), ImVec2(size * 0.15f, size * 0.09f), ribbon, -0.5f);
}

void Icons::Calendar(ImDrawList* dl, ImVec2 c, float size, ImU32 color, ImU32 paper) {
    dl->AddRectFilled(At(c, size, -0.42f, -0.34f), At(c, size, 0.42f, 0.44f), paper, size * 0.1f);
    dl->AddRectFilled(At(c, size, -0.42f, -0.34f), At(c, size, 0.42f, -0.1f), color, size * 0.1f,
                      ImDrawFlags_RoundCornersTop);
    for (int i = -1; i <= 1; i += 2) {
        Shapes::Capsule(dl, At(c, size, 0.2f * static_cast<float>(i), -0.46f),
                        At(c, size, 0.2f * static_cast<float>(i), -0.28f), size * 0.05f, color);
    }
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            dl->AddCircleFilled(
                At(c, size, -0.22f + 0.22f * static_cast<float>(col), 0.06f + 0.2f * static_cast<float>(row)),
                size * 0.05f, color, 12);
        }
    }
}

void Icons::House(ImDrawList* dl, ImVec2 c, float size, ImU32 color, ImU32 door) {
    const ImVec2 roof[] = {At(c, size, 0.0f, -0.48f), At(c, size, 0.5f, -0.04f), At(c, size, -0.5f, -0.04f)};
    Shapes::Convex(dl, roof, 3, color);
    dl->AddRectFilled(At(c, size, -0.34f, -0.1f), At(c, size, 0.34f, 0.44f), color, size * 0.05f);
    dl->AddRectFilled(At(c, size, -0.1f, 0.12f), At(c, size, 0.1f, 0.44f), door, size * 0.08f,
                      ImDrawFlags_RoundCornersTop);
}

void Icons::Heart(ImDrawList* dl, ImVec2 c, float size, ImU32 color) {
    float r = size * 0.26f;
    dl->AddCircleFilled(At(c, size, -0.22f, -0.12f), r, color, 24);
    dl->AddCircleFilled(At(c, size, 0.22f, -0.12f), r, color, 24);
    const ImVec2 tip[] = {At(c, size, -0.46f, -0.02f), At(c, size, 0.46f, -0.02f), At(c, size, 0.0f, 0.46f)};
    Shapes::Convex(dl, tip, 3, color);
    const ImVec2 middle[] = {At(c, size, -0.3f, -0.2f), At(c, size, 0.3f, -0.2f), At(c, size, 0.46f, -0.02f),
                             At(c, size, -0.46f, -0.02f)};
    Shapes::Convex(dl, middle, 4, color);
}

void Icons::ArrowUp(ImDrawList* dl, ImVec2 c, float size, ImU32 color) {
    const ImVec2 head[] = {At(c, size, 0.0f, -0.48f), At(c, size, 0.42f, 0.0f), At(c, size, -0.42f, 0.0f)};
    Shapes::Convex(dl, head, 3, color);
    dl->AddRectFilled(At(c, size, -0.16f, -0.04f), At(c, size, 0.16f, 0.46f), color, size * 0.06f);
}

void Icons::Baby(ImDrawList* dl, ImVec2 c, float size, ImU32 skin, ImU32 cap) {
    dl->AddCircleFilled(At(c, size, 0.0f, 0.04f), size * 0.4f, skin, 32);
    dl->PathArcTo(At(c, size, 0.0f, 0.04f), size * 0.42f, kPi, 2.0f * kPi, 16);
    dl->PathFillConvex(cap);
    dl->AddCircleFilled(At(c, size, 0.0f, -0.4f), size * 0.09f, cap, 12);
    ImU32 eye = Theme::kText;
    dl->AddCircleFilled(At(c, size, -0.14f, 0.1f), size * 0.04f, eye, 8);
    dl->AddCircleFilled(At(c, size, 0.14f, 0.1f), size * 0.04f, eye, 8);
    dl->PathArcTo(At(c, size, 0.0f, 0.18f), size * 0.1f, 0.2f * kPi, 0.8f * kPi, 8);
    dl->PathStroke(eye, 0, std::max(1.0f, size * 0.04f));
}

void Icons::Percent(ImDrawList* dl, ImVec2 c, float size, ImU32 color) {
    float t = std::max(1.5f, size * 0.1f);
    dl->AddLine(At(c, size, 0.3f, -0.4f), At(c, size, -0.3f, 0.4f), color, t);
    dl->AddCircle(At(c, size, -0.22f, -0.24f), size * 0.14f, color, 16, t);
    dl->AddCircle(At(c, size, 0.22f, 0.24f), size * 0.14f, color, 16, t);
}

}  // namespace qv
