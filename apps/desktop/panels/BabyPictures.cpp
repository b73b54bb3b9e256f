#include "BabyPictures.h"

#include <algorithm>
#include <cmath>

#include "ArtColours.h"
#include "Icons.h"
#include "PanelIcons.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

using Art = ArtColours::Fruit;

namespace {

constexpr float kPi = 3.14159265358979f;

// A point of a picture in its own frame: x, y in units of `size`, turned by `angle`.
struct Frame {
    ImVec2 c;
    float s;
    float angle = 0.0f;
    ImVec2 operator()(float x, float y) const {
        float ca = std::cos(angle), sa = std::sin(angle);
        return ImVec2(c.x + (x * ca - y * sa) * s, c.y + (x * sa + y * ca) * s);
    }
};

enum class Kind {
    Grain,    // seen through a magnifier: sand, salt, pinhead, seeds, lentil
    Berry,    // blueberry
    Cluster,  // raspberry, cauliflower, broccoli
    Cherry,
    Strawberry,
    Round,     // a round fruit with a leaf
    Ribbed,    // pumpkin, cabbage
    Netted,    // melons
    Teardrop,  // fig, pear, avocado, eggplant, squash, papaya, mango, pepper
    Long,      // zucchini, leek, celery, corn, chard, lettuce
    Banana,
    Carrot,
    Pineapple,
    Watermelon,
    Coconut,
};

enum class Grain { Dot, Crystal, Seed, Lens };

struct Item {
    std::string_view sprite;
    Kind kind;
    ImU32 main, accent;
    float scale;  // how much of the frame it fills (small fruits look small)
    Grain grain = Grain::Dot;
};

constexpr Item kItems[] = {
    {"size_grain_of_sand", Kind::Grain, Art::kGrainOfSand, 0, 0.2f},
    {"size_grain_of_salt", Kind::Grain, Art::kGrainOfSalt, 0, 0.25f, Grain::Crystal},
    {"size_pinhead", Kind::Grain, Art::kPinhead, 0, 0.3f},
    {"size_poppy_seed", Kind::Grain, Art::kPoppySeed, 0, 0.35f},
    {"size_sesame_seed", Kind::Grain, Art::kSesameSeed, 0, 0.45f, Grain::Seed},
    {"size_lentil", Kind::Grain, Art::kLentil, 0, 0.55f, Grain::Lens},
    {"size_blueberry", Kind::Berry, Art::kBlueberry, Art::kBlueberryAccent, 0.5f},
    {"size_raspberry", Kind::Cluster, Art::kRaspberry, Art::kLeaf, 0.5f},
    {"size_cherry", Kind::Cherry, Art::kCherry, Art::kLeaf, 0.6f},
    {"size_strawberry", Kind::Strawberry, Art::kStrawberry, Art::kLeaf, 0.62f},
    {"size_fig", Kind::Teardrop, Art::kFig, Art::kFigAccent, 0.62f},
    {"size_lime", Kind::Round, Art::kLime, Art::kLeaf, 0.64f},
    {"size_lemon", Kind::Round, Art::kLemon, Art::kLeaf, 0.68f},
    {"size_nectarine", Kind::Round, Art::kNectarine, Art::kLeaf, 0.7f},
    {"size_apple", Kind::Round, Art::kApple, Art::kLeaf, 0.72f},
    {"size_avocado", Kind::Teardrop, Art::kAvocado, Art::kAvocadoAccent, 0.74f},
    {"size_pear", Kind::Teardrop, Art::kPear, Art::kLeaf, 0.76f},
    {"size_bell_pepper", Kind::Teardrop, Art::kBellPepper, Art::kLeaf, 0.76f},
    {"size_mango", Kind::Teardrop, Art::kMango, Art::kMangoAccent, 0.78f},
    {"size_banana", Kind::Banana, Art::kBanana, Art::kBananaAccent, 0.8f},
    {"size_carrot", Kind::Carrot, Art::kCarrot, Art::kLeaf, 0.82f},
    {"size_papaya", Kind::Teardrop, Art::kPapaya, Art::kPapayaAccent, 0.82f},
    {"size_grapefruit", Kind::Round, Art::kGrapefruit, Art::kLeaf, 0.8f},
    {"size_ear_of_corn", Kind::Long, Art::kEarOfCorn, Art::kLeaf, 0.84f},
    {"size_cauliflower", Kind::Cluster, Art::kCauliflower, Art::kLeaf, 0.84f},
    {"size_zucchini", Kind::Long, Art::kZucchini, Art::kZucchiniAccent, 0.86f},
    {"size_broccoli", Kind::Cluster, Art::kBroccoli, Art::kBroccoliAccent, 0.86f},
    {"size_eggplant", Kind::Teardrop, Art::kEggplant, Art::kLeaf, 0.86f},
    {"size_butternut_squash", Kind::Teardrop, Art::kButternutSquash, Art::kButternutSquashAccent, 0.88f},
    {"size_cabbage", Kind::Ribbed, Art::kCabbage, Art::kCabbageAccent, 0.88f},
    {"size_coconut", Kind::Coconut, Art::kCoconut, Art::kCoconutAccent, 0.86f},
    {"size_celery", Kind::Long, Art::kCelery, Art::kLeaf, 0.9f},
    {"size_pineapple", Kind::Pineapple, Art::kPineapple, Art::kLeaf, 0.92f},
    {"size_melon", Kind::Netted, Art::kMelon, Art::kMelonAccent, 0.9f},
    {"size_honeydew_melon", Kind::Netted, Art::kHoneydewMelon, Art::kHoneydewMelonAccent, 0.92f},
    {"size_romaine_lettuce", Kind::Long, Art::kRomaineLettuce, Art::kRomaineLettuceAccent, 0.94f},
    {"size_swiss_chard", Kind::Long, Art::kSwissChard, Art::kSwissChardAccent, 0.94f},
    {"size_leek", Kind::Long, Art::kLeek, Art::kLeekAccent, 0.96f},
    {"size_small_pumpkin", Kind::Ribbed, Art::kSmallPumpkin, Art::kSmallPumpkinAccent, 0.96f},
    {"size_watermelon", Kind::Watermelon, Art::kWatermelon, Art::kWatermelonAccent, 1.0f},
};

void Leaf(ImDrawList* dl, ImVec2 at, float s, float angle, ImU32 color) {
    Shapes::Ellipse(dl, at, ImVec2(s * 0.14f, s * 0.055f), color, angle);
}

void Shine(ImDrawList* dl, ImVec2 at, float s, float alpha) {
    Shapes::Ellipse(dl, at, ImVec2(s * 0.06f, s * 0.1f), Theme::Fade(IM_COL32_WHITE, 0.5f * alpha), 0.5f);
}

void DrawItem(ImDrawList* dl, const Item& item, ImVec2 c, float size, float alpha) {
    auto col = [alpha](ImU32 color) { return Theme::Fade(color, alpha); };
    const float s = size * item.scale;
    Frame f{c, s};
    const ImU32 main = col(item.main), accent = col(item.accent);
    switch (item.kind) {
        case Kind::Grain: {
            // A magnifier over the grain, so something that small still shows.
            const float r = size * 0.32f;
            ImVec2 lens(c.x - size * 0.08f, c.y - size * 0.08f);
            Shapes::Capsule(dl, ImVec2(lens.x + r * 0.72f, lens.y + r * 0.72f),
                            ImVec2(lens.x + r * 1.45f, lens.y + r * 1.45f), size * 0.08f,
                            col(Art::kMagnifierRim));
            dl->AddCircleFilled(lens, r, col(Art::kMagnifierGlass), 32);
            dl->AddCircle(lens, r, col(Art::kMagnifierRim), 32, size * 0.05f);
            const float g = size * item.scale * 0.3f;
            switch (item.grain) {
                case Grain::Crystal:
                    dl->AddRectFilled(ImVec2(lens.x - g, lens.y - g), ImVec2(lens.x + g, lens.y + g), main,
                                      g * 0.2f);
                    dl->AddRect(ImVec2(lens.x - g, lens.y - g), ImVec2(lens.x + g, lens.y + g),
                                col(Art::kSaltEdge), g * 0.2f, 0, std::max(1.0f, g * 0.15f));
                    break;
                case Grain::Seed:
                    Shapes::Ellipse(dl, lens, ImVec2(g * 0.7f, g * 1.2f), main, 0.4f);
                    break;
                case Grain::Lens:
                    Shapes::Ellipse(dl, lens, ImVec2(g * 1.2f, g * 0.8f), main);
                    break;
                case Grain::Dot:
                    dl->AddCircleFilled(lens, g, main, 16);
                    break;
            }
            Shapes::Ellipse(dl, ImVec2(lens.x - r * 0.45f, lens.y - r * 0.45f), ImVec2(r * 0.2f, r * 0.1f),
                            col(Art::kGrainShine), -0.8f);
            break;
        }
        case Kind::Berry:
            dl->AddCircleFilled(c, s * 0.45f, main, 32);
            Icons::Heart(dl, f(0.0f, -0.3f), s * 0.2f, accent);
            Shine(dl, f(-0.18f, -0.12f), s, alpha);
            break;
        case Kind::Cluster: {
            const bool stalk = item.main != Art::kRaspberry;
            if (stalk) {
                Shapes::Capsule(dl, f(0.0f, 0.1f), f(0.0f, 0.46f), s * 0.12f, accent);
            }
            constexpr float kBumps[][2] = {{-0.22f, -0.1f}, {0.0f, -0.2f}, {0.22f, -0.1f}, {-0.14f, 0.1f},
                                           {0.14f, 0.1f},   {0.0f, 0.02f}, {0.0f, 0.26f}};
            for (const auto& b : kBumps) {
                dl->AddCircleFilled(f(b[0], b[1] + (stalk ? -0.08f : 0.0f)), s * 0.17f, main, 20);
                dl->AddCircleFilled(f(b[0] - 0.04f, b[1] - 0.04f + (stalk ? -0.08f : 0.0f)), s * 0.05f,
                                    Theme::Fade(IM_COL32_WHITE, 0.35f * alpha), 10);
            }
            if (!stalk) {
                Leaf(dl, f(-0.1f, -0.42f), s, -0.4f, accent);
                Leaf(dl, f(0.12f, -0.42f), s, 0.4f, accent);
            }
            break;
        }
        case Kind::Cherry:
            dl->AddBezierQuadratic(f(-0.22f, 0.12f), f(-0.05f, -0.3f), f(0.06f, -0.44f), accent,
                                   std::max(1.0f, s * 0.05f));
            dl->AddBezierQuadratic(f(0.22f, 0.18f), f(0.15f, -0.2f), f(0.06f, -0.44f), accent,
                                   std::max(1.0f, s * 0.05f));
            Leaf(dl, f(0.2f, -0.42f), s, -0.3f, accent);
            dl->AddCircleFilled(f(-0.22f, 0.22f), s * 0.22f, main, 24);
            dl->AddCircleFilled(f(0.22f, 0.28f), s * 0.22f, main, 24);
            Shine(dl, f(-0.3f, 0.14f), s * 0.6f, alpha);
            break;
        case Kind::Strawberry: {
            const ImVec2 body[] = {f(-0.4f, -0.18f), f(0.4f, -0.18f), f(0.0f, 0.46f)};
            dl->AddConvexPolyFilled(body, 3, main);
            Shapes::Ellipse(dl, f(0.0f, -0.14f), ImVec2(s * 0.4f, s * 0.16f), main);
            for (int i = 0; i < 6; ++i) {
                float x = -0.2f + 0.13f * static_cast<float>(i % 4),
                      y = -0.06f + 0.16f * static_cast<float>(i / 4 + i % 2);
                Shapes::Ellipse(dl, f(x * (1.0f - y), y), ImVec2(s * 0.025f, s * 0.04f),
                                col(Art::kStrawberrySeed));
            }
            Leaf(dl, f(-0.14f, -0.3f), s, -0.3f, accent);
            Leaf(dl, f(0.14f, -0.3f), s, 0.3f, accent);
            break;
        }
        case Kind::Round: {
            const bool lemon = item.main == Art::kLemon;
            Shapes::Ellipse(dl, c, ImVec2(s * (lemon ? 0.46f : 0.42f), s * (lemon ? 0.36f : 0.4f)), main,
                            lemon ? -0.3f : 0.0f);
            Shapes::Capsule(dl, f(0.0f, -0.34f), f(0.03f, -0.48f), s * 0.03f, col(Art::kFruitStalk));
            Leaf(dl, f(0.16f, -0.44f), s, -0.4f, accent);
            Shine(dl, f(-0.2f, -0.1f), s, alpha);
            break;
        }
        case Kind::Ribbed: {
            for (float x : {-0.26f, 0.26f, -0.12f, 0.12f, 0.0f}) {
                Shapes::Ellipse(dl, f(x, 0.04f), ImVec2(s * (0.3f - std::fabs(x) * 0.3f), s * 0.36f),
                                std::fabs(x) > 0.2f ? accent : main);
            }
            Shapes::Capsule(dl, f(0.0f, -0.3f), f(0.04f, -0.46f), s * 0.05f, col(Art::kPumpkinStalk));
            break;
        }
        case Kind::Netted: {
            dl->AddCircleFilled(c, s * 0.46f, main, 40);
            for (int i = -2; i <= 2; ++i) {
                float x = 0.16f * static_cast<float>(i);
                float h = std::sqrt(std::max(0.0f, 0.46f * 0.46f - x * x));
                dl->AddLine(f(x, -h * 0.92f), f(x, h * 0.92f), accent, std::max(1.0f, s * 0.02f));
                dl->AddLine(f(-h * 0.92f, x), f(h * 0.92f, x), accent, std::max(1.0f, s * 0.02f));
            }
            Shine(dl, f(-0.22f, -0.2f), s, alpha);
            break;
        }
        case Kind::Teardrop: {
            Frame t{c, s, 0.35f};
            dl->AddCircleFilled(t(0.0f, 0.14f), s * 0.3f, main, 32);
            dl->AddCircleFilled(t(0.0f, -0.14f), s * 0.2f, main, 28);
            const ImVec2 join[] = {t(-0.2f, -0.14f), t(0.2f, -0.14f), t(0.3f, 0.14f), t(-0.3f, 0.14f)};
            dl->AddConvexPolyFilled(join, 4, main);
            if (item.accent == Art::kAvocadoAccent) {  // the avocado's stone
                dl->AddCircleFilled(t(0.0f, 0.14f), s * 0.19f, col(Art::kAvocadoFlesh), 24);
                dl->AddCircleFilled(t(0.0f, 0.16f), s * 0.12f, accent, 20);
            } else {
                Shapes::Capsule(dl, t(0.0f, -0.32f), t(0.0f, -0.44f), s * 0.04f, accent);
                Leaf(dl, t(0.12f, -0.38f), s, 0.35f - 0.4f, accent);
            }
            Shine(dl, t(-0.14f, 0.04f), s, alpha);
            break;
        }
        case Kind::Long: {
            Frame t{c, s, -0.6f};
            const bool leafy =
                item.accent == Art::kRomaineLettuceAccent || item.accent == Art::kSwissChardAccent;
            if (leafy) {
                for (float x : {-0.12f, 0.12f, 0.0f}) {
                    Shapes::Ellipse(dl, t(x, -0.08f), ImVec2(s * 0.14f, s * 0.42f), main, -0.6f + x);
                    dl->AddLine(t(x * 0.6f, 0.46f), t(x, -0.36f), accent, std::max(1.0f, s * 0.03f));
                }
            } else {
                Shapes::Capsule(dl, t(0.0f, -0.36f), t(0.0f, 0.36f), s * 0.14f, main);
                if (item.accent == Art::kLeaf && item.main == Art::kEarOfCorn) {  // corn kernels and husk
                    for (int i = 0; i < 6; ++i) {
                        dl->AddLine(t(-0.1f, -0.3f + 0.12f * static_cast<float>(i)),
                                    t(0.1f, -0.3f + 0.12f * static_cast<float>(i)), col(Art::kCornKernel),
                                    std::max(1.0f, s * 0.02f));
                    }
                    Shapes::Ellipse(dl, t(-0.14f, 0.22f), ImVec2(s * 0.08f, s * 0.28f), accent, 0.3f);
                    Shapes::Ellipse(dl, t(0.14f, 0.22f), ImVec2(s * 0.08f, s * 0.28f), accent, -0.3f);
                } else {
                    Shapes::Capsule(dl, t(0.0f, -0.36f), t(0.0f, -0.1f), s * 0.14f, accent);
                    dl->AddLine(t(-0.05f, 0.0f), t(-0.05f, 0.3f), Theme::Fade(IM_COL32_WHITE, 0.4f * alpha),
                                std::max(1.0f, s * 0.03f));
                }
            }
            break;
        }
        case Kind::Banana: {
            constexpr int kSteps = 14;
            for (int i = 0; i < kSteps; ++i) {
                float a0 = kPi * (0.15f + 0.7f * static_cast<float>(i) / kSteps);
                float a1 = kPi * (0.15f + 0.7f * static_cast<float>(i + 1) / kSteps);
                float w0 = 0.12f * std::sin(kPi * static_cast<float>(i) / kSteps) + 0.02f;
                float w1 = 0.12f * std::sin(kPi * static_cast<float>(i + 1) / kSteps) + 0.02f;
                ImVec2 o(0.0f, -0.3f);
                const ImVec2 quad[] = {f(o.x + std::cos(a0) * (0.5f + w0), o.y + std::sin(a0) * (0.5f + w0)),
                                       f(o.x + std::cos(a1) * (0.5f + w1), o.y + std::sin(a1) * (0.5f + w1)),
                                       f(o.x + std::cos(a1) * (0.5f - w1), o.y + std::sin(a1) * (0.5f - w1)),
                                       f(o.x + std::cos(a0) * (0.5f - w0), o.y + std::sin(a0) * (0.5f - w0))};
                dl->AddConvexPolyFilled(quad, 4, main);
            }
            dl->AddCircleFilled(f(0.5f * std::cos(kPi * 0.15f), -0.3f + 0.5f * std::sin(kPi * 0.15f)),
                                s * 0.04f, accent, 8);
            break;
        }
        case Kind::Carrot:
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Diet, c, s, {alpha, false});
            break;
        case Kind::Pineapple: {
            for (float a : {-0.5f, 0.0f, 0.5f}) {
                Shapes::Ellipse(dl, f(a * 0.3f, -0.34f), ImVec2(s * 0.06f, s * 0.2f), accent, a);
            }
            Shapes::Ellipse(dl, f(0.0f, 0.1f), ImVec2(s * 0.3f, s * 0.38f), main);
            // The scales: staggered little diamonds inside the body.
            const ImU32 scale = col(Art::kPineappleScale);
            for (int row = -3; row <= 3; ++row) {
                const float y = 0.1f + 0.1f * static_cast<float>(row);
                const float half =
                    0.3f * std::sqrt(std::max(0.0f, 1.0f - std::pow((y - 0.1f) / 0.38f, 2.0f))) - 0.06f;
                for (float x = (row % 2 == 0 ? 0.0f : 0.06f) - 0.24f; x <= half; x += 0.12f) {
                    if (x < -half) {
                        continue;
                    }
                    const ImVec2 d[] = {f(x, y - 0.035f), f(x + 0.03f, y), f(x, y + 0.035f), f(x - 0.03f, y)};
                    dl->AddConvexPolyFilled(d, 4, scale);
                }
            }
            break;
        }
        case Kind::Watermelon: {
            dl->AddCircleFilled(c, s * 0.48f, main, 48);
            for (int i = -2; i <= 2; ++i) {
                Shapes::Ellipse(dl, f(0.18f * static_cast<float>(i), 0.0f),
                                ImVec2(s * 0.04f, s * (0.44f - 0.06f * static_cast<float>(std::abs(i)))),
                                accent);
            }
            Shine(dl, f(-0.24f, -0.22f), s, alpha);
            break;
        }
        case Kind::Coconut:
            dl->AddCircleFilled(c, s * 0.44f, main, 40);
            for (float a : {-0.5f, 0.5f, 1.57f}) {
                dl->AddCircleFilled(f(std::cos(a) * 0.12f, -0.1f + std::sin(a) * 0.1f), s * 0.05f, accent,
                                    10);
            }
            break;
    }
}

}  // namespace

