// The pictures under the two palettes: where a picture's colour says something (a boy or a girl, an icon
// greyed because its row is locked, a diamond on a button that takes a press) the colour-blind palette
// draws it differently; the fixed tones of a picture (a fruit, a person, a prop) stay the same in both.
// Drawn into a bare draw list, without a window, and compared vertex by vertex.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>
#include <vector>

#include "Palette.h"
#include "Theme.h"
#include "panels/BabyPictures.h"
#include "panels/FigureProps.h"
#include "panels/PanelIcons.h"
#include "panels/PersonLooks.h"

namespace qv {
namespace {

using DrawFn = std::function<void(ImDrawList*)>;

// The colours of every vertex a drawing put into the list, in order.
std::vector<ImU32> Colours(const DrawFn& draw, Palette::Kind kind) {
    Theme::Use(kind);
    ImDrawListSharedData shared;
    shared.SetCircleTessellationMaxError(0.3f);
    shared.ClipRectFullscreen = ImVec4(-10000.0f, -10000.0f, 10000.0f, 10000.0f);
    shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill;
    ImDrawList list(&shared);
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImTextureID{});
    draw(&list);
    std::vector<ImU32> colours;
    for (const ImDrawVert& v : list.VtxBuffer) {
        colours.push_back(v.col);
    }
    Theme::Use(Palette::Kind::Standard);
    return colours;
}

const ImVec2 kCenter{200.0f, 200.0f};
constexpr float kSize = 100.0f;
constexpr ImU32 kSkin = IM_COL32_WHITE;

struct Picture {
    const char* what;
    DrawFn draw;
};

TEST(PictureColours, WhatAPictureSaysChangesWithTheColourBlindPalette) {
    const Picture kSaying[] = {
        {"a swaddled boy",
         [](ImDrawList* dl) { FigureProps::Swaddled(dl, kCenter, 2.0f, true, kSkin, 1.0f, 0); }},
        {"a swaddled girl",
         [](ImDrawList* dl) { FigureProps::Swaddled(dl, kCenter, 2.0f, false, kSkin, 1.0f, 0); }},
        {"a standing boy",
         [](ImDrawList* dl) { FigureProps::Child(dl, kCenter, 2.0f, 2, true, "", 0, 1, 0); }},
        {"the food icon of a locked row",
         [](ImDrawList* dl) {
             PanelIcons::DrawUpgrade(dl, PanelIcons::Upgrade::Food, kCenter, kSize, {1.0f, true});
         }},
        {"the lock glyph greyed",
         [](ImDrawList* dl) {
             PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Lock, kCenter, kSize, {1.0f, true});
         }},
    };
    for (const Picture& p : kSaying) {
        const std::vector<ImU32> standard = Colours(p.draw, Palette::Kind::Standard);
        const std::vector<ImU32> colourBlind = Colours(p.draw, Palette::Kind::ColourBlind);
        ASSERT_FALSE(standard.empty()) << p.what << " drew nothing";
        ASSERT_EQ(standard.size(), colourBlind.size()) << p.what << ": the shape is the same";
        EXPECT_NE(standard, colourBlind) << p.what << " looks the same in both palettes";
    }
}

TEST(PictureColours, APictureFixedTonesStayTheSameInBothPalettes) {
    const Picture kFixed[] = {
        {"the apple of the size comparison",
         [](ImDrawList* dl) { BabyPictures::SizeLike(dl, "size_apple", kCenter, kSize); }},
        {"the watermelon",
         [](ImDrawList* dl) { BabyPictures::SizeLike(dl, "size_watermelon", kCenter, kSize); }},
        {"the grain of sand under the magnifier",
         [](ImDrawList* dl) { BabyPictures::SizeLike(dl, "size_grain_of_sand", kCenter, kSize); }},
        {"the food icon of an open row",
         [](ImDrawList* dl) {
             PanelIcons::DrawUpgrade(dl, PanelIcons::Upgrade::Food, kCenter, kSize, {1.0f, false});
         }},
        {"the reading icon",
         [](ImDrawList* dl) {
             PanelIcons::DrawUpgrade(dl, PanelIcons::Upgrade::Reading, kCenter, kSize, {1.0f, false});
         }},
        {"the exercise mat", [](ImDrawList* dl) { FigureProps::Mat(dl, kCenter, 2.0f, 1.0f); }},
    };
    for (const Picture& p : kFixed) {
        const std::vector<ImU32> standard = Colours(p.draw, Palette::Kind::Standard);
        ASSERT_FALSE(standard.empty()) << p.what << " drew nothing";
        EXPECT_EQ(standard, Colours(p.draw, Palette::Kind::ColourBlind)) << p.what;
    }
}

}  // namespace
}  // namespace qv
