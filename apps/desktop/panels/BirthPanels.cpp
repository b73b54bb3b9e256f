// The birth: the naming pop-up ("CongratulationsPanel/…" while its "panelAnimator" "IsOpen" is on) as a
// celebration — the newborn drawn in a blanket of its colour under rays of light, its sign, confetti — with
// the baby's sex, the name field typed into "inputFieldText" and the "namedButton"; the confirmation of the
// next baby ("UIManager/newBabyPanelAnimator" "IsOpen": "newBabyResetButton" and "newBabyCloseButton"); and
// the restart offer in the dock ("OfferRestartPanel/animator" "IsShow": its "restartButton" with the price
// and what the next pregnancy keeps, or the story's "completeText").
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "ArtColours.h"
#include "FigureProps.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "PersonLooks.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/BirthContract.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace birth;

constexpr size_t kNameBuffer = 160;  // bytes; the game keeps at most 32 characters of it
constexpr float kPi = 3.14159265358979f;

// Confetti over the whole screen, falling and turning; the same pieces every run.
void Confetti(ImDrawList* dl, const ImRect& screen, float scale, float time, float alpha) {
    constexpr ImU32 kColours[] = {Art::kConfettiPink, Art::kConfettiBlue, Art::kConfettiYellow,
                                  Art::kConfettiGreen, Art::kConfettiLilac};
    for (int i = 0; i < 70; ++i) {
        const float seed = static_cast<float>(i);
        const float speed = 0.10f + 0.06f * std::fmod(seed * 0.37f, 1.0f);
        const float k = std::fmod(time * speed + std::fmod(seed * 0.618f, 1.0f), 1.0f);
        const float x = screen.Min.x + screen.GetWidth() * std::fmod(seed * 0.2137f + 0.05f, 1.0f) +
                        std::sin(time * 1.3f + seed) * 14.0f * scale;
        const float y = screen.Min.y - 20.0f * scale + (screen.GetHeight() + 40.0f * scale) * k;
        const float turn = time * (1.5f + std::fmod(seed * 0.77f, 2.0f)) + seed;
        const float w = 6.0f * scale, h = 3.0f * scale * (0.3f + 0.7f * std::fabs(std::cos(turn)));
        const ImU32 colour = Theme::Fade(kColours[i % 5], alpha);
        const float c = std::cos(turn * 0.5f), sn = std::sin(turn * 0.5f);
        const ImVec2 pts[] = {
            ImVec2(x - w * c + h * sn, y - w * sn - h * c), ImVec2(x + w * c + h * sn, y + w * sn - h * c),
            ImVec2(x + w * c - h * sn, y + w * sn + h * c), ImVec2(x - w * c - h * sn, y - w * sn + h * c)};
        Shapes::Convex(dl, pts, 4, colour);
    }
}

