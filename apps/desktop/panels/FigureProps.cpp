/*
 * Paints the things around the stage figure (props, exercise mat, pregnancy glow, babies, children
 * and a name tag) as flat shapes on an ImGui draw list. Held reads a FigureAnimation::Pose, turns
 * its body points into screen points through the projection it is given, and passes them to one
 * small painter per prop. The mat and the headphones themselves have their own entry points, since
 * Held paints nothing for the one and only floating notes for the other. Nothing is remembered
 * between frames: motion comes from the phase, clip seconds or time passed in. Later shapes cover
 * earlier ones, so the order of the calls is part of each picture.
 */
#include "FigureProps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "Icons.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

using Art = ArtColours::Props;

namespace {

using Point = FigureAnimation::Point;
using Prop = FigureAnimation::Prop;

constexpr float kPi = 3.14159265358979f;

// Clamps the alpha, so callers can pass products such as amount * sin(...) without checking their
// range.
ImU32 Fade(ImU32 c, float a) {
    return Theme::Fade(c, std::clamp(a, 0.0f, 1.0f));
}

// Here and in the painters below, s is the number of pixels in one body unit, so every size and
// line width is multiplied by it. The point c is the middle of the fruit, whose body is two
// circles overlapping sideways.
void Apple(ImDrawList* dl, ImVec2 c, float s, float bitten, float a) {
    const float r = 13.0f * s;
    dl->AddCircleFilled(ImVec2(c.x - r * 0.35f, c.y), r, Fade(Art::kAppleRed, a), 24);
    dl->AddCircleFilled(ImVec2(c.x + r * 0.35f, c.y), r, Fade(Art::kAppleRedShade, a), 24);
    dl->AddCircleFilled(ImVec2(c.x - r * 0.5f, c.y - r * 0.4f), r * 0.28f, Fade(Art::kAppleShine, a), 12);
    Shapes::Capsule(dl, ImVec2(c.x, c.y - r * 0.9f), ImVec2(c.x + r * 0.15f, c.y - r * 1.4f), 1.6f * s,
                    Fade(Art::kAppleStem, a));
    Shapes::Ellipse(dl, ImVec2(c.x + r * 0.55f, c.y - r * 1.25f), ImVec2(r * 0.45f, r * 0.2f),
                    Fade(Art::kAppleLeaf, a), -0.5f);
    // The bites taken so far, as pale notches on the right.
    const int bites = std::clamp(static_cast<int>(bitten * 3.0f), 0, 3);
    // The cast drops the fraction, so a notch appears as each third of the scene is completed: 0.5
    // gives 1.5 and one notch, 0.7 gives 2.1 and two. They run down the right edge at half a
    // radius above the middle, level with it, and half a radius below.
    for (int i = 0; i < bites; ++i) {
        dl->AddCircleFilled(ImVec2(c.x + r * 1.25f, c.y - r * 0.5f + static_cast<float>(i) * r * 0.5f),
                            r * 0.38f, Fade(Art::kAppleBite, a), 14);
    }
}

void Glass(ImDrawList* dl, ImVec2 c, float s, float drunk, float a) {
    const float w = 11.0f * s, h = 30.0f * s;
    // The corners run clockwise on screen from the top left. The bottom is 0.8 of the top's width,
    // and the last two corners are used again for the water.
    const ImVec2 pts[] = {ImVec2(c.x - w, c.y - h * 0.5f), ImVec2(c.x + w, c.y - h * 0.5f),
                          ImVec2(c.x + w * 0.8f, c.y + h * 0.5f), ImVec2(c.x - w * 0.8f, c.y + h * 0.5f)};
    Shapes::Convex(dl, pts, 4, Fade(Art::kGlass, a));
    // The water stands at 0.85 of the glass's height at the start of the scene and at 0.25 at its
    // end, so some is left over.
    const float level = 0.85f - 0.6f * std::clamp(drunk, 0.0f, 1.0f);
    const float top = c.y + h * 0.5f - h * level;
    // How far the surface lies below the rim, as a part of the height, which is 1 - level. The
    // walls lean in by 0.2 w over the full height, so the surface's half width is w - 0.2 w k:
    // 0.97 w when k is 0.15 and 0.85 w when k is 0.75. A change to the taper in pts must be made
    // here too, or the water leaves the glass.
    const float k = (top - pts[0].y) / h;
    const ImVec2 water[] = {ImVec2(c.x - w + w * 0.2f * k, top), ImVec2(c.x + w - w * 0.2f * k, top), pts[2],
                            pts[3]};
    Shapes::Convex(dl, water, 4, Fade(Art::kGlassWater, a));
    dl->AddLine(ImVec2(c.x - w * 0.6f, c.y - h * 0.4f), ImVec2(c.x - w * 0.5f, c.y + h * 0.3f),
                Fade(IM_COL32_WHITE, a * 0.8f), 2.0f * s);
}

// The jar and the pill have separate anchors because they are in different hands. The white circle
// goes over the right end of the pill's capsule to make it two-coloured.
void Vitamins(ImDrawList* dl, ImVec2 jar, ImVec2 pill, float s, float a) {
    dl->AddRectFilled(ImVec2(jar.x - 10.0f * s, jar.y - 12.0f * s),
                      ImVec2(jar.x + 10.0f * s, jar.y + 14.0f * s), Fade(Art::kVitaminJar, a), 4.0f * s);
    dl->AddRectFilled(ImVec2(jar.x - 11.0f * s, jar.y - 18.0f * s),
                      ImVec2(jar.x + 11.0f * s, jar.y - 11.0f * s), Fade(IM_COL32_WHITE, a), 2.0f * s);
    dl->AddRectFilled(ImVec2(jar.x - 8.0f * s, jar.y - 4.0f * s), ImVec2(jar.x + 8.0f * s, jar.y + 6.0f * s),
                      Fade(Art::kVitaminLabel, a), 2.0f * s);
    Shapes::Capsule(dl, ImVec2(pill.x - 5.0f * s, pill.y), ImVec2(pill.x + 5.0f * s, pill.y), 3.5f * s,
                    Fade(Art::kVitaminPill, a));
    dl->AddCircleFilled(ImVec2(pill.x + 3.0f * s, pill.y), 3.5f * s, Fade(IM_COL32_WHITE, a), 10);
}

void Dumbbell(ImDrawList* dl, ImVec2 c, float s, float a) {
    Shapes::Capsule(dl, ImVec2(c.x - 12.0f * s, c.y), ImVec2(c.x + 12.0f * s, c.y), 2.5f * s,
                    Fade(Art::kDumbbellBar, a));
    // The weights come after the bar and are centred on its ends, 12 units out, so they cover its
    // tips.
    for (float side : {-1.0f, 1.0f}) {
        dl->AddRectFilled(ImVec2(c.x + side * 12.0f * s - 4.0f * s, c.y - 8.0f * s),
                          ImVec2(c.x + side * 12.0f * s + 4.0f * s, c.y + 8.0f * s),
                          Fade(Art::kDumbbellWeight, a), 2.0f * s);
    }
}

void Book(ImDrawList* dl, ImVec2 c, float s, float phase, float a) {
    // These are half sizes: the open book spans 2w by 2h around c, with the cover 3 units larger
    // on each side.
    const float w = 30.0f * s, h = 24.0f * s;
    dl->AddRectFilled(ImVec2(c.x - w - 3.0f * s, c.y - h - 3.0f * s),
                      ImVec2(c.x + w + 3.0f * s, c.y + h + 3.0f * s), Fade(Art::kBookCover, a), 4.0f * s);
    // Each page stops 1 unit short of the middle, and the cover showing through the gap makes the
    // spine.
    dl->AddRectFilled(ImVec2(c.x - w, c.y - h), ImVec2(c.x - 1.0f * s, c.y + h), Fade(Art::kBookPageLeft, a));
    dl->AddRectFilled(ImVec2(c.x + 1.0f * s, c.y - h), ImVec2(c.x + w, c.y + h),
                      Fade(Art::kBookPageRight, a));
    for (int i = 0; i < 4; ++i) {
        const float y = c.y - h * 0.6f + static_cast<float>(i) * h * 0.35f;
        dl->AddLine(ImVec2(c.x - w * 0.85f, y), ImVec2(c.x - w * 0.15f, y), Fade(Art::kBookLine, a),
                    1.5f * s);
        dl->AddLine(ImVec2(c.x + w * 0.15f, y), ImVec2(c.x + w * 0.85f, y), Fade(Art::kBookLine, a),
                    1.5f * s);
    }
    // A page turning now and then: it sweeps from right to left.
    const float turn = std::fmod(phase * 3.0f, 1.0f);
    // The scene holds three turns. For the first 0.6 of each the book lies still, and the last 0.4
    // is the sweep. At phase 0.3, turn is 0.9 and k is 0.75, so the loose edge is at -0.71 w, well
    // over to the left.
    if (turn > 0.6f) {
        const float k = (turn - 0.6f) / 0.4f;
        const float x = c.x + w * std::cos(k * kPi);
        // The edge at the spine stays fixed while the loose edge rises by up to 6 units, most at
        // the middle of the sweep, where the page is seen edge-on and has no width.
        const ImVec2 page[] = {ImVec2(c.x, c.y - h), ImVec2(x, c.y - h - 6.0f * s * std::sin(k * kPi)),
                               ImVec2(x, c.y + h - 6.0f * s * std::sin(k * kPi)), ImVec2(c.x, c.y + h)};
        Shapes::Convex(dl, page, 4, Fade(IM_COL32_WHITE, a));
    }
}

// The point c is the middle of the hinge: the lid goes up from it and the base down. Both quads
// share the hinge's corners, so changing w in only one of them opens a seam.
void Laptop(ImDrawList* dl, ImVec2 c, float s, float time, float a) {
    const float w = 40.0f * s;
    const ImVec2 screen[] = {ImVec2(c.x - w * 0.9f, c.y - 44.0f * s), ImVec2(c.x + w * 0.9f, c.y - 44.0f * s),
                             ImVec2(c.x + w, c.y), ImVec2(c.x - w, c.y)};
    Shapes::Convex(dl, screen, 4, Fade(Art::kLaptopLid, a));
    // Swings between 0.5 and 1, which makes the share passed to Mix go from 0.15 to 0.30.
    const float glow = 0.75f + 0.25f * std::sin(time * 3.0f);
    const ImVec2 inner[] = {ImVec2(c.x - w * 0.8f, c.y - 40.0f * s), ImVec2(c.x + w * 0.8f, c.y - 40.0f * s),
                            ImVec2(c.x + w * 0.88f, c.y - 4.0f * s), ImVec2(c.x - w * 0.88f, c.y - 4.0f * s)};
    Shapes::Convex(dl, inner, 4, Fade(Theme::Mix(Art::kLaptopScreen, IM_COL32_WHITE, 0.3f * glow), a));
    for (int i = 0; i < 3; ++i) {
        const float y = c.y - 32.0f * s + static_cast<float>(i) * 9.0f * s;
        // Each line is 0.4 to 0.7 of 1.2 w long and starts at -0.6 w, so the longest ends at 0.24
        // w, inside the screen. Adding i shifts the sine, so the three lines change length at
        // different moments.
        const float len = 0.4f + 0.3f * std::fabs(std::sin(time * 1.3f + static_cast<float>(i)));
        dl->AddLine(ImVec2(c.x - w * 0.6f, y), ImVec2(c.x - w * 0.6f + w * 1.2f * len, y),
                    Fade(Art::kLaptopEdge, a), 2.0f * s);
    }
    const ImVec2 base[] = {ImVec2(c.x - w, c.y), ImVec2(c.x + w, c.y), ImVec2(c.x + w * 1.1f, c.y + 8.0f * s),
                           ImVec2(c.x - w * 1.1f, c.y + 8.0f * s)};
    Shapes::Convex(dl, base, 4, Fade(Art::kLaptopBase, a));
}

// Three marks rise from one point in an endless loop, as musical notes or as the letter Z
// depending on the last argument.
void Floating(ImDrawList* dl, ImVec2 from, float s, float time, float a, bool notes) {
    for (int i = 0; i < 3; ++i) {
        // One rise takes 1 / 0.45, about 2.2 seconds, and the marks are a third of it apart. On
        // the way each goes from 18 to 40 units to the right and from 10 to 80 units up, with a
        // small sway added.
        const float k = std::fmod(time * 0.45f + static_cast<float>(i) / 3.0f, 1.0f);
        const ImVec2 p(
            from.x + (18.0f + 22.0f * k) * s + std::sin(time * 2.0f + static_cast<float>(i)) * 4.0f * s,
            from.y - (10.0f + 70.0f * k) * s);
        // The sine is zero at both ends of the rise, which hides the jump when k wraps from 1 back
        // to 0.
        const float fade = a * std::sin(k * kPi);
        if (notes) {
            dl->AddCircleFilled(p, 5.0f * s, Fade(Theme::kLavender, fade), 12);
            Shapes::Capsule(dl, ImVec2(p.x + 4.0f * s, p.y), ImVec2(p.x + 4.0f * s, p.y - 18.0f * s),
                            1.4f * s, Fade(Theme::kLavender, fade));
            Shapes::Capsule(dl, ImVec2(p.x + 4.0f * s, p.y - 18.0f * s),
                            ImVec2(p.x + 11.0f * s, p.y - 13.0f * s), 1.4f * s, Fade(Theme::kLavender, fade));
        } else {
            // A drawn "Z".
            const float z = (7.0f + 4.0f * k) * s;
            dl->AddLine(ImVec2(p.x - z, p.y - z), ImVec2(p.x + z, p.y - z), Fade(Theme::kLavender, fade),
                        2.5f * s);
            dl->AddLine(ImVec2(p.x + z, p.y - z), ImVec2(p.x - z, p.y + z), Fade(Theme::kLavender, fade),
                        2.5f * s);
            dl->AddLine(ImVec2(p.x - z, p.y + z), ImVec2(p.x + z, p.y + z), Fade(Theme::kLavender, fade),
                        2.5f * s);
        }
    }
}

}  // namespace

