#include "PanelWidgets.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "PanelIcons.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

namespace {
const ImU32& kDisabledFace = Theme::kUnaffordable;
const ImU32& kDisabledRim = Theme::kUnaffordableRim;
}  // namespace

bool PanelWidgets::StateOn(const View* view, std::string_view state) {
    return view && view->active && view->HasBool(state) && view->GetBool(state);
}

ImU32 PanelWidgets::ColorOf(const View& view, float alpha) {
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(channel(view.color.r), channel(view.color.g), channel(view.color.b),
                    channel(view.color.a * alpha));
}

float PanelWidgets::Flash(float since, float seconds) {
    return since < seconds ? 1.0f - since / seconds : 0.0f;
}

float PanelWidgets::Bounce(float since, float seconds) {
    return since < seconds ? std::sin(3.14159265f * since / seconds) : 0.0f;
}

PanelContext::ButtonState PanelWidgets::Button(PanelContext& ctx, const View& view, const char* element,
                                               ImVec2 min, ImVec2 max, const ImRect& clip, bool enabled,
                                               const char* id) {
    return ctx.Button(view, element, min, max, &clip, enabled, id);
}

void PanelWidgets::DrawFace(ImDrawList* dl, ImVec2 min, ImVec2 max, const Face& face, bool enabled,
                            const PanelContext::ButtonState& state) {
    const float h = max.y - min.y;
    const float grow = face.pulse * h * 0.06f;
    min = ImVec2(min.x - grow, min.y - grow);
    max = ImVec2(max.x + grow, max.y + grow);
    const float rim = std::max(2.0f, h * 0.08f);
    const float a = face.alpha;
    if (!enabled) {
        // Flat and grey: it cannot be pressed.
        dl->AddRectFilled(ImVec2(min.x, min.y + rim * 0.5f), ImVec2(max.x, max.y + rim * 0.5f),
                          Theme::Fade(kDisabledRim, a), face.rounding);
        dl->AddRectFilled(min, max, Theme::Fade(kDisabledFace, a), face.rounding);
        return;
    }
    const float press = state.held ? rim * 0.7f : 0.0f;
    Shapes::SoftShadow(dl, min, ImVec2(max.x, max.y + rim), face.rounding, h * 0.18f, Theme::kShadow,
                       0.14f * a);
    const ImU32 deep = Theme::Mix(face.color, Theme::kFaceShade, 0.25f);
    dl->AddRectFilled(ImVec2(min.x, min.y + rim), ImVec2(max.x, max.y + rim), Theme::Fade(deep, a),
                      face.rounding);
    ImU32 lit = state.hovered ? Theme::Mix(face.color, IM_COL32_WHITE, 0.12f) : face.color;
    lit = Theme::Mix(lit, IM_COL32_WHITE, face.pulse * 0.35f);
    const ImVec2 fMin(min.x, min.y + press), fMax(max.x, max.y + press);
    dl->AddRectFilled(fMin, fMax, Theme::Fade(lit, a), face.rounding);
    // A soft gloss along the top.
    const float inset = std::min(face.rounding, h * 0.3f);
    dl->AddRectFilled(ImVec2(fMin.x + inset * 0.7f, fMin.y + h * 0.09f),
                      ImVec2(fMax.x - inset * 0.7f, fMin.y + h * 0.27f),
                      Theme::Fade(IM_COL32_WHITE, 0.16f * a), h * 0.09f);
}

void PanelWidgets::Bar(ImDrawList* dl, ImVec2 min, ImVec2 max, float fill, ImU32 from, ImU32 to,
                       float alpha) {
    const float h = max.y - min.y, r = h * 0.5f;
    dl->AddRectFilled(min, max, Theme::Fade(Theme::Mix(from, IM_COL32_WHITE, 0.78f), alpha), r);
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f) {
        return;
    }
    const float w = std::max(h, (max.x - min.x) * fill);
    const ImVec2 end(min.x + w, max.y);
    dl->AddRectFilled(min, end, Theme::Fade(Theme::Mix(from, to, fill), alpha), r);
    dl->AddRectFilled(ImVec2(min.x + r * 0.6f, min.y + h * 0.18f),
                      ImVec2(end.x - r * 0.6f, min.y + h * 0.42f), Theme::Fade(IM_COL32_WHITE, 0.4f * alpha),
                      h * 0.12f);
}

float PanelWidgets::Chip(ImDrawList* dl, ImFont* font, float fontSize, ImVec2 leftCenter, float height,
                         ImU32 fill, ImU32 ink, std::string_view text) {
    ImVec2 ts = Shapes::TextSize(font, fontSize, text);
    const float w = ts.x + height * 0.9f;
    const ImVec2 min(leftCenter.x, leftCenter.y - height * 0.5f),
        max(leftCenter.x + w, leftCenter.y + height * 0.5f);
    dl->AddRectFilled(min, max, fill, height * 0.5f);
    Shapes::TextCentered(dl, font, fontSize, ImVec2((min.x + max.x) * 0.5f, leftCenter.y), ink, text);
    return max.x;
}

