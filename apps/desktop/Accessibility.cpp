/*
 * Keeps the window's look, size, fonts and keyboard play in step with the player's settings. There
 * are two copies of the settings: the panel edits one, and AfterFrame compares it with the one in
 * force, then applies and saves a difference. Keys take a path through the frame: HandleEvent
 * passes them to the keyboard control, BeforeFrame lets them act on the world, and AfterBuild
 * draws the focus that results.
 */
#include "Accessibility.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FontSet.h"
#include "HitMap.h"
#include "Layout.h"
#include "Motion.h"
#include "Theme.h"

namespace qv {

namespace {
constexpr int kFramesBeforeNewFonts = 12;  // a window being dragged larger is not rasterised every frame
constexpr float kFontScaleSlack = 0.06f;   // a raster this near the drawn size looks as sharp
}  // namespace

void Accessibility::Load(const std::filesystem::path& savePath) {
    m_path = DesktopSettings::PathBeside(savePath);
    std::vector<std::string> errors;
    m_settings = DesktopSettings::Load(m_path, errors);
    for (const std::string& error : errors) {
        std::fprintf(stderr, "quivanta: ERROR: %s\n", error.c_str());
    }
    // Both copies start equal; otherwise the first AfterFrame would take the loaded settings for a
    // change and put the defaults in their place.
    m_edited = m_settings;
    m_sayFocus = std::getenv("QUIVANTA_SELFTEST_KEYS") != nullptr;
    Apply();
}

void Accessibility::Apply() {
    Theme::Use(m_settings.palette);
    Motion::SetReduced(m_settings.reducedMotion);
    // When Load calls this at the app's start there is no ImGui context yet, so only the palette
    // and the motion flag are set; StartImGui applies the style later.
    if (ImGui::GetCurrentContext()) {
        Theme::Apply(ImGui::GetStyle(), 1.0f);
    }
}

void Accessibility::BeforeFrame(World& world, const HitMap& shown) {
    const std::string before = m_keyboard.Focused();
    m_keyboard.Apply(world, shown);
    if (m_sayFocus && m_keyboard.Focused() != before) {
        std::fprintf(stderr, "quivanta: focus: %s\n", m_keyboard.Focused().c_str());
    }
}

bool Accessibility::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    using Key = KeyboardControl::Key;
    switch (key) {
        case SDLK_TAB:
            m_keyboard.Press(shift ? Key::BackTab : Key::Tab);
            return true;
        case SDLK_LEFT:
            m_keyboard.Press(Key::Left);
            return true;
        case SDLK_RIGHT:
            m_keyboard.Press(Key::Right);
            return true;
        case SDLK_UP:
            m_keyboard.Press(Key::Up);
            return true;
        case SDLK_DOWN:
            m_keyboard.Press(Key::Down);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // A repeat presses nothing, yet it still counts as used.
            if (!event.key.repeat) {
                m_keyboard.Press(Key::Enter);
            }
            return true;
        case SDLK_SPACE:
            // Held down it taps on as a finger would not: one tap a press.
            if (!event.key.repeat) {
                m_keyboard.Press(Key::Space);
            }
            return true;
        case SDLK_ESCAPE:
            if (!event.key.repeat) {
                m_keyboard.Press(Key::Escape);
            }
            return true;
        case SDLK_1:
        case SDLK_KP_1:
            m_keyboard.Press(Key::Amount1);
            return true;
        case SDLK_2:
        case SDLK_KP_2:
            m_keyboard.Press(Key::Amount10);
            return true;
        case SDLK_3:
        case SDLK_KP_3:
            m_keyboard.Press(Key::AmountMax);
            return true;
        default:
            return false;
    }
}

void Accessibility::AfterBuild(const HitMap& drawn, float scale) const {
    m_keyboard.DrawFocus(ImGui::GetForegroundDrawList(), drawn, scale);
}

void Accessibility::SizeWindow(SDL_Window* window, float scale, int designWidth, int designHeight) {
    int width = static_cast<int>(std::lround(static_cast<float>(designWidth) * scale));
    int height = static_cast<int>(std::lround(static_cast<float>(designHeight) * scale));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h - 40) {
        // Phone proportions on a screen too short for the scale: as large as it fits.
        height = std::max(480, usable.h - 40);
        // A 540x960 design at scale 1.25 asks for 675x1200; with 1080 usable pixels the height
        // becomes 1040 and the width 1040 * 540 / 960 = 585. Multiplying first matters, as these
        // are whole numbers.
        width = height * designWidth / designHeight;
    }
    SDL_SetWindowSize(window, width, height);
}

void Accessibility::AfterFrame(SDL_Window* window, FontSet& fonts, float layoutScale) {
    if (!(m_edited == m_settings)) {
        // Compared before the copy below, which makes the two scales equal.
        const bool rescaled = m_edited.interfaceScale != m_settings.interfaceScale;
        m_settings = m_edited;
        Apply();
        if (rescaled && window) {
            SizeWindow(window, m_settings.interfaceScale, static_cast<int>(Layout::kDesignWidth),
                       static_cast<int>(Layout::kDesignHeight));
        }
        // The change is already in force here, so a failed write does not undo it. As the copies
        // now match, the write is not tried again until the next change.
        if (!m_path.empty()) {
            const std::string fault = m_settings.Save(m_path);
            if (!fault.empty()) {
                std::fprintf(stderr, "quivanta: ERROR: window settings: %s; kept for this session\n",
                             fault.c_str());
            }
        }
    }
    // The fonts follow the size text is drawn at, once the window has settled there.
    if (std::fabs(layoutScale - fonts.PixelScale()) <= kFontScaleSlack * fonts.PixelScale()) {
        // Fonts cut at 1.0 are left alone from about 0.94 to 1.06, and coming back into that range
        // drops a count already begun.
        m_pendingFrames = 0;
        return;
    }
    if (std::fabs(layoutScale - m_pendingFontScale) > 1e-3f) {
        m_pendingFontScale = layoutScale;
        m_pendingFrames = 0;
    }
    // The frame that brings a new scale counts as 1, so the fonts are made on the 12th frame in a
    // row at that scale.
    if (++m_pendingFrames < kFramesBeforeNewFonts) {
        return;
    }
    m_pendingFrames = 0;
    // The order matters: the new atlas must exist before its texture is created, and its pixels
    // can be freed only after that upload.
    fonts.Rebuild(layoutScale);
    ImGuiIO& io = ImGui::GetIO();
    io.FontDefault = fonts.body;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    io.Fonts->ClearTexData();
}

}  // namespace qv
