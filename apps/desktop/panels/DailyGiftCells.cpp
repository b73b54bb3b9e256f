/*
 * Paints the parts from which a gift screen is put together: a prize picture, a cell around it,
 * the take buttons and a countdown. Cell picks its colours from the state it is given and calls
 * Prize for the picture, which chooses a shape by the sprite's name and draws it with vector
 * calls. Nothing is kept between calls; position, size and alpha come from the caller, and the
 * pulse is worked out from the context's time. Buttons and Countdown measure from the top of the
 * area passed in, so a caller can put either in the same place.
 */
#include "panels/DailyGiftCells.h"

#include <cmath>
#include <string>

#include "FontSet.h"
#include "PanelIcons.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "panels/BoosterGlyphs.h"

namespace qv {

namespace {

constexpr float kPi = 3.14159265358979f;

// substr cuts the length at the end of the text, so a text shorter than the prefix compares
// unequal and does not throw.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The five corners run clockwise from the left one and form a convex outline, which
// AddConvexPolyFilled needs. The line across joins the two side corners.
void DiamondShape(ImDrawList* dl, ImVec2 c, float r, ImU32 fill, ImU32 edge) {
    const ImVec2 p[] = {ImVec2(c.x - r, c.y - r * 0.3f), ImVec2(c.x - r * 0.5f, c.y - r * 0.8f),
                        ImVec2(c.x + r * 0.5f, c.y - r * 0.8f), ImVec2(c.x + r, c.y - r * 0.3f),
                        ImVec2(c.x, c.y + r)};
    dl->AddConvexPolyFilled(p, 5, fill);
    dl->AddPolyline(p, 5, edge, ImDrawFlags_Closed, r * 0.1f);
    dl->AddLine(ImVec2(c.x - r, c.y - r * 0.3f), ImVec2(c.x + r, c.y - r * 0.3f), edge, r * 0.08f);
}

// A bolt is not convex, so it is made of two triangles, one pointing up and one down. They overlap
// in the band of 0.15 r above and below the centre, which joins them.
void Bolt(ImDrawList* dl, ImVec2 c, float r, ImU32 fill) {
    const ImVec2 a[] = {ImVec2(c.x + r * 0.15f, c.y - r), ImVec2(c.x - r * 0.55f, c.y + r * 0.15f),
                        ImVec2(c.x + r * 0.05f, c.y + r * 0.15f)};
    const ImVec2 b[] = {ImVec2(c.x - r * 0.05f, c.y - r * 0.15f), ImVec2(c.x + r * 0.55f, c.y - r * 0.15f),
                        ImVec2(c.x - r * 0.15f, c.y + r)};
    dl->AddConvexPolyFilled(a, 3, fill);
    dl->AddConvexPolyFilled(b, 3, fill);
}

void Wheel(ImDrawList* dl, ImVec2 c, float r, float alpha) {
    const ImU32 colours[] = {Theme::kPink, Theme::kLavender, Theme::kEnergy, Theme::kDiamond};
    constexpr int kSlices = 8;
    // Eight slices of 45 degrees over four colours, so slices i and i + 4, which lie opposite,
    // share a colour.
    for (int i = 0; i < kSlices; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kSlices;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kSlices;
        // The path starts at the centre and runs along the arc; the fill closes it and clears the
        // path for the next slice.
        dl->PathLineTo(c);
        dl->PathArcTo(c, r, a0, a1, 8);
        dl->PathFillConvex(Theme::Fade(colours[i % 4], alpha));
    }
    dl->AddCircle(c, r, Theme::Fade(IM_COL32_WHITE, alpha), 32, r * 0.12f);
    dl->AddCircleFilled(c, r * 0.18f, Theme::Fade(IM_COL32_WHITE, alpha), 16);
}

}  // namespace

void DailyGiftCells::Prize(ImDrawList* dl, std::string_view sprite, ImVec2 c, float size, float alpha) {
    // The name must be longer than the suffix, so a bare ".off" is not a taken prize.
    // "Diamonds.off" has 12 characters, of which the first 8 remain as the kind.
    const bool taken = sprite.size() > 4 && sprite.substr(sprite.size() - 4) == ".off";
    const std::string_view kind = taken ? sprite.substr(0, sprite.size() - 4) : sprite;
    // The picture is dimmed through its alpha; the check mark at the end uses the undimmed one, so
    // it stands out.
    const float a = alpha * (taken ? 0.45f : 1.0f);
    const float r = size * 0.5f;
    if (kind == "Diamonds") {
        DiamondShape(dl, c, r * 0.85f, Theme::Fade(Theme::kDiamond, a), Theme::Fade(Theme::kDiamondDeep, a));
    } else if (kind == "Ips" || kind == "Energy") {
        dl->AddCircleFilled(c, r * 0.9f, Theme::Fade(Theme::kEnergy, a), 32);
        Bolt(dl, c, r * 0.6f, Theme::Fade(IM_COL32_WHITE, a));
    } else if (kind == "FreeSpin") {
        Wheel(dl, c, r * 0.85f, a);
    } else if (StartsWith(kind, "Booster.")) {
        // 8 is the length of "Booster.", so "Booster.addEnergy" leaves "addEnergy". A name that
        // matches neither comparison gets the AutoClick glyph.
        const std::string_view which = kind.substr(8);
        const BoosterGlyphs::Kind glyph = which == "energyX2"    ? BoosterGlyphs::Kind::EnergyX2
                                          : which == "addEnergy" ? BoosterGlyphs::Kind::AddEnergy
                                                                 : BoosterGlyphs::Kind::AutoClick;
        BoosterGlyphs::Draw(dl, glyph, c, size, a, taken);
    } else {
        // A room item or a kind without a picture: a gift box.
        const ImVec2 min(c.x - r * 0.7f, c.y - r * 0.45f);
        // The box reaches lower than it rises above the centre, which leaves room for the lid.
        const ImVec2 max(c.x + r * 0.7f, c.y + r * 0.75f);
        dl->AddRectFilled(min, max, Theme::Fade(Theme::kPink, a), r * 0.12f);
        // The lid overhangs the box by 0.08 r on either side and overlaps its top edge, so no gap
        // shows. The ribbon is drawn last, from the lid's top to the box's bottom.
        dl->AddRectFilled(ImVec2(min.x - r * 0.08f, min.y - r * 0.25f),
                          ImVec2(max.x + r * 0.08f, min.y + r * 0.1f), Theme::Fade(Theme::kPinkDeep, a),
                          r * 0.1f);
        dl->AddRectFilled(ImVec2(c.x - r * 0.12f, min.y - r * 0.25f), ImVec2(c.x + r * 0.12f, max.y),
                          Theme::Fade(IM_COL32_WHITE, a));
    }
    if (taken) {
        PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Check, ImVec2(c.x + r * 0.55f, c.y + r * 0.55f),
                              size * 0.45f, {alpha});
    }
}