void PanelWidgets::FitText(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, float maxWidth, ImU32 color,
                           std::string_view text) {
    float fitted = Shapes::FitSize(font, size, text, maxWidth);
    // Keep the baseline where the full-size text would sit.
    ImVec2 full = Shapes::TextSize(font, size, "Ag");
    ImVec2 small = Shapes::TextSize(font, fitted, "Ag");
    Shapes::Text(dl, font, fitted, ImVec2(std::round(pos.x), std::round(pos.y + (full.y - small.y) * 0.5f)),
                 color, text);
}

void PanelWidgets::FitTextCentered(ImDrawList* dl, ImFont* font, float size, ImVec2 center, float maxWidth,
                                   ImU32 color, std::string_view text) {
    Shapes::TextCentered(dl, font, Shapes::FitSize(font, size, text, maxWidth), center, color, text);
}

float PanelWidgets::Wrapped(ImDrawList* dl, ImFont* font, float size, ImVec2 pos, float width, ImU32 color,
                            std::string_view text) {
    Shapes::WrappedText(dl, font, size, ImVec2(std::round(pos.x), std::round(pos.y)), color, text, width);
    return WrappedHeight(font, size, width, text);
}

float PanelWidgets::WrappedHeight(ImFont* font, float size, float width, std::string_view text) {
    return font->CalcTextSizeA(size, FLT_MAX, width, text.data(), text.data() + text.size()).y;
}

void PanelWidgets::BeginModal(PanelContext& ctx, const std::string& id, std::string_view viewPath,
                              float shown) {
    const ImRect& window = ctx.layout.window;
    ctx.draw->AddRectFilled(window.Min, window.Max, Theme::Fade(Theme::kShadow, 0.42f * shown));
    ImGui::SetNextWindowPos(window.Min);
    ImGui::SetNextWindowSize(window.GetSize());
    ImGui::Begin(id.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
    // The pop-up that appears last covers the ones before it.
    if (ImGui::IsWindowAppearing()) {
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    }
    ctx.Element("Panel", viewPath, window.Min, window.Max);
    ctx.hits.SetLastRole(HitMap::Role::Modal);
}

void PanelWidgets::EndModal() {
    ImGui::End();
}

float PanelWidgets::ModalTitle(PanelContext& ctx, const ImRect& card, float left, float right, float alpha,
                               std::string_view text) {
    const float y = card.Min.y + ctx.S(30.0f);
    FitTextCentered(ctx.draw, ctx.fonts.title, ctx.S(FontSet::kTitle + 4.0f),
                    ImVec2(card.GetCenter().x, y + ctx.S(14.0f)), right - left - ctx.S(80.0f),
                    Theme::Fade(Theme::kText, alpha), text);
    return y + ctx.S(52.0f);
}

ImRect PanelWidgets::ModalCard(PanelContext& ctx, float width, float height, float shown) {
    const ImRect& screen = ctx.layout.screen;
    const float w = ctx.S(width), h = ctx.S(height);
    const float rise = (1.0f - EaseOut(shown)) * ctx.S(36.0f);
    const float pop = 0.94f + 0.06f * EaseOut(shown);
    ImVec2 c(screen.GetCenter().x, screen.GetCenter().y + rise);
    ImRect card(ImVec2(c.x - w * 0.5f * pop, c.y - h * 0.5f * pop),
                ImVec2(c.x + w * 0.5f * pop, c.y + h * 0.5f * pop));
    const float r = ctx.S(Theme::kRounding + 6.0f);
    Shapes::SoftShadow(ctx.draw, card.Min, card.Max, r, ctx.S(16.0f), Theme::kShadow, 0.22f * shown);
    ctx.draw->AddRectFilled(card.Min, card.Max, Theme::Fade(Theme::kCardFace, shown), r);
    ctx.draw->AddRect(card.Min, card.Max, Theme::Fade(IM_COL32_WHITE, shown), r, 0, ctx.S(2.0f));
    return card;
}

void PanelWidgets::CloseButton(PanelContext& ctx, const View& view, ImVec2 c, float radius, float alpha) {
    PanelContext::ButtonState state = Button(ctx, view, "Panel", ImVec2(c.x - radius, c.y - radius),
                                             ImVec2(c.x + radius, c.y + radius), ctx.layout.window);
    const std::vector<HitMap::Element>& drawn = ctx.hits.Elements();
    if (!drawn.empty() && drawn.back().viewPath == view.Path() && drawn.back().role == HitMap::Role::Button) {
        ctx.hits.SetLastRole(HitMap::Role::Close);  // what Escape presses
    }
    const float r = state.held ? radius * 0.92f : radius;
    ctx.draw->AddCircleFilled(c, r, Theme::Fade(state.hovered ? Theme::kCloseHover : IM_COL32_WHITE, alpha),
                              32);
    ctx.draw->AddCircle(c, r, Theme::Fade(Theme::Mix(Theme::kPink, IM_COL32_WHITE, 0.5f), alpha), 32,
                        ctx.S(2.0f));
    PanelIcons::DrawGlyph(ctx.draw, PanelIcons::Glyph::Close, c, r * 1.1f,
                          {alpha * (state.enabled ? 1.0f : 0.4f), !state.enabled});
}

}  // namespace qv
