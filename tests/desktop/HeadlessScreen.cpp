/*
 * Draws the real panels into a Dear ImGui context with no window or renderer behind it. The
 * constructor hooks drawing into the World's frames, and each drawn frame takes in the stored
 * pointer and renews what is on screen. Lookups and clicks read that result, so a frame must be
 * drawn first.
 */
#include "HeadlessScreen.h"

#include <cfloat>

namespace qv::test {

HeadlessScreen::HeadlessScreen(World& world, int drawEvery)
    : m_world(world), m_drawEvery(drawEvery < 1 ? 1 : drawEvery) {
    m_context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(kWidth, kHeight);
    ImFont* font = io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);  // builds the atlas; nothing is uploaded
    m_fonts.small = m_fonts.body = m_fonts.title = m_fonts.number = font;
    m_world.SetDrawCallback([this] {
        m_sinceDrawn += m_world.Time().unscaledDeltaTime;
        // With drawEvery 3, frames 0, 3 and 6 draw, each given the time summed since the last
        // drawing.
        if (m_frames++ % m_drawEvery == 0) {
            Draw(m_sinceDrawn);
            m_sinceDrawn = 0.0f;
        }
    });
}

HeadlessScreen::~HeadlessScreen() {
    // The callback captures this, so it must not outlive the object.
    m_world.SetDrawCallback(nullptr);
    ImGui::DestroyContext(m_context);
}

void HeadlessScreen::Draw(float dt) {
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(kWidth, kHeight);
    // ImGui needs a positive step, so a frame without time counts as a sixtieth of a second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    io.MousePos = m_pointer.x < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX) : m_pointer;
    io.MouseDown[0] = m_down;
    m_time += io.DeltaTime;
    ImGui::NewFrame();
    m_screen.Build(m_world, m_fonts, ImVec2(kWidth, kHeight), io.DeltaTime, m_time, false);
    ImGui::Render();
    m_screen.EndFrame();
    ++m_drawn;
}

const HitMap::Element* HeadlessScreen::OnScreen(std::string_view viewPath) const {
    return m_screen.Shown().FindView(viewPath);
}

void HeadlessScreen::Pointer(ImVec2 at, bool down) {
    m_pointer = at;
    m_down = down;
}

bool HeadlessScreen::Click(World& world, std::string_view viewPath, float dt) {
    const HitMap::Element* element = OnScreen(viewPath);
    if (!element) {
        return false;
    }
    const ImVec2 at = element->Center();
    Pointer(at, true);
    world.Frame(dt);
    Pointer(at, false);
    world.Frame(dt);
    return true;
}

}  // namespace qv::test
