// Reward bursts: the sparks of "EffectsCoffeeManager.Energy/particles/…" and "…Diamonds/particles/…" drawn
// where the game has them (design pixels), the flight bent onto the HUD icon the readout really drew, so a
// spark lands on the icon whatever the window's shape. None with reduced motion.
#include <string>

#include "Icons.h"
#include "Motion.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "Theme.h"
#include "contracts/RewardBurstContract.h"
#include "presentation/PresentationViews.h"

namespace qv {

namespace {

using namespace reward_burst;

struct Burst {
    const IndexedViewName* sparks;
    const char* anchor;
    bool energy;
    float targetX, targetY;  // the icon in design pixels, as the game aims
};
constexpr Burst kBursts[] = {
    {&kEnergySparks, "energyIcon", true, PresentationViews::kEnergyIconX, PresentationViews::kEnergyIconY},
    {&kDiamondSparks, "diamondIcon", false, PresentationViews::kDiamondIconX,
     PresentationViews::kDiamondIconY},
};

class RewardBurstPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        if (Motion::Reduced()) {
            return;  // the counter still counts the reward; nothing flies to it
        }
        for (const Burst& b : kBursts) {
            const ImVec2 aimed = At(ctx, ImVec2(b.targetX, b.targetY));
            const ImVec2 icon = ctx.Anchor(b.anchor).value_or(aimed);
            for (int i = 0; i < b.sparks->outer.max; ++i) {
                const View* spark = ctx.Find(*b.sparks, i);
                if (!spark || !spark->active) {
                    continue;
                }
                const float fly = spark->fill;
                const ImVec2 at = At(ctx, ImVec2(spark->transform.position.x, spark->transform.position.y));
                const ImVec2 p(at.x + (icon.x - aimed.x) * fly, at.y + (icon.y - aimed.y) * fly);
                DrawSpark(ctx, b, p, ctx.S(spark->transform.scale.x) * (1.0f - 0.5f * fly));
            }
        }
    }

private:
    // Design pixels of the game's screen to the window.
    static ImVec2 At(const PanelContext& ctx, ImVec2 design) {
        return ImVec2(ctx.layout.screen.Min.x + ctx.S(design.x), ctx.layout.screen.Min.y + ctx.S(design.y));
    }

    static void DrawSpark(PanelContext& ctx, const Burst& b, ImVec2 p, float size) {
        ImDrawList* dl = ctx.draw;
        dl->AddCircleFilled(p, size * 0.75f, Theme::Fade(IM_COL32_WHITE, 0.55f), 20);
        if (b.energy) {
            Icons::Bolt(dl, p, size, Theme::kEnergy, Theme::kEnergyDeep);
        } else {
            Icons::Diamond(dl, p, size, Theme::kDiamond, Theme::kDiamondDeep);
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(RewardBurstPanel, kLayerEffects + 10)

}  // namespace qv
