#include "PersonLooks.h"

#include <algorithm>
#include <cmath>

#include "Shapes.h"
#include "Theme.h"

namespace qv {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr ImU32 kEye = IM_COL32(70, 50, 66, 255);
constexpr ImU32 kBlush = IM_COL32(250, 140, 150, 110);
constexpr ImU32 kMouth = IM_COL32(196, 92, 110, 255);

constexpr PersonLooks::Look kLooks[] = {
    {"velisse", IM_COL32(248, 206, 178, 255), IM_COL32(232, 178, 150, 255), IM_COL32(122, 74, 58, 255),
     IM_COL32(150, 96, 74, 255), IM_COL32(246, 142, 170, 255), IM_COL32(252, 174, 194, 255),
     IM_COL32(222, 110, 146, 255), IM_COL32(128, 104, 168, 255)},
    {"amelie", IM_COL32(250, 218, 196, 255), IM_COL32(236, 190, 164, 255), IM_COL32(226, 184, 112, 255),
     IM_COL32(244, 208, 146, 255), IM_COL32(178, 156, 236, 255), IM_COL32(204, 188, 246, 255),
     IM_COL32(146, 122, 214, 255), IM_COL32(96, 110, 170, 255)},
    {"sara", IM_COL32(228, 178, 142, 255), IM_COL32(206, 150, 116, 255), IM_COL32(58, 42, 48, 255),
     IM_COL32(92, 70, 78, 255), IM_COL32(128, 204, 178, 255), IM_COL32(170, 226, 204, 255),
     IM_COL32(92, 170, 146, 255), IM_COL32(84, 96, 130, 255)},
    {"abby", IM_COL32(248, 200, 172, 255), IM_COL32(230, 172, 144, 255), IM_COL32(182, 86, 60, 255),
     IM_COL32(212, 118, 86, 255), IM_COL32(246, 196, 94, 255), IM_COL32(252, 220, 146, 255),
     IM_COL32(224, 164, 60, 255), IM_COL32(120, 100, 150, 255)},
    {"amanda", IM_COL32(202, 144, 108, 255), IM_COL32(176, 118, 86, 255), IM_COL32(70, 46, 36, 255),
     IM_COL32(104, 72, 58, 255), IM_COL32(136, 190, 238, 255), IM_COL32(178, 214, 246, 255),
     IM_COL32(96, 156, 216, 255), IM_COL32(110, 96, 150, 255)},
    {"nick", IM_COL32(240, 196, 166, 255), IM_COL32(220, 168, 138, 255), IM_COL32(76, 56, 48, 255),
     IM_COL32(106, 80, 70, 255), IM_COL32(112, 160, 220, 255), IM_COL32(150, 190, 236, 255),
     IM_COL32(80, 128, 196, 255), IM_COL32(70, 74, 106, 255), true},
};

}  // namespace

const PersonLooks::Look& PersonLooks::Of(std::string_view name) {
    for (const Look& look : kLooks) {
        if (look.name == name) {
            return look;
        }
    }
    return kLooks[0];
}

const PersonLooks::Look& PersonLooks::OfSprite(std::string_view sprite) {
    constexpr std::string_view kPrefix = "person_";
    if (sprite.substr(0, kPrefix.size()) == kPrefix) {
        sprite.remove_prefix(kPrefix.size());
    }
    return Of(sprite);
}

void PersonLooks::Portrait(ImDrawList* dl, ImVec2 c, float r, const Look& look, float alpha) {
    auto col = [alpha](ImU32 color) { return Theme::Fade(color, alpha); };
    // Shoulders: the circle's segment below a chord and two round shoulders, so nothing spills outside.
    const float chord = 0.66f;  // of the radius, below the centre
    const float a0 = std::asin(chord);
    dl->PathArcTo(c, r * 0.98f, a0, kPi - a0, 24);
    dl->PathFillConvex(col(look.dress));
    for (float side : {-1.0f, 1.0f}) {
        dl->AddCircleFilled(ImVec2(c.x + side * r * 0.34f, c.y + r * 0.7f), r * 0.25f, col(look.dress), 20);
    }
    dl->AddRectFilled(ImVec2(c.x - r * 0.34f, c.y + r * 0.45f), ImVec2(c.x + r * 0.34f, c.y + r * 0.8f),
                      col(look.dress));
    Shapes::Capsule(dl, ImVec2(c.x, c.y + r * 0.24f), ImVec2(c.x, c.y + r * 0.46f), r * 0.11f,
                    col(look.skinShade));
    Shapes::Ellipse(dl, ImVec2(c.x, c.y + r * 0.47f), ImVec2(r * 0.13f, r * 0.07f), col(look.skinShade));

    const ImVec2 head(c.x, c.y - r * 0.08f);
    const float hr = r * 0.4f;
    if (!look.man) {
        // Hair behind the head, falling to the chin at the sides.
        dl->AddCircleFilled(ImVec2(head.x, head.y + hr * 0.02f), hr * 1.1f, col(look.hair), 32);
        for (float side : {-1.0f, 1.0f}) {
            Shapes::Ellipse(dl, ImVec2(head.x + side * hr * 0.86f, head.y + hr * 0.5f),
                            ImVec2(hr * 0.3f, hr * 0.52f), col(look.hair));
        }
    }
    dl->AddCircleFilled(head, hr, col(look.skin), 32);
    // Fringe and cap of hair.
    dl->PathArcTo(ImVec2(head.x, head.y + hr * 0.02f), hr * 1.04f, kPi * 1.02f, kPi * 1.98f, 24);
    dl->PathFillConvex(col(look.hair));
    Shapes::Ellipse(dl, ImVec2(head.x - hr * 0.28f, head.y - hr * 0.42f), ImVec2(hr * 0.62f, hr * 0.3f),
                    col(look.hair), 0.35f);
    Shapes::Ellipse(dl, ImVec2(head.x + hr * 0.36f, head.y - hr * 0.5f), ImVec2(hr * 0.4f, hr * 0.2f),
                    col(look.hairLight), -0.45f);
    if (!look.man) {
        dl->AddCircleFilled(ImVec2(head.x, head.y - hr * 1.12f), hr * 0.42f, col(look.hair), 24);
        Shapes::Ellipse(dl, ImVec2(head.x, head.y - hr * 0.8f), ImVec2(hr * 0.3f, hr * 0.1f),
                        col(Theme::kPink));
    }
    // Face.
    for (float side : {-1.0f, 1.0f}) {
        Shapes::Ellipse(dl, ImVec2(head.x + side * hr * 0.36f, head.y + hr * 0.08f),
                        ImVec2(hr * 0.11f, hr * 0.15f), col(kEye), 0.0f, 16);
        dl->AddCircleFilled(ImVec2(head.x + side * hr * 0.36f + hr * 0.04f, head.y + hr * 0.02f), hr * 0.045f,
                            col(IM_COL32_WHITE), 8);
        Shapes::Ellipse(dl, ImVec2(head.x + side * hr * 0.56f, head.y + hr * 0.36f),
                        ImVec2(hr * 0.16f, hr * 0.1f), col(kBlush));
    }
    dl->PathArcTo(ImVec2(head.x, head.y + hr * 0.3f), hr * 0.22f, 0.2f * kPi, 0.8f * kPi, 10);
    dl->PathStroke(col(kMouth), 0, std::max(1.0f, hr * 0.07f));
}

}  // namespace qv
