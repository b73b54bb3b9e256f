// The booster icons down the right of the woman below the baby card (autoclick, energy x2, add energy) and
// the free diamonds in the top right beside the energy readout: each grows in while its
// "openBonusPanelButton" "IsShow" is on and opens its offer. A running booster's slot holds its countdown
// instead ("timerPanel" "IsShow", "timerText"); the icon coming back while the countdown runs is the
// extension offer. While autoclick taps ("AutoclickScript/indicator"), a hand over the tap pad dips on each
// of the pad's pulses; while
// energy counts double ("EnergyX2Script/indicator"), a badge glows by the pad.
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/BoosterIconsContract.h"
#include "panels/BoosterGlyphs.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace booster_icons;
using Kind = BoosterGlyphs::Kind;

struct Slot {
    Kind kind;
    const ViewName* icon;
    const ViewName* timer;  // none: no countdown
    const ViewName* time;
    bool inHud;  // the diamonds stand apart, beside the energy readout
    int row;
};
constexpr Slot kSlots[] = {
    {Kind::AutoClick, &kAutoClickIcon, &kAutoClickTimer, &kAutoClickTime, false, 0},
    {Kind::EnergyX2, &kEnergyX2Icon, &kEnergyX2Timer, &kEnergyX2Time, false, 1},
    {Kind::AddEnergy, &kAddEnergyIcon, nullptr, nullptr, false, 2},
    {Kind::Diamonds, &kDiamondsIcon, nullptr, nullptr, true, 0},
};

// Design pixels.
constexpr float kIconRadius = 28.0f;
constexpr float kRowSpacing = 68.0f;
constexpr float kEdge = 44.0f;
constexpr float kTop = 212.0f;  // below the baby card
constexpr float kHudTop = 42.0f;
constexpr float kTimerWidth = 132.0f;
constexpr float kTapDip = 0.22f;

class BoosterIconsPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        for (const Slot& slot : kSlots) {
            const float x = ctx.layout.screen.Max.x - ctx.S(kEdge);
            const ImVec2 c(x, slot.inHud ? ctx.layout.hud.Min.y + ctx.S(kHudTop)
                                         : ctx.layout.stage.Min.y +
                                               ctx.S(kTop + kRowSpacing * static_cast<float>(slot.row)));
            if (slot.timer) {
                DrawTimer(ctx, slot, c);
            }
            DrawIcon(ctx, slot, c);
        }
        DrawAutoTapHand(ctx);
        DrawDoubleMark(ctx);
    }

