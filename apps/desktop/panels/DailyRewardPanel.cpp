// The daily calendar. On the game screen its icon ("UIManager/openDailyRewardPanelButton", once the game
// shows it), breathing while a day can be claimed; the covering panel while "DailyRewardPanel/panelAnimator"
// "IsOpen" is on: seven days in two rows (claimed, today, the next one marked, the rest waiting), each with
// its prize picture and value, then the video button for twice the prize and the take-once link, or, while no
// day is due, the countdown to the next one ("timer").
#include <algorithm>
#include <cmath>
#include <string>

#include "FontSet.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "Transitions.h"
#include "contracts/DailyRewardContract.h"
#include "panels/DailyGiftCells.h"

namespace qv {

namespace {

using namespace daily_reward;

// These sizes are unscaled; they go through ctx.S or ModalCard, which takes the context, before
// they reach the screen.
constexpr float kIconRadius = 28.0f;
constexpr float kIconEdge = 108.0f;  // beside the women and the roulette, on the left
constexpr float kIconTop = 333.0f;
constexpr float kCardWidth = 480.0f;
constexpr float kCardHeight = 600.0f;

// Treats a view that was not found as inactive, so callers need no null check of their own.
bool Active(const View* view) {
    return view && view->active;
}

// The icon on the game screen, drawn with the HUD under every covering panel.
class DailyRewardIcon : public Panel {
public:
    const PanelContract& Contract() const override { return kIconContract; }
    void Draw(PanelContext& ctx) override { DrawIcon(ctx); }

private:
    // Works out the visibility, places the button, then paints over it: shadow, halo, disc,
    // calendar page and badge. The halo and the badge appear only while a day is due.
    static void DrawIcon(PanelContext& ctx) {
        View* button = ctx.Find(kOpenButton);
        const View* group = ctx.Find(kGroup);
        // A group that is not found does not hide the icon; one that is found has to be shown.
        const bool on = Active(button) && (!group || PanelContext::IsShown(*group));
        const float shown =
            ctx.transitions.Visibility("UIManager/openDailyRewardPanelButton#shown", on, 0.25f);
        // Visibility is asked before this test, so the transition is told of the change even when
        // the button is gone. The null check also guards the dereference below.
        if (!button || shown <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        // The horizontal place is counted from the screen's left edge, the vertical one from the
        // stage's top.
        const ImVec2 c(ctx.layout.screen.Min.x + ctx.S(kIconEdge), ctx.layout.stage.Min.y + ctx.S(kIconTop));
        // The icon grows as it appears, from 40% of its radius to the full one: 11.2 to 28 at
        // scale 1 as the eased value goes from 0 to 1.
        float r = ctx.S(kIconRadius) * (0.4f + 0.6f * EaseOut(shown));
        ctx.PushGate(PanelContext::Gate::Shown(button));
        // The click area uses the radius before the press effect below shrinks it, so holding the
        // button cannot pull its edge away from the pointer.
        const PanelContext::ButtonState state =
            ctx.Button(*button, "DailyOpenButton", ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r));
        ctx.PopGate();
        if (state.held) {
            r *= 0.93f;
        }
        const bool due = PanelWidgets::StateOn(ctx.Find(kCalls), "IsShow");
        Shapes::SoftShadow(dl, ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), r, ctx.S(8.0f),
                           Theme::kShadow, 0.16f * shown);
        if (due) {
            // The halo reaches between 4 and 8 beyond the disc. It is drawn before the disc, so
            // just its outer ring is seen.
            const float breathe = 0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 3.0f);
            dl->AddCircleFilled(c, r + ctx.S(4.0f + 4.0f * breathe), Theme::Fade(Theme::kPink, 0.25f * shown),
                                48);
        }
        dl->AddCircleFilled(c, r, Theme::Fade(state.hovered ? Theme::kHoverFace : IM_COL32_WHITE, shown), 48);
        // A little calendar page.
        const ImVec2 pMin(c.x - r * 0.5f, c.y - r * 0.45f);
        // The page is sized by r, so it grows and shrinks with the disc.
        const ImVec2 pMax(c.x + r * 0.5f, c.y + r * 0.5f);
        dl->AddRectFilled(pMin, pMax, Theme::Fade(IM_COL32_WHITE, shown), r * 0.12f);
        dl->AddRect(pMin, pMax, Theme::Fade(Theme::kPinkDeep, shown), r * 0.12f, 0, ctx.S(2.0f));
        dl->AddRectFilled(pMin, ImVec2(pMax.x, pMin.y + r * 0.28f), Theme::Fade(Theme::kPinkDeep, shown),
                          r * 0.12f, ImDrawFlags_RoundCornersTop);
        Shapes::TextCentered(dl, ctx.fonts.number, r * 0.55f, ImVec2(c.x, c.y + r * 0.15f),
                             Theme::Fade(Theme::kPinkDeep, shown), "7");
        if (due) {
            // 0.72 r both across and up is about 1.02 r from the centre, which puts the badge on
            // the disc's rim.
            const ImVec2 badge(c.x + r * 0.72f, c.y - r * 0.72f);
            dl->AddCircleFilled(badge, ctx.S(8.0f), Theme::Fade(Theme::kPinkDeep, shown), 16);
            Shapes::TextCentered(dl, ctx.fonts.number, ctx.S(FontSet::kSmall), badge,
                                 Theme::Fade(IM_COL32_WHITE, shown), "!");
        }
    }
};

