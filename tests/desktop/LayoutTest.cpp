/*
 * Checks the layout arithmetic and the hit lookup without creating an ImGui context or a window.
 * The parameterised cases pass a window size and a requested dock height to Layout::Compute and
 * check the resulting column: its width and centring, its five stacked regions and the least
 * height of the stage. The other tests cover how the scale is chosen, and the order in which
 * HitMap resolves elements that overlap or share a view path.
 */
#include "Layout.h"

#include <gtest/gtest.h>

#include "HitMap.h"

namespace qv {
namespace {

struct LayoutCase {
    const char* name;
    ImVec2 window;
    float dock;
    float expectedColumnWidth;
};

class LayoutSizes : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutSizes, StacksTheRegionsInsideAPortraitColumn) {
    const LayoutCase& c = GetParam();
    Layout l = Layout::Compute(c.window, c.dock);
    EXPECT_FLOAT_EQ(l.screen.GetWidth(), c.expectedColumnWidth);
    EXPECT_FLOAT_EQ(l.screen.GetCenter().x, c.window.x * 0.5f);  // centred
    // Top to bottom without gaps or overlaps: HUD, woman, tap pad, dock, bottom bar.
    const ImRect* order[] = {&l.hud, &l.stage, &l.tapArea, &l.dock, &l.bottomBar};
    EXPECT_FLOAT_EQ(l.hud.Min.y, l.screen.Min.y);
    // With the top and bottom edges also pinned to the screen, equal neighbours here mean the five
    // regions fill the column exactly.
    for (size_t i = 1; i < std::size(order); ++i) {
        EXPECT_FLOAT_EQ(order[i]->Min.y, order[i - 1]->Max.y) << i;
    }
    EXPECT_FLOAT_EQ(l.bottomBar.Max.y, l.screen.Max.y);
    for (const ImRect* r : order) {
        EXPECT_FLOAT_EQ(r->Min.x, l.screen.Min.x);
        EXPECT_FLOAT_EQ(r->Max.x, l.screen.Max.x);
        EXPECT_GE(r->GetHeight(), 0.0f);
    }
    // The woman keeps a readable stage however much the dock asks for.
    EXPECT_GE(l.stage.GetHeight(), l.S(220.0f) - 0.01f);
}

// A 1600 by 900 window is limited by its height, so the column is 900 * 540 / 960 = 506.25 wide. A
// dock of 5000 is taller than the window and must give way to the stage.
INSTANTIATE_TEST_SUITE_P(Windows, LayoutSizes,
                         ::testing::Values(LayoutCase{"phone", {540, 960}, 0, 540},
                                           LayoutCase{"phoneWithDock", {540, 960}, 200, 540},
                                           LayoutCase{"dockTooTall", {540, 960}, 5000, 540},
                                           LayoutCase{"wide", {1600, 900}, 0, 506.25f},
                                           LayoutCase{"tall", {540, 1400}, 120, 540},
                                           LayoutCase{"small", {270, 480}, 60, 270}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// 1080 by 1200 is twice the 540 design width but 1.25 times the 960 height, so 1.25 wins.
TEST(LayoutScale, FollowsTheSmallerFitOfTheWindow) {
    EXPECT_FLOAT_EQ(Layout::Compute({540, 960}).scale, 1.0f);
    EXPECT_FLOAT_EQ(Layout::Compute({270, 480}).scale, 0.5f);
    // A taller window does not grow the HUD: the scale follows the smaller fit.
    EXPECT_FLOAT_EQ(Layout::Compute({1080, 1200}).scale, 1.25f);
}

TEST(HitMap, NamesTheTopmostElementFirstAndFindsAViewOnScreen) {
    HitMap hits;
    hits.Add("Background", "", ImVec2(0, 0), ImVec2(540, 960));
    hits.Add("EnergyEarnButtonAnimator", "UIManager/energyEarnButton", ImVec2(200, 600), ImVec2(340, 740));
    hits.Add("Panel", "UIManager/energyEarnButton", ImVec2(0, 0), ImVec2(10, 10));  // drawn later: on top
    EXPECT_EQ(hits.NamesAt(ImVec2(270, 670)),
              (std::vector<std::string>{"EnergyEarnButtonAnimator", "Background"}));
    EXPECT_EQ(hits.NamesAt(ImVec2(340, 740)), std::vector<std::string>{"Background"});  // max edge is outside
    EXPECT_TRUE(hits.NamesAt(ImVec2(-1, 5)).empty());
    // Two elements carry this path; the one added last is returned.
    const HitMap::Element* tap = hits.FindView("UIManager/energyEarnButton");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->name, "Panel");
    EXPECT_EQ(hits.FindView("UIManager/nothing"), nullptr);
}

}  // namespace
}  // namespace qv
