#include "ErrorScreen.h"

#include <imgui.h>

#include "Shapes.h"
#include "Theme.h"

namespace qv {

bool ErrorScreen::Draw(const Layout& layout, const FontSet& fonts) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(layout.window.GetSize());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));  // no clipped margin at the edges
    ImGui::Begin("##error", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleVar();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float s = layout.scale;
    dl->AddRectFilled(layout.window.Min, layout.window.Max, Theme::kBackdrop);
    dl->AddRectFilledMultiColor(layout.screen.Min, layout.screen.Max, Theme::kSkyTop, Theme::kSkyTop,
                                Theme::kSkyBottom, Theme::kSkyBottom);

    const float margin = 28.0f * s;
    const float width = layout.screen.GetWidth() - margin * 2.0f;
    const float pad = 22.0f * s;
    ImVec2 cardMin(layout.screen.Min.x + margin, layout.screen.Min.y + layout.screen.GetHeight() * 0.24f);

    // Measure the wrapped detail to size the card.
    const float bodySize = FontSet::kBody * s;
    const float wrap = width - pad * 2.0f;
    ImVec2 detailSize = fonts.body->CalcTextSizeA(bodySize, FLT_MAX, wrap, m_detail.c_str());
    const char* kept = "Nothing was written: the save file is left exactly as it was.";
    ImVec2 keptSize = fonts.small->CalcTextSizeA(FontSet::kSmall * s, FLT_MAX, wrap, kept);
    const float iconSize = 54.0f * s;
    const float buttonHeight = 48.0f * s;
    float height = pad + iconSize + 14.0f * s + FontSet::kTitle * s + 14.0f * s + detailSize.y + 12.0f * s +
                   keptSize.y + 22.0f * s + buttonHeight + pad;
    ImVec2 cardMax(cardMin.x + width, cardMin.y + height);
    Shapes::Card(dl, cardMin, cardMax, Theme::kRounding * s, Theme::kCardGlass, s);

    float y = cardMin.y + pad;
    ImVec2 iconCenter(cardMin.x + width * 0.5f, y + iconSize * 0.5f);
    dl->AddCircleFilled(iconCenter, iconSize * 0.5f, Theme::kPink, 40);
    dl->AddRectFilled(ImVec2(iconCenter.x - 3.5f * s, iconCenter.y - 16.0f * s),
                      ImVec2(iconCenter.x + 3.5f * s, iconCenter.y + 5.0f * s), IM_COL32_WHITE, 3.0f * s);
    dl->AddCircleFilled(ImVec2(iconCenter.x, iconCenter.y + 13.0f * s), 4.0f * s, IM_COL32_WHITE, 16);
    y += iconSize + 14.0f * s;

    float titleSize = Shapes::FitSize(fonts.title, FontSet::kTitle * s, m_title, wrap);
    Shapes::TextCentered(dl, fonts.title, titleSize, ImVec2(iconCenter.x, y + titleSize * 0.5f), Theme::kText,
                         m_title);
    y += FontSet::kTitle * s + 14.0f * s;
    Shapes::WrappedText(dl, fonts.body, bodySize, ImVec2(cardMin.x + pad, y), Theme::kText, m_detail, wrap,
                        cardMax.y);
    y += detailSize.y + 12.0f * s;
    Shapes::WrappedText(dl, fonts.small, FontSet::kSmall * s, ImVec2(cardMin.x + pad, y), Theme::kTextSoft,
                        kept, wrap, cardMax.y);
    y += keptSize.y + 22.0f * s;

    ImVec2 bMin(iconCenter.x - 90.0f * s, y), bMax(iconCenter.x + 90.0f * s, y + buttonHeight);
    ImGui::SetCursorScreenPos(bMin);
    bool clicked = ImGui::InvisibleButton("##close", ImVec2(bMax.x - bMin.x, bMax.y - bMin.y));
    bool hovered = ImGui::IsItemHovered();
    dl->AddRectFilled(bMin, bMax, hovered ? Theme::kPinkDeep : Theme::kPink, buttonHeight * 0.5f);
    Shapes::TextCentered(dl, fonts.title, FontSet::kTitle * s * 0.85f,
                         ImVec2((bMin.x + bMax.x) * 0.5f, (bMin.y + bMax.y) * 0.5f), Theme::kTextOnAccent,
                         "Close");
    ImGui::End();
    return clicked;
}

}  // namespace qv
