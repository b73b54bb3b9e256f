// The import of a save ("SaveTransferUI/…", while its "importPanel" is open): a box the player pastes a
// code into (the text lives in the game's field view; the window only edits it), then what the code
// holds (woman, baby, week, energy, diamonds) and the confirmation, or why the code is refused. A close
// cross at the corner; Escape closes it too.
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "CodeLines.h"
#include "DesktopClipboard.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Theme.h"
#include "contracts/SaveTransferContract.h"
#include "game/SaveExport.h"

namespace qv {

namespace {

using namespace save_transfer;

constexpr float kCardWidth = 470.0f;
constexpr float kCardHeight = 700.0f;

class SaveImportPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kImportContract; }
    std::vector<std::string> Owners() const override { return {"SaveTransferUI"}; }

    void Draw(PanelContext& ctx) override {
        const View* panel = ctx.Find(kImportPanel);
        const bool open = PanelWidgets::StateOn(panel, "IsOpen");
        const float shown = ctx.transitions.Visibility(std::string(kImportPanel.path) + "#import", open);
        View* field = ctx.Find(kImportField);
        if (shown <= 0.0f || !field) {
            return;
        }
        const float a = shown;
        ImDrawList* dl = ctx.draw;
        PanelWidgets::BeginModal(ctx, "SaveImportPanel##popup", kImportPanel.path, shown);
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight, shown);
        ctx.PushGate(PanelContext::Gate::StateOn(panel, "IsOpen"));
        const float pad = ctx.S(28.0f);
        const float left = card.Min.x + pad;
        const float right = card.Max.x - pad;
        float y = PanelWidgets::ModalTitle(ctx, card, left, right, a, ctx.Text(kImportTitle));
        PanelWidgets::FitText(dl, ctx.fonts.body, ctx.S(FontSet::kBody - 1.0f), ImVec2(left, y), right - left,
                              Theme::Fade(Theme::kTextSoft, a), ctx.Text(kPasteWord));
        y += ctx.S(30.0f);