// Two thin ellipses crossed at right angles. The colour is used as given, so any fading has to be
// done by the caller.
void FigureProps::Sparkle(ImDrawList* dl, ImVec2 c, float size, ImU32 colour) {
    Shapes::Ellipse(dl, c, ImVec2(size * 0.5f, size * 0.12f), colour, 0.0f, 12);
    Shapes::Ellipse(dl, c, ImVec2(size * 0.12f, size * 0.5f), colour, 0.0f, 12);
}

// Swaddled, NameTag and Child all take their colour from here, so a baby, its tag and its clothes
// match.
ImU32 FigureProps::BabyColour(bool boy) {
    return boy ? Theme::kBoy : Theme::kGirl;
}

// Small props hang on pose.hand rather than pose.propAt. In a scene propAt is at its full position
// at once, while the hands ease out from the rest pose and are blended across a cross-fade, so a
// prop placed by propAt would float away from the hand. Bigger props that rest between the hands
// or against the cheek do use propAt.
void FigureProps::Held(ImDrawList* dl, const FigureAnimation::Pose& pose, const Project& at, ImVec2 head,
                       float s, float time) {
    const float a = pose.propAlpha;
    // A default pose has propAlpha 0, so this also covers states without a prop.
    if (a <= 0.01f) {
        return;
    }
    switch (pose.prop) {
        case Prop::Apple:
            Apple(dl, at(pose.hand[1]), s, pose.propPhase, a);
            break;
        case Prop::Glass:
            Glass(dl, at(pose.hand[1]), s, pose.propPhase, a);
            break;
        case Prop::Vitamins:
            // The jar belongs to hand 0 and the pill to hand 1, the same way round as the vitamins
            // scene moves them.
            Vitamins(dl, at(pose.hand[0]), at(pose.hand[1]), s, a);
            break;
        case Prop::Dumbbells:
            Dumbbell(dl, at(pose.hand[0]), s, a);
            Dumbbell(dl, at(pose.hand[1]), s, a);
            break;
        case Prop::Band: {
            // The band is a straight line between the two projected hands, so it follows them as
            // they ease up or blend.
            const ImVec2 l = at(pose.hand[0]), r = at(pose.hand[1]);
            Shapes::Capsule(dl, l, r, 3.0f * s, Fade(Art::kExerciseBand, a));
            break;
        }
        case Prop::Pillow: {
            const ImVec2 c = at(pose.propAt);
            Shapes::Ellipse(dl, c, ImVec2(30.0f * s, 20.0f * s), Fade(Art::kPillow, a), 0.3f);
            Shapes::Ellipse(dl, ImVec2(c.x - 4.0f * s, c.y - 4.0f * s), ImVec2(20.0f * s, 11.0f * s),
                            Fade(IM_COL32_WHITE, a), 0.3f);
            // The marks start from the head and not from the pillow, so they move with the head's
            // position.
            Floating(dl, ImVec2(head.x + 20.0f * s, head.y - 30.0f * s), s, time, a, false);
            break;
        }
        case Prop::Book:
            Book(dl, at(pose.propAt), s, pose.propPhase, a);
            break;
        case Prop::Headphones:
            // Just the notes: the band and cups need the head's radius and turn, which Held does
            // not receive, and come from Headphones below.
            Floating(dl, ImVec2(head.x + 24.0f * s, head.y - 20.0f * s), s, time, a, true);
            break;
        case Prop::Laptop:
            Laptop(dl, at(pose.propAt), s, time, a);
            break;
        // Named instead of caught by a default, so that a compiler that checks switches over enums
        // can point here when a new Prop is added.
        case Prop::Mat:
        case Prop::None:
            break;
    }
}

