// The tutorial over the game: while its background is up the screen is dimmed everywhere but around the one
// live control, which keeps its own drawing under a pulsing ring and a pointing finger, with the hint beside
// it. An empty window over the whole screen takes the pointer, so nothing else can be pressed; the control's
// name is put under the pointer for the game, which presses the control itself when the finger lifts on it.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/TutorialOverlayContract.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

namespace T = tutorial_overlay;

constexpr float kDim = 0.75f;

class TutorialOverlayPanel : public Panel {
public:
    const PanelContract& Contract() const override { return T::kContract; }
    std::vector<std::string> Owners() const override { return {"TutorialManager", "BabyInfoPanelTutr"}; }

    void Draw(PanelContext& ctx) override {
        const View* background = ctx.Find(T::kBackground);
        const View* live = ctx.Find(T::kLiveControl);
        const std::string control = live && live->active ? live->text : std::string();
        const View* controlView = FindControl(ctx, control);
        const float shown =
            ctx.transitions.Visibility("TutorialManager#overlay", background && background->active);
        if (shown <= 0.0f) {
            return;
        }
        const ImRect& window = ctx.layout.window;

        // The card controls of the tutorial itself (the way back, the baby-info hint) are drawn here.
        ImRect hole;
        bool hasHole = false;
        if (controlView) {
            if (const HitMap::Element* drawn = ctx.hits.FindView(control)) {
                hole = ImRect(drawn->min, drawn->max);
                hasHole = true;
            }
        }

        ImGui::SetNextWindowPos(window.Min);
        ImGui::SetNextWindowSize(window.GetSize());
        ImGui::Begin("##tutorial-overlay", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                         ImGuiWindowFlags_NoNavFocus | ImGuiWindowFlags_NoScrollWithMouse |
                         ImGuiWindowFlags_NoNav);
        // Above every window of the screen, room mode's too, from the frame it appears.
        if (ImGui::IsWindowAppearing()) {
            ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        }
        ImDrawList* draw = ImGui::GetWindowDrawList();
        const ImU32 dim = Theme::Fade(Theme::kDim, kDim * shown);
        ctx.Element("TutorialBackground", std::string(T::kBackground.path), window.Min, window.Max);
        if (hasHole) {
            const float pad = ctx.S(6.0f);
            hole.Expand(pad);
            // Four strips round the control: it stays as its own panel drew it, above the dark.
            draw->AddRectFilled(window.Min, ImVec2(window.Max.x, hole.Min.y), dim);
            draw->AddRectFilled(ImVec2(window.Min.x, hole.Max.y), window.Max, dim);
            draw->AddRectFilled(ImVec2(window.Min.x, hole.Min.y), ImVec2(hole.Min.x, hole.Max.y), dim);
            draw->AddRectFilled(ImVec2(hole.Max.x, hole.Min.y), ImVec2(window.Max.x, hole.Max.y), dim);
            DrawHighlight(ctx, draw, hole, shown);
            ctx.Element(control.c_str(), control, hole.Min, hole.Max);
            DrawFinger(ctx, draw, hole, shown);
            DrawHint(ctx, draw, hole, shown);
        } else {
            draw->AddRectFilled(window.Min, window.Max, dim);
            DrawCard(ctx, draw, control, shown);
        }
        ImGui::End();
    }

private:
    // The declared control the game names as live (every one is resolved, so a control the game renames
    // fails the contracts whichever step the tests reach).
    static const View* FindControl(PanelContext& ctx, const std::string& path) {
        const View* found = nullptr;
        for (const ViewName& name : T::kViews) {
            const View* view = ctx.Find(name);
            if (!path.empty() && name.path == path) {
                found = view;
            }
        }
        return found;
    }

    static float Pulse(const PanelContext& ctx) {
        return 0.5f + 0.5f * static_cast<float>(std::sin(ctx.time * 5.0));
    }

    static void DrawHighlight(PanelContext& ctx, ImDrawList* draw, const ImRect& r, float shown) {
        const float pulse = Pulse(ctx);
        const float grow = ctx.S(2.0f + 5.0f * pulse);
        const float rounding = ctx.S(14.0f);
        draw->AddRect(ImVec2(r.Min.x - grow, r.Min.y - grow), ImVec2(r.Max.x + grow, r.Max.y + grow),
                      Theme::Fade(Theme::kEnergy, (0.45f + 0.55f * pulse) * shown), rounding, 0, ctx.S(4.0f));
        draw->AddRect(r.Min, r.Max, Theme::Fade(Theme::kCardBorder, shown), rounding, 0, ctx.S(2.0f));
    }

