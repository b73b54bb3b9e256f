#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Palette.h"

namespace qv {

// The window's own settings, kept in a small JSON file beside the save: how large the interface is
// drawn, whether it moves, and which palette it uses. Every key is declared once here with its range;
// a value out of range or of the wrong type is taken back into range, said as an error, and the file is
// left as it is until the player changes a setting.
struct DesktopSettings {
    static constexpr std::string_view kInterfaceScaleKey = "interface_scale";
    static constexpr std::string_view kReducedMotionKey = "reduced_motion";
    static constexpr std::string_view kPaletteKey = "palette";
    static constexpr std::array<std::string_view, 3> kKeys = {kInterfaceScaleKey, kReducedMotionKey,
                                                              kPaletteKey};
    static constexpr std::string_view kStandardName = "standard";
    static constexpr std::string_view kColourBlindName = "colour_blind";

    static constexpr float kMinScale = 0.75f;
    static constexpr float kMaxScale = 2.0f;
    static constexpr float kScaleStep = 0.25f;
    static constexpr size_t kMaxFileBytes = 16 * 1024;

    float interfaceScale = 1.0f;
    bool reducedMotion = false;  // no floating numbers, bursts or glides
    Palette::Kind palette = Palette::Kind::Standard;

    // The file for the save at `savePath` ("game.db" → "game.window.json").
    static std::filesystem::path PathBeside(const std::filesystem::path& savePath);
    // The settings in the file; the defaults where there is no file. Each fault found (unreadable, not
    // JSON, an unknown key, a value out of range) is added to `errors`, and the default or the nearest
    // value in range stands in for it.
    static DesktopSettings Load(const std::filesystem::path& path, std::vector<std::string>& errors);
    // Writes the settings through a temporary file renamed over the old one: a kill leaves the old file
    // or the new one. The fault, or empty.
    std::string Save(const std::filesystem::path& path) const;

    // The scale one step up (+1) or down (-1), kept in range.
    float SteppedScale(int direction) const;

    bool operator==(const DesktopSettings&) const = default;
};

}  // namespace qv