void FigureProps::Headphones(ImDrawList* dl, ImVec2 head, float r, float turn, float alpha) {
    if (alpha <= 0.01f) {
        return;
    }
    // Screen y grows downward, so angles between pi and 2 pi pass over the top of the head.
    // Stopping 0.08 pi short at each end leaves room for the cups.
    dl->PathArcTo(ImVec2(head.x, head.y - r * 0.1f), r * 1.12f, kPi * 1.08f, kPi * 1.92f, 24);
    dl->PathStroke(Fade(Art::kHeadphones, alpha), 0, r * 0.16f);
    for (float side : {-1.0f, 1.0f}) {
        // The cosine draws both cups toward the middle as the head turns, by the same amount for
        // either direction.
        const float x = head.x + side * r * 1.0f * std::cos(turn * 0.4f);
        Shapes::Ellipse(dl, ImVec2(x, head.y + r * 0.05f), ImVec2(r * 0.24f, r * 0.34f),
                        Fade(Theme::kLavender, alpha));
    }
}

void FigureProps::Mat(ImDrawList* dl, ImVec2 feet, float s, float alpha) {
    // The inner ellipse is narrower by 8 units on each side and 1 unit higher, which leaves the
    // darker or lighter outer one visible as a rim. It lies at the feet, so it has to be painted
    // before the figure stands on it.
    Shapes::Ellipse(dl, ImVec2(feet.x, feet.y + 2.0f * s), ImVec2(96.0f * s, 15.0f * s),
                    Fade(Art::kMat, alpha));
    Shapes::Ellipse(dl, ImVec2(feet.x, feet.y + 1.0f * s), ImVec2(88.0f * s, 11.0f * s),
                    Fade(Art::kMatStripe, alpha));
}

