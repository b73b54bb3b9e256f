#include "PanelIcons.h"

#include <algorithm>
#include <cmath>

#include "ArtColours.h"
#include "Icons.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

using Art = ArtColours::Icons;

namespace {

constexpr float kPi = 3.14159265358979f;

ImVec2 At(ImVec2 c, float s, float x, float y) {
    return ImVec2(c.x + x * s, c.y + y * s);
}

// A crescent: the ring between two circles whose centres are `shift` apart, drawn as convex quads.
void Crescent(ImDrawList* dl, ImVec2 c, float r, float shift, float angle, ImU32 color) {
    constexpr int kSteps = 18;
    const ImVec2 dir(std::cos(angle), std::sin(angle));
    const ImVec2 inner(c.x + dir.x * shift, c.y + dir.y * shift);
    // Points where the outer circle is not covered by the inner one: angles facing away from `dir`.
    const float half = std::acos(std::clamp(shift / (2.0f * r), -1.0f, 1.0f));
    const float start = angle + half, end = angle + 2.0f * kPi - half;
    // The quads are filled without their anti-aliased fringe, which would show as seams between them; the
    // two edges are stroked smooth afterwards.
    const ImDrawListFlags flags = dl->Flags;
    dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    ImVec2 innerEdge[kSteps + 1];
    for (int i = 0; i < kSteps; ++i) {
        float a0 = start + (end - start) * static_cast<float>(i) / kSteps;
        float a1 = start + (end - start) * static_cast<float>(i + 1) / kSteps;
        auto onInner = [&](float a) {
            // The inner circle's point on the ray from its centre toward the outer point.
            ImVec2 o(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
            float dx = o.x - inner.x, dy = o.y - inner.y;
            float len = std::max(0.001f, std::sqrt(dx * dx + dy * dy));
            float k = std::min(1.0f, r / len);
            return ImVec2(inner.x + dx * k, inner.y + dy * k);
        };
        const ImVec2 quad[] = {ImVec2(c.x + std::cos(a0) * r, c.y + std::sin(a0) * r),
                               ImVec2(c.x + std::cos(a1) * r, c.y + std::sin(a1) * r), onInner(a1),
                               onInner(a0)};
        dl->AddConvexPolyFilled(quad, 4, color);
        innerEdge[i] = quad[3];
        innerEdge[i + 1] = quad[2];
    }
    dl->Flags = flags;
    dl->PathArcTo(c, r - 0.5f, start, end, kSteps * 2);
    dl->PathStroke(color, 0, 1.0f);
    dl->AddPolyline(innerEdge, kSteps + 1, color, 0, 1.0f);
}

void Wave(ImDrawList* dl, ImVec2 from, float width, float amplitude, float thickness, ImU32 color) {
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / kSteps;
        dl->PathLineTo(ImVec2(from.x + width * t, from.y + std::sin(t * 2.0f * kPi) * amplitude));
    }
    dl->PathStroke(color, 0, thickness);
}

void Star(ImDrawList* dl, ImVec2 c, float r, ImU32 color) {
    for (int i = 0; i < 5; ++i) {
        float a = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 5.0f;
        const ImVec2 tri[] = {
            c, ImVec2(c.x + std::cos(a - 0.6f) * r * 0.42f, c.y + std::sin(a - 0.6f) * r * 0.42f),
            ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r),
            ImVec2(c.x + std::cos(a + 0.6f) * r * 0.42f, c.y + std::sin(a + 0.6f) * r * 0.42f)};
        dl->AddConvexPolyFilled(tri, 4, color);
    }
}

}  // namespace

ImU32 PanelIcons::Ink(ImU32 color, Style style) {
    if (style.muted) {
        color = Theme::Mix(color, Theme::kDisabled, 0.72f);
    }
    return Theme::Fade(color, style.alpha);
}

