// The gift chain. On the game screen its icon ("UIManager/openGiftRewardPanelButton", once the game shows
// it), glowing while a gift waits to be taken, with the countdown to the next gift under it while the game
// shows that ("UIManager/giftTimerMainUIParent"); the covering panel while "GiftRewardPanel/panelAnimator"
// "IsOpen" is on: the five gifts along a ribbon (taken, available, the next one marked, the rest with their
// minutes), the line of the game ("readyToGiftText"), then the video button for twice the gift and the
// take-once link, or the countdown ("UIManager/giftTimerInPanelText") while none is due.
#include <cmath>
#include <string>

#include "FontSet.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "Transitions.h"
#include "contracts/GiftRewardContract.h"
#include "panels/DailyGiftCells.h"

namespace qv {

namespace {

using namespace gift_reward;

// Two panels draw one feature here: a round icon on the game screen and a modal card with five
// gifts. Neither keeps fields of its own; each Draw reads the views again and takes its fade from
// ctx.transitions, returning early once that fade is zero. Around anything clickable a gate is
// pushed and then popped, tied to the game's current state and not to the fade, so something on
// its way out can still be seen but takes no clicks. The card sorts each gift into one state, then
// fills the space below the ribbon with either the countdown or the claim buttons.
constexpr float kIconRadius = 28.0f;
constexpr float kIconEdge = 108.0f;  // beside the roulette, on the left
// Measured down from the top of the stage, while kIconEdge runs from the left side of the screen.
// Together they give the centre of the icon, not its corner.
constexpr float kIconTop = 403.0f;
constexpr float kCardWidth = 500.0f;
constexpr float kCardHeight = 520.0f;

// A null view counts as inactive, so the result of Find can be passed in unchecked.
bool Active(const View* view) {
    return view && view->active;
}

// Every measure is a multiple of r, so the box scales as a whole around c. With r = 100 the body
// is 124 wide and runs from 30 above c to 62 below it, while the bow reaches 78 above, so the
// drawing is taller above c than below.
void GiftBox(ImDrawList* dl, ImVec2 c, float r, float alpha) {
    const ImVec2 min(c.x - r * 0.62f, c.y - r * 0.3f);
    const ImVec2 max(c.x + r * 0.62f, c.y + r * 0.62f);
    dl->AddRectFilled(min, max, Theme::Fade(Theme::kPink, alpha), r * 0.1f);
    // The lid overlaps the top of the body by 0.08 r and is wider by the same amount on each side,
    // so it has to be painted after the body.
    dl->AddRectFilled(ImVec2(min.x - r * 0.08f, min.y - r * 0.22f),
                      ImVec2(max.x + r * 0.08f, min.y + r * 0.08f), Theme::Fade(Theme::kPinkDeep, alpha),
                      r * 0.08f);
    // The upright band runs from the top of the lid to the bottom of the body. Painted any
    // earlier, it would be covered by one of them.
    dl->AddRectFilled(ImVec2(c.x - r * 0.1f, min.y - r * 0.22f), ImVec2(c.x + r * 0.1f, max.y),
                      Theme::Fade(Theme::kEnergy, alpha));
    dl->AddCircleFilled(ImVec2(c.x - r * 0.2f, min.y - r * 0.32f), r * 0.16f,
                        Theme::Fade(Theme::kEnergy, alpha), 12);
    dl->AddCircleFilled(ImVec2(c.x + r * 0.2f, min.y - r * 0.32f), r * 0.16f,
                        Theme::Fade(Theme::kEnergy, alpha), 12);
}

// The icon on the game screen, drawn with the HUD under every covering panel.
class GiftRewardIcon : public Panel {
public:
    const PanelContract& Contract() const override { return kIconContract; }
    void Draw(PanelContext& ctx) override { DrawIcon(ctx); }

private:
    static void DrawIcon(PanelContext& ctx) {
        View* button = ctx.Find(kOpenButton);
        const View* group = ctx.Find(kGroup);
        // A missing group does not hide the icon, but a missing button does.
        const bool on = Active(button) && (!group || PanelContext::IsShown(*group));
        const float shown =
            ctx.transitions.Visibility("UIManager/openGiftRewardPanelButton#shown", on, 0.25f);
        // The fade may still be above zero after the button view is gone, so the pointer needs its
        // own test before it is dereferenced below.
        if (!button || shown <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        const ImVec2 c(ctx.layout.screen.Min.x + ctx.S(kIconEdge), ctx.layout.stage.Min.y + ctx.S(kIconTop));
        // The icon grows from 40% to its full radius while it appears: at an eased value of 0.5
        // the factor is 0.7, which gives 19.6 of the 28 units.
        float r = ctx.S(kIconRadius) * (0.4f + 0.6f * EaseOut(shown));
        ctx.PushGate(PanelContext::Gate::Shown(button));
        const PanelContext::ButtonState state =
            ctx.Button(*button, "GiftImage", ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r));
        ctx.PopGate();
        // The shrink comes after the button has received its rectangle, so a press makes the
        // drawing smaller but not the clickable area.
        if (state.held) {
            r *= 0.93f;
        }
        const bool due = PanelWidgets::StateOn(ctx.Find(kCalls), "IsShow");
        Shapes::SoftShadow(dl, ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), r, ctx.S(8.0f),
                           Theme::kShadow, 0.16f * shown);
        if (due) {
            // Moves the sine from -1..1 to 0..1, so the halo reaches between 4 and 8 units beyond
            // the icon. It is painted before the disc, which leaves just that outer ring in view.
            const float breathe = 0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 3.0f);
            dl->AddCircleFilled(c, r + ctx.S(4.0f + 4.0f * breathe),
                                Theme::Fade(Theme::kEnergy, 0.3f * shown), 48);
        }
        dl->AddCircleFilled(c, r, Theme::Fade(state.hovered ? Theme::kHoverFace : IM_COL32_WHITE, shown), 48);
        // The box sways sideways by up to 1.5 units, at twice the rate of the halo, and stands
        // still when no gift is due.
        const float wobble = due ? std::sin(static_cast<float>(ctx.time) * 6.0f) * ctx.S(1.5f) : 0.0f;
        GiftBox(dl, ImVec2(c.x + wobble, c.y + r * 0.05f), r * 0.75f, shown);
        const View* parent = ctx.Find(kMainTimerParent);
        const View* countdown = ctx.Find(kMainTimer);
        // The parent's active flag decides whether the countdown shows; the countdown view itself
        // only needs to exist and have text.
        if (Active(parent) && countdown && !countdown->text.empty()) {
            const float size = ctx.S(FontSet::kSmall);
            const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, countdown->text);
            // The pill starts 4 units right of the disc and is 16 units wider than its text, 8 on
            // each side. It is placed from r, so it moves along when the icon grows or is pressed.
            const ImVec2 min(c.x + r + ctx.S(4.0f), c.y - ts.y * 0.5f - ctx.S(3.0f));
            const ImVec2 max(min.x + ts.x + ctx.S(16.0f), c.y + ts.y * 0.5f + ctx.S(3.0f));
            dl->AddRectFilled(min, max, Theme::Fade(Theme::kPinkDeep, shown), ctx.S(9.0f));
            Shapes::TextCentered(dl, ctx.fonts.number, size,
                                 ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f),
                                 Theme::Fade(IM_COL32_WHITE, shown), countdown->text);
        }
    }
};

class GiftRewardPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    // Claiming this owner makes ModalStandInPanel skip it, so no plain card is drawn for the same
    // panel.
    std::vector<std::string> Owners() const override { return {"GiftRewardPanel"}; }

    void Draw(PanelContext& ctx) override {
        const View* animator = ctx.Find(kAnimator);
        const float shown = ctx.transitions.Visibility("GiftRewardPanel/panelAnimator#modal",
                                                       PanelWidgets::StateOn(animator, "IsOpen"));
        if (shown <= 0.0f) {
            return;
        }
        ctx.PushGate(PanelContext::Gate::StateOn(animator, "IsOpen"));
        DrawChain(ctx, shown);
        ctx.PopGate();
    }

private:
    static void DrawChain(PanelContext& ctx, float shown) {
        const float a = EaseInOut(shown);
        PanelWidgets::BeginModal(ctx, "##GiftRewardPanel", kAnimator.path, a);
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight, shown);
        ImDrawList* dl = ctx.draw;
        const float cx = card.GetCenter().x;

        // The box on top and the game's line under it.
        GiftBox(dl, ImVec2(cx, card.Min.y + ctx.S(70.0f)), ctx.S(56.0f), a);
        if (const View* ready = ctx.Find(kReady); ready && !ready->text.empty()) {
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(FontSet::kTitle), ImVec2(cx, card.Min.y + ctx.S(136.0f)),
                card.GetWidth() - ctx.S(60.0f), Theme::Fade(Theme::kText, a), ready->text);
        }

        // Five gifts along a ribbon.
        const float gap = ctx.S(8.0f);
        const float left = card.Min.x + ctx.S(16.0f);
        // Five cells and four gaps share the card width less 16 units at each side. For a card 500
        // units wide that is (500 - 32 - 32) / 5 = 87.2 units per cell.
        const float w = (card.GetWidth() - ctx.S(32.0f) - 4.0f * gap) / 5.0f;
        const float top = card.Min.y + ctx.S(166.0f);
        const float h = ctx.S(146.0f);
        // The ribbon is 8 units thick at half the cell height and is painted first, so the cells
        // lie over it.
        dl->AddRectFilled(ImVec2(left, top + h * 0.5f - ctx.S(4.0f)),
                          ImVec2(card.Max.x - ctx.S(16.0f), top + h * 0.5f + ctx.S(4.0f)),
                          Theme::Fade(Theme::kLavender, a * 0.5f), ctx.S(4.0f));
        for (int i = 0; i < 5; ++i) {
            const float x = left + static_cast<float>(i) * (w + gap);
            const ImRect cell(ImVec2(x, top), ImVec2(x + w, top + h));
            const View* bg = ctx.Find(kBackground, i);
            DailyGiftCells::State state = DailyGiftCells::State::Waiting;
            // The order of the tests is the rule: taken wins over due, and due wins over next. A
            // gift with both its frame and its marker active is therefore drawn as due, and one
            // that matches nothing stays waiting.
            if (bg && bg->sprite == "rewardBgSpriteTaken") {
                state = DailyGiftCells::State::Taken;
            } else if (Active(ctx.Find(kFrame, i))) {
                state = DailyGiftCells::State::Due;
            } else if (Active(ctx.Find(kMarker, i))) {
                state = DailyGiftCells::State::Next;
            }
            const View* bottom = ctx.Find(kBottom, i);
            const View* icon = ctx.Find(kIcon, i);
            const View* value = ctx.Find(kValue, i);
            const View* unit = ctx.Find(kUnit, i);
            // A view that is not found contributes an empty string, so a cell is still drawn when
            // some of its parts are absent.
            DailyGiftCells::Cell(ctx, cell, state, bottom ? bottom->text : "", icon ? icon->sprite : "",
                                 value ? value->text : "", unit ? unit->text : "", a);
        }

        // What is left under the ribbon: in a card 520 units high it begins at 166 + 146 + 20 =
        // 332 and ends at 504, so 172 units remain for the countdown or the buttons.
        const ImRect below(ImVec2(card.Min.x + ctx.S(20.0f), top + h + ctx.S(20.0f)),
                           ImVec2(card.Max.x - ctx.S(20.0f), card.Max.y - ctx.S(16.0f)));
        // An active info view selects the countdown. If it is inactive or not found, the claim
        // buttons are drawn instead, so the two never share the space.
        if (Active(ctx.Find(kInfo))) {
            const View* timer = ctx.Find(kPanelTimer);
            DailyGiftCells::Countdown(ctx, below, ctx.Text(kNextGift), timer ? timer->text : "", a);
            PanelWidgets::FitTextCentered(dl, ctx.fonts.small, ctx.S(FontSet::kSmall),
                                          ImVec2(cx, below.Min.y + ctx.S(106.0f)), below.GetWidth(),
                                          Theme::Fade(Theme::kTextSoft, a), ctx.Text(kEvery24h));
        } else {
            DailyGiftCells::Buttons(ctx, ctx.Find(kTakeX2), ctx.Find(kTake), below, ctx.Text(kClaim),
                                    ctx.Text(kNoThanks), a);
        }
        if (View* close = ctx.Find(kClose); close && close->active) {
            PanelWidgets::CloseButton(ctx, *close, ImVec2(card.Max.x - ctx.S(6.0f), card.Min.y + ctx.S(6.0f)),
                                      ctx.S(20.0f), a);
        }
        // Closes what BeginModal opened, so a return added anywhere above would leave the pair
        // unbalanced.
        PanelWidgets::EndModal();
    }
};

}  // namespace

QV_REGISTER_PANEL(GiftRewardIcon, kLayerHud + 40)
QV_REGISTER_PANEL(GiftRewardPanel, kLayerModal + 26)

}  // namespace qv