// Paints half of each ring per call. To wrap the rings around the figure, call it with front false
// before the body and with front true after it, giving both calls the same feet, s, amount and
// time, or the halves will not meet.
void FigureProps::Warp(ImDrawList* dl, ImVec2 feet, float s, float amount, float time, bool front) {
    for (int i = 0; i < 3; ++i) {
        // The rings are a third of a cycle apart and take 1.25 seconds to rise from 20 to 400
        // units above the feet. On the way the radius shrinks from 90 to 63 units and the colour
        // fades to nothing before the ring starts again.
        const float k = std::fmod(time * 0.8f + static_cast<float>(i) / 3.0f, 1.0f);
        const ImVec2 c(feet.x, feet.y - (20.0f + 380.0f * k) * s);
        const ImVec2 r(90.0f * s * (1.0f - 0.3f * k), 16.0f * s);
        const ImU32 colour = Fade(Theme::Mix(Theme::kLavender, IM_COL32_WHITE, 0.3f), amount * (1.0f - k));
        // With y pointing down, angles from 0 to pi give the lower half of the ellipse, the side
        // nearer the viewer; from pi to 2 pi they give the far side.
        const float from = front ? 0.0f : kPi;
        // The bound is inclusive: 25 points make 24 segments, and the last point lands on the end
        // shared with the other half.
        for (int j = 0; j <= 24; ++j) {
            const float a = from + kPi * static_cast<float>(j) / 24.0f;
            dl->PathLineTo(ImVec2(c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)));
        }
        dl->PathStroke(colour, 0, 4.0f * s);
    }
    // Kept to the front pass, so the sparkles are painted once and lie over the body.
    if (front) {
        for (int i = 0; i < 10; ++i) {
            const float k = std::fmod(time * 0.6f + static_cast<float>(i) * 0.13f, 1.0f);
            // The sine of the index scatters the sparkles across 80 units to each side. It gives a
            // sparkle the same column each frame without storing anything.
            const float x = feet.x + std::sin(static_cast<float>(i) * 2.4f) * 80.0f * s;
            Sparkle(dl, ImVec2(x, feet.y - (40.0f + 360.0f * k) * s), 10.0f * s,
                    Fade(Art::kWarpGlow, amount * std::sin(k * kPi)));
        }
    }
}

