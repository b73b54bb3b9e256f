#include "PersonLooks.h"

#include <algorithm>
#include <cmath>

#include "ArtColours.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

using Art = ArtColours::Looks;

namespace {

constexpr float kPi = 3.14159265358979f;

constexpr PersonLooks::Look kLooks[] = {
    {"velisse", Art::kVelisseSkin, Art::kVelisseSkinShade, Art::kVelisseHair, Art::kVelisseHairLight,
     Art::kVelisseDress, Art::kVelisseDressLight, Art::kVelisseDressShade, Art::kVelisseLegs},
    {"amelie", Art::kAmelieSkin, Art::kAmelieSkinShade, Art::kAmelieHair, Art::kAmelieHairLight,
     Art::kAmelieDress, Art::kAmelieDressLight, Art::kAmelieDressShade, Art::kAmelieLegs},
    {"sara", Art::kSaraSkin, Art::kSaraSkinShade, Art::kSaraHair, Art::kSaraHairLight, Art::kSaraDress,
     Art::kSaraDressLight, Art::kSaraDressShade, Art::kSaraLegs},
    {"abby", Art::kAbbySkin, Art::kAbbySkinShade, Art::kAbbyHair, Art::kAbbyHairLight, Art::kAbbyDress,
     Art::kAbbyDressLight, Art::kAbbyDressShade, Art::kAbbyLegs},
    {"amanda", Art::kAmandaSkin, Art::kAmandaSkinShade, Art::kAmandaHair, Art::kAmandaHairLight,
     Art::kAmandaDress, Art::kAmandaDressLight, Art::kAmandaDressShade, Art::kAmandaLegs},
    {"nick", Art::kNickSkin, Art::kNickSkinShade, Art::kNickHair, Art::kNickHairLight, Art::kNickDress,
     Art::kNickDressLight, Art::kNickDressShade, Art::kNickLegs, true},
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
                        ImVec2(hr * 0.11f, hr * 0.15f), col(Art::kEye), 0.0f, 16);
        dl->AddCircleFilled(ImVec2(head.x + side * hr * 0.36f + hr * 0.04f, head.y + hr * 0.02f), hr * 0.045f,
                            col(IM_COL32_WHITE), 8);
        Shapes::Ellipse(dl, ImVec2(head.x + side * hr * 0.56f, head.y + hr * 0.36f),
                        ImVec2(hr * 0.16f, hr * 0.1f), col(Art::kBlush));
    }
    dl->PathArcTo(ImVec2(head.x, head.y + hr * 0.3f), hr * 0.22f, 0.2f * kPi, 0.8f * kPi, 10);
    dl->PathStroke(col(Art::kMouth), 0, std::max(1.0f, hr * 0.07f));
}

}  // namespace qv
