// The birth: the naming pop-up ("CongratulationsPanel/…" while its "panelAnimator" "IsOpen" is on: the
// baby's sex, the name field typed into "inputFieldText", the "namedButton"), the confirmation of the next
// baby ("UIManager/newBabyPanelAnimator" "IsOpen": "newBabyResetButton" and "newBabyCloseButton"), and the
// restart offer in the dock ("OfferRestartPanel/animator" "IsShow": its "restartButton" with the price, or
// the story's "completeText").
#include <algorithm>
#include <cstring>
#include <string>

#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/BirthContract.h"

namespace qv {

namespace {

using namespace birth;

constexpr size_t kNameBuffer = 160;  // bytes; the game keeps at most 32 characters of it

void TextButton(PanelContext& ctx, View& view, ImVec2 min, ImVec2 max, ImU32 color, const std::string& label,
                float alpha) {
    PanelContext::ButtonState state = PanelWidgets::Button(ctx, view, "Panel", min, max, ctx.layout.window);
    const bool enabled = state.enabled;
    PanelWidgets::DrawFace(ctx.draw, min, max, {color, ctx.S(26.0f), alpha, 0.0f}, enabled, state);
    const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
    PanelWidgets::FitTextCentered(
        ctx.draw, ctx.fonts.title, ctx.S(FontSet::kTitle) * 0.9f,
        ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f + press), max.x - min.x - ctx.S(24.0f),
        Theme::Fade(enabled ? Theme::kTextOnAccent : Theme::kTextSoft, alpha), label);
}

class BirthPanels : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override { return {"CongratulationsPanel", "OfferRestartPanel"}; }

    float DockHeight(World& world) const override {
        const View* offer = world.Views().Find(kOfferAnimator.path);
        return PanelWidgets::StateOn(offer, "IsShow") ? 150.0f : 0.0f;
    }