void FigureProps::Swaddled(ImDrawList* dl, ImVec2 c, float s, bool boy, ImU32 skin, float alpha, float time) {
    const ImU32 blanket = Fade(BabyColour(boy), alpha);
    Shapes::Ellipse(dl, c, ImVec2(36.0f * s, 22.0f * s), blanket, -0.2f);
    // The lighter fold goes over the blanket and the face over both, so the baby looks tucked in.
    Shapes::Ellipse(dl, ImVec2(c.x - 6.0f * s, c.y + 4.0f * s), ImVec2(22.0f * s, 12.0f * s),
                    Fade(Theme::Mix(BabyColour(boy), IM_COL32_WHITE, 0.35f), alpha), -0.2f);
    const ImVec2 face(c.x + 20.0f * s, c.y - 10.0f * s);
    dl->AddCircleFilled(face, 13.0f * s, Fade(skin, alpha), 24);
    // Sleeping eyes and a cap (a boy) or a bow (a girl).
    const float blink = std::sin(time * 0.7f) > 0.9f ? 0.0f : 1.0f;
    for (float side : {-1.0f, 1.0f}) {
        dl->AddLine(ImVec2(face.x + side * 5.0f * s - 2.0f * s, face.y + 1.0f * s),
                    ImVec2(face.x + side * 5.0f * s + 2.0f * s, face.y + 1.0f * s),
                    Fade(Art::kEye, alpha * blink), 1.6f * s);
    }
    if (boy) {
        dl->PathArcTo(ImVec2(face.x, face.y - 1.0f * s), 14.0f * s, kPi * 1.05f, kPi * 1.95f, 16);
        // PathFillConvex closes the arc with a straight line between its ends, which turns it into
        // a cap over the upper part of the face.
        dl->PathFillConvex(Fade(Theme::Mix(Theme::kBoy, Art::kSwaddleBoyFold, 0.4f), alpha));
    } else {
        const ImVec2 bow(face.x + 8.0f * s, face.y - 12.0f * s);
        // The side also sets the sign of the tilt, so the two loops mirror each other around the
        // knot, which is painted last to cover where they meet.
        for (float side : {-1.0f, 1.0f}) {
            Shapes::Ellipse(dl, ImVec2(bow.x + side * 5.0f * s, bow.y), ImVec2(5.0f * s, 3.5f * s),
                            Fade(Theme::kPinkDeep, alpha), side * 0.4f);
        }
        dl->AddCircleFilled(bow, 2.5f * s, Fade(Theme::kPinkDeep, alpha), 10);
    }
}

