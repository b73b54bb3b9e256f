#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <string_view>

#include "balance/BalanceRecords.h"
#include "panels/RoomModel.h"

namespace qv {

// The pictures of the children's rooms: the room itself (walls, floor, window, lamp and the light), and a
// drawn piece for every variant of every decor category (beds, toys, rugs, ...). A variant's look follows
// its style (azure, berry, caramel, ...): its colours, its pattern and one of three forms. Everything here
// is a pure drawing of its arguments.
struct RoomGlyphs {
    static constexpr int kCategories = kRoomItemTypeCount;
    static constexpr int kVariants = RoomItemDataArray::kItemCount;
    static constexpr float kIconYaw = 20.0f;  // the preview's start angles, also the cells' icons
    static constexpr float kIconPitch = 20.0f;

    // What stands in the room: per category the shown variant, -1 for none; `plain` shows the room's own
    // plain piece where no variant is shown (the first bed, chair and wallpaper). The room always has walls
    // and a window: a category of those without a variant draws them plain.
    // The children of the babies already born: one on the bed, one on the chair, the eldest standing.
    enum Child { kChildOnBed = 0, kChildOnChair, kChildStanding, kChildren };
    enum class Kid { None, Girl, Boy };

    struct Dressing {
        std::array<int, kCategories> variant;
        std::array<bool, kCategories> plain{};
        std::array<Kid, kChildren> kids{};
        // 0…1 while a category's piece pops after a change of its selection (0 at rest).
        std::array<float, kCategories> pop{};
        Dressing() { variant.fill(-1); }
    };

    // The category and variant of a cell's picture name ("bed_03" is variant 2 of the beds); false for a
    // name that is not one.
    static bool FromSprite(std::string_view sprite, RoomItemType& category, int& variant);

    // The piece of a variant (0…14; -1 its plain piece) in its own frame, standing on the floor at the
    // origin, or `inRoom` where it stands in the room.
    static RoomModel Model(RoomItemType category, int variant, bool inRoom = false);

    // One variant alone in `box`, turned by `yawDeg` about the up axis and seen from `pitchDeg` above the
    // horizon: the cells' icons and the preview that the player turns.
    static void Item(ImDrawList* dl, RoomItemType category, int variant, const ImRect& box,
                     float yawDeg = kIconYaw, float pitchDeg = kIconPitch, float alpha = 1.0f);

    // The room's camera: `blend` 0 is the close view, 1 the wider view that frames the child's chair.
    static RoomView Camera(const ImRect& box, float blend);
    // The child's room in `box` with what stands in it, seen from Camera(box, blend).
    static void Room(ImDrawList* dl, const Dressing& dressing, const ImRect& box, float blend,
                     float alpha = 1.0f);
};

}  // namespace qv