    void Draw(PanelContext& ctx) override {
        DrawOffer(ctx);
        DrawNaming(ctx);
        DrawNewBaby(ctx);
    }

private:
    static void DrawNaming(PanelContext& ctx) {
        const View* animator = ctx.Find(kNamingAnimator);
        const float shown = ctx.transitions.Visibility("CongratulationsPanel#modal",
                                                       PanelWidgets::StateOn(animator, "IsOpen"));
        View* field = ctx.Find(kNameField);
        View* named = ctx.Find(kNamedButton);
        if (shown <= 0.0f || !field || !named) {
            return;
        }
        const float a = shown;
        const PanelContext::Gate open = PanelContext::Gate::StateOn(animator, "IsOpen");
        PanelWidgets::BeginModal(ctx, "##naming", kNamingAnimator.path, a);
        ctx.PushGate(open);
        const ImRect card = PanelWidgets::ModalCard(ctx, 440.0f, 360.0f, shown);
        ImDrawList* dl = ctx.draw;
        PanelWidgets::FitTextCentered(
            dl, ctx.fonts.title, ctx.S(34.0f), ImVec2(card.GetCenter().x, card.Min.y + ctx.S(56.0f)),
            card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::kPinkDeep, a), ctx.Text(kCongratulations));
        if (const View* gender = ctx.Find(kGenderText)) {
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.body, ctx.S(26.0f), ImVec2(card.GetCenter().x, card.Min.y + ctx.S(108.0f)),
                card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::kText, a), gender->text);
        }
        PanelWidgets::FitTextCentered(
            dl, ctx.fonts.body, ctx.S(20.0f), ImVec2(card.GetCenter().x, card.Min.y + ctx.S(150.0f)),
            card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::kTextSoft, a), ctx.Text(kGiveName));
        // The name field: the text lives in the view; the window only edits it.
        char buffer[kNameBuffer] = {};
        std::strncpy(buffer, field->text.c_str(), kNameBuffer - 1);
        ImGui::SetCursorScreenPos(ImVec2(card.Min.x + ctx.S(48.0f), card.Min.y + ctx.S(180.0f)));
        ImGui::PushItemWidth(card.GetWidth() - ctx.S(96.0f));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ctx.S(12.0f), ctx.S(10.0f)));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, ctx.S(14.0f));
        if (ImGui::IsWindowAppearing()) {
            ImGui::SetKeyboardFocusHere();
        }
        // The name stays as typed while the pop-up fades out.
        ImGui::BeginDisabled(!open.Open());
        const bool typed = ImGui::InputText("##babyName", buffer, sizeof buffer);
        ImGui::EndDisabled();
        if (typed && open.Open()) {
            field->SetText(buffer);
        }
        ImGui::PopStyleVar(2);
        ImGui::PopItemWidth();
        TextButton(ctx, *named, ImVec2(card.Min.x + ctx.S(96.0f), card.Max.y - ctx.S(96.0f)),
                   ImVec2(card.Max.x - ctx.S(96.0f), card.Max.y - ctx.S(36.0f)), Theme::kPink, "OK", a);
        ctx.PopGate();
        PanelWidgets::EndModal();
    }

    static void DrawNewBaby(PanelContext& ctx) {
        const View* animator = ctx.Find(kNewBabyAnimator);
        const float shown = ctx.transitions.Visibility("UIManager/newBabyPanel#modal",
                                                       PanelWidgets::StateOn(animator, "IsOpen"));
        View* reset = ctx.Find(kNewBabyReset);
        View* close = ctx.Find(kNewBabyClose);
        if (shown <= 0.0f || !reset || !close) {
            return;
        }
        PanelWidgets::BeginModal(ctx, "##newBaby", kNewBabyAnimator.path, shown);
        ctx.PushGate(PanelContext::Gate::StateOn(animator, "IsOpen"));
        const ImRect card = PanelWidgets::ModalCard(ctx, 420.0f, 300.0f, shown);
        PanelWidgets::FitTextCentered(
            ctx.draw, ctx.fonts.title, ctx.S(34.0f), ImVec2(card.GetCenter().x, card.Min.y + ctx.S(60.0f)),
            card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::kPinkDeep, shown), ctx.Text(kNewBaby));
        PanelWidgets::FitTextCentered(
            ctx.draw, ctx.fonts.body, ctx.S(22.0f), ImVec2(card.GetCenter().x, card.Min.y + ctx.S(112.0f)),
            card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::kText, shown), ctx.Text(kYouAreExpecting));
        TextButton(ctx, *reset, ImVec2(card.Min.x + ctx.S(60.0f), card.Min.y + ctx.S(150.0f)),
                   ImVec2(card.Max.x - ctx.S(60.0f), card.Min.y + ctx.S(210.0f)), Theme::kIncome, "OK",
                   shown);
        PanelWidgets::CloseButton(ctx, *close, ImVec2(card.Max.x - ctx.S(26.0f), card.Min.y + ctx.S(26.0f)),
                                  ctx.S(18.0f), shown);
        ctx.PopGate();
        PanelWidgets::EndModal();
    }

    static void DrawOffer(PanelContext& ctx) {
        const View* animator = ctx.Find(kOfferAnimator);
        const float shown =
            ctx.transitions.Visibility("OfferRestartPanel#dock", PanelWidgets::StateOn(animator, "IsShow"));
        if (shown <= 0.0f) {
            return;
        }
        const ImRect& dock = ctx.layout.dock;
        const ImVec2 min(dock.Min.x + ctx.S(16.0f), dock.Max.y - ctx.S(146.0f));
        const ImVec2 max(dock.Max.x - ctx.S(16.0f), dock.Max.y - ctx.S(8.0f));
        ImDrawList* dl = ctx.draw;
        dl->AddRectFilled(min, max, Theme::Fade(IM_COL32_WHITE, shown), ctx.S(22.0f));
        View* restart = ctx.Find(kRestartButton);
        const View* complete = ctx.Find(kCompleteText);
        if (complete && complete->active) {
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(30.0f), ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f),
                max.x - min.x - ctx.S(40.0f), Theme::Fade(Theme::kPinkDeep, shown), complete->text);
            return;
        }
        PanelWidgets::FitTextCentered(
            dl, ctx.fonts.title, ctx.S(26.0f), ImVec2((min.x + max.x) * 0.5f, min.y + ctx.S(32.0f)),
            max.x - min.x - ctx.S(40.0f), Theme::Fade(Theme::kText, shown), ctx.Text(kNewBaby));
        if (restart && restart->active) {
            std::string price;
            if (const View* text = ctx.Find(baby::kLevelUpPrice)) {
                price = text->text;
            }
            ImGui::SetNextWindowPos(min);
            ImGui::SetNextWindowSize(ImVec2(max.x - min.x, max.y - min.y));
            ImGui::Begin("##restartOffer", nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoNav);
            ctx.PushGate(PanelContext::Gate::StateOn(animator, "IsShow"));
            TextButton(ctx, *restart, ImVec2(min.x + ctx.S(80.0f), max.y - ctx.S(74.0f)),
                       ImVec2(max.x - ctx.S(80.0f), max.y - ctx.S(18.0f)), Theme::kEnergy, price, shown);
            ctx.PopGate();
            ImGui::End();
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(BirthPanels, kLayerModal + 30)

}  // namespace qv
