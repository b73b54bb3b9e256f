#pragma once

#include <imgui.h>

#include <string_view>

namespace qv {

// How an icon is drawn: faded, or greyed for something locked.
struct IconStyle {
    float alpha = 1.0f;
    bool muted = false;
};

// The panels' vector icons at any size (`size` is the icon's height in pixels): the twelve person upgrades
// by the game's picture names ("upgrade_food", "upgrade_man_sleep"), the general and group upgrades, the
// boosters and the small glyphs of buttons. Each draws in its own colours; `muted` greys it for a locked
// row and `alpha` fades it.
struct PanelIcons {
    enum class Upgrade {
        Food,
        Drinks,
        Vitamin,
        Swimming,
        Walking,
        Exercise,
        Reading,
        Watching,
        Music,
        Sleep,
        Partner,
        Meditation,
        Unknown,  // a picture name without an icon: a star, never an empty tile
    };
    enum class Glyph {
        TapPower,
        OfflineTime,
        OfflineEarnings,
        Diet,
        Leisure,
        Physical,
        Relaxation,
        Autoclick,
        EnergyX2,
        AddEnergy,
        Video,
        Lock,
        Check,
        Close,
        Info,
        Hourglass,
        Ruler,
        Weight,
    };
    using Style = IconStyle;

    static Upgrade UpgradeOf(std::string_view sprite);
    // The soft tint of the tile behind an upgrade's icon.
    static ImU32 Tint(Upgrade upgrade);
    static void DrawUpgrade(ImDrawList* dl, Upgrade upgrade, ImVec2 center, float size, Style style = {});
    static void DrawGlyph(ImDrawList* dl, Glyph glyph, ImVec2 center, float size, Style style = {});
    // The ink a glyph or an upgrade uses for one of its colours under `style`.
    static ImU32 Ink(ImU32 color, Style style);
};

}  // namespace qv
