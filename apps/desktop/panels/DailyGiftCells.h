#pragma once

#include <imgui.h>

#include <string_view>

#include "PanelContext.h"

namespace qv {

// What the calendar and the gift chain draw alike: a prize's picture from its sprite name, one prize cell
// (taken, due or waiting) and the take buttons under them.
struct DailyGiftCells {
    enum class State { Taken, Due, Waiting, Next };

    // The picture of a prize by the game's sprite name ("Ips", "Diamonds", "FreeSpin", "Booster.energyX2",
    // "Energy", "RoomItem"; ".off" once taken: greyed).
    static void Prize(ImDrawList* dl, std::string_view sprite, ImVec2 center, float size, float alpha);

    // A cell: its top text, the picture, the value with its unit.
    static void Cell(PanelContext& ctx, ImRect cell, State state, std::string_view top,
                     std::string_view sprite, std::string_view value, std::string_view unit, float alpha);

    // The video button (x2) and, once the game shows it, the take-once link below it; a countdown with its
    // line in their place while nothing is due.
    static void Buttons(PanelContext& ctx, View* takeX2, View* take, ImRect area, std::string_view claim,
                        std::string_view noThanks, float alpha);
    static void Countdown(PanelContext& ctx, ImRect area, std::string_view caption, std::string_view time,
                          float alpha);
};

}  // namespace qv
