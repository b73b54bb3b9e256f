// The round main buttons along the bottom: each appears once the game has created its view, clicks it,
// and looks greyed out while it is not interactable. The vibration toggle shows its "TriggerOn" state;
// the room button carries the new-decor badge ("UIManager/roomNotificationGo"); the upgrades button's arrow
// turns down while the upgrades panel is open ("GeneralUpgradesUI/openUpgradesButtonStateImage").
#include <cmath>
#include <string>
#include <vector>

#include "Icons.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/MainButtonsContract.h"

namespace qv {

namespace {

using namespace main_buttons;

// Draws a centred row of round buttons from a fixed table. Draw first collects the entries whose
// view exists and has not finished fading, then spaces just those along the bottom bar, so the row
// closes up when one is gone. DrawButton takes the click through a gate, then paints shadow, face,
// icon, badge and label from what the button reports back. Fades live in ctx.transitions under the
// view path, and both steps read the same key.
enum class Icon { Upgrades, Baby, Room, Daily, Gift, Settings, Vibration };

// One row of the table. The table is constexpr, so the view names it points to must have static
// storage.
struct MainButton {
    const ViewName* view;
    const char* element;  // name under the pointer, for the game's Input
    // Chooses the drawing in DrawButton; Room also brings the badge with it.
    Icon icon;
};

// In order along the bar.
constexpr MainButton kButtons[] = {
    {&kOpenUpgrades, "Panel", Icon::Upgrades},
    {&kOpenBabyInfo, "BabyGrowingButton", Icon::Baby},
    {&kOpenRoom, "OpenRoomUpgradeModeButton", Icon::Room},
    {&kOpenSettings, "Panel", Icon::Settings},
    {&kVibration, "Panel", Icon::Vibration},
};
constexpr const char* kUpgradesOpenSprite = "upgradesIsOpenSprite";
constexpr float kButtonRadius = 31.0f;
// Distance between centres: with a radius of 31 it leaves 78 - 62 = 16 units between neighbours.
constexpr float kSpacing = 78.0f;

class MainButtonsPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        std::vector<std::pair<const MainButton*, View*>> present;
        for (const MainButton& b : kButtons) {
            View* view = ctx.Find(*b.view);
            // Asked for each table entry, also when its view is missing, which counts as hidden.
            float shown = ctx.transitions.Visibility(std::string(b.view->path) + "#shown",
                                                     view && PanelContext::IsShown(*view));
            // The view has to exist even if its fade is still running, because DrawButton takes it
            // by reference.
            if (view && shown > 0.0f) {
                present.emplace_back(&b, view);
            }
        }
        // Needed for more than saving work: size() is unsigned, so size() - 1 below would wrap to
        // a huge number for an empty list.
        if (present.empty()) {
            return;
        }
        const ImRect& bar = ctx.layout.bottomBar;
        const float spacing = ctx.S(kSpacing);
        // Half the span to the left of the middle: five buttons start 156 units left of it, four
        // start 117. A fading button keeps its place until its fade reaches zero, and then the
        // others move together.
        float x = bar.GetCenter().x - spacing * static_cast<float>(present.size() - 1) * 0.5f;
        const float y = bar.GetCenter().y - ctx.S(4.0f);
        for (const auto& [button, view] : present) {
            DrawButton(ctx, *button, *view, ImVec2(x, y));
            x += spacing;
        }
    }

private:
    static void DrawButton(PanelContext& ctx, const MainButton& b, View& view, ImVec2 c) {
        ImDrawList* dl = ctx.draw;
        // Uses the same key and condition as Draw. If they differed, the two calls would pull the
        // same fade in different directions.
        float shown =
            ctx.transitions.Visibility(std::string(b.view->path) + "#shown", PanelContext::IsShown(view));
        // Grows from 70% to full size, from 21.7 to 31 units, while the button appears.
        float r = ctx.S(kButtonRadius) * (0.7f + 0.3f * EaseOut(shown));
        // A button the game hides takes no clicks while it shrinks away.
        ctx.PushGate(PanelContext::Gate::Shown(&view));
        PanelContext::ButtonState state =
            ctx.Button(view, b.element, ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r));
        ctx.PopGate();
        const bool enabled = state.enabled;
        // The button already has its rectangle, so only the drawing shrinks under a press and the
        // pointer cannot fall off the edge because of it.
        if (state.held) {
            r *= 0.93f;
        }
        Shapes::SoftShadow(dl, ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), r, ctx.S(8.0f),
                           Theme::kShadow, 0.14f * shown);
        // A disabled button keeps the idle face even under the pointer.
        ImU32 face = enabled ? (state.hovered ? Theme::kHoverFace : IM_COL32_WHITE) : Theme::kIdleButton;
        dl->AddCircleFilled(c, r, Theme::Fade(face, shown), 48);
        dl->AddCircle(c, r - ctx.S(1.5f), Theme::Fade(Theme::Mix(Theme::kPink, IM_COL32_WHITE, 0.6f), shown),
                      48, ctx.S(2.0f));
        ImU32 ink = Theme::Fade(enabled ? Theme::kPinkDeep : Theme::kDisabled, shown);
        ImU32 paper = Theme::Fade(enabled ? IM_COL32_WHITE : Theme::kIdleButton, shown);
        float size = r * 1.1f;
        switch (b.icon) {
            case Icon::Upgrades: {
                // While the upgrades panel is open the button leads back to the person's list: the arrow
                // turns.
                const View* upgradesState = ctx.Find(kUpgradesState);
                // Remembers where the arrow's vertices begin, so the flip below leaves the shadow,
                // face and ring alone.
                const int first = dl->VtxBuffer.Size;
                Icons::ArrowUp(dl, c, size, ink);
                if (upgradesState && upgradesState->sprite == kUpgradesOpenSprite) {
                    for (int i = first; i < dl->VtxBuffer.Size; ++i) {
                        // Mirrors the vertex across the centre line of the button: with c.y = 100,
                        // a vertex at 90 moves to 110.
                        dl->VtxBuffer[i].pos.y = 2.0f * c.y - dl->VtxBuffer[i].pos.y;
                    }
                }
                break;
            }
            case Icon::Baby:
                Icons::Baby(dl, c, size, Theme::Fade(Theme::kBabySkin, shown), ink);
                break;
            case Icon::Room:
                Icons::House(dl, c, size, ink, paper);
                break;
            case Icon::Daily:
                Icons::Calendar(dl, c, size, ink,
                                Theme::Fade(Theme::Mix(Theme::kPink, IM_COL32_WHITE, 0.8f), shown));
                break;
            case Icon::Gift:
                Icons::Gift(dl, c, size, ink, Theme::Fade(Theme::kEnergy, shown));
                break;
            case Icon::Settings:
                Icons::Gear(dl, c, size, ink, paper);
                break;
            case Icon::Vibration:
                // A view that has no "TriggerOn" value yet is drawn as switched on.
                Icons::Vibration(dl, c, size * 0.95f, ink,
                                 !view.HasBool("TriggerOn") || view.GetBool("TriggerOn"));
                break;
        }
        if (b.icon == Icon::Room) {
            if (const View* badge = ctx.Find(kRoomBadge)) {
                float on = ctx.transitions.Visibility(std::string(kRoomBadge.path) + "#shown", badge->active);
                if (on > 0.0f) {
                    // 0.72 r both right and up is about 1.02 r from the centre, so the badge sits
                    // on the rim. It follows r and so moves inwards with a pressed button.
                    ImVec2 bc(c.x + r * 0.72f, c.y - r * 0.72f);
                    dl->AddCircleFilled(bc, ctx.S(9.0f) * EaseOut(on), Theme::kPinkDeep, 20);
                    dl->AddCircle(bc, ctx.S(9.0f) * EaseOut(on), IM_COL32_WHITE, 20, ctx.S(2.0f));
                }
            }
        }
        if (!view.text.empty()) {
            Shapes::TextCentered(dl, ctx.fonts.small, ctx.S(FontSet::kSmall),
                                 ImVec2(c.x, c.y + r + ctx.S(12.0f)), Theme::Fade(Theme::kText, shown),
                                 view.text);
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(MainButtonsPanel, kLayerHud + 10)

}  // namespace qv
