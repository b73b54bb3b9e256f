#include "PointerTracker.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// One frame as the window runs it: events, then Dear ImGui and the game read the pointer, then the edges
// clear.
struct Frame {
    bool imguiDown;
    Input input;
};
Frame RunFrame(PointerTracker& p, const HitMap& hits, std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) {
        p.Handle(e);
    }
    ImGuiIO io;
    Frame f{false, {}};
    p.ApplyTo(io);
    p.ApplyTo(f.input, hits);
    f.imguiDown = io.MouseDown[0];
    p.EndFrame();
    return f;
}

TEST(PointerTracker, APressAndReleaseInOneFrameIsSeenAsAPressThenARelease) {
    // Fast taps (and the self-test's pushed events) may land in one frame; the tap must not be lost.
    PointerTracker p;
    HitMap hits;
    Frame first = RunFrame(p, hits, {Button(SDL_MOUSEBUTTONDOWN, 10, 20), Button(SDL_MOUSEBUTTONUP, 10, 20)});
    EXPECT_TRUE(first.imguiDown);
    EXPECT_TRUE(first.input.pointerDown);
    EXPECT_FALSE(first.input.pointerUp);
    Frame second = RunFrame(p, hits, {});
    EXPECT_FALSE(second.imguiDown);
    EXPECT_FALSE(second.input.pointerDown);
    EXPECT_TRUE(second.input.pointerUp);
    Frame third = RunFrame(p, hits, {});
    EXPECT_FALSE(third.input.pointerUp);
}

TEST(PointerTracker, ADragReportsItsMovementPerFrameAndTheElementsUnderIt) {
    PointerTracker p;
    HitMap hits;
    hits.Add("Background", "", ImVec2(0, 0), ImVec2(100, 100));
    hits.Add("RendRoomWomanOnlyPanel", "Person/animator", ImVec2(0, 0), ImVec2(50, 50));
    Frame press = RunFrame(p, hits, {Motion(10, 10), Button(SDL_MOUSEBUTTONDOWN, 10, 10)});
    EXPECT_TRUE(press.input.pointerDown);
    EXPECT_EQ(press.input.deltaX, 0.0f);
    EXPECT_EQ(press.input.elementsUnderPointer,
              (std::vector<std::string>{"RendRoomWomanOnlyPanel", "Background"}));
    Frame drag = RunFrame(p, hits, {Motion(30, 14)});
    EXPECT_TRUE(drag.input.pointerHeld);
    EXPECT_FALSE(drag.input.pointerDown);
    EXPECT_EQ(drag.input.deltaX, 20.0f);
    EXPECT_EQ(drag.input.deltaY, 4.0f);
    Frame further = RunFrame(p, hits, {Motion(80, 14)});
    EXPECT_EQ(further.input.deltaX, 50.0f);
    EXPECT_EQ(further.input.elementsUnderPointer, (std::vector<std::string>{"Background"}));
    Frame release = RunFrame(p, hits, {Button(SDL_MOUSEBUTTONUP, 80, 14)});
    EXPECT_TRUE(release.input.pointerUp);
    EXPECT_FALSE(release.input.pointerHeld);
    EXPECT_EQ(release.input.deltaX, 0.0f);
}

TEST(PointerTracker, APointerOutsideTheWindowIsOverNothingUnlessItIsHeld) {
    PointerTracker p;
    HitMap hits;
    hits.Add("Background", "", ImVec2(0, 0), ImVec2(100, 100));
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    Frame left = RunFrame(p, hits, {Motion(5, 5), leave});
    EXPECT_TRUE(left.input.elementsUnderPointer.empty());
    ImGuiIO io;
    p.ApplyTo(io);
    EXPECT_LT(io.MousePos.x, -1e30f);
    // Held while leaving (a drag out of the window) keeps the pointer.
    RunFrame(p, hits, {Motion(5, 5), Button(SDL_MOUSEBUTTONDOWN, 5, 5)});
    Frame held = RunFrame(p, hits, {leave});
    EXPECT_EQ(held.input.elementsUnderPointer, std::vector<std::string>{"Background"});
}

}  // namespace
}  // namespace qv
