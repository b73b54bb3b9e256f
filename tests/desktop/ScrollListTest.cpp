// The panels' scrolling lists under a real Dear ImGui context (no window): they follow the position the game
// sets, scroll by wheel and by dragging, write the position back to the view, and a drag is never a click.
#include "panels/ScrollList.h"

#include <gtest/gtest.h>

#include "FontSet.h"
#include "HitMap.h"
#include "Layout.h"
#include "PanelContext.h"
#include "Transitions.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

constexpr float kContent = 1000.0f;
constexpr float kRange = 800.0f;  // content above the 200-pixel area
const ImRect kArea(ImVec2(20.0f, 600.0f), ImVec2(520.0f, 800.0f));
const ImVec2 kInside(200.0f, 700.0f);
const ImVec2 kOutside(200.0f, 300.0f);

class ScrollListTest : public ::testing::Test {
protected:
    ScrollListTest() : m_context(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(Layout::kDesignWidth, Layout::kDesignHeight);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        m_view = &m_world.world().Views().Get("PersonUpgradesUI", "scroll");
        m_view->scrollPosition = 1.0f;
    }
    ~ScrollListTest() override { ImGui::DestroyContext(m_context); }

    // One window frame with the pointer at `mouse`; returns the list's offset.
    float Frame(ImVec2 mouse, bool down, float wheel = 0.0f, float content = kContent) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        io.MouseWheel = wheel;
        ImGui::NewFrame();
        m_transitions.BeginFrame(io.DeltaTime);
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("##screen", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoScrollWithMouse);
        Layout layout = Layout::Compute(io.DisplaySize);
        PanelContext ctx(m_world.world(), layout, m_transitions, m_hits, m_fonts);
        ctx.draw = ImGui::GetWindowDrawList();
        ctx.dt = io.DeltaTime;
        const float offset = m_list.Begin(ctx, kArea, content, m_view);
        m_list.End(ctx, 1.0f);
        m_clicksAllowed = m_list.ClicksAllowed();
        ImGui::End();
        ImGui::EndFrame();
        return offset;
    }
    float Settle(ImVec2 mouse = kOutside) {
        float offset = 0.0f;
        for (int i = 0; i < 90; ++i) {
            offset = Frame(mouse, false);
        }
        return offset;
    }

    test::TestWorld m_world;
    ImGuiContext* m_context;
    Transitions m_transitions;
    HitMap m_hits;
    FontSet m_fonts;
    ScrollList m_list;
    View* m_view = nullptr;
    bool m_clicksAllowed = true;
};

TEST_F(ScrollListTest, FollowsWhereverTheGameScrollsIt) {
    // 1 is the top and 0 the bottom, as the game's scroll views count.
    EXPECT_EQ(Frame(kOutside, false), 0.0f);
    struct Case {
        float position, offset;
    };
    for (const Case& c : {Case{0.0f, kRange}, Case{0.5f, kRange * 0.5f}, Case{1.0f, 0.0f}}) {
        m_view->scrollPosition = c.position;
        EXPECT_NEAR(Settle(), c.offset, 1.0f) << c.position;
        EXPECT_NEAR(m_view->scrollPosition, c.position, 1e-4f);
    }
}

TEST_F(ScrollListTest, TheWheelScrollsOnlyOverTheListAndTheViewKeepsThePosition) {
    Frame(kOutside, false);
    Frame(kOutside, false, -2.0f);
    EXPECT_EQ(Settle(), 0.0f);
    Frame(kInside, false, -2.0f);
    EXPECT_NEAR(Settle(kInside), 120.0f, 1.0f);  // two notches of 60 design pixels
    EXPECT_NEAR(m_view->scrollPosition, 1.0f - 120.0f / kRange, 1e-3f);
    // Past the ends it stops there.
    Frame(kInside, false, -100.0f);
    EXPECT_NEAR(Settle(kInside), kRange, 1.0f);
    EXPECT_NEAR(m_view->scrollPosition, 0.0f, 1e-4f);
    Frame(kInside, false, 100.0f);
    EXPECT_NEAR(Settle(kInside), 0.0f, 1.0f);
}

TEST_F(ScrollListTest, ADragMovesTheListWithThePointerAndIsNotAClick) {
    Frame(kInside, false);
    Frame(kInside, true);
    EXPECT_TRUE(m_clicksAllowed);
    float offset = 0.0f;
    for (int step = 1; step <= 6; ++step) {
        offset = Frame(ImVec2(kInside.x, kInside.y - 10.0f * static_cast<float>(step)), true);
    }
    EXPECT_NEAR(offset, 60.0f, 1.0f);
    EXPECT_FALSE(m_clicksAllowed);
    Frame(ImVec2(kInside.x, kInside.y - 60.0f), false);  // the release itself is no click either
    EXPECT_FALSE(m_clicksAllowed);
    Frame(ImVec2(kInside.x, kInside.y - 60.0f), false);
    EXPECT_TRUE(m_clicksAllowed);
    EXPECT_NEAR(Settle(), 60.0f, 1.0f);
}

TEST_F(ScrollListTest, APressThatWobblesALittleIsStillAClick) {
    Frame(kInside, false);
    Frame(kInside, true);
    Frame(ImVec2(kInside.x + 3.0f, kInside.y - 4.0f), true);
    EXPECT_TRUE(m_clicksAllowed);
    Frame(ImVec2(kInside.x + 3.0f, kInside.y - 4.0f), false);
    EXPECT_TRUE(m_clicksAllowed);
    EXPECT_EQ(Settle(), 0.0f);
}

TEST_F(ScrollListTest, AListShorterThanItsAreaDoesNotMove) {
    m_view->scrollPosition = 0.0f;
    EXPECT_EQ(Frame(kInside, false, -3.0f, 150.0f), 0.0f);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(Frame(kInside, false, 0.0f, 150.0f), 0.0f);
    }
    EXPECT_EQ(m_view->scrollPosition, 1.0f);
}

}  // namespace
}  // namespace qv
