/*
 * Paints the controls that the room's panels share: the single button of an offer and three small
 * line icons. The button settles on one state out of the views it is handed, registers a press
 * area only if that state can be pressed, and then paints face, icon and text in that order. It
 * keeps no state of its own; the moving fill of the video button lives in the context's
 * transitions. The icons are plain strokes scaled from one size, with no press area, so a caller
 * that wants them pressed has to make the button itself.
 */
#include "panels/RoomWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "FontSet.h"
#include "Icons.h"
#include "PanelIcons.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {
constexpr float kPi = 3.14159265358979f;
}

// The first active view wins, in the order used, buy, watch, use, so two states that are active at
// once never overlap. If none is active nothing is painted and nothing can be pressed.
void RoomWidgets::OfferButton(PanelContext& ctx, const Offer& o, ImVec2 min, ImVec2 max, const ImRect& clip,
                              float alpha, std::string_view useLabel, const char* element) {
    ImDrawList* dl = ctx.draw;
    const float h = max.y - min.y;
    const float rounding = h * 0.5f;
    const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    const float width = max.x - min.x;
    // Limits the text to 56% of the height so it fits low buttons: at a height of 30 it is at most
    // 16.8.
    const float size = std::min(ctx.S(FontSet::kBody), h * 0.56f);
    // Any view of the offer may be null and then counts as not shown.
    auto shown = [](const View* v) { return v && v->active; };

    if (shown(o.used)) {
        // The one in use: a quiet pill with a tick, nothing to press.
        dl->AddRectFilled(min, max, Theme::Fade(Art::kOfferButton, alpha), rounding);
        dl->AddRect(min, max, Theme::Fade(Theme::kPink, alpha), rounding, 0, ctx.S(2.0f));
        // The tick is two strokes meeting at the knee. At a height of 30, s is 15: it runs from
        // 7.5 left of the centre to the knee at 1.8 left and 4.5 down, then up to 8.25 right and
        // 5.7 above.
        const float s = h * 0.5f;
        const ImU32 tick = Theme::Fade(Theme::kPinkDeep, alpha);
        const ImVec2 knee(c.x - s * 0.12f, c.y + s * 0.3f);
        Shapes::Capsule(dl, ImVec2(c.x - s * 0.5f, c.y), knee, s * 0.1f, tick);
        Shapes::Capsule(dl, knee, ImVec2(c.x + s * 0.55f, c.y - s * 0.38f), s * 0.1f, tick);
        return;
    }
    const View* button = shown(o.buy) ? o.buy : shown(o.watch) ? o.watch : shown(o.use) ? o.use : nullptr;
    if (!button) {
        return;
    }
    // Has to come before any painting, because its result decides the colours and the pressed
    // offset.
    PanelContext::ButtonState state = PanelWidgets::Button(ctx, *button, element, min, max, clip);
    const bool enabled = state.enabled;
    // Icon and text go down by 2 design pixels while held; a disabled button does not react.
    const float press = state.held && enabled ? ctx.S(2.0f) : 0.0f;
    const ImU32 ink = Theme::Fade(enabled ? Theme::kTextOnAccent : Theme::kTextSoft, alpha);
    if (button == o.buy) {
        PanelWidgets::DrawFace(dl, min, max, {Theme::kDiamondDeep, rounding, alpha}, enabled, state);
        // Without a price view the button is still drawn, with the diamond alone.
        const std::string price = o.price ? o.price->text : std::string();
        const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, price);
        const float icon = h * 0.56f;
        // Centres icon, gap and text as one group. With an icon of 16.8, a gap of 6 and a text of
        // 40 the group is 62.8 wide, so it starts 31.4 left of the centre.
        const float left = c.x - (ts.x + icon + ctx.S(6.0f)) * 0.5f;
        Icons::Diamond(dl, ImVec2(left + icon * 0.5f, c.y + press), icon,
                       Theme::Fade(enabled ? Theme::kDiamondLit : Theme::kDisabled, alpha),
                       Theme::Fade(enabled ? IM_COL32_WHITE : Theme::kTextSoft, alpha));
        // Rounded to whole pixels so that the text stays sharp.
        Shapes::Text(dl, ctx.fonts.number, size,
                     ImVec2(std::round(left + icon + ctx.S(6.0f)), std::round(c.y + press - ts.y * 0.5f)),
                     ink, price);
    } else if (button == o.watch) {
        PanelWidgets::DrawFace(dl, min, max, {Theme::kPinkDeep, rounding, alpha}, enabled, state);
        // The videos watched so far fill the button from the left.
        const float fill = o.watchFill ? std::clamp(o.watchFill->fill, 0.0f, 1.0f) : 0.0f;
        if (fill > 0.0f) {
            // Keyed by the button's own path, so the fills of different cells move independently.
            const float shownFill = ctx.transitions.Follow(button->Path() + "#fill", fill);
            // Never narrower than the button is high, or the round ends would not fit: on a button
            // of 120 by 30 a fill of 0.1 would be 12 wide and is drawn as 30. It lies over the
            // face and under the count.
            dl->AddRectFilled(ImVec2(min.x, min.y + press),
                              ImVec2(min.x + std::max(h, width * shownFill), max.y + press),
                              Theme::Fade(Art::kOfferButtonShine, alpha), rounding);
        }
        const std::string count = o.watchText ? o.watchText->text : std::string();
        const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, count);
        const float icon = h * 0.62f;
        const float left = c.x - (ts.x + icon + ctx.S(6.0f)) * 0.5f;
        PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Video, ImVec2(left + icon * 0.5f, c.y + press), icon,
                              {alpha, !enabled});
        Shapes::Text(dl, ctx.fonts.number, size,
                     ImVec2(std::round(left + icon + ctx.S(6.0f)), std::round(c.y + press - ts.y * 0.5f)),
                     ink, count);
    } else {
        PanelWidgets::DrawFace(dl, min, max, {Theme::kIncome, rounding, alpha}, enabled, state);
        // Leaves 0.3 of the height free at each end, clear of the round corners.
        PanelWidgets::FitTextCentered(dl, ctx.fonts.title, size, ImVec2(c.x, c.y + press), width - h * 0.6f,
                                      ink, useLabel);
    }
}

