// The tap pad below the woman: clicking it clicks "UIManager/energyEarnButton". It bounces and sends out
// a ripple on the button's "IsPlay" pulse, and looks greyed out while the button is not interactable.
#include <cmath>

#include "Icons.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/TapAreaContract.h"

namespace qv {

namespace {

using namespace tap_area;

// Draws a round pad from back to front after asking the button for its state, since held, hovered
// and enabled choose its size and colours. Two radii run through Draw: one follows the visibility
// and sets the clickable box, the other adds the press or bounce and is used for the drawing
// alone. Time since the last "IsPlay" pulse drives both the bounce and the ripple.
constexpr float kRadius = 70.0f;
constexpr float kBounceSeconds = 0.18f;
constexpr float kRippleSeconds = 0.5f;

class TapAreaPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        View* button = ctx.Find(kTapButton);
        const ImRect& area = ctx.layout.tapArea;
        ImVec2 c(area.GetCenter().x, area.GetCenter().y - ctx.S(6.0f));
        // Set before the early return, so the anchor is there even while the pad is hidden. It
        // uses the full radius and stays still through the bounce.
        ctx.SetAnchor("tapArea", ImVec2(c.x, c.y - ctx.S(kRadius)));
        float shown =
            ctx.transitions.Visibility(std::string(kTapButton.path) + "#shown", button && button->active);
        // Visibility alone is not enough: the view may be missing while the value is still above
        // zero, and the code below reads through the pointer.
        if (!button || shown <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        // Grows from 60% to full size: where EaseOut gives 0.5, a radius of 70 becomes 56.
        const float r = ctx.S(kRadius) * (0.6f + 0.4f * EaseOut(shown));

        float sincePlay = ctx.transitions.SincePulse(std::string(kTapButton.path) + "#IsPlay",
                                                     button->TriggerCount("IsPlay"));
        // The box is built from the unbounced radius, so shrinking under a press cannot move its
        // edge away from the pointer.
        PanelContext::ButtonState state = ctx.Button(*button, "EnergyEarnButtonAnimator",
                                                     ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r));
        const bool enabled = state.enabled;

        // Holding wins over the bounce. Otherwise half a sine wave swells the pad to 1.07 at 0.09
        // s and brings it back to 1 at 0.18 s, so it ends without a jump.
        float scale = 1.0f;
        if (state.held) {
            scale = 0.93f;
        } else if (sincePlay < kBounceSeconds) {
            scale = 1.0f + 0.07f * std::sin(3.14159f * sincePlay / kBounceSeconds);
        }
        // Swings between 0 and 1 about every 2.9 seconds.
        float idle = 0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 2.2f);
        float rr = r * scale;
        const float alpha = shown;

        ImU32 main = enabled ? Theme::kEnergy : Theme::kDisabled;
        ImU32 deep = enabled ? Theme::kEnergyDeep : Theme::Mix(Theme::kDisabled, Theme::kText, 0.25f);
        // Halo that breathes while the pad waits for a tap.
        if (enabled) {
            // Largest and faintest first, at 0.07, 0.14 and 0.21 of the alpha; the discs overlap,
            // so the glow thickens towards the pad.
            for (int i = 3; i >= 1; --i) {
                float grow = ctx.S(10.0f) * static_cast<float>(i) + ctx.S(4.0f) * idle;
                dl->AddCircleFilled(
                    c, rr + grow, Theme::Fade(Theme::kEnergy, alpha * 0.07f * static_cast<float>(4 - i)), 64);
            }
        }
        if (sincePlay < kRippleSeconds && enabled) {
            // Runs from 0 to 1 over the half second: at 0.25 s the ring is at half alpha. The
            // added 1 keeps the stroke from thinning to nothing.
            float k = sincePlay / kRippleSeconds;
            dl->AddCircle(c, rr + ctx.S(46.0f) * EaseOut(k), Theme::Fade(IM_COL32_WHITE, alpha * (1.0f - k)),
                          64, ctx.S(5.0f) * (1.0f - k) + 1.0f);
        }
        // Body: a soft shadow, the deep rim, then the face lit from above.
        Shapes::Ellipse(dl, ImVec2(c.x, c.y + rr * 0.9f), ImVec2(rr * 0.8f, rr * 0.16f),
                        Theme::Fade(Theme::kShadow, alpha * 0.15f));
        dl->AddCircleFilled(ImVec2(c.x, c.y + ctx.S(4.0f)), rr, Theme::Fade(deep, alpha), 64);
        // Covers all of the deep disc but a crescent at the bottom, which shows as the rim, so it
        // must come second.
        dl->AddCircleFilled(c, rr, Theme::Fade(main, alpha), 64);
        ImU32 lit = Theme::Mix(main, IM_COL32_WHITE, state.hovered ? 0.42f : 0.3f);
        Shapes::Ellipse(dl, ImVec2(c.x, c.y - rr * 0.2f), ImVec2(rr * 0.78f, rr * 0.62f),
                        Theme::Fade(lit, alpha));
        dl->AddCircle(c, rr - ctx.S(3.0f), Theme::Fade(IM_COL32_WHITE, alpha * 0.65f), 64, ctx.S(3.0f));
        Icons::Bolt(dl, ImVec2(c.x, c.y + ctx.S(2.0f)), rr * 1.1f, Theme::Fade(IM_COL32_WHITE, alpha),
                    Theme::Fade(deep, alpha));
        if (!button->text.empty()) {
            Shapes::TextCentered(dl, ctx.fonts.title, ctx.S(FontSet::kTitle) * 0.8f,
                                 ImVec2(c.x, c.y + rr + ctx.S(18.0f)), Theme::Fade(Theme::kText, alpha),
                                 button->text);
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(TapAreaPanel, kLayerStage + 10)

}  // namespace qv
