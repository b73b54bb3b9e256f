#pragma once

#include <imgui.h>

#include <string_view>

#include "FontSet.h"
#include "Screen.h"
#include "engine/World.h"

namespace qv::test {

// The window's screen without a window: a Dear ImGui context of its own (its built-in font), the real
// panels drawn into it as the World's draw step, and a pointer the test moves. While it lives, the
// World's frames draw the screen (every `drawEvery`-th frame).
class HeadlessScreen {
public:
    static constexpr float kWidth = 540.0f;
    static constexpr float kHeight = 960.0f;

    explicit HeadlessScreen(World& world, int drawEvery = 1);
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    Screen& screen() { return m_screen; }
    // Where the last drawn frame put the view's button or readout; null when it is not on screen.
    const HitMap::Element* OnScreen(std::string_view viewPath) const;
    // The pointer for the frames that follow.
    void Pointer(ImVec2 at, bool down);
    // A press on the view where the screen shows it, one frame, then the release, one frame (the click
    // lands on the release). False when the view is not on screen.
    bool Click(World& world, std::string_view viewPath, float dt = 1.0f / 60.0f);
    long long Drawn() const { return m_drawn; }

private:
    void Draw(float dt);

    World& m_world;
    int m_drawEvery;
    long long m_frames = 0;
    long long m_drawn = 0;
    double m_time = 0.0;
    float m_sinceDrawn = 0.0f;
    ImGuiContext* m_context = nullptr;
    FontSet m_fonts;
    Screen m_screen;
    ImVec2 m_pointer{-1.0f, -1.0f};
    bool m_down = false;
};

}  // namespace qv::test
