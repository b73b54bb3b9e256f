/*
 * Switches the palette in use, fills the Dear ImGui style and does arithmetic on packed colours.
 * The names in Theme.h refer to fields of s_active, so they show a new palette as soon as Use
 * returns. Apply copies colours into the style instead, so after Use the style keeps the old ones
 * until Apply runs again. The colours given there as plain numbers are the same under every
 * palette.
 */
#include "Theme.h"

#include <algorithm>

namespace qv {

namespace {
ImVec4 Rgba(int r, int g, int b, float a = 1.0f) {
    return ImVec4(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                  static_cast<float>(b) / 255.0f, a);
}
ImVec4 Rgba(ImU32 color) {
    return ImGui::ColorConvertU32ToFloat4(color);
}
}  // namespace

void Theme::Use(Palette::Kind kind) {
    // Assigned in place, because the colour names are references bound to this object's fields.
    s_active = Palette::Of(kind);
    s_kind = kind;
}

void Theme::Apply(ImGuiStyle& style, float scale) {
    // Starts from the defaults so that scaling doesn't build up: a size not set below would
    // otherwise grow 1.5 × 1.5 = 2.25 times after two calls at scale 1.5.
    style = ImGuiStyle();
    style.WindowRounding = 16.0f;
    style.ChildRounding = 12.0f;
    style.FrameRounding = 10.0f;
    style.PopupRounding = 12.0f;
    style.GrabRounding = 10.0f;
    style.ScrollbarRounding = 10.0f;
    style.TabRounding = 10.0f;
    style.WindowPadding = ImVec2(14, 12);
    style.FramePadding = ImVec2(10, 6);
    style.ItemSpacing = ImVec2(8, 6);
    style.WindowBorderSize = 0.0f;
    style.FrameBorderSize = 0.0f;
    style.ScrollbarSize = 12.0f;

    ImVec4* c = style.Colors;
    c[ImGuiCol_Text] = Rgba(kText);
    c[ImGuiCol_TextDisabled] = Rgba(160, 146, 176);
    c[ImGuiCol_WindowBg] = Rgba(255, 250, 252, 0.97f);
    // Zero alpha lets the window's own background show through a child.
    c[ImGuiCol_ChildBg] = Rgba(255, 255, 255, 0.0f);
    c[ImGuiCol_PopupBg] = Rgba(255, 250, 252, 0.98f);
    c[ImGuiCol_Border] = Rgba(230, 214, 232);
    c[ImGuiCol_FrameBg] = Rgba(244, 234, 246);
    c[ImGuiCol_FrameBgHovered] = Rgba(238, 222, 244);
    c[ImGuiCol_FrameBgActive] = Rgba(230, 210, 240);
    c[ImGuiCol_TitleBg] = Rgba(245, 196, 214);
    c[ImGuiCol_TitleBgActive] = Rgba(kPink);
    c[ImGuiCol_TitleBgCollapsed] = Rgba(245, 196, 214, 0.8f);
    c[ImGuiCol_ScrollbarBg] = Rgba(250, 240, 248, 0.6f);
    c[ImGuiCol_ScrollbarGrab] = Rgba(222, 196, 226);
    c[ImGuiCol_ScrollbarGrabHovered] = Rgba(210, 180, 220);
    c[ImGuiCol_ScrollbarGrabActive] = Rgba(196, 164, 212);
    c[ImGuiCol_CheckMark] = Rgba(kPinkDeep);
    c[ImGuiCol_Button] = Rgba(kPink);
    c[ImGuiCol_ButtonHovered] = Rgba(240, 122, 156);
    c[ImGuiCol_ButtonActive] = Rgba(kPinkDeep);
    c[ImGuiCol_Header] = Rgba(248, 214, 226);
    c[ImGuiCol_HeaderHovered] = Rgba(245, 196, 214);
    c[ImGuiCol_HeaderActive] = Rgba(245, 170, 196);
    c[ImGuiCol_TableHeaderBg] = Rgba(248, 226, 236);
    c[ImGuiCol_TableRowBg] = Rgba(255, 255, 255, 0.0f);
    c[ImGuiCol_TableRowBgAlt] = Rgba(246, 236, 248, 0.6f);
    c[ImGuiCol_TableBorderLight] = Rgba(236, 222, 238);
    c[ImGuiCol_TableBorderStrong] = Rgba(226, 206, 230);
    c[ImGuiCol_NavHighlight] = Rgba(kFocus);
    // Must follow the sizes above, which are unscaled: a window rounding of 16 becomes 24 at scale
    // 1.5.
    style.ScaleAllSizes(scale);
}

ImU32 Theme::Fade(ImU32 color, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    ImU32 a = (color >> IM_COL32_A_SHIFT) & 0xFF;
    // Scales the alpha the colour already has, and the added half rounds to nearest: 255 at 0.5
    // gives 128.
    a = static_cast<ImU32>(static_cast<float>(a) * alpha + 0.5f);
    return (color & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

ImU32 Theme::Mix(ImU32 a, ImU32 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [&](int shift) {
        // Floats let the difference go below zero when the second channel is darker; unsigned
        // values would wrap. From 200 to 100 at 0.25 gives 175. Alpha is mixed like the other
        // channels.
        float x = static_cast<float>((a >> shift) & 0xFF);
        float y = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<ImU32>(x + (y - x) * t + 0.5f) << shift;
    };
    return channel(IM_COL32_R_SHIFT) | channel(IM_COL32_G_SHIFT) | channel(IM_COL32_B_SHIFT) |
           channel(IM_COL32_A_SHIFT);
}

}  // namespace qv
