// The desktop's haptics: every impulse the game plays glows along the edge of the screen, stronger for
// medium and heavy ones, lavender for "success".
#include <algorithm>

#include "PanelContext.h"
#include "PanelContract.h"
#include "PanelRegistry.h"
#include "Theme.h"

namespace qv {

namespace {

// It reads the haptics service, no views.
constexpr PanelContract kContract{"HapticFlashPanel"};

class HapticFlashPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        const Haptics& haptics = ctx.world.GetHaptics();
        // The count, not the kept list: the list is trimmed now and then and would miss a pulse.
        float since = ctx.transitions.SincePulse("Haptics#played", static_cast<int>(haptics.Count()));
        const auto& played = haptics.Played();
        if (played.empty()) {
            return;
        }
        float strength = 0.22f, seconds = 0.22f;
        ImU32 color = Theme::kPink;
        switch (played.back()) {
            case HapticStrength::Light:
                break;
            case HapticStrength::Medium:
                strength = 0.38f;
                seconds = 0.3f;
                break;
            case HapticStrength::Heavy:
                strength = 0.55f;
                seconds = 0.4f;
                color = Theme::kPinkDeep;
                break;
            case HapticStrength::Success:
                strength = 0.5f;
                seconds = 0.45f;
                color = Theme::kLavender;
                break;
        }
        if (since >= seconds) {
            return;
        }
        float a = strength * (1.0f - since / seconds);
        const ImRect& s = ctx.layout.screen;
        float w = ctx.S(22.0f);
        ImU32 edge = Theme::Fade(color, a), clear = Theme::Fade(color, 0.0f);
        ImDrawList* dl = ctx.draw;
        dl->AddRectFilledMultiColor(s.Min, ImVec2(s.Min.x + w, s.Max.y), edge, clear, clear, edge);
        dl->AddRectFilledMultiColor(ImVec2(s.Max.x - w, s.Min.y), s.Max, clear, edge, edge, clear);
        dl->AddRectFilledMultiColor(s.Min, ImVec2(s.Max.x, s.Min.y + w), edge, edge, clear, clear);
        dl->AddRectFilledMultiColor(ImVec2(s.Min.x, s.Max.y - w), s.Max, clear, clear, edge, edge);
    }
};

}  // namespace

QV_REGISTER_PANEL(HapticFlashPanel, kLayerEffects + 20)

}  // namespace qv