// Painted from back to front: card, border, top strip, picture, value. The strip covers the upper
// part of the border, so their order matters.
void DailyGiftCells::Cell(PanelContext& ctx, ImRect cell, State state, std::string_view top,
                          std::string_view sprite, std::string_view value, std::string_view unit,
                          float alpha) {
    ImDrawList* dl = ctx.draw;
    const float rounding = ctx.S(14.0f);
    // Waiting and Next share the white face; the lavender border sets Next apart.
    const ImU32 fill = state == State::Taken ? Theme::kClaimed
                       : state == State::Due ? Theme::kDue
                                             : IM_COL32_WHITE;
    Shapes::Card(dl, cell.Min, cell.Max, rounding, Theme::Fade(fill, alpha), 0.6f * alpha);
    if (state == State::Due) {
        // The sine is moved into 0 to 1, so the border's strength swings between 0.7 and 1.0 of
        // alpha and never vanishes.
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 4.0f);
        dl->AddRect(cell.Min, cell.Max, Theme::Fade(Theme::kPinkDeep, alpha * (0.7f + 0.3f * pulse)),
                    rounding, 0, ctx.S(3.0f));
    } else if (state == State::Next) {
        dl->AddRect(cell.Min, cell.Max, Theme::Fade(Theme::kLavender, alpha), rounding, 0, ctx.S(2.0f));
    }
    // The strip at the top: the day, "today", "claimed", or a gift's minutes.
    const float strip = ctx.S(24.0f);
    const ImU32 stripColour = state == State::Due     ? Theme::kPinkDeep
                              : state == State::Taken ? Theme::kDisabled
                                                      : Theme::kLavender;
    dl->AddRectFilled(cell.Min, ImVec2(cell.Max.x, cell.Min.y + strip), Theme::Fade(stripColour, alpha),
                      rounding, ImDrawFlags_RoundCornersTop);
    PanelWidgets::FitTextCentered(dl, ctx.fonts.small, ctx.S(FontSet::kSmall),
                                  ImVec2(cell.GetCenter().x, cell.Min.y + strip * 0.5f),
                                  cell.GetWidth() - ctx.S(8.0f), Theme::Fade(IM_COL32_WHITE, alpha), top);
    // The smaller of two limits: 55% of the width, or the height left after the strip and 44 for
    // margin and value. At scale 1 a cell of 102.5 by 150 gives min(56.4, 82) = 56.4.
    const float pictureSize = std::min(cell.GetWidth() * 0.55f, cell.GetHeight() - strip - ctx.S(44.0f));
    const ImVec2 picture(cell.GetCenter().x, cell.Min.y + strip + ctx.S(8.0f) + pictureSize * 0.5f);
    Prize(dl, sprite, picture, pictureSize, alpha);
    std::string amount(value);
    // The space comes with the unit, so a value without one stays exactly centred.
    if (!unit.empty()) {
        amount += " ";
        amount += unit;
    }
    PanelWidgets::FitTextCentered(
        dl, ctx.fonts.title, ctx.S(FontSet::kBody), ImVec2(cell.GetCenter().x, cell.Max.y - ctx.S(16.0f)),
        cell.GetWidth() - ctx.S(8.0f),
        Theme::Fade(state == State::Taken ? Theme::kTextSoft : Theme::kText, alpha), amount);
}