bool BabyPictures::HasSizeLike(std::string_view sprite) {
    for (const Item& item : kItems) {
        if (item.sprite == sprite) {
            return true;
        }
    }
    return false;
}

void BabyPictures::SizeLike(ImDrawList* dl, std::string_view sprite, ImVec2 c, float size, float alpha) {
    for (const Item& item : kItems) {
        if (item.sprite == sprite) {
            DrawItem(dl, item, c, size, alpha);
            return;
        }
    }
    Icons::Gift(dl, c, size * 0.7f, Theme::Fade(Theme::kLavender, alpha), Theme::Fade(Theme::kPink, alpha));
}

void BabyPictures::Embryo(ImDrawList* dl, ImVec2 c, float size, int phase, float t, float alpha) {
    auto col = [alpha](ImU32 color) { return Theme::Fade(color, alpha); };
    phase = std::clamp(phase, 1, 8);
    const float bob = std::sin(t * 1.3f) * size * 0.02f;
    c.y += bob;
    if (phase == 1) {
        // The egg cell with its bright halo of cells.
        const float r = size * 0.22f;
        for (int i = 0; i < 12; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i) / 12.0f + t * 0.2f;
            dl->AddCircleFilled(ImVec2(c.x + std::cos(a) * r * 1.35f, c.y + std::sin(a) * r * 1.35f),
                                r * 0.22f, col(Art::kEmbryoCell), 12);
        }
        dl->AddCircleFilled(c, r * 1.12f, col(Art::kEmbryoHalo), 32);
        dl->AddCircleFilled(c, r, col(Art::kEmbryoBall), 32);
        dl->AddCircleFilled(ImVec2(c.x + r * 0.2f, c.y + r * 0.1f), r * 0.36f, col(Art::kEmbryoBallShade),
                            20);
        Shapes::Ellipse(dl, ImVec2(c.x - r * 0.4f, c.y - r * 0.4f), ImVec2(r * 0.22f, r * 0.12f),
                        col(Art::kEmbryoShine), -0.7f);
        return;
    }
    // From the curled bean with a tail to the round baby: k runs from 0 to 1 over phases 2 … 8.
    const float k = static_cast<float>(phase - 2) / 6.0f;
    const float s = size * (0.62f + 0.16f * k);
    Frame f{c, s, 0.15f + std::sin(t * 0.9f) * 0.04f};
    const ImU32 skin = col(Theme::Mix(Art::kEmbryoSkinEarly, Art::kEmbryoSkinLate, k));
    const ImU32 shade = col(Theme::Mix(Art::kEmbryoShadeEarly, Art::kEmbryoShadeLate, k));

    // The cord, behind the body.
    dl->AddBezierCubic(f(0.08f, 0.18f), f(0.34f, 0.26f), f(0.22f, 0.4f), f(0.36f, 0.44f),
                       col(Art::kEmbryoOutline), std::max(1.0f, s * 0.05f));
    // The body, curled below the head; the tail of the early embryo curls under it.
    if (k < 0.5f) {
        const float tail = 1.0f - k * 2.0f;
        for (int i = 0; i < 6; ++i) {
            float a = kPi * (0.2f + 0.14f * static_cast<float>(i));
            float r = (0.12f - 0.014f * static_cast<float>(i)) * (0.6f + 0.4f * tail);
            dl->AddCircleFilled(f(0.04f + std::cos(a) * 0.22f, 0.12f + std::sin(a) * 0.22f), s * r, skin, 16);
        }
    }
    Shapes::Ellipse(dl, f(0.06f, 0.1f), ImVec2(s * (0.2f + 0.06f * k), s * (0.24f + 0.04f * k)), skin,
                    f.angle + 0.4f);
    const float headR = 0.2f + 0.02f * k;
    const ImVec2 head = f(-0.08f, -0.2f);
    dl->AddCircleFilled(head, s * headR, skin, 32);
    if (phase >= 3) {
        // Arm toward the face and the folded leg, growing with the phases.
        const float limb = std::min(1.0f, (static_cast<float>(phase) - 2.5f) / 3.0f);
        Shapes::Capsule(dl, f(0.02f, -0.04f), f(-0.08f + 0.02f * limb, 0.02f - 0.1f * limb),
                        s * (0.04f + 0.02f * k), shade);
        Shapes::Capsule(dl, f(0.16f, 0.2f), f(0.02f, 0.28f + 0.04f * limb), s * (0.05f + 0.025f * k), shade);
        Shapes::Capsule(dl, f(0.02f, 0.28f + 0.04f * limb), f(-0.1f, 0.16f), s * (0.04f + 0.02f * k), shade);
    }
    if (phase >= 4) {
        // A closed eye and an ear.
        dl->PathArcTo(f(-0.16f, -0.2f), s * 0.05f, 0.1f * kPi, 0.9f * kPi, 8);
        dl->PathStroke(col(Art::kEmbryoMouth), 0, std::max(1.0f, s * 0.02f));
        dl->AddCircleFilled(f(0.02f, -0.18f), s * 0.04f, shade, 12);
    } else {
        dl->AddCircleFilled(f(-0.14f, -0.2f), s * 0.03f, col(Art::kEmbryoEye), 10);
    }
    Shapes::Ellipse(dl, f(-0.16f, -0.3f), ImVec2(s * 0.07f, s * 0.04f), col(Art::kEmbryoCheekShine), -0.6f);
}

}  // namespace qv