// The tag grows with the measured name and has no alpha, so it is fully opaque whenever it is
// drawn.
void FigureProps::NameTag(ImDrawList* dl, ImFont* font, ImVec2 c, float s, std::string_view name, bool boy) {
    const float size = 24.0f * s * 1.4f;
    const ImVec2 ts = Shapes::TextSize(font, size, name);
    // Half sizes around c. A name 100 units wide gives a tag 160 wide; shifted right by 8, the
    // text runs from 38 to 138 and leaves the left end free for the heart at 16. The half height
    // is also the corner radius, which makes the ends round.
    const float w = ts.x * 0.5f + 30.0f * s, h = ts.y * 0.5f + 6.0f * s;
    const ImVec2 min(c.x - w, c.y - h), max(c.x + w, c.y + h);
    Shapes::SoftShadow(dl, min, max, h, 4.0f * s, Theme::kShadow, 0.15f);
    dl->AddRectFilled(min, max, IM_COL32_WHITE, h);
    dl->AddRect(min, max, BabyColour(boy), h, 0, 2.5f * s);
    Icons::Heart(dl, ImVec2(min.x + 16.0f * s, c.y), 16.0f * s, boy ? Theme::kBoy : Theme::kPinkDeep);
    Shapes::TextCentered(dl, font, size, ImVec2(c.x + 8.0f * s, c.y), Theme::kText, name);
}