// The sign of a boy (a circle with an arrow) or a girl (a circle with a cross).
void SexSign(ImDrawList* dl, ImVec2 c, float r, bool boy, ImU32 colour) {
    dl->AddCircle(c, r, colour, 32, r * 0.28f);
    if (boy) {
        const ImVec2 from(c.x + r * 0.7f, c.y - r * 0.7f), tip(c.x + r * 1.6f, c.y - r * 1.6f);
        dl->AddLine(from, tip, colour, r * 0.28f);
        dl->AddLine(tip, ImVec2(tip.x - r * 0.7f, tip.y), colour, r * 0.28f);
        dl->AddLine(tip, ImVec2(tip.x, tip.y + r * 0.7f), colour, r * 0.28f);
    } else {
        dl->AddLine(ImVec2(c.x, c.y + r), ImVec2(c.x, c.y + r * 1.9f), colour, r * 0.28f);
        dl->AddLine(ImVec2(c.x - r * 0.45f, c.y + r * 1.45f), ImVec2(c.x + r * 0.45f, c.y + r * 1.45f),
                    colour, r * 0.28f);
    }
}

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
        const ImRect card = PanelWidgets::ModalCard(ctx, 440.0f, 540.0f, shown);
        ImDrawList* dl = ctx.draw;
        const View* gender = ctx.Find(kGenderText);
        const bool boy = gender && gender->text == ctx.Text(kItsABoy);
        const ImU32 tint = FigureProps::BabyColour(boy);
        const float t = static_cast<float>(ctx.time);
        Confetti(dl, ctx.layout.screen, ctx.layout.scale, t, a);
        // The newborn under slowly turning rays of light, in a blanket of its colour, with its sign.
        const ImVec2 hero(card.GetCenter().x, card.Min.y + ctx.S(104.0f));
        dl->AddRectFilled(card.Min, ImVec2(card.Max.x, card.Min.y + ctx.S(196.0f)),
                          Theme::Fade(Theme::Mix(tint, IM_COL32_WHITE, 0.72f), a), ctx.S(Theme::kRounding),
                          ImDrawFlags_RoundCornersTop);
        for (int i = 0; i < 12; ++i) {
            const float ang = t * 0.25f + static_cast<float>(i) * kPi / 6.0f;
            const ImVec2 ray[] = {hero,
                                  ImVec2(hero.x + std::cos(ang - 0.1f) * ctx.S(120.0f),
                                         hero.y + std::sin(ang - 0.1f) * ctx.S(84.0f)),
                                  ImVec2(hero.x + std::cos(ang + 0.1f) * ctx.S(120.0f),
                                         hero.y + std::sin(ang + 0.1f) * ctx.S(84.0f))};
            Shapes::Convex(dl, ray, 3, Theme::Fade(IM_COL32_WHITE, 0.55f * a));
        }
        dl->AddCircleFilled(hero, ctx.S(62.0f), Theme::Fade(IM_COL32_WHITE, 0.9f * a), 48);
        FigureProps::Swaddled(dl, ImVec2(hero.x - ctx.S(14.0f), hero.y + ctx.S(8.0f)), ctx.S(1.7f), boy,
                              PersonLooks::Of("").skin, a, t);
        SexSign(dl, ImVec2(card.Max.x - ctx.S(78.0f), card.Min.y + ctx.S(86.0f)), ctx.S(20.0f), boy,
                Theme::Fade(Theme::Mix(tint, Art::kNamingShade, 0.25f), a));
        for (int i = 0; i < 5; ++i) {
            const float k = std::fmod(t * 0.7f + static_cast<float>(i) * 0.2f, 1.0f);
            FigureProps::Sparkle(
                dl,
                ImVec2(card.Min.x + ctx.S(60.0f + 70.0f * static_cast<float>(i)),
                       card.Min.y + ctx.S(40.0f + 30.0f * std::sin(static_cast<float>(i) * 2.1f))),
                ctx.S(18.0f) * std::sin(k * kPi), Theme::Fade(Art::kNamingSparkle, a));
        }
        const float top = card.Min.y + ctx.S(180.0f);
        PanelWidgets::FitTextCentered(
            dl, ctx.fonts.title, ctx.S(34.0f), ImVec2(card.GetCenter().x, top + ctx.S(56.0f)),
            card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::kPinkDeep, a), ctx.Text(kCongratulations));
        if (gender) {
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(28.0f), ImVec2(card.GetCenter().x, top + ctx.S(102.0f)),
                card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::Mix(tint, Theme::kText, 0.45f), a),
                gender->text);
        }
        PanelWidgets::FitTextCentered(
            dl, ctx.fonts.body, ctx.S(20.0f), ImVec2(card.GetCenter().x, top + ctx.S(144.0f)),
            card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::kTextSoft, a), ctx.Text(kGiveName));
        // The name field: the text lives in the view; the window only edits it.
        char buffer[kNameBuffer] = {};
        std::strncpy(buffer, field->text.c_str(), kNameBuffer - 1);
        ImGui::SetCursorScreenPos(ImVec2(card.Min.x + ctx.S(48.0f), top + ctx.S(172.0f)));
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
        const ImRect card = PanelWidgets::ModalCard(ctx, 420.0f, 300.0f, shown);  // room for what stays
        PanelWidgets::FitTextCentered(
            ctx.draw, ctx.fonts.title, ctx.S(34.0f), ImVec2(card.GetCenter().x, card.Min.y + ctx.S(60.0f)),
            card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::kPinkDeep, shown), ctx.Text(kNewBaby));
        PanelWidgets::FitTextCentered(
            ctx.draw, ctx.fonts.body, ctx.S(22.0f), ImVec2(card.GetCenter().x, card.Min.y + ctx.S(112.0f)),
            card.GetWidth() - ctx.S(40.0f), Theme::Fade(Theme::kText, shown), ctx.Text(kYouAreExpecting));
        PanelWidgets::Wrapped(ctx.draw, ctx.fonts.body, ctx.S(FontSet::kSmall),
                              ImVec2(card.Min.x + ctx.S(30.0f), card.Min.y + ctx.S(140.0f)),
                              card.GetWidth() - ctx.S(60.0f), Theme::Fade(Theme::kTextSoft, shown),
                              ctx.Text(kWhatStays));
        TextButton(ctx, *reset, ImVec2(card.Min.x + ctx.S(60.0f), card.Min.y + ctx.S(206.0f)),
                   ImVec2(card.Max.x - ctx.S(60.0f), card.Min.y + ctx.S(266.0f)), Theme::kIncome, "OK",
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
            dl, ctx.fonts.title, ctx.S(26.0f), ImVec2((min.x + max.x) * 0.5f, min.y + ctx.S(24.0f)),
            max.x - min.x - ctx.S(40.0f), Theme::Fade(Theme::kText, shown), ctx.Text(kNewBaby));
        // What the next pregnancy keeps, so the price reads as a choice.
        PanelWidgets::Wrapped(
            dl, ctx.fonts.body, ctx.S(FontSet::kSmall), ImVec2(min.x + ctx.S(24.0f), min.y + ctx.S(42.0f)),
            max.x - min.x - ctx.S(48.0f), Theme::Fade(Theme::kTextSoft, shown), ctx.Text(kWhatStays));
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
            TextButton(ctx, *restart, ImVec2(min.x + ctx.S(80.0f), max.y - ctx.S(62.0f)),
                       ImVec2(max.x - ctx.S(80.0f), max.y - ctx.S(10.0f)), Theme::kEnergy, price, shown);
            ctx.PopGate();
            ImGui::End();
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(BirthPanels, kLayerModal + 30)

}  // namespace qv
