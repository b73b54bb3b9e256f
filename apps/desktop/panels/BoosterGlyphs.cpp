/*
 * Paints the booster pictures as vector shapes straight into the caller's ImDrawList. Draw picks
 * the composition by kind: a tapped pad with Hand over it, or a symbol from Icons with a Badge
 * laid on its lower right. Lengths are fractions of the size passed in, so a picture scales as a
 * whole. Later pieces cover earlier ones, which makes the order of the calls the layering. Nothing
 * is kept between calls, so animation is up to the caller, who moves the centre or changes the
 * alpha.
 */
#include "panels/BoosterGlyphs.h"

#include <cmath>

#include "ArtColours.h"
#include "FontSet.h"
#include "Icons.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

constexpr float kPi = 3.14159265358979f;

// A round badge in the lower right of a picture: "x2", "+".
void Badge(ImDrawList* dl, ImVec2 center, float size, ImU32 fill, ImU32 ink, bool plus) {
    // With size 100 the disc has radius 20 and sits 30 right and 28 down, so its right side just
    // reaches the picture's half width of 50.
    const float r = size * 0.2f;
    const ImVec2 c(center.x + size * 0.3f, center.y + size * 0.28f);
    dl->AddCircleFilled(c, r, fill, 24);
    dl->AddCircle(c, r, IM_COL32_WHITE, 24, size * 0.04f);
    const float w = size * 0.035f;
    if (plus) {
        Shapes::Capsule(dl, ImVec2(c.x - r * 0.5f, c.y), ImVec2(c.x + r * 0.5f, c.y), w, ink);
        Shapes::Capsule(dl, ImVec2(c.x, c.y - r * 0.5f), ImVec2(c.x, c.y + r * 0.5f), w, ink);
    } else {
        // "x2" drawn with strokes so it needs no font: a small cross and a two.
        const float s = r * 0.32f;
        const ImVec2 x(c.x - r * 0.38f, c.y + r * 0.08f);
        Shapes::Capsule(dl, ImVec2(x.x - s, x.y - s), ImVec2(x.x + s, x.y + s), w * 0.8f, ink);
        Shapes::Capsule(dl, ImVec2(x.x - s, x.y + s), ImVec2(x.x + s, x.y - s), w * 0.8f, ink);
        const ImVec2 t(c.x + r * 0.36f, c.y);
        // Angles grow clockwise on screen because y points down: the arc starts at the left, goes
        // over the top and stops 45 degrees below the right. The next two points add the slanted
        // neck and the foot to the same path.
        dl->PathArcTo(ImVec2(t.x, t.y - r * 0.2f), r * 0.26f, -kPi, 0.25f * kPi, 10);
        dl->PathLineTo(ImVec2(t.x - r * 0.28f, t.y + r * 0.45f));
        dl->PathLineTo(ImVec2(t.x + r * 0.3f, t.y + r * 0.45f));
        // Flag 0 leaves the path open; a closed one would join the foot back to the start of the
        // arc. The stroke also clears the path for the next user of the draw list.
        dl->PathStroke(ink, 0, w * 1.4f);
    }
}

}  // namespace

