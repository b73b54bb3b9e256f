// The room behind everything: the phone column's soft gradient, a few drifting bubbles, the floor.
#include <cmath>

#include "PanelContext.h"
#include "PanelContract.h"
#include "PanelRegistry.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

namespace {

// Scenery only: no views.
constexpr PanelContract kContract{"BackgroundPanel"};

class BackgroundPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        const Layout& l = ctx.layout;
        ImDrawList* dl = ctx.draw;
        if (l.screen.GetWidth() < l.window.GetWidth()) {
            dl->AddRectFilled(l.window.Min, l.window.Max, Theme::kBackdrop);
        }
        dl->AddRectFilledMultiColor(l.screen.Min, l.screen.Max, Theme::kSkyTop, Theme::kSkyTop,
                                    Theme::kSkyBottom, Theme::kSkyBottom);
        ctx.Element("Background", "", l.screen.Min, l.screen.Max);

        // Bubbles drifting slowly upward; positions follow the clock only.
        struct Bubble {
            float x, y, r, speed, alpha;
        };
        static constexpr Bubble kBubbles[] = {
            {0.10f, 0.30f, 26.0f, 0.010f, 0.30f}, {0.86f, 0.24f, 18.0f, 0.014f, 0.35f},
            {0.78f, 0.52f, 34.0f, 0.008f, 0.22f}, {0.16f, 0.62f, 14.0f, 0.016f, 0.35f},
            {0.92f, 0.70f, 22.0f, 0.011f, 0.25f}, {0.06f, 0.80f, 30.0f, 0.009f, 0.20f},
            {0.50f, 0.20f, 12.0f, 0.013f, 0.30f}, {0.30f, 0.44f, 10.0f, 0.018f, 0.35f},
        };
        const float h = l.screen.GetHeight();
        for (const Bubble& b : kBubbles) {
            float y = std::fmod(b.y - static_cast<float>(ctx.time) * b.speed + 10.0f, 1.0f);
            float sway = std::sin(static_cast<float>(ctx.time) * 0.6f + b.x * 9.0f) * ctx.S(6.0f);
            ImVec2 c(l.screen.Min.x + b.x * l.screen.GetWidth() + sway, l.screen.Min.y + y * h);
            dl->AddCircleFilled(c, ctx.S(b.r), Theme::Fade(IM_COL32_WHITE, b.alpha), 32);
        }

        // The rug the woman stands on.
        ImVec2 rug(l.stage.GetCenter().x, l.stage.Max.y - ctx.S(8.0f));
        Shapes::Ellipse(dl, rug, ImVec2(ctx.S(150.0f), ctx.S(30.0f)), Theme::Fade(Theme::kFloor, 0.7f), 0.0f,
                        64);
        Shapes::Ellipse(dl, rug, ImVec2(ctx.S(118.0f), ctx.S(21.0f)), Theme::Fade(IM_COL32_WHITE, 0.35f),
                        0.0f, 64);
    }
};

}  // namespace

QV_REGISTER_PANEL(BackgroundPanel, kLayerBackground)

}  // namespace qv
