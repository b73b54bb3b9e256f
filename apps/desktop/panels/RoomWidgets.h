#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <string_view>

#include "PanelContext.h"

namespace qv {

// What room mode's cells and its preview share: the one button of a variant that shows its state (buy for
// diamonds, unlock by videos with the count and its fill, use, or the mark of the one in use), and the
// small pictures of its buttons.
struct RoomWidgets {
    // The views of a variant's four states; any may be missing.
    struct Offer {
        View* buy = nullptr;
        View* price = nullptr;
        View* watch = nullptr;
        View* watchText = nullptr;
        View* watchFill = nullptr;
        View* use = nullptr;
        View* used = nullptr;
    };

    // Draws the state the game shows in [min, max] and sends its click; `element` names it for the game's
    // Input. The buy button is lit only while the game lets it take a click (the diamonds cover the price).
    static void OfferButton(PanelContext& ctx, const Offer& offer, ImVec2 min, ImVec2 max, const ImRect& clip,
                            float alpha, std::string_view useLabel, const char* element);
    // A magnifying glass centred on `center`, `size` tall.
    static void Magnifier(ImDrawList* dl, ImVec2 center, float size, ImU32 ink);
    // An arrow pointing left: the way back.
    static void Back(ImDrawList* dl, ImVec2 center, float size, ImU32 ink);
    // Two arrows turning round: the piece can be turned.
    static void Turn(ImDrawList* dl, ImVec2 center, float size, ImU32 ink);
};

}  // namespace qv