void BoosterGlyphs::Hand(ImDrawList* dl, ImVec2 tip, float size, ImU32 fill, ImU32 outline) {
    // The finger, then the fist below it, outlined by drawing each piece larger in the outline colour first.
    const float f = size * 0.11f;
    const ImVec2 knuckle(tip.x, tip.y + size * 0.42f);
    const ImVec2 palm(tip.x + size * 0.1f, tip.y + size * 0.62f);
    const ImVec2 palmR(size * 0.24f, size * 0.22f);
    const float o = size * 0.045f;
    // Both outline pieces go down before either fill. The finger and the palm overlap, so
    // finishing one before starting the other would leave an outline running across the hand.
    Shapes::Capsule(dl, ImVec2(tip.x, tip.y + f), knuckle, f + o, outline);
    Shapes::Ellipse(dl, palm, ImVec2(palmR.x + o, palmR.y + o), outline);
    Shapes::Capsule(dl, ImVec2(tip.x, tip.y + f), knuckle, f, fill);
    Shapes::Ellipse(dl, palm, palmR, fill);
    // The folded fingers.
    for (int i = 0; i < 3; ++i) {
        // The three lines fall at -0.15, 0.27 and 0.69 of the palm's half width, weighted to the
        // right, away from the pointing finger.
        const float x = palm.x - palmR.x * 0.15f + static_cast<float>(i) * palmR.x * 0.42f;
        dl->AddLine(ImVec2(x, palm.y - palmR.y * 0.55f), ImVec2(x, palm.y - palmR.y * 0.1f), outline,
                    size * 0.03f);
    }
}

void BoosterGlyphs::Draw(ImDrawList* dl, Kind kind, ImVec2 c, float size, float alpha, bool muted) {
    // Muting swaps the colour before the fade, so a greyed picture still follows alpha. The
    // badges' white ink does not go through here and stays white on the grey disc.
    auto tint = [&](ImU32 color) { return Theme::Fade(muted ? Theme::kDisabled : color, alpha); };
    // There is no default: a new Kind draws nothing until it gets a case.
    switch (kind) {
        case Kind::AutoClick: {
            // A hand tapping a little bolt pad, with the rays of the tap.
            const ImVec2 pad(c.x - size * 0.12f, c.y - size * 0.18f);
            dl->AddCircleFilled(pad, size * 0.2f, tint(Theme::kEnergy), 24);
            dl->AddCircle(pad, size * 0.2f, tint(Theme::kEnergyDeep), 24, size * 0.04f);
            for (int i = 0; i < 3; ++i) {
                // Minus a quarter of the circle is straight up, so the rays stand at about -142,
                // -90 and -38 degrees, fanned over the top of the pad and clear of the hand below.
                const float a = -kPi * 0.5f - 0.9f + 0.9f * static_cast<float>(i);
                const ImVec2 d(std::cos(a), std::sin(a));
                Shapes::Capsule(dl, ImVec2(pad.x + d.x * size * 0.28f, pad.y + d.y * size * 0.28f),
                                ImVec2(pad.x + d.x * size * 0.38f, pad.y + d.y * size * 0.38f), size * 0.03f,
                                tint(Theme::kPinkDeep));
            }
            Hand(dl, ImVec2(pad.x + size * 0.02f, pad.y + size * 0.04f), size * 0.62f, tint(Art::kHandSkin),
                 tint(Theme::kPinkDeep));
            break;
        }
        case Kind::EnergyX2:
            // The bolt is nudged up and left to balance the badge.
            Icons::Bolt(dl, ImVec2(c.x - size * 0.06f, c.y - size * 0.04f), size * 0.9f, tint(Theme::kEnergy),
                        tint(Theme::kEnergyDeep));
            Badge(dl, c, size, tint(Theme::kPinkDeep), Theme::Fade(IM_COL32_WHITE, alpha), false);
            break;
        case Kind::AddEnergy:
            Icons::Bolt(dl, ImVec2(c.x - size * 0.06f, c.y - size * 0.04f), size * 0.9f, tint(Theme::kEnergy),
                        tint(Theme::kEnergyDeep));
            Badge(dl, c, size, tint(Theme::kIncome), Theme::Fade(IM_COL32_WHITE, alpha), true);
            break;
        case Kind::Diamonds:
            Icons::Diamond(dl, ImVec2(c.x - size * 0.04f, c.y - size * 0.04f), size * 0.78f,
                           tint(Theme::kDiamond), tint(Theme::kDiamondDeep));
            Badge(dl, c, size, tint(Theme::kIncome), Theme::Fade(IM_COL32_WHITE, alpha), true);
            break;
    }
}

}  // namespace qv