PanelIcons::Upgrade PanelIcons::UpgradeOf(std::string_view sprite) {
    constexpr std::string_view kPrefix = "upgrade_", kMan = "man_";
    if (sprite.substr(0, kPrefix.size()) == kPrefix) {
        sprite.remove_prefix(kPrefix.size());
    }
    if (sprite.substr(0, kMan.size()) == kMan) {
        sprite.remove_prefix(kMan.size());
    }
    struct Name {
        std::string_view name;
        Upgrade upgrade;
    };
    static constexpr Name kNames[] = {
        {"food", Upgrade::Food},
        {"drink", Upgrade::Drinks},
        {"drinks", Upgrade::Drinks},
        {"vitamin", Upgrade::Vitamin},
        {"swim", Upgrade::Swimming},
        {"swimming", Upgrade::Swimming},
        {"walk", Upgrade::Walking},
        {"walking", Upgrade::Walking},
        {"exercise", Upgrade::Exercise},
        {"reading", Upgrade::Reading},
        {"watching", Upgrade::Watching},
        {"music", Upgrade::Music},
        {"sleep", Upgrade::Sleep},
        {"partner", Upgrade::Partner},
        {"meditaion", Upgrade::Meditation},
        {"meditation", Upgrade::Meditation},
    };
    for (const Name& n : kNames) {
        if (n.name == sprite) {
            return n.upgrade;
        }
    }
    return Upgrade::Unknown;
}

ImU32 PanelIcons::Tint(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::Food:
            return Art::kFoodTint;
        case Upgrade::Drinks:
            return Art::kDrinksTint;
        case Upgrade::Vitamin:
            return Art::kVitaminTint;
        case Upgrade::Swimming:
            return Art::kSwimmingTint;
        case Upgrade::Walking:
            return Art::kWalkingTint;
        case Upgrade::Exercise:
            return Art::kExerciseTint;
        case Upgrade::Reading:
            return Art::kReadingTint;
        case Upgrade::Watching:
            return Art::kWatchingTint;
        case Upgrade::Music:
            return Art::kMusicTint;
        case Upgrade::Sleep:
            return Art::kSleepTint;
        case Upgrade::Partner:
            return Art::kPartnerTint;
        case Upgrade::Meditation:
            return Art::kMeditationTint;
        case Upgrade::Unknown:
            break;
    }
    return Art::kPlainTint;
}

