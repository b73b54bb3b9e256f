#pragma once

#include <SDL.h>

#include <filesystem>

#include "DesktopSettings.h"
#include "KeyboardControl.h"

namespace qv {

class FontSet;
class HitMap;
class World;

// What makes the window fit the player: the window's settings file (interface scale, reduced motion,
// palette) read at start and written when the settings panel changes it, the palette and the motion
// flag applied, the window sized to the scale with its fonts rasterised again at the pixel size they are
// drawn at, and the keyboard's play.
class Accessibility {
public:
    // Reads the settings beside the save; faults are said on stderr as errors, the file left as it is.
    void Load(const std::filesystem::path& savePath);
    const DesktopSettings& Settings() const { return m_settings; }
    // The settings the settings panel changes; the change is applied and kept after the frame.
    DesktopSettings* Editable() { return &m_edited; }

    // A key the keyboard's play takes (true: it is used, not passed on).
    bool HandleEvent(const SDL_Event& event);
    // Before the frame: the keys pressed since the last one, on the screen the player saw.
    void BeforeFrame(World& world, const HitMap& shown);
    // After the panels are built: the focus ring over them.
    void AfterBuild(const HitMap& drawn, float scale) const;
    // After the frame (outside Dear ImGui's frame): a changed setting is applied and written, and the
    // fonts rasterised again when the scale text is drawn at has moved.
    void AfterFrame(SDL_Window* window, FontSet& fonts, float layoutScale);

    // The window's size for `scale` of the design size, kept within the display.
    static void SizeWindow(SDL_Window* window, float scale, int designWidth, int designHeight);

    KeyboardControl& Keyboard() { return m_keyboard; }

private:
    void Apply();

    std::filesystem::path m_path;
    DesktopSettings m_settings;
    DesktopSettings m_edited;
    KeyboardControl m_keyboard;
    float m_pendingFontScale = 0.0f;  // a scale the fonts should follow, once it holds for a moment
    int m_pendingFrames = 0;
    bool m_sayFocus = false;  // the key self-test is on: each move of the focus is said on stderr
};

}  // namespace qv