        // The field: what the game holds is what shows, broken into lines that fit the box; a paste or a key
        // writes it back without the breaks.
        const float boxH = ctx.S(160.0f);
        m_font = ctx.fonts.small;
        m_fontSize = ctx.fonts.small->FontSize;
        m_lineWidth = right - left - ctx.S(20.0f) - ImGui::GetStyle().ScrollbarSize - ctx.S(6.0f);
        if (field->text != m_fieldSeen) {
            m_fieldSeen = field->text;
            m_shown = CodeLines::Break(field->text, m_font, m_fontSize, m_lineWidth);
        }
        ImGui::SetCursorScreenPos(ImVec2(left, y));
        ImGui::PushFont(ctx.fonts.small);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ctx.S(10.0f), ctx.S(8.0f)));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, ctx.S(10.0f));
        if (ImGui::IsWindowAppearing()) {
            ImGui::SetKeyboardFocusHere();
        }
        ImGui::BeginDisabled(!open);
        const bool typed = ImGui::InputTextMultiline(
            "##importCode", m_shown.data(), m_shown.capacity() + 1, ImVec2(right - left, boxH),
            ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit, &SaveImportPanel::OnEdit,
            this);
        ImGui::EndDisabled();
        ImGui::PopStyleVar(2);
        ImGui::PopFont();
        if (typed && open) {
            m_fieldSeen = CodeLines::Join(m_shown);
            field->SetText(m_fieldSeen);
        }
        ctx.Element("Panel", kImportField.path, ImVec2(left, y), ImVec2(right, y + boxH));
        y += boxH + ctx.S(12.0f);
        // The clipboard into the field, for a player who does not know Ctrl+V.
        if (View* paste = ctx.Find(kPaste)) {
            const float bh = ctx.S(44.0f);
            const ImVec2 bMin(right - ctx.S(150.0f), y);
            const ImVec2 bMax(right, y + bh);
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *paste, "Panel", bMin, bMax, ctx.layout.window);
            // A clipboard longer than any code is refused before the game takes it: the field keeps what
            // it holds.
            if (state.clicked && DesktopClipboard::RefuseIfTooLong()) {
                ctx.clicks.pop_back();
            }
            PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kPinkDeep, bh * 0.5f, a, 0.0f}, state.enabled,
                                   state);
            PanelWidgets::FitTextCentered(dl, ctx.fonts.body, ctx.S(FontSet::kBody),
                                          ImVec2((bMin.x + bMax.x) * 0.5f, (bMin.y + bMax.y) * 0.5f),
                                          bMax.x - bMin.x - ctx.S(16.0f),
                                          Theme::Fade(Theme::kTextOnAccent, a), ctx.Text(kPasteButtonWord));
            y += bh + ctx.S(12.0f);
        }

        // A refused paste is told until the field changes.
        const std::string refusedWord = ctx.Text(kRefusedWord);
        const DesktopClipboard::Refused refused = DesktopClipboard::LastRefused();
        if (refused.count != m_refusedSeen) {
            m_refusedSeen = refused.count;
            m_refusedFor = field->text;
            m_refusedWhy =
                "the clipboard holds " + std::to_string(refused.bytes) + " bytes, more than a save code (" +
                std::to_string(SaveExport::kMaxCodeBytes / 1024) + " KiB at most); nothing was pasted";
        }
        if (!open || field->text != m_refusedFor) {
            m_refusedWhy.clear();
        }

        // What the code holds, or why it is refused.
        const View* first = ctx.Find(kImportFigures, 0);
        if (!m_refusedWhy.empty()) {
            y += PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kBody - 2.0f), ImVec2(left, y),
                                       right - left, Theme::Fade(Theme::kPinkDeep, a),
                                       refusedWord + "\n" + m_refusedWhy);
        } else if (first && first->active) {
            PanelWidgets::FitText(dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(left, y), right - left,
                                  Theme::Fade(Theme::kPinkDeep, a), ctx.Text(kHoldsWord));
            y += ctx.S(30.0f);
            for (int i = 0; i < kImportFigures.outer.min; ++i) {
                const View* figure = ctx.Find(kImportFigures, i);
                if (!figure) {
                    continue;
                }
                const float size = ctx.S(FontSet::kBody - 1.0f);
                const float half = (right - left) * 0.5f;
                PanelWidgets::FitText(dl, ctx.fonts.body, size, ImVec2(left + ctx.S(12.0f), y),
                                      half - ctx.S(12.0f), Theme::Fade(Theme::kTextSoft, a),
                                      ctx.Text(kFigureWords[i]));
                const float width = std::min(
                    ctx.fonts.body->CalcTextSizeA(size, FLT_MAX, 0.0f, figure->text.c_str()).x, half);
                PanelWidgets::FitText(dl, ctx.fonts.body, size, ImVec2(right - width, y), half,
                                      Theme::Fade(Theme::kText, a), figure->text);
                y += ctx.S(30.0f);
            }
            y += ctx.S(6.0f);
            y += PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kSmall), ImVec2(left, y),
                                       right - left, Theme::Fade(Theme::kTextSoft, a),
                                       ctx.Text(kReplaceWarning));
        } else if (const View* message = ctx.Find(kImportMessage); message && !message->text.empty()) {
            y += PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kBody - 2.0f), ImVec2(left, y),
                                       right - left, Theme::Fade(Theme::kPinkDeep, a), message->text);
        }

        if (View* confirm = ctx.Find(kConfirm)) {
            const float bh = ctx.S(58.0f);
            const ImVec2 bMin(left + ctx.S(30.0f), card.Max.y - bh - ctx.S(30.0f));
            const ImVec2 bMax(right - ctx.S(30.0f), card.Max.y - ctx.S(30.0f));
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *confirm, "Panel", bMin, bMax, ctx.layout.window);
            PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kPink, bh * 0.5f, a, 0.0f}, state.enabled, state);
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.body, ctx.S(FontSet::kBody + 2.0f),
                ImVec2((bMin.x + bMax.x) * 0.5f, (bMin.y + bMax.y) * 0.5f), bMax.x - bMin.x - ctx.S(24.0f),
                Theme::Fade(state.enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a),
                ctx.Text(kConfirmWord));
        }
        if (View* close = ctx.Find(kImportClose)) {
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
    // Keeps the edit buffer as large as the text (a code may be long) and the lines broken as it is
    // edited, the cursor after the same character.
    static int OnEdit(ImGuiInputTextCallbackData* data) {
        auto* self = static_cast<SaveImportPanel*>(data->UserData);
        if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
            self->m_shown.resize(static_cast<size_t>(data->BufTextLen));
            data->Buf = self->m_shown.data();
            return 0;
        }
        const std::string_view now(data->Buf, static_cast<size_t>(data->BufTextLen));
        const std::string broken = CodeLines::Break(now, self->m_font, self->m_fontSize, self->m_lineWidth);
        if (broken != now) {
            const int cursor = CodeLines::MapCursor(now, data->CursorPos, broken);
            data->DeleteChars(0, data->BufTextLen);
            data->InsertChars(0, broken.data(), broken.data() + broken.size());
            data->CursorPos = data->SelectionStart = data->SelectionEnd = cursor;
        }
        return 0;
    }

    // The field's edit buffer, broken into lines; the text itself is the game's.
    std::string m_shown;
    std::string m_fieldSeen;  // the game's text the buffer was last broken from
    ImFont* m_font = nullptr;
    float m_fontSize = 0.0f;
    float m_lineWidth = 0.0f;
    // The last refused paste: the field as it stood then, and why.
    unsigned m_refusedSeen = 0;
    std::string m_refusedFor;
    std::string m_refusedWhy;
};

}  // namespace

QV_REGISTER_PANEL(SaveImportPanel, kLayerModal + 28)

}  // namespace qv