void PanelIcons::DrawUpgrade(ImDrawList* dl, Upgrade upgrade, ImVec2 c, float s, Style st) {
    auto ink = [st](ImU32 color) { return Ink(color, st); };
    const float line = std::max(1.0f, s * 0.07f);
    switch (upgrade) {
        case Upgrade::Food: {  // an apple
            const ImU32 red = ink(Art::kFoodRed);
            dl->AddCircleFilled(At(c, s, -0.14f, 0.08f), s * 0.3f, red, 28);
            dl->AddCircleFilled(At(c, s, 0.14f, 0.08f), s * 0.3f, red, 28);
            Shapes::Ellipse(dl, At(c, s, 0.0f, 0.2f), ImVec2(s * 0.3f, s * 0.24f), red);
            Shapes::Capsule(dl, At(c, s, 0.0f, -0.2f), At(c, s, 0.05f, -0.4f), s * 0.035f,
                            ink(Art::kAppleStem));
            Shapes::Ellipse(dl, At(c, s, 0.17f, -0.34f), ImVec2(s * 0.14f, s * 0.06f), ink(Art::kAppleLeaf),
                            -0.5f);
            Shapes::Ellipse(dl, At(c, s, -0.2f, -0.02f), ImVec2(s * 0.07f, s * 0.11f),
                            Theme::Fade(IM_COL32_WHITE, 0.5f * st.alpha), 0.4f);
            break;
        }
        case Upgrade::Drinks: {  // a glass of water with a straw
            Shapes::Capsule(dl, At(c, s, 0.06f, -0.1f), At(c, s, 0.18f, -0.44f), s * 0.04f,
                            ink(Theme::kPink));
            const ImVec2 glass[] = {At(c, s, -0.28f, -0.3f), At(c, s, 0.28f, -0.3f), At(c, s, 0.2f, 0.44f),
                                    At(c, s, -0.2f, 0.44f)};
            dl->AddConvexPolyFilled(glass, 4, ink(Art::kGlass));
            const ImVec2 water[] = {At(c, s, -0.25f, -0.04f), At(c, s, 0.25f, -0.04f), At(c, s, 0.2f, 0.44f),
                                    At(c, s, -0.2f, 0.44f)};
            dl->AddConvexPolyFilled(water, 4, ink(Art::kWater));
            dl->AddLine(At(c, s, -0.18f, -0.22f), At(c, s, -0.13f, 0.3f),
                        Theme::Fade(IM_COL32_WHITE, 0.6f * st.alpha), line);
            dl->AddCircleFilled(At(c, s, 0.26f, -0.3f), s * 0.12f, ink(Art::kLemonSlice), 20);
            dl->AddCircleFilled(At(c, s, 0.26f, -0.3f), s * 0.07f, ink(Art::kLemonFlesh), 16);
            break;
        }
        case Upgrade::Vitamin: {  // a two-coloured capsule and a round pill
            ImVec2 a = At(c, s, -0.28f, 0.22f), b = At(c, s, 0.22f, -0.28f), m = At(c, s, -0.03f, -0.03f);
            Shapes::Capsule(dl, a, m, s * 0.17f, ink(Art::kPillOrange));
            Shapes::Capsule(dl, m, b, s * 0.17f, ink(Art::kPillPink));
            dl->AddLine(At(c, s, -0.26f, 0.1f), At(c, s, 0.1f, -0.26f),
                        Theme::Fade(IM_COL32_WHITE, 0.55f * st.alpha), line);
            dl->AddCircleFilled(At(c, s, 0.26f, 0.28f), s * 0.14f, ink(Art::kVitaminBall), 20);
            dl->AddLine(At(c, s, 0.17f, 0.28f), At(c, s, 0.35f, 0.28f),
                        Theme::Fade(IM_COL32_WHITE, 0.7f * st.alpha), line * 0.7f);
            break;
        }
        case Upgrade::Swimming: {  // a swim ring on the waves
            ImVec2 ring = At(c, s, 0.0f, -0.1f);
            dl->AddCircle(ring, s * 0.26f, ink(IM_COL32_WHITE), 32, s * 0.14f);
            for (int i = 0; i < 4; ++i) {
                float a0 = kPi * 0.5f * static_cast<float>(i) + 0.3f;
                dl->PathArcTo(ring, s * 0.26f, a0, a0 + 0.8f, 8);
                dl->PathStroke(ink(Art::kSwimRing), 0, s * 0.14f);
            }
            Wave(dl, At(c, s, -0.44f, 0.26f), s * 0.88f, s * 0.05f, line * 1.4f, ink(Art::kWaveDeep));
            Wave(dl, At(c, s, -0.36f, 0.4f), s * 0.72f, s * 0.04f, line * 1.4f, ink(Art::kWaveLight));
            break;
        }
        case Upgrade::Walking: {  // a sneaker
            const ImU32 upper = ink(Art::kWalkingUpper);
            const ImVec2 body[] = {At(c, s, -0.36f, -0.22f), At(c, s, -0.1f, -0.22f), At(c, s, 0.1f, -0.02f),
                                   At(c, s, 0.42f, 0.08f),   At(c, s, 0.44f, 0.2f),   At(c, s, -0.38f, 0.2f)};
            dl->AddConvexPolyFilled(body, 6, upper);
            Shapes::Capsule(dl, At(c, s, -0.38f, 0.24f), At(c, s, 0.42f, 0.24f), s * 0.07f,
                            ink(IM_COL32_WHITE));
            dl->AddRect(At(c, s, -0.46f, 0.15f), At(c, s, 0.48f, 0.33f), ink(Art::kShoeSole), s * 0.09f, 0,
                        line * 0.6f);
            for (int i = 0; i < 3; ++i) {
                float x = -0.16f + 0.1f * static_cast<float>(i);
                dl->AddLine(At(c, s, x, -0.16f + 0.06f * static_cast<float>(i)),
                            At(c, s, x + 0.08f, -0.1f + 0.06f * static_cast<float>(i)), ink(IM_COL32_WHITE),
                            line);
            }
            break;
        }
        case Upgrade::Exercise: {  // a dumbbell
            const ImU32 plate = ink(Theme::kPinkDeep), bar = ink(Art::kExerciseBar);
            Shapes::Capsule(dl, At(c, s, -0.34f, 0.0f), At(c, s, 0.34f, 0.0f), s * 0.05f, bar);
            for (float side : {-1.0f, 1.0f}) {
                dl->AddRectFilled(At(c, s, side > 0 ? 0.16f : -0.3f, -0.26f),
                                  At(c, s, side > 0 ? 0.3f : -0.16f, 0.26f), plate, s * 0.05f);
                dl->AddRectFilled(At(c, s, side > 0 ? 0.3f : -0.4f, -0.16f),
                                  At(c, s, side > 0 ? 0.4f : -0.3f, 0.16f), ink(Theme::kPink), s * 0.04f);
            }
            break;
        }
        case Upgrade::Reading: {  // an open book
            const ImU32 cover = ink(Art::kReadingCover), page = ink(Art::kReadingPage);
            const ImVec2 back[] = {At(c, s, -0.46f, -0.26f), At(c, s, 0.0f, -0.16f), At(c, s, 0.46f, -0.26f),
                                   At(c, s, 0.46f, 0.34f),   At(c, s, 0.0f, 0.42f),  At(c, s, -0.46f, 0.34f)};
            dl->AddConvexPolyFilled(back, 6, cover);
            const ImVec2 left[] = {At(c, s, -0.4f, -0.3f), At(c, s, -0.02f, -0.2f), At(c, s, -0.02f, 0.34f),
                                   At(c, s, -0.4f, 0.26f)};
            const ImVec2 right[] = {At(c, s, 0.02f, -0.2f), At(c, s, 0.4f, -0.3f), At(c, s, 0.4f, 0.26f),
                                    At(c, s, 0.02f, 0.34f)};
            dl->AddConvexPolyFilled(left, 4, page);
            dl->AddConvexPolyFilled(right, 4, page);
            const ImU32 text = ink(Art::kReadingText);
            for (int i = 0; i < 3; ++i) {
                float y = -0.12f + 0.12f * static_cast<float>(i);
                dl->AddLine(At(c, s, -0.32f, y), At(c, s, -0.1f, y + 0.05f), text, line * 0.8f);
                dl->AddLine(At(c, s, 0.1f, y + 0.05f), At(c, s, 0.32f, y), text, line * 0.8f);
            }
            break;
        }
        case Upgrade::Watching: {  // a screen with a play sign
            const ImU32 frame = ink(Art::kWatchingFrame);
            dl->AddLine(At(c, s, -0.16f, -0.46f), At(c, s, 0.0f, -0.3f), frame, line);
            dl->AddLine(At(c, s, 0.16f, -0.46f), At(c, s, 0.0f, -0.3f), frame, line);
            dl->AddRectFilled(At(c, s, -0.44f, -0.3f), At(c, s, 0.44f, 0.3f), frame, s * 0.1f);
            dl->AddRectFilled(At(c, s, -0.36f, -0.23f), At(c, s, 0.36f, 0.23f), ink(Art::kScreen), s * 0.06f);
            const ImVec2 play[] = {At(c, s, -0.08f, -0.12f), At(c, s, 0.14f, 0.0f), At(c, s, -0.08f, 0.12f)};
            dl->AddConvexPolyFilled(play, 3, ink(Theme::kPinkDeep));
            dl->AddRectFilled(At(c, s, -0.2f, 0.34f), At(c, s, 0.2f, 0.42f), frame, s * 0.04f);
            break;
        }
        case Upgrade::Music: {  // two beamed notes
            const ImU32 note = ink(Art::kMusicNote);
            Shapes::Ellipse(dl, At(c, s, -0.24f, 0.28f), ImVec2(s * 0.13f, s * 0.1f), note, -0.4f);
            Shapes::Ellipse(dl, At(c, s, 0.22f, 0.18f), ImVec2(s * 0.13f, s * 0.1f), note, -0.4f);
            dl->AddLine(At(c, s, -0.13f, 0.26f), At(c, s, -0.13f, -0.3f), note, line * 1.2f);
            dl->AddLine(At(c, s, 0.33f, 0.16f), At(c, s, 0.33f, -0.4f), note, line * 1.2f);
            const ImVec2 beam[] = {At(c, s, -0.15f, -0.3f), At(c, s, 0.35f, -0.42f), At(c, s, 0.35f, -0.28f),
                                   At(c, s, -0.15f, -0.16f)};
            dl->AddConvexPolyFilled(beam, 4, note);
            break;
        }
        case Upgrade::Sleep: {  // a moon and stars
            Crescent(dl, At(c, s, -0.06f, 0.04f), s * 0.36f, s * 0.26f, -0.7f, ink(Art::kMoon));
            Star(dl, At(c, s, 0.28f, -0.28f), s * 0.12f, ink(Art::kSleepStar));
            Star(dl, At(c, s, 0.36f, 0.12f), s * 0.08f, ink(Art::kSleepStar));
            break;
        }
        case Upgrade::Partner: {  // two hearts
            Icons::Heart(dl, At(c, s, -0.12f, 0.02f), s * 0.62f, ink(Theme::kPink));
            Icons::Heart(dl, At(c, s, 0.16f, 0.1f), s * 0.5f, ink(Theme::kPinkDeep));
            break;
        }
        case Upgrade::Meditation: {  // a lotus
            const ImU32 leaf = ink(Art::kMeditationLeaf);
            Shapes::Ellipse(dl, At(c, s, -0.24f, 0.3f), ImVec2(s * 0.26f, s * 0.08f), leaf, 0.2f);
            Shapes::Ellipse(dl, At(c, s, 0.24f, 0.3f), ImVec2(s * 0.26f, s * 0.08f), leaf, -0.2f);
            const ImU32 outer = ink(Art::kMeditationOuter), inner = ink(Art::kMeditationInner);
            Shapes::Ellipse(dl, At(c, s, -0.24f, 0.06f), ImVec2(s * 0.1f, s * 0.24f), outer, -0.7f);
            Shapes::Ellipse(dl, At(c, s, 0.24f, 0.06f), ImVec2(s * 0.1f, s * 0.24f), outer, 0.7f);
            Shapes::Ellipse(dl, At(c, s, -0.11f, 0.0f), ImVec2(s * 0.1f, s * 0.28f), inner, -0.3f);
            Shapes::Ellipse(dl, At(c, s, 0.11f, 0.0f), ImVec2(s * 0.1f, s * 0.28f), inner, 0.3f);
            Shapes::Ellipse(dl, At(c, s, 0.0f, -0.04f), ImVec2(s * 0.1f, s * 0.32f), ink(Theme::kPink));
            break;
        }
        case Upgrade::Unknown:
            Star(dl, c, s * 0.44f, ink(Theme::kLavender));
            break;
    }
}