// Either view may be null or inactive and is then neither drawn nor clickable. The offsets are
// fixed: the video button fills 0 to 60 and the link 72 to 112 below the area's top, so the link
// does not move up when the button is absent.
void DailyGiftCells::Buttons(PanelContext& ctx, View* takeX2, View* take, ImRect area, std::string_view claim,
                             std::string_view noThanks, float alpha) {
    ImDrawList* dl = ctx.draw;
    if (takeX2 && takeX2->active) {
        const ImVec2 min(area.Min.x + ctx.S(40.0f), area.Min.y);
        const ImVec2 max(area.Max.x - ctx.S(40.0f), area.Min.y + ctx.S(60.0f));
        const PanelContext::ButtonState state =
            PanelWidgets::Button(ctx, *takeX2, "Panel", min, max, ctx.layout.window);
        PanelWidgets::DrawFace(dl, min, max, {Theme::kPink, ctx.S(30.0f), alpha}, state.enabled, state);
        // Icon and label share this y, so they sink together while the button is held.
        const float y = (min.y + max.y) * 0.5f + (state.held ? ctx.S(2.0f) : 0.0f);
        PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Video, ImVec2(min.x + ctx.S(40.0f), y), ctx.S(30.0f),
                              {alpha});
        PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(FontSet::kTitle),
                                      ImVec2((min.x + max.x) * 0.5f, y), max.x - min.x - ctx.S(110.0f),
                                      Theme::Fade(IM_COL32_WHITE, alpha), std::string(claim) + " x2");
    }
    if (take && take->active) {
        const ImVec2 min(area.Min.x + ctx.S(110.0f), area.Min.y + ctx.S(72.0f));
        const ImVec2 max(area.Max.x - ctx.S(110.0f), area.Min.y + ctx.S(112.0f));
        const PanelContext::ButtonState state =
            PanelWidgets::Button(ctx, *take, "Panel", min, max, ctx.layout.window);
        PanelWidgets::FitTextCentered(
            dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f),
            max.x - min.x, Theme::Fade(state.hovered ? Theme::kPinkDeep : Theme::kTextSoft, alpha), noThanks);
    }
}

void DailyGiftCells::Countdown(PanelContext& ctx, ImRect area, std::string_view caption,
                               std::string_view time, float alpha) {
    ImDrawList* dl = ctx.draw;
    const float cx = area.GetCenter().x;
    PanelWidgets::FitTextCentered(dl, ctx.fonts.body, ctx.S(FontSet::kBody),
                                  ImVec2(cx, area.Min.y + ctx.S(14.0f)), area.GetWidth() - ctx.S(40.0f),
                                  Theme::Fade(Theme::kTextSoft, alpha), caption);
    // The pill is 50 high with a radius of 25, hence fully round ends.
    const ImVec2 min(cx - ctx.S(96.0f), area.Min.y + ctx.S(34.0f));
    const ImVec2 max(cx + ctx.S(96.0f), area.Min.y + ctx.S(84.0f));
    dl->AddRectFilled(min, max, Theme::Fade(Theme::kLavender, alpha), ctx.S(25.0f));
    PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Hourglass,
                          ImVec2(min.x + ctx.S(28.0f), (min.y + max.y) * 0.5f), ctx.S(24.0f), {alpha});
    // Shifted right of the centre to balance the hourglass at the left end.
    Shapes::TextCentered(dl, ctx.fonts.number, ctx.S(FontSet::kTitle),
                         ImVec2(cx + ctx.S(14.0f), (min.y + max.y) * 0.5f),
                         Theme::Fade(IM_COL32_WHITE, alpha), time);
}

}  // namespace qv
