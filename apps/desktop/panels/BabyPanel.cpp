// The baby card in the top right of the stage ("BabyUI/…"): while "babyPanel" is on, the embryo of the
// week's phase (whichever "babyEmbrions/N" the game shows, cross-faded when the phase changes) with its
// heartbeat (the scale of "babyPuls"), and the week's length and weight texts. Pressing it opens the baby
// info ("UIManager/openBabyInfoPanelButton"). Once the baby is born the new-baby card shows the newborn in
// its colour with the name given to it ("BabyNameTag/nameText"); the complete card shows a finished family.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "BabyPictures.h"
#include "FigureProps.h"
#include "Icons.h"
#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/BabyContract.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace baby;

// Design pixels.
constexpr float kWidth = 128.0f;
// The content of DrawGrowing just fits: two text rows of 22 start at 112 and end at 156.
constexpr float kHeightPx = 158.0f;

// One card with three possible contents: the growing baby, the newborn and the finished family.
// Draw asks for the visibility of each, paints a shared background as strong as the strongest of
// them, and then lets the matching helper draw on top. Contents can overlap while one hands over
// to the next. The class has no fields: the fades are remembered by the transitions under keys
// made from view paths.
class BabyPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override { return {"BabyUI"}; }

    void Draw(PanelContext& ctx) override {
        const ImRect& stage = ctx.layout.stage;
        // The lower right corner is worked out first and the card measured back from it, so its
        // top is 10 below the stage's top and its right edge 12 inside the screen.
        const ImVec2 max(ctx.layout.screen.Max.x - ctx.S(12.0f),
                         stage.Min.y + ctx.S(10.0f) + ctx.S(kHeightPx));
        const ImRect card(ImVec2(max.x - ctx.S(kWidth), max.y - ctx.S(kHeightPx)), max);
        const View* baby = ctx.Find(kBabyPanel);
        const View* newBaby = ctx.Find(kNewBabyPanel);
        const View* complete = ctx.Find(kCompletePanel);
        // All three visibilities are asked for before the early return, so each fade keeps running
        // whichever content is on. A missing view counts as switched off.
        const float babyOn =
            ctx.transitions.Visibility(std::string(kBabyPanel.path) + "#shown", baby && baby->active);
        const float newOn = ctx.transitions.Visibility(std::string(kNewBabyPanel.path) + "#shown",
                                                       newBaby && newBaby->active);
        const float doneOn = ctx.transitions.Visibility(std::string(kCompletePanel.path) + "#shown",
                                                        complete && complete->active);
        // The maximum keeps the background steady during a change: with one content at 0.3 and the
        // next at 0.7, the card is drawn for 0.7.
        const float any = std::max({babyOn, newOn, doneOn});
        if (any <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        const float a = EaseInOut(any);
        const float r = ctx.S(Theme::kRounding);
        Shapes::SoftShadow(dl, card.Min, card.Max, r, ctx.S(8.0f), Theme::kShadow, 0.15f * a);
        dl->AddRectFilled(card.Min, card.Max, Theme::Fade(Theme::kCard, a), r);
        // Registered under the growing panel's path whichever content is showing.
        ctx.Element("BabyGrowingButton", kBabyPanel.path, card.Min, card.Max);
        if (babyOn > 0.0f) {
            ctx.PushGate(PanelContext::Gate::Shown(baby));
            // The content's own fade is multiplied by the card's, so a lone content appears later
            // than its background: at an eased 0.5 the card has 0.5 and the content 0.25.
            DrawGrowing(ctx, card, EaseInOut(babyOn) * a);
            ctx.PopGate();
        }
        if (newOn > 0.0f) {
            ctx.PushGate(PanelContext::Gate::Shown(newBaby));
            DrawNewBaby(ctx, card, EaseInOut(newOn) * a);
            ctx.PopGate();
        }
        // The newborn's fade has to reach zero first, so the hearts never show through it.
        if (doneOn > 0.0f && newOn <= 0.0f) {  // the newborn's card takes the place
            DrawComplete(ctx, card, EaseInOut(doneOn) * a);
        }
    }

private:
    static void DrawGrowing(PanelContext& ctx, const ImRect& card, float a) {
        ImDrawList* dl = ctx.draw;
        // The whole card opens the baby info.
        if (View* open = ctx.Find(main_buttons::kOpenBabyInfo)) {
            // The view pressed here is not part of the baby card's own views. If it is missing,
            // the card is still drawn but cannot be pressed.
            PanelContext::ButtonState state = PanelWidgets::Button(ctx, *open, "BabyGrowingButton", card.Min,
                                                                   card.Max, ctx.layout.window, true, "card");
            if (state.hovered) {
                dl->AddRect(card.Min, card.Max, Theme::Fade(Theme::kPink, 0.6f * a), ctx.S(Theme::kRounding),
                            0, ctx.S(2.0f));
            }
        }
        const ImVec2 womb(card.GetCenter().x, card.Min.y + ctx.S(54.0f));
        // The circle ends at 54 + 44 = 98, which leaves 14 design pixels before the first text
        // row.
        const float wr = ctx.S(44.0f);
        dl->AddCircleFilled(womb, wr, Theme::Fade(Theme::kWomb, a), 40);
        dl->AddCircleFilled(ImVec2(womb.x - wr * 0.12f, womb.y - wr * 0.12f), wr * 0.8f,
                            Theme::Fade(Art::kBabyGrowingHalo, a), 40);
        // The embryo gets 1.7 radii of the circle's 2, and the rim drawn next covers its edge.
        DrawEmbryos(ctx, womb, wr * 1.7f, a);
        dl->AddCircle(womb, wr, Theme::Fade(Theme::Mix(Theme::kPink, IM_COL32_WHITE, 0.4f), a), 40,
                      ctx.S(2.0f));
        DrawHeart(ctx, ImVec2(womb.x + wr * 0.74f, womb.y + wr * 0.72f), ctx.S(24.0f), a);

        // Length and weight of the week.
        const float left = card.Min.x + ctx.S(12.0f);
        const float width = card.GetWidth() - ctx.S(24.0f);
        float y = card.Min.y + ctx.S(112.0f);
        struct Line {
            const ViewName* view;
            PanelIcons::Glyph glyph;
        };
        // The rows are drawn in list order, length first. The entries only point to the view
        // names, which outlive the loop.
        for (const Line& line :
             {Line{&kHeight, PanelIcons::Glyph::Ruler}, Line{&kMass, PanelIcons::Glyph::Weight}}) {
            const View* text = ctx.Find(*line.view);
            if (text && text->active && !text->text.empty()) {
                PanelIcons::DrawGlyph(dl, line.glyph, ImVec2(left + ctx.S(9.0f), y + ctx.S(10.0f)),
                                      ctx.S(18.0f), {a, false});
                PanelWidgets::FitText(dl, ctx.fonts.title, ctx.S(FontSet::kBody) * 0.92f,
                                      ImVec2(left + ctx.S(24.0f), y), width - ctx.S(24.0f),
                                      Theme::Fade(Theme::kText, a), text->text);
            }
            // Moved on even when a row is skipped, so the weight keeps its place if there is no
            // length.
            y += ctx.S(22.0f);
        }
    }

    // Every embryo model the game has, each faded by whether it is the one shown.
    static void DrawEmbryos(PanelContext& ctx, ImVec2 c, float size, float a) {
        // Ends at the first missing slot, so the models must be numbered without gaps.
        for (int i = 0; i < kEmbryos.outer.max; ++i) {
            const View* model = ctx.Find(kEmbryos, i);
            if (!model) {
                break;
            }
            // Asked for inactive models too: that is how the previous one fades out while the new
            // one fades in.
            const float on = ctx.transitions.Visibility(model->Path() + "#panel", model->active, 0.5f);
            if (on <= 0.0f) {
                continue;
            }
            const Animator* animator = ctx.FindAnimator(kEmbryos, i);
            // A phase of zero or less counts as not set, and the slot's number plus one is used
            // instead, so slot 0 stands for phase 1.
            const int phase =
                animator && animator->GetInteger("Phase") > 0 ? animator->GetInteger("Phase") : i + 1;
            // A slight growth from 0.9 to full size goes with the fade.
            BabyPictures::Embryo(ctx.draw, c, size * (0.9f + 0.1f * EaseOut(on)), phase,
                                 static_cast<float>(ctx.time), a * EaseInOut(on));
        }
    }

    static void DrawHeart(PanelContext& ctx, ImVec2 c, float size, float a) {
        const View* puls = ctx.Find(kPuls);
        if (!puls || !puls->active) {
            return;
        }
        // The disc and the heart share this factor, so they beat as one. The clamp bounds it when
        // the view's scale is extreme.
        const float beat = std::clamp(puls->transform.scale.x, 0.5f, 2.0f);
        ctx.draw->AddCircleFilled(c, size * 0.62f * beat, Theme::Fade(IM_COL32_WHITE, a), 24);
        Icons::Heart(ctx.draw, c, size * beat, Theme::Fade(Theme::kPinkDeep, a));
    }

    // The newborn: its picture in its colour and, once given, its name. The next baby is started from the
    // offer in the dock, the one place that says what it costs and what it keeps.
    static void DrawNewBaby(PanelContext& ctx, const ImRect& card, float a) {
        ImDrawList* dl = ctx.draw;
        const View* name = ctx.Find(kBabyName);
        // A name counts only when its view exists, is active and has text. The next line relies on
        // this: `named` is tested first, so a null view is not read.
        const bool named = name && name->active && !name->text.empty();
        const bool boy = named && name->GetBool("IsBoy");
        const ImVec2 c(card.GetCenter().x, card.Min.y + ctx.S(56.0f));
        // Until there is a name the colour is neutral and `boy` is false, so the card does not
        // give the sex away early.
        const ImU32 tint = named ? FigureProps::BabyColour(boy) : Art::kUnnamedBaby;
        dl->AddCircleFilled(c, ctx.S(42.0f), Theme::Fade(Theme::Mix(tint, IM_COL32_WHITE, 0.55f), a), 40);
        FigureProps::Swaddled(dl, ImVec2(c.x - ctx.S(8.0f), c.y + ctx.S(6.0f)), ctx.S(1.05f), boy,
                              Theme::Fade(Theme::kBabySkin, a), a, static_cast<float>(ctx.time));
        // With a name, the text takes the space and the heart is small beneath it. Without one, a
        // larger heart fills the same area.
        if (named) {
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(24.0f), ImVec2(card.GetCenter().x, card.Max.y - ctx.S(40.0f)),
                card.GetWidth() - ctx.S(16.0f), Theme::Fade(Theme::kText, a), name->text);
            // A boy's heart takes his own colour; otherwise it is the deep pink also used before
            // naming.
            Icons::Heart(dl, ImVec2(card.GetCenter().x, card.Max.y - ctx.S(16.0f)), ctx.S(16.0f),
                         Theme::Fade(boy ? tint : Theme::kPinkDeep, a));
        } else {
            Icons::Heart(dl, ImVec2(card.GetCenter().x, card.Max.y - ctx.S(34.0f)), ctx.S(28.0f),
                         Theme::Fade(Theme::kPinkDeep, a));
        }
    }

    static void DrawComplete(PanelContext& ctx, const ImRect& card, float a) {
        const ImVec2 c = card.GetCenter();
        const float t = static_cast<float>(ctx.time);
        Icons::Heart(ctx.draw, ImVec2(c.x - ctx.S(24.0f), c.y + ctx.S(8.0f)), ctx.S(40.0f),
                     Theme::Fade(Theme::kPink, a));
        Icons::Heart(ctx.draw, ImVec2(c.x + ctx.S(24.0f), c.y + ctx.S(8.0f)), ctx.S(40.0f),
                     Theme::Fade(Theme::kLavender, a));
        // Drawn last, so it overlaps the two lower hearts. It bobs 3 design pixels up and down
        // about every 3.1 seconds (pi), while the others stand still.
        Icons::Heart(ctx.draw, ImVec2(c.x, c.y - ctx.S(26.0f) + std::sin(t * 2.0f) * ctx.S(3.0f)),
                     ctx.S(44.0f), Theme::Fade(Theme::kPinkDeep, a));
    }
};

}  // namespace

// On the HUD layer, while the pop-up that shows the same embryo in detail registers on the modal
// one.
QV_REGISTER_PANEL(BabyPanel, kLayerHud + 30)

}  // namespace qv