void PanelIcons::DrawGlyph(ImDrawList* dl, Glyph glyph, ImVec2 c, float s, Style st) {
    auto ink = [st](ImU32 color) { return Ink(color, st); };
    const float line = std::max(1.0f, s * 0.08f);
    switch (glyph) {
        case Glyph::TapPower: {  // a tap with its ripples
            const ImU32 ripple = ink(Theme::kEnergyDeep);
            dl->PathArcTo(c, s * 0.4f, -kPi * 0.9f, -kPi * 0.1f, 16);
            dl->PathStroke(ripple, 0, line);
            dl->PathArcTo(c, s * 0.28f, -kPi * 0.85f, -kPi * 0.15f, 12);
            dl->PathStroke(ripple, 0, line);
            dl->AddCircleFilled(At(c, s, 0.0f, 0.12f), s * 0.2f, ink(Theme::kEnergy), 24);
            Icons::Bolt(dl, At(c, s, 0.0f, 0.12f), s * 0.34f, ink(IM_COL32_WHITE), ink(Theme::kEnergyDeep));
            break;
        }
        case Glyph::OfflineTime: {  // a clock
            dl->AddCircleFilled(c, s * 0.42f, ink(Theme::kLavender), 32);
            dl->AddCircleFilled(c, s * 0.33f, ink(IM_COL32_WHITE), 32);
            const ImU32 hand = ink(Theme::kText);
            dl->AddLine(c, At(c, s, 0.0f, -0.22f), hand, line);
            dl->AddLine(c, At(c, s, 0.15f, 0.06f), hand, line);
            dl->AddCircleFilled(c, line, hand, 8);
            break;
        }
        case Glyph::OfflineEarnings: {  // the moon and a bolt: earning while asleep
            Crescent(dl, At(c, s, -0.08f, 0.0f), s * 0.36f, s * 0.24f, -0.6f, ink(Art::kSleepStar));
            Icons::Bolt(dl, At(c, s, 0.2f, 0.12f), s * 0.5f, ink(Theme::kEnergy), ink(Theme::kEnergyDeep));
            break;
        }
        case Glyph::Diet: {  // a carrot
            const ImVec2 root[] = {At(c, s, -0.04f, -0.2f), At(c, s, 0.22f, -0.02f), At(c, s, -0.34f, 0.44f)};
            dl->AddConvexPolyFilled(root, 3, ink(Art::kCarrot));
            dl->AddLine(At(c, s, -0.06f, 0.04f), At(c, s, 0.04f, 0.1f), ink(Art::kCarrotLine), line * 0.7f);
            const ImU32 leaf = ink(Art::kAppleLeaf);
            Shapes::Ellipse(dl, At(c, s, 0.18f, -0.28f), ImVec2(s * 0.16f, s * 0.06f), leaf, -0.9f);
            Shapes::Ellipse(dl, At(c, s, 0.26f, -0.16f), ImVec2(s * 0.16f, s * 0.06f), leaf, -0.2f);
            break;
        }
        case Glyph::Leisure: {  // a beach umbrella
            const ImVec2 top = At(c, s, 0.0f, -0.06f);
            constexpr int kSlices = 4;
            for (int i = 0; i < kSlices; ++i) {
                float a0 = kPi + kPi * static_cast<float>(i) / kSlices;
                float a1 = kPi + kPi * static_cast<float>(i + 1) / kSlices;
                dl->PathLineTo(top);
                dl->PathArcTo(top, s * 0.44f, a0, a1, 8);
                dl->PathFillConvex(ink(i % 2 == 0 ? Theme::kPink : Art::kBunting));
            }
            dl->AddLine(top, At(c, s, 0.06f, 0.44f), ink(Theme::kText), line);
            Shapes::Ellipse(dl, At(c, s, 0.06f, 0.44f), ImVec2(s * 0.26f, s * 0.05f),
                            ink(Art::kBuntingString));
            break;
        }
        case Glyph::Physical: {  // a kettlebell
            const ImU32 iron = ink(Art::kPhysicalIron);
            dl->PathArcTo(At(c, s, 0.0f, -0.14f), s * 0.22f, kPi, 2.0f * kPi, 16);
            dl->PathStroke(iron, 0, s * 0.1f);
            dl->AddCircleFilled(At(c, s, 0.0f, 0.16f), s * 0.3f, iron, 32);
            Shapes::Ellipse(dl, At(c, s, -0.1f, 0.06f), ImVec2(s * 0.08f, s * 0.12f),
                            Theme::Fade(IM_COL32_WHITE, 0.45f * st.alpha), 0.5f);
            break;
        }
        case Glyph::Relaxation: {  // stacked spa stones with a leaf
            const ImU32 stone = ink(Art::kRelaxationStone);
            Shapes::Ellipse(dl, At(c, s, 0.0f, 0.32f), ImVec2(s * 0.36f, s * 0.12f), stone);
            Shapes::Ellipse(dl, At(c, s, 0.0f, 0.1f), ImVec2(s * 0.28f, s * 0.1f), ink(Art::kStoneLight));
            Shapes::Ellipse(dl, At(c, s, 0.0f, -0.08f), ImVec2(s * 0.2f, s * 0.08f), stone);
            Shapes::Ellipse(dl, At(c, s, 0.1f, -0.3f), ImVec2(s * 0.16f, s * 0.06f),
                            ink(Art::kMeditationLeaf), -0.6f);
            break;
        }
        case Glyph::Autoclick: {  // a pointer inside a turning arrow
            const ImU32 ring = ink(Theme::kLavender);
            dl->PathArcTo(c, s * 0.4f, -kPi * 0.3f, kPi * 1.3f, 24);
            dl->PathStroke(ring, 0, line);
            const ImVec2 tip = At(c, s, 0.4f * std::cos(-kPi * 0.3f), 0.4f * std::sin(-kPi * 0.3f));
            const ImVec2 head[] = {ImVec2(tip.x - s * 0.12f, tip.y - s * 0.06f),
                                   ImVec2(tip.x + s * 0.1f, tip.y - s * 0.1f),
                                   ImVec2(tip.x + s * 0.02f, tip.y + s * 0.12f)};
            dl->AddConvexPolyFilled(head, 3, ring);
            const ImVec2 arrow[] = {At(c, s, -0.12f, -0.22f), At(c, s, 0.16f, 0.06f), At(c, s, 0.02f, 0.06f),
                                    At(c, s, -0.12f, 0.18f)};
            dl->AddConvexPolyFilled(arrow, 4, ink(Theme::kText));
            Shapes::Capsule(dl, At(c, s, 0.02f, 0.04f), At(c, s, 0.1f, 0.2f), s * 0.04f, ink(Theme::kText));
            break;
        }
        case Glyph::EnergyX2: {  // two bolts
            Icons::Bolt(dl, At(c, s, -0.14f, -0.02f), s * 0.8f, ink(Theme::kEnergy), ink(Theme::kEnergyDeep));
            Icons::Bolt(dl, At(c, s, 0.18f, 0.06f), s * 0.7f, ink(Art::kBolt), ink(Theme::kEnergyDeep));
            break;
        }
        case Glyph::AddEnergy: {  // a bolt with a plus
            Icons::Bolt(dl, At(c, s, -0.08f, 0.0f), s * 0.86f, ink(Theme::kEnergy), ink(Theme::kEnergyDeep));
            dl->AddCircleFilled(At(c, s, 0.26f, 0.24f), s * 0.18f, ink(Theme::kIncome), 20);
            dl->AddLine(At(c, s, 0.17f, 0.24f), At(c, s, 0.35f, 0.24f), ink(IM_COL32_WHITE), line);
            dl->AddLine(At(c, s, 0.26f, 0.15f), At(c, s, 0.26f, 0.33f), ink(IM_COL32_WHITE), line);
            break;
        }
        case Glyph::Video: {  // a play button
            dl->AddRectFilled(At(c, s, -0.44f, -0.3f), At(c, s, 0.44f, 0.3f), ink(IM_COL32_WHITE), s * 0.14f);
            const ImVec2 play[] = {At(c, s, -0.1f, -0.16f), At(c, s, 0.18f, 0.0f), At(c, s, -0.1f, 0.16f)};
            dl->AddConvexPolyFilled(play, 3, ink(Theme::kPinkDeep));
            break;
        }
        case Glyph::Lock: {
            const ImU32 body = ink(Art::kLockBody);
            dl->PathArcTo(At(c, s, 0.0f, -0.1f), s * 0.2f, kPi, 2.0f * kPi, 12);
            dl->PathStroke(body, 0, line * 1.2f);
            dl->AddLine(At(c, s, -0.2f, -0.1f), At(c, s, -0.2f, 0.04f), body, line * 1.2f);
            dl->AddLine(At(c, s, 0.2f, -0.1f), At(c, s, 0.2f, 0.04f), body, line * 1.2f);
            dl->AddRectFilled(At(c, s, -0.32f, 0.0f), At(c, s, 0.32f, 0.44f), body, s * 0.08f);
            dl->AddCircleFilled(At(c, s, 0.0f, 0.18f), s * 0.06f, ink(IM_COL32_WHITE), 10);
            break;
        }
        case Glyph::Check: {
            dl->PathLineTo(At(c, s, -0.32f, 0.02f));
            dl->PathLineTo(At(c, s, -0.08f, 0.26f));
            dl->PathLineTo(At(c, s, 0.34f, -0.24f));
            dl->PathStroke(ink(IM_COL32_WHITE), 0, s * 0.14f);
            break;
        }
        case Glyph::Close: {
            const ImU32 x = ink(Theme::kText);
            Shapes::Capsule(dl, At(c, s, -0.26f, -0.26f), At(c, s, 0.26f, 0.26f), s * 0.07f, x);
            Shapes::Capsule(dl, At(c, s, -0.26f, 0.26f), At(c, s, 0.26f, -0.26f), s * 0.07f, x);
            break;
        }
        case Glyph::Info: {
            const ImU32 i = ink(IM_COL32_WHITE);
            dl->AddCircleFilled(At(c, s, 0.0f, -0.28f), s * 0.08f, i, 12);
            Shapes::Capsule(dl, At(c, s, 0.0f, -0.08f), At(c, s, 0.0f, 0.3f), s * 0.075f, i);
            break;
        }
        case Glyph::Hourglass: {
            const ImU32 frame = ink(Theme::kLavender), sand = ink(Theme::kEnergy);
            const ImVec2 top[] = {At(c, s, -0.26f, -0.38f), At(c, s, 0.26f, -0.38f), At(c, s, 0.0f, 0.0f)};
            const ImVec2 bottom[] = {At(c, s, 0.0f, 0.0f), At(c, s, 0.26f, 0.38f), At(c, s, -0.26f, 0.38f)};
            dl->AddConvexPolyFilled(top, 3, Theme::Fade(frame, 0.5f));
            dl->AddConvexPolyFilled(bottom, 3, Theme::Fade(frame, 0.5f));
            const ImVec2 pile[] = {At(c, s, 0.0f, 0.16f), At(c, s, 0.16f, 0.38f), At(c, s, -0.16f, 0.38f)};
            dl->AddConvexPolyFilled(pile, 3, sand);
            Shapes::Capsule(dl, At(c, s, -0.32f, -0.42f), At(c, s, 0.32f, -0.42f), s * 0.05f, frame);
            Shapes::Capsule(dl, At(c, s, -0.32f, 0.42f), At(c, s, 0.32f, 0.42f), s * 0.05f, frame);
            break;
        }
        case Glyph::Ruler: {
            const ImU32 body = ink(Art::kRulerBody), tick = ink(Art::kRulerTick);
            dl->AddRectFilled(At(c, s, -0.46f, -0.16f), At(c, s, 0.46f, 0.16f), body, s * 0.05f);
            for (int i = 0; i < 7; ++i) {
                float x = -0.36f + 0.12f * static_cast<float>(i);
                dl->AddLine(At(c, s, x, -0.16f), At(c, s, x, i % 2 == 0 ? 0.02f : -0.06f), tick, line * 0.6f);
            }
            break;
        }
        case Glyph::Weight: {
            const ImU32 body = ink(Art::kWeightBody);
            dl->AddCircle(At(c, s, 0.0f, -0.26f), s * 0.1f, body, 12, line);
            const ImVec2 bell[] = {At(c, s, -0.2f, -0.16f), At(c, s, 0.2f, -0.16f), At(c, s, 0.36f, 0.36f),
                                   At(c, s, -0.36f, 0.36f)};
            dl->AddConvexPolyFilled(bell, 4, body);
            break;
        }
    }
}

}  // namespace qv
