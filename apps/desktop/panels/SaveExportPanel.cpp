// The export of the save ("SaveTransferUI/…", while its "exportPanel" is open): the code in a read-only
// box, broken into lines so it can be read and selected, a copy button, and the name of the file written
// beside the save. A close cross at the corner; Escape closes it too.
#include <imgui.h>

#include <string>
#include <vector>

#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Theme.h"
#include "contracts/SaveTransferContract.h"

namespace qv {

namespace {

using namespace save_transfer;

constexpr float kCardWidth = 470.0f;
constexpr float kCardHeight = 640.0f;
// Characters per line of the shown code: the code has no spaces to wrap at.
constexpr size_t kCodeLine = 36;

class SaveExportPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kExportContract; }
    std::vector<std::string> Owners() const override { return {"SaveTransferUI"}; }

    void Draw(PanelContext& ctx) override {
        const View* panel = ctx.Find(kExportPanel);
        const float shown = ctx.transitions.Visibility(std::string(kExportPanel.path) + "#export",
                                                       PanelWidgets::StateOn(panel, "IsOpen"));
        const View* code = ctx.Find(kExportCode);
        if (shown <= 0.0f || !code) {
            return;
        }
        const float a = shown;
        ImDrawList* dl = ctx.draw;
        PanelWidgets::BeginModal(ctx, "SaveExportPanel##popup", kExportPanel.path, shown);
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight, shown);
        ctx.PushGate(PanelContext::Gate::StateOn(panel, "IsOpen"));
        const float pad = ctx.S(28.0f);
        const float left = card.Min.x + pad;
        const float right = card.Max.x - pad;
        float y = PanelWidgets::ModalTitle(ctx, card, left, right, a, ctx.Text(kExportTitle));
        y += PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kBody - 2.0f), ImVec2(left, y),
                                   right - left, Theme::Fade(Theme::kTextSoft, a), ctx.Text(kExportHint));
        y += ctx.S(12.0f);

        // The code, selectable: a read-only text box over the code broken into lines.
        if (m_shownFrom != code->text) {
            m_shownFrom = code->text;
            m_lines.clear();
            for (size_t i = 0; i < m_shownFrom.size(); i += kCodeLine) {
                m_lines += m_shownFrom.substr(i, kCodeLine);
                m_lines += '\n';
            }
        }
        const float boxH = ctx.S(300.0f);
        ImGui::SetCursorScreenPos(ImVec2(left, y));
        ImGui::PushFont(ctx.fonts.small);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ctx.S(10.0f), ctx.S(8.0f)));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, ctx.S(10.0f));
        ImGui::InputTextMultiline("##saveCode", m_lines.data(), m_lines.size() + 1,
                                  ImVec2(right - left, boxH), ImGuiInputTextFlags_ReadOnly);
        ImGui::PopStyleVar(2);
        ImGui::PopFont();
        ctx.Element("Panel", kExportCode.path, ImVec2(left, y), ImVec2(right, y + boxH));
        y += boxH + ctx.S(18.0f);

        if (View* copy = ctx.Find(kCopy)) {
            const bool copied = copy->GetBool("Copied");
            const float bh = ctx.S(58.0f);
            const ImVec2 bMin(left + ctx.S(60.0f), y);
            const ImVec2 bMax(right - ctx.S(60.0f), y + bh);
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *copy, "Panel", bMin, bMax, ctx.layout.window);
            PanelWidgets::DrawFace(dl, bMin, bMax,
                                   {copied ? Theme::kTextSoft : Theme::kPink, bh * 0.5f, a, 0.0f},
                                   state.enabled, state);
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.body, ctx.S(FontSet::kBody + 2.0f),
                ImVec2((bMin.x + bMax.x) * 0.5f, (bMin.y + bMax.y) * 0.5f), bMax.x - bMin.x - ctx.S(24.0f),
                Theme::Fade(Theme::kTextOnAccent, a), ctx.Text(copied ? kCopiedWord : kCopyWord));
            y += bh + ctx.S(16.0f);
        }
        const std::string savedAs = ctx.Text(kSavedAsWord);
        if (const View* file = ctx.Find(kExportFile); file && !file->text.empty()) {
            PanelWidgets::FitTextCentered(dl, ctx.fonts.body, ctx.S(FontSet::kBody - 2.0f),
                                          ImVec2(card.GetCenter().x, y + ctx.S(10.0f)), right - left,
                                          Theme::Fade(Theme::kTextSoft, a), savedAs + " " + file->text);
        }

        if (View* close = ctx.Find(kExportClose)) {
            PanelWidgets::CloseButton(
                ctx, *close, ImVec2(card.Max.x - ctx.S(26.0f), card.Min.y + ctx.S(26.0f)), ctx.S(20.0f), a);
            if (shown >= 1.0f && ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
                ctx.Click(*close);
            }
        }
        ctx.PopGate();
        PanelWidgets::EndModal();
    }

private:
    // The code as last shown, and broken into lines (the text box's buffer).
    std::string m_shownFrom;
    std::string m_lines;
};

}  // namespace

QV_REGISTER_PANEL(SaveExportPanel, kLayerModal + 27)

}  // namespace qv
