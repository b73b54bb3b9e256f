// Reward bursts: when "UIManager/energyCoffeePS" or "UIManager/diamondCoffeePS" fires "IsPlay", sparks
// spray from the middle of the screen, then fly to the currency's icon in the HUD.
#include <cmath>
#include <string>

#include "Icons.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "Theme.h"
#include "contracts/RewardBurstContract.h"

namespace qv {

namespace {

using namespace reward_burst;

struct Burst {
    const ViewName* view;
    const char* anchor;
    bool energy;
};
constexpr Burst kBursts[] = {
    {&kEnergyBurst, "energyIcon", true},
    {&kDiamondBurst, "diamondIcon", false},
};
constexpr int kParticles = 16;
constexpr float kSpray = 0.4f;   // seconds of spraying before they turn to the icon
constexpr float kFlight = 0.8f;  // seconds of the flight

// A repeatable pseudo-random number in 0…1 for particle `i` of firing `seed`.
float Noise(int seed, int i, int salt) {
    unsigned h = static_cast<unsigned>(seed) * 73856093u ^ static_cast<unsigned>(i) * 19349663u ^
                 static_cast<unsigned>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

class RewardBurstPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        for (const Burst& b : kBursts) {
            const View* view = ctx.Find(*b.view);
            if (!view) {
                continue;
            }
            int count = view->TriggerCount("IsPlay");
            float since = ctx.transitions.SincePulse(std::string(b.view->path) + "#IsPlay", count);
            if (since >= kSpray + kFlight) {
                continue;
            }
            ImVec2 from = ctx.layout.stage.GetCenter();
            ImVec2 to = ctx.Anchor(b.anchor).value_or(ImVec2(from.x, ctx.layout.hud.Min.y));
            // Each firing of each burst sprays its own way.
            const int seed = count * 2 + (b.energy ? 0 : 1);
            for (int i = 0; i < kParticles; ++i) {
                DrawParticle(ctx, b, seed, i, since, from, to);
            }
        }
    }

private:
    static void DrawParticle(PanelContext& ctx, const Burst& b, int seed, int i, float since, ImVec2 from,
                             ImVec2 to) {
        float angle = Noise(seed, i, 1) * 6.2831853f;
        float reach = ctx.S(60.0f + 90.0f * Noise(seed, i, 2));
        float spray = EaseOut(std::min(1.0f, since / kSpray));
        ImVec2 out(from.x + std::cos(angle) * reach * spray, from.y + std::sin(angle) * reach * spray);
        // Later particles leave a little later, so they arrive as a stream.
        float delay = 0.25f * Noise(seed, i, 3);
        float fly = since <= kSpray
                        ? 0.0f
                        : EaseInOut((since - kSpray - delay * kFlight) / (kFlight * (1.0f - delay)));
        ImVec2 p(out.x + (to.x - out.x) * fly, out.y + (to.y - out.y) * fly);
        float size = ctx.S(18.0f + 8.0f * Noise(seed, i, 4)) * (1.0f - 0.5f * fly);
        float alpha = fly >= 1.0f ? 0.0f : 1.0f;
        ImDrawList* dl = ctx.draw;
        dl->AddCircleFilled(p, size * 0.75f, Theme::Fade(IM_COL32_WHITE, alpha * 0.55f), 20);
        if (b.energy) {
            Icons::Bolt(dl, p, size, Theme::Fade(Theme::kEnergy, alpha),
                        Theme::Fade(Theme::kEnergyDeep, alpha));
        } else {
            Icons::Diamond(dl, p, size, Theme::Fade(Theme::kDiamond, alpha),
                           Theme::Fade(Theme::kDiamondDeep, alpha));
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(RewardBurstPanel, kLayerEffects + 10)

}  // namespace qv
