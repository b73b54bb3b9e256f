#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include "Layout.h"

namespace qv {

// Where room mode puts its parts on the screen: the room under the readouts, and the sheet below it with
// the way back and the category's title, the bar of categories and the list of cells.
struct RoomLayout {
    ImRect room;
    ImRect sheet;
    ImRect header;
    ImRect categories;
    ImRect cells;

    static RoomLayout Of(const Layout& layout);
};

}  // namespace qv