private:
    static void DrawIcon(PanelContext& ctx, const Slot& slot, ImVec2 c) {
        View* view = ctx.Find(*slot.icon);
        const bool on = PanelWidgets::StateOn(view, "IsShow");
        const float shown = ctx.transitions.Visibility(std::string(slot.icon->path) + "#shown", on, 0.25f);
        if (!view || shown <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        // A gentle bob and a wiggle every few seconds draw the eye to the offer.
        const float t = static_cast<float>(ctx.time) + static_cast<float>(slot.row) * 0.7f;
        const float bob = std::sin(t * 2.4f) * ctx.S(2.5f);
        const float wiggle = std::fmod(t, 4.0f) < 0.5f ? std::sin(std::fmod(t, 4.0f) * 25.0f) * 0.06f : 0.0f;
        float r = ctx.S(kIconRadius) * (0.4f + 0.6f * EaseOut(shown)) * (1.0f + wiggle);
        const ImVec2 ic(c.x, c.y + bob);
        // Only a shown icon opens its offer: never while it shrinks away.
        ctx.PushGate(PanelContext::Gate::StateOn(view, "IsShow"));
        PanelContext::ButtonState state =
            ctx.Button(*view, "Panel", ImVec2(ic.x - r, ic.y - r), ImVec2(ic.x + r, ic.y + r));
        ctx.PopGate();
        if (state.held) {
            r *= 0.93f;
        }
        const bool enabled = state.enabled;
        Shapes::SoftShadow(dl, ImVec2(ic.x - r, ic.y - r), ImVec2(ic.x + r, ic.y + r), r, ctx.S(8.0f),
                           Theme::kShadow, 0.16f * shown);
        const ImU32 ring = slot.kind == Kind::Diamonds ? Theme::kDiamond : Theme::kPink;
        // A halo that breathes behind the offer.
        const float breathe = 0.5f + 0.5f * std::sin(t * 3.0f);
        dl->AddCircleFilled(ic, r + ctx.S(4.0f + 4.0f * breathe), Theme::Fade(ring, 0.18f * shown), 48);
        const ImU32 face =
            enabled ? (state.hovered ? Theme::kHoverFace : IM_COL32_WHITE) : Theme::kIdleButton;
        dl->AddCircleFilled(ic, r, Theme::Fade(face, shown), 48);
        dl->AddCircle(ic, r - ctx.S(1.5f), Theme::Fade(Theme::Mix(ring, IM_COL32_WHITE, 0.35f), shown), 48,
                      ctx.S(2.5f));
        BoosterGlyphs::Draw(dl, slot.kind, ic, r * 1.35f, shown, !enabled);
    }

    static void DrawTimer(PanelContext& ctx, const Slot& slot, ImVec2 c) {
        const View* timer = ctx.Find(*slot.timer);
        const bool on = PanelWidgets::StateOn(timer, "IsShow");
        const float shown = ctx.transitions.Visibility(std::string(slot.timer->path) + "#shown", on, 0.25f);
        if (shown <= 0.0f) {
            return;
        }
        const View* time = ctx.Find(*slot.time);
        ImDrawList* dl = ctx.draw;
        const float a = EaseOut(shown);
        const float h = ctx.S(48.0f);
        const float right = c.x + ctx.S(kIconRadius) + ctx.S(6.0f) * (1.0f - a);
        const ImVec2 min(right - ctx.S(kTimerWidth) * (0.6f + 0.4f * a), c.y - h * 0.5f);
        const ImVec2 max(right, c.y + h * 0.5f);
        const ImU32 accent = slot.kind == Kind::EnergyX2 ? Theme::kEnergy : Theme::kPink;
        Shapes::SoftShadow(dl, min, max, h * 0.5f, ctx.S(6.0f), Theme::kShadow, 0.14f * a);
        dl->AddRectFilled(min, max, Theme::Fade(IM_COL32_WHITE, a), h * 0.5f);
        dl->AddRect(min, max, Theme::Fade(Theme::Mix(accent, IM_COL32_WHITE, 0.3f), a), h * 0.5f, 0,
                    ctx.S(2.5f));
        // The picture in a tinted disc that beats once a second, in time with the countdown.
        const float beat = std::exp(-std::fmod(static_cast<float>(ctx.time), 1.0f) * 6.0f);
        const ImVec2 ic(max.x - h * 0.5f, c.y);
        dl->AddCircleFilled(ic, h * 0.5f - ctx.S(4.0f) + ctx.S(1.5f) * beat,
                            Theme::Fade(Theme::Mix(accent, IM_COL32_WHITE, 0.75f), a), 32);
        BoosterGlyphs::Draw(dl, slot.kind, ic, h * 0.78f, a);
        if (time && !time->text.empty()) {
            PanelWidgets::FitTextCentered(dl, ctx.fonts.number, ctx.S(FontSet::kNumber) * 0.85f,
                                          ImVec2((min.x + ic.x - h * 0.5f) * 0.5f, c.y),
                                          ic.x - h * 0.5f - min.x - ctx.S(12.0f),
                                          Theme::Fade(Theme::kText, a), time->text);
        }
    }

    // While the autoclick runs, a hand over the pad taps it: it dips on each of the pad's pulses. It follows
    // the run, not the countdown, so it stays while an extension offer takes the countdown's place.
    static void DrawAutoTapHand(PanelContext& ctx) {
        const View* mark = ctx.Find(kAutoClickMark);
        const bool running = mark && mark->active;
        const float shown = ctx.transitions.Visibility("BoosterIcons#autoTapHand", running, 0.3f);
        const View* pad = ctx.Find(kTapButton);
        if (shown <= 0.0f || !pad || !pad->active) {
            return;
        }
        const float since = ctx.transitions.SincePulse("BoosterIcons#autoTap", pad->TriggerCount("IsPlay"));
        const float dip = since < kTapDip ? std::sin(3.14159f * since / kTapDip) : 0.0f;
        const ImRect& area = ctx.layout.tapArea;
        const ImVec2 tip(area.GetCenter().x + ctx.S(46.0f) - ctx.S(10.0f) * dip,
                         area.GetCenter().y + ctx.S(10.0f) + ctx.S(14.0f) * dip);
        const float a = EaseOut(shown);
        BoosterGlyphs::Hand(ctx.draw, tip, ctx.S(80.0f), Theme::Fade(Art::kHandSkin, a),
                            Theme::Fade(Theme::kPinkDeep, a));
    }

    // While energy counts double: an "x2" badge by the pad, glowing.
    static void DrawDoubleMark(PanelContext& ctx) {
        const View* mark = ctx.Find(kEnergyX2Mark);
        const float shown = ctx.transitions.Visibility(std::string(kEnergyX2Mark.path) + "#shown",
                                                       mark && mark->active, 0.3f);
        if (shown <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        const float a = EaseOut(shown);
        const ImRect& area = ctx.layout.tapArea;
        const ImVec2 c(area.GetCenter().x - ctx.S(92.0f), area.GetCenter().y - ctx.S(58.0f));
        const float glow = 0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 4.0f);
        const float r = ctx.S(26.0f) * (0.6f + 0.4f * a);
        dl->AddCircleFilled(c, r + ctx.S(6.0f + 4.0f * glow), Theme::Fade(Theme::kEnergy, 0.25f * a), 40);
        dl->AddCircleFilled(c, r, Theme::Fade(Theme::kPinkDeep, a), 40);
        dl->AddCircle(c, r, Theme::Fade(IM_COL32_WHITE, a), 40, ctx.S(3.0f));
        Shapes::TextCentered(dl, ctx.fonts.number, ctx.S(24.0f), c, Theme::Fade(IM_COL32_WHITE, a), "x2");
    }
};

}  // namespace

QV_REGISTER_PANEL(BoosterIconsPanel, kLayerHud + 20)

}  // namespace qv
