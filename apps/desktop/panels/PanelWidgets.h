#pragma once

#include <imgui.h>

#include <string>
#include <string_view>

#include "PanelContext.h"

namespace qv {

// The drawing pieces the game's panels share: buttons that look pressed, hovered or disabled, bars, chips,
// fitted and wrapped text and the covering frame of a pop-up.
struct PanelWidgets {
    // How a button face is drawn.
    struct Face {
        ImU32 color;  // the lit face; a disabled button is grey whatever this is
        float rounding;
        float alpha = 1.0f;
        float pulse = 0.0f;  // 0…1: the bounce after the view's "IsPlay"
    };

    // Whether the game set the view's bool `state` ("IsOpen", "IsShow") on: a view that never had it is
    // closed, unlike PanelContext::IsShown.
    static bool StateOn(const View* view, std::string_view state);
    // The view's colour as set by the game.
    static ImU32 ColorOf(const View& view, float alpha = 1.0f);
    // 1 at `since` = 0 falling to 0 at `seconds`: the flash of a trigger.
    static float Flash(float since, float seconds);
    // A little bounce (0…1…0) over `seconds` after a trigger.
    static float Bounce(float since, float seconds);

    // PanelContext::Button clipped to `clip` (a row scrolled out of the list is not on screen).
    static PanelContext::ButtonState Button(PanelContext& ctx, const View& view, const char* element,
                                            ImVec2 min, ImVec2 max, const ImRect& clip, bool enabled = true,
                                            const char* id = nullptr);
    // The raised face of a button: a deeper rim below, the lit face pressed down while held.
    static void DrawFace(ImDrawList* dl, ImVec2 min, ImVec2 max, const Face& face, bool enabled,
                         const PanelContext::ButtonState& state);
    // A rounded bar filled to `fill` (0…1).
    static void Bar(ImDrawList* dl, ImVec2 min, ImVec2 max, float fill, ImU32 from, ImU32 to, float alpha);
    // A pill of `color` holding `text`, `height` tall, starting at `left`; returns its right edge.
    static float Chip(ImDrawList* dl, ImFont* font, float fontSize, ImVec2 leftCenter, float height,
                      ImU32 fill, ImU32 ink, std::string_view text);

    // Text shrunk to fit `maxWidth`, left-aligned at `pos` (top) or centred on `center`.
    static void FitText(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, float maxWidth, ImU32 color,
                        std::string_view text);
    static void FitTextCentered(ImDrawList* dl, ImFont* font, float size, ImVec2 center, float maxWidth,
                                ImU32 color, std::string_view text);
    // Text wrapped at `width`; returns its height.
    static float Wrapped(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, float width, ImU32 color,
                         std::string_view text);
    static float WrappedHeight(ImFont* font, float size, float width, std::string_view text);

    // A covering pop-up: dims the game, takes the pointer in a window of its own (raised above the others
    // when it appears) and names the screen "Panel" for the game's Input. Draw the card and its buttons
    // between BeginModal and EndModal.
    static void BeginModal(PanelContext& ctx, const std::string& id, std::string_view viewPath, float shown);
    static void EndModal();
    // The card of a pop-up, risen by its fade-in: `shown` 0…1.
    static ImRect ModalCard(PanelContext& ctx, float width, float height, float shown);
    // The title of a card, centred at its top between `left` and `right`; returns where the card's body
    // starts.
    static float ModalTitle(PanelContext& ctx, const ImRect& card, float left, float right, float alpha,
                            std::string_view text);
    // A round close button (a cross) clicking `view`.
    static void CloseButton(PanelContext& ctx, const View& view, ImVec2 center, float radius, float alpha);
};

}  // namespace qv
