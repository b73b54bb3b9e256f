// The colour-blind palette: every pair of colours that tells the player something apart (can buy or not,
// locked or done, energy or diamonds, a bar and its track) stays apart for the three kinds of colour
// blindness, and the names the panels draw with follow the palette the player picks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "Palette.h"
#include "Theme.h"

namespace qv {
namespace {

using Vec3 = std::array<double, 3>;

double Linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Vec3 LinearRgb(ImU32 color) {
    return {Linear(static_cast<double>((color >> IM_COL32_R_SHIFT) & 0xFF)),
            Linear(static_cast<double>((color >> IM_COL32_G_SHIFT) & 0xFF)),
            Linear(static_cast<double>((color >> IM_COL32_B_SHIFT) & 0xFF))};
}

// What a viewer without one kind of cone sees, in linear RGB (Machado, Oliveira and Fernandes 2009,
// severity 1).
enum class Vision { Typical, Protan, Deutan, Tritan };
Vec3 Seen(const Vec3& rgb, Vision vision) {
    using M = std::array<Vec3, 3>;
    static constexpr M kProtan = {
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static constexpr M kDeutan = {
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static constexpr M kTritan = {
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    if (vision == Vision::Typical) {
        return rgb;
    }
    const M& m = vision == Vision::Protan ? kProtan : vision == Vision::Deutan ? kDeutan : kTritan;
    Vec3 out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    }
    return out;
}

// CIE L*a*b* (D65) of a linear RGB colour.
Vec3 Lab(const Vec3& rgb) {
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Difference(ImU32 a, ImU32 b, Vision vision) {
    const Vec3 p = Lab(Seen(LinearRgb(a), vision));
    const Vec3 q = Lab(Seen(LinearRgb(b), vision));
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

struct Pair {
    const char* what;
    ImU32 Palette::*a;
    ImU32 Palette::*b;
};
// The pairs whose difference is the message.
constexpr Pair kPairs[] = {
    {"affordable / unaffordable", &Palette::affordable, &Palette::unaffordable},
    {"locked row / done row", &Palette::locked, &Palette::done},
    {"locked row / done badge", &Palette::locked, &Palette::doneBadge},
    {"energy / diamonds", &Palette::energy, &Palette::diamond},
    {"progress / its track", &Palette::progress, &Palette::track},
    {"income / the pink accent", &Palette::income, &Palette::pink},
    {"progress / energy", &Palette::progress, &Palette::energy},
    {"diamond / income", &Palette::diamond, &Palette::income},
    {"a day taken / the day due", &Palette::claimed, &Palette::due},
    {"the chosen tab / one under the pointer", &Palette::chosen, &Palette::hoverFace},
    {"the new-item dot / the card", &Palette::alert, &Palette::cardFace},
    {"a boy / a girl", &Palette::boy, &Palette::girl},
    {"a diamond on a button that takes a press / one that does not", &Palette::diamondLit,
     &Palette::disabled},
    {"the decor cell in use / one not in use", &Palette::pink, &Palette::cellRim},
    {"a diamond offer's glow / another offer's glow", &Palette::diamondGlow, &Palette::offerGlow},
};
// A difference of about 10 is told apart at a glance; 2 is the smallest anyone sees.
constexpr double kApart = 10.0;

TEST(Palette, TheColourBlindPaletteKeepsEveryStatePairApartForEveryKindOfColourBlindness) {
    const Palette& p = Palette::Of(Palette::Kind::ColourBlind);
    for (const Pair& pair : kPairs) {
        for (Vision vision : {Vision::Typical, Vision::Protan, Vision::Deutan, Vision::Tritan}) {
            EXPECT_GE(Difference(p.*pair.a, p.*pair.b, vision), kApart)
                << pair.what << " for vision " << static_cast<int>(vision);
        }
    }
}

TEST(Palette, TheRoulettesNeighbouringWedgesStayApartForEveryKindOfColourBlindness) {
    const Palette& p = Palette::Of(Palette::Kind::ColourBlind);
    constexpr size_t n = std::size(Palette{}.wedges);
    for (size_t i = 0; i < n; ++i) {
        for (Vision vision : {Vision::Typical, Vision::Protan, Vision::Deutan, Vision::Tritan}) {
            EXPECT_GE(Difference(p.wedges[i], p.wedges[(i + 1) % n], vision), kApart)
                << "wedges " << i << " and " << (i + 1) % n << " for vision " << static_cast<int>(vision);
        }
    }
    // The wheel turns with the palette the player picks.
    Theme::Use(Palette::Kind::ColourBlind);
    EXPECT_EQ(Theme::kWedges[0], p.wedges[0]);
    Theme::Use(Palette::Kind::Standard);
    EXPECT_EQ(Theme::kWedges[0], Palette::Of(Palette::Kind::Standard).wedges[0]);
    EXPECT_NE(Theme::kWedges[0], p.wedges[0]);
}

TEST(Palette, TheNamesThePanelsDrawWithFollowThePaletteInUse) {
    for (Palette::Kind kind : {Palette::Kind::ColourBlind, Palette::Kind::Standard}) {
        Theme::Use(kind);
        const Palette& p = Palette::Of(kind);
        EXPECT_EQ(Theme::InUse(), kind);
        EXPECT_EQ(Theme::kAffordable, p.affordable);
        EXPECT_EQ(Theme::kLocked, p.locked);
        EXPECT_EQ(Theme::kProgress, p.progress);
        EXPECT_EQ(Theme::kEnergy, p.energy);
        EXPECT_EQ(Theme::kFocus, p.focus);
    }
    EXPECT_NE(Palette::Of(Palette::Kind::ColourBlind).affordable,
              Palette::Of(Palette::Kind::Standard).affordable);
}

}  // namespace
}  // namespace qv