// The covering calendar. Draw decides from the animator's state whether there is anything to show
// and holds the gate open around DrawCalendar, which lays out and paints the whole card.
class DailyRewardPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override { return {"DailyRewardPanel"}; }

    void Draw(PanelContext& ctx) override {
        const View* animator = ctx.Find(kAnimator);
        const float shown = ctx.transitions.Visibility("DailyRewardPanel/panelAnimator#modal",
                                                       PanelWidgets::StateOn(animator, "IsOpen"));
        if (shown <= 0.0f) {
            return;
        }
        // The buttons inside DrawCalendar are made under this gate, so the call has to stay
        // between the push and the pop.
        ctx.PushGate(PanelContext::Gate::StateOn(animator, "IsOpen"));
        DrawCalendar(ctx, shown);
        ctx.PopGate();
    }

private:
    static void DrawCalendar(PanelContext& ctx, float shown) {
        // The eased value is the alpha for what is painted here, while ModalCard gets the plain
        // one.
        const float a = EaseInOut(shown);
        PanelWidgets::BeginModal(ctx, "##DailyRewardPanel", kAnimator.path, a);
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight, shown);
        ImDrawList* dl = ctx.draw;
        const float cx = card.GetCenter().x;

        // The title ribbon.
        const ImRect ribbon(ImVec2(card.Min.x - ctx.S(12.0f), card.Min.y + ctx.S(22.0f)),
                            ImVec2(card.Max.x + ctx.S(12.0f), card.Min.y + ctx.S(76.0f)));
        // Two tones from two rectangles: the deep one fills the ribbon, then the lighter one
        // covers its upper half, rounded at the top corners alone so the middle edge is straight.
        dl->AddRectFilled(ribbon.Min, ribbon.Max, Theme::Fade(Theme::kPinkDeep, a), ctx.S(10.0f));
        dl->AddRectFilled(ribbon.Min, ImVec2(ribbon.Max.x, ribbon.GetCenter().y),
                          Theme::Fade(Theme::kPink, a), ctx.S(10.0f), ImDrawFlags_RoundCornersTop);
        PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(30.0f), ribbon.GetCenter(),
                                      ribbon.GetWidth() - ctx.S(80.0f), Theme::Fade(IM_COL32_WHITE, a),
                                      ctx.Text(kTitle));

        // Seven days: four above, three below, the seventh wider.
        const float gap = ctx.S(10.0f);
        // The ribbon ends 76 below the card's top, so the cells start 20 under it.
        const float top = card.Min.y + ctx.S(96.0f);
        const float cellH = ctx.S(150.0f);
        const float inner = card.GetWidth() - ctx.S(40.0f);
        // Four cells and three gaps fill the inner width: at scale 1, (440 - 30) / 4 = 102.5.
        const float w4 = (inner - 3.0f * gap) / 4.0f;
        for (int i = 0; i < 7; ++i) {
            const int row = i < 4 ? 0 : 1;
            // Index 5, the sixth day, lands in row 1, column 1.
            const int col = i < 4 ? i : i - 4;
            float x = card.Min.x + ctx.S(20.0f) + static_cast<float>(col) * (w4 + gap);
            float w = w4;
            if (i == 6) {
                // The last day takes what two cells and their gaps leave: 440 - 2 * 112.5 = 215,
                // so the lower row ends flush with the upper one.
                w = inner - 2.0f * (w4 + gap);
            }
            if (row == 1) {
                x = card.Min.x + ctx.S(20.0f) + static_cast<float>(col) * (w4 + gap);
            }
            const float y = top + static_cast<float>(row) * (cellH + gap);
            const ImRect cell(ImVec2(x, y), ImVec2(x + w, y + cellH));
            const View* bg = ctx.Find(kBackground, i);
            DailyGiftCells::State state = DailyGiftCells::State::Waiting;
            // The order settles overlaps: a taken background wins over an active frame, and a
            // frame over the marker. A day with none of these is waiting.
            if (bg && bg->sprite == "rewardBgSpriteTaken") {
                state = DailyGiftCells::State::Taken;
            } else if (Active(ctx.Find(kFrame, i))) {
                state = DailyGiftCells::State::Due;
            } else if (Active(ctx.Find(kMarker, i))) {
                state = DailyGiftCells::State::Next;
            }
            const View* day = ctx.Find(kDay, i);
            const View* icon = ctx.Find(kIcon, i);
            const View* value = ctx.Find(kValue, i);
            const View* unit = ctx.Find(kUnit, i);
            // A view that is not found gives an empty string, so the cell is still drawn; an empty
            // sprite name ends up as the gift box.
            DailyGiftCells::Cell(ctx, cell, state, day ? day->text : "", icon ? icon->sprite : "",
                                 value ? value->text : "", unit ? unit->text : "", a);
        }

        // The take buttons, or the countdown.
        const ImRect below(ImVec2(card.Min.x + ctx.S(20.0f), top + 2.0f * cellH + 2.0f * gap + ctx.S(8.0f)),
                           ImVec2(card.Max.x - ctx.S(20.0f), card.Max.y - ctx.S(16.0f)));
        // The info view decides between the two, so they never share the area. At scale 1 it runs
        // from 424 to 584 below the card's top, 160 high, and the buttons need 112 of that.
        if (Active(ctx.Find(kInfo))) {
            const View* timer = ctx.Find(kTimer);
            // With the timer inactive or not found, the pill is drawn without a time.
            DailyGiftCells::Countdown(ctx, below, ctx.Text(kEvery24h), Active(timer) ? timer->text : "", a);
        } else {
            DailyGiftCells::Buttons(ctx, ctx.Find(kTakeX2), ctx.Find(kTake), below, ctx.Text(kClaim),
                                    ctx.Text(kNoThanks), a);
        }
        // Centred just inside the card's top right corner and drawn after the ribbon, so the
        // ribbon's end cannot cover it.
        if (View* close = ctx.Find(kClose); close && close->active) {
            PanelWidgets::CloseButton(ctx, *close, ImVec2(card.Max.x - ctx.S(6.0f), card.Min.y + ctx.S(6.0f)),
                                      ctx.S(20.0f), a);
        }
        (void)cx;
        PanelWidgets::EndModal();
    }
};

}  // namespace

// Two registrations, because the icon belongs to the HUD layer while the calendar has to cover it
// from the modal layer.
QV_REGISTER_PANEL(DailyRewardIcon, kLayerHud + 40)
QV_REGISTER_PANEL(DailyRewardPanel, kLayerModal + 25)

}  // namespace qv