void RoomWidgets::Magnifier(ImDrawList* dl, ImVec2 c, float size, ImU32 ink) {
    const float r = size * 0.28f;
    const ImVec2 lens(c.x - size * 0.08f, c.y - size * 0.08f);
    dl->AddCircle(lens, r, ink, 20, size * 0.1f);
    // The handle starts at 0.75 of the radius on both axes, about 1.06 radii from the lens's
    // centre, so it begins inside the ring's stroke and no gap shows.
    Shapes::Capsule(dl, ImVec2(lens.x + r * 0.75f, lens.y + r * 0.75f),
                    ImVec2(c.x + size * 0.34f, c.y + size * 0.34f), size * 0.07f, ink);
}

void RoomWidgets::Back(ImDrawList* dl, ImVec2 c, float size, ImU32 ink) {
    const float w = size * 0.09f;
    // The shaft and both barbs share the left end, which forms the arrow's point.
    Shapes::Capsule(dl, ImVec2(c.x - size * 0.3f, c.y), ImVec2(c.x + size * 0.3f, c.y), w, ink);
    Shapes::Capsule(dl, ImVec2(c.x - size * 0.3f, c.y), ImVec2(c.x - size * 0.05f, c.y - size * 0.26f), w,
                    ink);
    Shapes::Capsule(dl, ImVec2(c.x - size * 0.3f, c.y), ImVec2(c.x - size * 0.05f, c.y + size * 0.26f), w,
                    ink);
}

void RoomWidgets::Turn(ImDrawList* dl, ImVec2 c, float size, ImU32 ink) {
    const float rx = size * 0.42f, ry = size * 0.16f;
    for (int side = 0; side < 2; ++side) {
        // Angles grow clockwise on screen as y points down: the first arc is the lower one, from
        // 27 to 153 degrees, the second the upper, from 207 to 333. That leaves 54 degrees open on
        // each side.
        const float from = side == 0 ? 0.15f * kPi : 1.15f * kPi;
        for (int i = 0; i <= 10; ++i) {
            const float a = from + 0.7f * kPi * static_cast<float>(i) / 10.0f;
            dl->PathLineTo(ImVec2(c.x + std::cos(a) * rx, c.y + std::sin(a) * ry));
        }
        // Stroking also empties the path, so the second arc does not join on to the first.
        dl->PathStroke(ink, 0, size * 0.07f);
        const float a = from + 0.7f * kPi;
        const ImVec2 tip(c.x + std::cos(a) * rx, c.y + std::sin(a) * ry);
        const float dir = side == 0 ? -1.0f : 1.0f;
        const ImVec2 head[] = {ImVec2(tip.x + dir * size * 0.12f, tip.y - size * 0.1f),
                               ImVec2(tip.x + dir * size * 0.12f, tip.y + size * 0.1f),
                               ImVec2(tip.x - dir * size * 0.08f, tip.y)};
        dl->AddConvexPolyFilled(head, 3, ink);
    }
}

}  // namespace qv
