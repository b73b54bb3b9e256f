// The gains that float up from the tap pad: "UIManager/floatingText/0…7", each shown when its "IsPlay"
// trigger fires, rising and fading over 0.8 s.
#include <cmath>
#include <string>

#include "Icons.h"
#include "Motion.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/FloatingTextContract.h"

namespace qv {

namespace {

using namespace floating_text;

// Seconds a text lives after its trigger; the time since the pulse is divided by this to give the
// progress `k`.
constexpr float kSeconds = 0.8f;
// Design pixels, scaled by `ctx.S` where used.
constexpr float kRise = 120.0f;

// Holds no state of its own. The age of a text comes from `ctx.transitions`, so a frame is drawn
// purely from the views and the clock kept there.
class FloatingTextPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        if (Motion::Reduced()) {
            return;  // the gain shows in the balance alone
        }
        ImVec2 origin = ctx.Anchor("tapArea").value_or(ctx.layout.tapArea.GetCenter());
        for (int i = 0; i < kTexts.outer.max; ++i) {
            const View* view = ctx.Find(kTexts, i);
            if (!view) {
                continue;
            }
            int count = view->TriggerCount("IsPlay");
            // Asked before the tests below, so the count is also passed on in frames where the
            // text is hidden or empty. The view's path in the key gives each text its own timer.
            float since = ctx.transitions.SincePulse(view->Path() + "#IsPlay", count);
            if (!view->active || since >= kSeconds || view->text.empty()) {
                continue;
            }
            // Stays below 1, since a text as old as `kSeconds` was skipped above.
            float k = since / kSeconds;
            // Each firing leans a little left or right, the same way every run.
            int lane = (count * 7 + i * 3) % 5 - 2;
            // The lane runs from -2 to 2. For text 0, count 1 gives 7 % 5 - 2 = 0 and count 2
            // gives 14 % 5 - 2 = 2, which is 52 design pixels to the right.
            float x = origin.x + ctx.S(26.0f) * static_cast<float>(lane);
            float y = origin.y - ctx.S(kRise) * EaseOut(k);
            // Opaque for the first 0.44 s (0.55 of 0.8), then faded out over what is left.
            float alpha = k < 0.55f ? 1.0f : 1.0f - EaseInOut((k - 0.55f) / 0.45f);
            // Grows from 0.75 to 1.1 of its size in the first 0.12 s, then shrinks slowly towards
            // 1.
            float pop = k < 0.15f ? 0.75f + 0.35f * std::sin(3.14159f * 0.5f * k / 0.15f) : 1.1f - 0.1f * k;
            DrawGain(ctx, ImVec2(x, y), "+" + view->text, alpha, pop);
        }
    }

private:
    static void DrawGain(PanelContext& ctx, ImVec2 c, const std::string& text, float alpha, float pop) {
        ImDrawList* dl = ctx.draw;
        float size = ctx.S(FontSet::kNumber) * pop;
        ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, text);
        float icon = size * 0.9f;
        float total = ts.x + icon * 0.7f;
        float left = c.x - total * 0.5f;
        ImVec2 pos(std::round(left), std::round(c.y - ts.y * 0.5f));
        ImU32 outline = Theme::Fade(Theme::kEnergyDeep, alpha * 0.9f);
        float o = std::max(1.0f, ctx.S(2.0f));
        // Eight shifted copies make the outline. They must come before the white text, which
        // covers the middle; the centre copy is left out because it would lie right under that
        // text.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx != 0 || dy != 0) {
                    Shapes::Text(
                        dl, ctx.fonts.number, size,
                        ImVec2(pos.x + o * static_cast<float>(dx), pos.y + o * static_cast<float>(dy)),
                        outline, text);
                }
            }
        }
        Shapes::Text(dl, ctx.fonts.number, size, pos, Theme::Fade(IM_COL32_WHITE, alpha), text);
        Icons::Bolt(dl, ImVec2(left + ts.x + icon * 0.4f, c.y), icon, Theme::Fade(Theme::kEnergy, alpha),
                    Theme::Fade(Theme::kEnergyDeep, alpha));
    }
};

}  // namespace

QV_REGISTER_PANEL(FloatingTextPanel, kLayerEffects)

}  // namespace qv