    // A hand pointing at the control from below it (or from above when it sits low on the screen).
    static void DrawFinger(PanelContext& ctx, ImDrawList* draw, const ImRect& r, float shown) {
        const ImRect& screen = ctx.layout.screen;
        const bool fromBelow = r.Max.y < screen.Min.y + screen.GetHeight() * 0.7f;
        const float bob = ctx.S(8.0f) * Pulse(ctx);
        const float dir = fromBelow ? 1.0f : -1.0f;
        const ImVec2 tip(r.GetCenter().x + r.GetWidth() * 0.18f,
                         (fromBelow ? r.Max.y : r.Min.y) + dir * (ctx.S(6.0f) + bob));
        const float w = ctx.S(16.0f);
        const float len = ctx.S(44.0f);
        const ImU32 skin = Theme::Fade(Art::kFingerSkin, shown);
        const ImU32 line = Theme::Fade(Theme::kText, shown);
        // The finger, then the fist it comes out of.
        const ImVec2 a(tip.x - w * 0.5f, tip.y + dir * w * 0.5f);
        const ImVec2 b(tip.x + w * 0.5f, tip.y + dir * len);
        draw->AddRectFilled(ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)),
                            ImVec2(std::max(a.x, b.x), std::max(a.y, b.y)), skin, w * 0.5f);
        draw->AddRect(ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)),
                      ImVec2(std::max(a.x, b.x), std::max(a.y, b.y)), line, w * 0.5f, 0, ctx.S(2.0f));
        const ImVec2 fist(tip.x + w * 0.6f, tip.y + dir * (len + w * 0.6f));
        draw->AddCircleFilled(fist, w * 1.25f, skin);
        draw->AddCircle(fist, w * 1.25f, line, 0, ctx.S(2.0f));
    }

    static void DrawHint(PanelContext& ctx, ImDrawList* draw, const ImRect& r, float shown) {
        const View* hint = ctx.Find(T::kHint);
        if (!hint || !hint->active || hint->text.empty()) {
            return;
        }
        const ImRect& screen = ctx.layout.screen;
        ImGui::PushFont(ctx.fonts.title);
        const float wrap = screen.GetWidth() - ctx.S(64.0f);
        const ImVec2 size = ImGui::CalcTextSize(hint->text.c_str(), nullptr, false, wrap);
        const bool below = r.Max.y < screen.Min.y + screen.GetHeight() * 0.5f;
        const float gap = ctx.S(70.0f);
        const float y = below ? r.Max.y + gap : r.Min.y - gap - size.y - ctx.S(20.0f);
        const float x = std::clamp(r.GetCenter().x - size.x * 0.5f, screen.Min.x + ctx.S(24.0f),
                                   screen.Max.x - ctx.S(24.0f) - size.x);
        const ImVec2 pad(ctx.S(14.0f), ctx.S(10.0f));
        draw->AddRectFilled(ImVec2(x - pad.x, y - pad.y), ImVec2(x + size.x + pad.x, y + size.y + pad.y),
                            Theme::Fade(Theme::kCard, shown), ctx.S(12.0f));
        Shapes::WrappedText(draw, ctx.fonts.title, ImGui::GetFontSize(), ImVec2(x, y),
                            Theme::Fade(Theme::kText, shown), hint->text, wrap);
        ImGui::PopFont();
    }

    // A control no other panel draws (the way back, the baby-info hint) or one not on screen: a card in the
    // middle of the screen with the hint, the baby's sizes where the hint has them, and the control as its
    // button.
    static void DrawCard(PanelContext& ctx, ImDrawList* draw, const std::string& control, float shown) {
        const ImRect& screen = ctx.layout.screen;
        const ImVec2 c = screen.GetCenter();
        const float w = screen.GetWidth() - ctx.S(80.0f);
        const float h = ctx.S(230.0f);
        const ImRect card(ImVec2(c.x - w * 0.5f, c.y - h * 0.5f), ImVec2(c.x + w * 0.5f, c.y + h * 0.5f));
        draw->AddRectFilled(card.Min, card.Max, Theme::Fade(Theme::kCard, shown), ctx.S(18.0f));
        const View* hint = ctx.Find(T::kHint);
        const std::string text = hint && hint->active ? hint->text : std::string();
        float y = card.Min.y + ctx.S(22.0f);
        ImGui::PushFont(ctx.fonts.title);
        const ImVec2 size = ImGui::CalcTextSize(text.c_str(), nullptr, false, w - ctx.S(40.0f));
        Shapes::WrappedText(draw, ctx.fonts.title, ImGui::GetFontSize(), ImVec2(c.x - size.x * 0.5f, y),
                            Theme::Fade(Theme::kText, shown), text, w - ctx.S(40.0f), card.Max.y);
        ImGui::PopFont();
        y += size.y + ctx.S(16.0f);
        const View* babyPanel = ctx.Find(T::kBabyInfoPanel);
        const View* mass = ctx.Find(T::kBabyMass);
        const View* height = ctx.Find(T::kBabyHeight);
        if (babyPanel && babyPanel->active) {
            ImGui::PushFont(ctx.fonts.body);
            for (const View* value : {mass, height}) {
                const std::string line = value ? value->text : std::string();
                const ImVec2 ls = ImGui::CalcTextSize(line.c_str());
                Shapes::Text(draw, ctx.fonts.body, ImGui::GetFontSize(), ImVec2(c.x - ls.x * 0.5f, y),
                             Theme::Fade(Theme::kTextSoft, shown), line);
                y += ls.y + ctx.S(6.0f);
            }
            ImGui::PopFont();
        }
        if (control.empty()) {
            return;
        }
        const ImVec2 bs(ctx.S(150.0f), ctx.S(54.0f));
        const ImRect button(ImVec2(c.x - bs.x * 0.5f, card.Max.y - bs.y - ctx.S(22.0f)),
                            ImVec2(c.x + bs.x * 0.5f, card.Max.y - ctx.S(22.0f)));
        draw->AddRectFilled(button.Min, button.Max, Theme::Fade(Theme::kPink, shown), ctx.S(27.0f));
        ImGui::PushFont(ctx.fonts.title);
        const char* label = "OK";
        const ImVec2 ls = ImGui::CalcTextSize(label);
        Shapes::Text(draw, ctx.fonts.title, ImGui::GetFontSize(),
                     ImVec2(button.GetCenter().x - ls.x * 0.5f, button.GetCenter().y - ls.y * 0.5f),
                     Theme::Fade(Theme::kTextOnAccent, shown), label);
        ImGui::PopFont();
        DrawHighlight(ctx, draw, button, shown);
        ctx.Element(control.c_str(), control, button.Min, button.Max);
        DrawFinger(ctx, draw, button, shown);
    }
};

}  // namespace

QV_REGISTER_PANEL(TutorialOverlayPanel, kLayerModal + 90)

}  // namespace qv