// Size picks the body: 0 lies on the bed, 1 sits, and other values stand. The move's name and the
// clip seconds set a few motion amounts first, and the body is then built from them. Lying uses
// armUp, kick and roll; sitting and standing use armUp, hop, turn and clap, so a move meant for
// the other kind of body may show nothing.
void FigureProps::Child(ImDrawList* dl, ImVec2 base, float s, int size, bool boy, std::string_view move,
                        float seconds, float length, float time) {
    // A clip without length stays at its start instead of dividing by zero.
    const float u = length > 0.0f ? std::clamp(seconds / length, 0.0f, 1.0f) : 0.0f;
    // Fades a move in and out over 0.4 seconds, so it begins and ends at rest. Clips shorter than
    // 0.8 seconds never reach full strength: one of 0.5 seconds peaks at 0.25 / 0.4, about 0.63.
    const float env = std::clamp(std::min(seconds, length - seconds) / 0.4f, 0.0f, 1.0f);
    int n = 0;
    // Only the last character counts, so a name ending in 12 is move 2. Without a final digit from
    // 1 to 9, n stays 0.
    if (!move.empty() && move.back() >= '1' && move.back() <= '9') {
        n = move.back() - '0';
    }
    // rfind with position 0 can match only at the beginning, which makes it a prefix test.
    const bool little = move.rfind("Moving", 0) == 0;
    const ImU32 clothes = BabyColour(boy);
    const ImU32 skin = Art::kChildSkin;
    const ImU32 hair = boy ? Art::kChildHair : Art::kChildGirlHair;
    const float k = size == 0 ? 0.7f : size == 1 ? 0.85f : 1.0f;  // the eldest is the tallest
    const float sc = s * k;
    // The starting values are the resting child. Turn is the cosine of the body's angle: 1 faces
    // the viewer, 0 is side-on and -1 shows the back.
    float hop = 0.0f, armUp[2] = {0.0f, 0.0f}, turn = 1.0f, kick = 0.0f, roll = 0.0f, clap = 0.0f;
    if (little) {
        // Any number other than 1 or 2 rolls here, including 0. In the other group an unknown
        // number leaves the child at rest.
        if (n == 1) {
            armUp[0] = armUp[1] = env * (0.5f + 0.5f * std::sin(u * kPi * 8.0f));
        } else if (n == 2) {
            kick = env * std::sin(u * kPi * 10.0f);
        } else {
            roll = env * std::sin(u * kPi * 4.0f);
        }
    } else if (n == 1) {
        armUp[1] = env;  // a wave
        armUp[0] = 0.0f;
    } else if (n == 2) {
        // The absolute sine has four arches over the clip, so the child hops four times, up to 14
        // units.
        hop = env * std::fabs(std::sin(u * kPi * 4.0f)) * 14.0f;
    } else if (n == 3) {
        // The envelope scales the angle and not the cosine, so turn is exactly 1 at both ends of
        // the clip.
        turn = std::cos(u * kPi * 2.0f * env);
    } else if (n == 4) {
        clap = env * (0.5f + 0.5f * std::sin(u * kPi * 12.0f));
    }
    if (size == 0) {
        // Lying on the bed: head to one side, the body along the mattress.
        const ImVec2 c(base.x, base.y - 8.0f * sc + roll * 2.0f * sc);
        Shapes::Ellipse(dl, ImVec2(c.x + 8.0f * sc, c.y), ImVec2(26.0f * sc, 13.0f * sc), clothes,
                        roll * 0.15f);
        for (float side : {-1.0f, 1.0f}) {
            Shapes::Capsule(
                dl, ImVec2(c.x + 26.0f * sc, c.y + side * 5.0f * sc),
                ImVec2(c.x + 40.0f * sc, c.y + side * (6.0f + kick * 6.0f * side) * sc - 4.0f * sc),
                4.5f * sc, clothes);
            Shapes::Capsule(dl, ImVec2(c.x + 2.0f * sc, c.y + side * 6.0f * sc),
                            ImVec2(c.x + (2.0f - armUp[side > 0 ? 1 : 0] * 6.0f) * sc,
                                   c.y + side * 12.0f * sc - armUp[side > 0 ? 1 : 0] * 14.0f * sc),
                            4.0f * sc, skin);
        }
        const ImVec2 head(c.x - 22.0f * sc, c.y - 4.0f * sc + roll * 3.0f * sc);
        dl->AddCircleFilled(head, 13.0f * sc, skin, 24);
        // The hair's radius is half a unit larger than the head's, so no skin shows around its
        // edge.
        dl->PathArcTo(head, 13.5f * sc, kPi * 1.0f, kPi * 1.9f, 14);
        dl->PathFillConvex(hair);
        dl->AddCircleFilled(ImVec2(head.x - 4.0f * sc, head.y + 1.0f * sc), 1.8f * sc, Art::kEye, 8);
        dl->AddCircleFilled(ImVec2(head.x + 4.0f * sc, head.y + 1.0f * sc), 1.8f * sc, Art::kEye, 8);
        return;
    }
    const float sit = size == 1 ? 1.0f : 0.0f;
    // Hips, body, arms and head are all placed from here upward, so lifting this point lifts the
    // whole child in a hop.
    const ImVec2 feet(base.x, base.y - hop * sc);
    const float hipY = feet.y - (sit > 0.0f ? 30.0f : 44.0f) * sc;
    // Legs: straight when standing, bent forward over the chair's edge when sitting.
    for (float side : {-1.0f, 1.0f}) {
        // Sideways offsets are multiplied by turn, which narrows the child as it rotates and swaps
        // left and right once turn is negative.
        const ImVec2 hip(feet.x + side * 7.0f * sc * turn, hipY);
        const ImVec2 foot(feet.x + side * 8.0f * sc * turn + (sit > 0.0f ? 10.0f * sc : 0.0f),
                          feet.y - 4.0f * sc);
        Shapes::Capsule(dl, hip, foot, 5.5f * sc, Art::kChildLegs);
    }
    const ImVec2 body(feet.x, hipY - 20.0f * sc);
    // The width never drops below 0.45 of the full 17 units, about 7.7, so the body keeps some
    // thickness when seen side-on.
    Shapes::Ellipse(dl, body, ImVec2(17.0f * sc * std::max(0.45f, std::fabs(turn)), 24.0f * sc), clothes);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const ImVec2 shoulder(body.x + side * 14.0f * sc * turn, body.y - 14.0f * sc);
        ImVec2 hand(shoulder.x + side * 6.0f * sc, shoulder.y + 26.0f * sc);
        if (armUp[i] > 0.0f) {
            const float wave = std::sin(time * 10.0f) * 5.0f * sc;
            // The height goes from 26 units below the shoulder to 24 above as armUp goes from 0 to
            // 1; at 0.5 the hand is 1 unit below. The quick wave runs on time and not on the clip,
            // so its speed does not depend on the clip's length.
            hand = ImVec2(shoulder.x + side * 14.0f * sc + wave * armUp[i],
                          shoulder.y - 24.0f * sc * armUp[i] + 26.0f * sc * (1.0f - armUp[i]));
        }
        // Replaces the hand worked out above. The hands are 14 units from the body's middle when
        // clap is near 0 and 2 units when it is 1, so they nearly meet.
        if (clap > 0.0f) {
            hand = ImVec2(body.x + side * (2.0f + 12.0f * (1.0f - clap)) * sc, body.y - 6.0f * sc);
        }
        Shapes::Capsule(dl, shoulder, hand, 4.5f * sc, skin);
    }
    const ImVec2 head(body.x, body.y - 40.0f * sc);
    dl->AddCircleFilled(head, 18.0f * sc, skin, 28);
    dl->PathArcTo(head, 18.5f * sc, kPi * 1.02f, kPi * 1.98f, 18);
    dl->PathFillConvex(hair);
    if (!boy) {
        for (float side : {-1.0f, 1.0f}) {
            dl->AddCircleFilled(ImVec2(head.x + side * 17.0f * sc, head.y - 4.0f * sc), 6.0f * sc, hair, 12);
        }
    }
    // The face is left out once the child has turned clearly past side-on. Until then the eyes
    // move together with turn.
    if (turn > -0.2f) {
        for (float side : {-1.0f, 1.0f}) {
            dl->AddCircleFilled(ImVec2(head.x + side * 6.0f * sc * turn, head.y + 2.0f * sc), 2.2f * sc,
                                Art::kEye, 10);
        }
        // The arc covers the lower part of a circle, since y points down, and so curves into a
        // smile.
        dl->PathArcTo(ImVec2(head.x, head.y + 6.0f * sc), 4.5f * sc, 0.2f * kPi, 0.8f * kPi, 8);
        dl->PathStroke(Art::kChildMouth, 0, 1.8f * sc);
    }
}

}  // namespace qv
