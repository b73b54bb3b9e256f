#include "WindowSettingsRows.h"

#include <fmt/format.h>

#include <utility>

#include "Shapes.h"
#include "Theme.h"

namespace qv {

namespace {
constexpr float kRow = 52.0f;
constexpr float kGap = 6.0f;

// A switch like the sound's: the word at the left, the pill at the right, its knob at the "on" end when on.
void SwitchRow(PanelContext& ctx, const char* id, const std::string& word, bool on, float left, float right,
               float y, float a, std::function<void()> flip) {
    ImDrawList* dl = ctx.draw;
    Shapes::Text(dl, ctx.fonts.body, ctx.S(FontSet::kBody),
                 ImVec2(left, y + ctx.S(kRow) * 0.5f - ctx.S(11.0f)), Theme::Fade(Theme::kText, a), word);
    const ImVec2 sMin(right - ctx.S(90.0f), y + ctx.S(6.0f));
    const ImVec2 sMax(right, y + ctx.S(kRow) - ctx.S(6.0f));
    const PanelContext::ButtonState state = WindowSettingsRows::Button(ctx, id, sMin, sMax, std::move(flip));
    const float h = sMax.y - sMin.y;
    dl->AddRectFilled(sMin, sMax, Theme::Fade(on ? Theme::kPink : Theme::kDisabled, a), h * 0.5f);
    const ImVec2 knob(sMin.x + h * 0.5f + (on ? sMax.x - sMin.x - h : 0.0f), (sMin.y + sMax.y) * 0.5f);
    dl->AddCircleFilled(knob, h * 0.4f, Theme::Fade(state.hovered ? Theme::kText : IM_COL32_WHITE, a), 24);
}
}  // namespace

PanelContext::ButtonState WindowSettingsRows::Button(PanelContext& ctx, const char* id, ImVec2 min,
                                                     ImVec2 max, std::function<void()> press) {
    PanelContext::ButtonState state;
    const bool open = ctx.GatesOpen();
    ctx.hits.Add("Panel", std::string("Window/") + id, min, max);
    if (open) {
        ctx.hits.SetLastRole(HitMap::Role::Button);
    }
    ImGui::SetCursorScreenPos(min);
    ImGui::BeginDisabled(!open);
    const bool pressed =
        ImGui::InvisibleButton(id, ImVec2(std::max(1.0f, max.x - min.x), std::max(1.0f, max.y - min.y)));
    state.hovered = ImGui::IsItemHovered();
    state.held = ImGui::IsItemActive();
    ImGui::EndDisabled();
    state.enabled = open;
    if (open) {
        if (pressed) {
            state.clicked = true;
            press();
        }
        ctx.hits.SetLastPress(std::move(press));
    }
    return state;
}

float WindowSettingsRows::Draw(PanelContext& ctx, const Words& words, float left, float right, float y,
                               float a) {
    DesktopSettings* settings = ctx.desktopSettings;
    if (!settings) {
        return y;
    }
    ImDrawList* dl = ctx.draw;
    // The size: its word, then minus, the size, plus.
    const float rowH = ctx.S(kRow);
    const float cy = y + rowH * 0.5f;
    Shapes::Text(dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(left, cy - ctx.S(11.0f)),
                 Theme::Fade(Theme::kText, a), words.size);
    const float b = ctx.S(40.0f);
    const ImVec2 plus(right - b * 0.5f, cy);
    const ImVec2 minus(plus.x - b - ctx.S(84.0f), cy);
    const std::pair<int, ImVec2> steps[] = {{-1, minus}, {1, plus}};
    for (const auto& [direction, c] : steps) {
        const bool can = settings->SteppedScale(direction) != settings->interfaceScale;
        const PanelContext::ButtonState bs =
            Button(ctx, direction < 0 ? "interfaceSmaller" : "interfaceLarger",
                   ImVec2(c.x - b * 0.5f, c.y - b * 0.5f), ImVec2(c.x + b * 0.5f, c.y + b * 0.5f),
                   [settings, d = direction] { settings->interfaceScale = settings->SteppedScale(d); });
        const ImU32 fill = !can ? Theme::kDisabled : bs.hovered ? Theme::kPinkDeep : Theme::kPink;
        dl->AddCircleFilled(c, b * (bs.held ? 0.46f : 0.5f), Theme::Fade(fill, a), 28);
        const ImU32 ink = Theme::Fade(IM_COL32_WHITE, a);
        dl->AddLine(ImVec2(c.x - b * 0.22f, c.y), ImVec2(c.x + b * 0.22f, c.y), ink, ctx.S(3.5f));
        if (direction > 0) {
            dl->AddLine(ImVec2(c.x, c.y - b * 0.22f), ImVec2(c.x, c.y + b * 0.22f), ink, ctx.S(3.5f));
        }
    }
    Shapes::TextCentered(dl, ctx.fonts.number, ctx.S(FontSet::kBody), ImVec2((minus.x + plus.x) * 0.5f, cy),
                         Theme::Fade(Theme::kText, a), fmt::format("{:g}\u00d7", settings->interfaceScale));
    y += rowH + ctx.S(kGap);

    SwitchRow(ctx, "reducedMotion", words.motion, settings->reducedMotion, left, right, y, a,
              [settings] { settings->reducedMotion = !settings->reducedMotion; });
    y += rowH + ctx.S(kGap);
    const bool colourBlind = settings->palette == Palette::Kind::ColourBlind;
    SwitchRow(ctx, "colourBlindPalette", words.palette, colourBlind, left, right, y, a,
              [settings, colourBlind] {
                  settings->palette = colourBlind ? Palette::Kind::Standard : Palette::Kind::ColourBlind;
              });
    return y + rowH + ctx.S(kGap + 14.0f);
}

}  // namespace qv
