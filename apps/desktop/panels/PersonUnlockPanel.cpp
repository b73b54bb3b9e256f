// The unlock panel of a locked person, in the dock ("UnlockPersonPanel/…", while its panel's "IsShow" is on):
// her portrait (the man's when "personManImage" is on), her name text ("Unlock Amelie") and the unlock button
// with her price, greyed while the energy is not enough. For the coming-soon slot the button is hidden and
// the description shows: the portrait fades behind an hourglass. Under a locked person's name, what
// unlocking her gives.
#include <algorithm>
#include <cmath>
#include <string>

#include "Icons.h"
#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "PersonLooks.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/PersonUnlockContract.h"

namespace qv {

namespace {

using namespace person_unlock;

constexpr float kDockHeight = 240.0f;  // design pixels, the same as the upgrade lists it takes turns with

// Draw works out how far the panel is open and keeps it in m_dockShown; DockHeight turns that into
// the height asked of the dock. The card is then laid out inside whatever dock rectangle the
// layout gives, so it opens over several frames.
class PersonUnlockPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    // Reads the value left by the latest Draw. Half open, the panel asks for 240 * 0.5 = 120
    // design pixels.
    float DockHeight(World&) const override { return kDockHeight * m_dockShown; }
    std::vector<std::string> Owners() const override { return {"UnlockPersonPanel"}; }

    void Draw(PanelContext& ctx) override {
        const View* panel = ctx.Find(kPanel);
        // The key is built from the contract's path rather than from the view, so it stays the
        // same whether or not the panel was found.
        const float shown = ctx.transitions.Visibility(std::string(kPanel.path) + "#dock",
                                                       PanelWidgets::StateOn(panel, "IsShow"));
        // Must be stored before the return below. While opening, the dock is still flat and Draw
        // returns early; if the value were set later, DockHeight would keep answering 0 and the
        // dock could not grow. While closing, the final 0 would be lost in the same way.
        m_dockShown = shown;
        if (shown <= 0.0f || ctx.layout.dock.GetHeight() < 1.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        const float a = EaseInOut(shown);
        // The card starts 28 design pixels low and rises into place as it fades in.
        const float slide = (1.0f - EaseOut(shown)) * ctx.S(28.0f);
        const ImRect& dock = ctx.layout.dock;
        ImRect card(ImVec2(dock.Min.x + ctx.S(10.0f), dock.Min.y + ctx.S(4.0f) + slide),
                    ImVec2(dock.Max.x - ctx.S(10.0f), dock.Max.y - ctx.S(6.0f) + slide));
        Shapes::SoftShadow(dl, card.Min, card.Max, ctx.S(Theme::kRounding), ctx.S(10.0f), Theme::kShadow,
                           0.16f * a);
        dl->AddRectFilled(card.Min, card.Max, Theme::Fade(Theme::kCard, a), ctx.S(Theme::kRounding));
        ctx.Element("Panel", kPanel.path, card.Min, card.Max);
        // Follows IsShow itself, not the fade, so the unlock button stops taking clicks as soon as
        // the panel starts to close, though it is still being drawn.
        ctx.PushGate(PanelContext::Gate::StateOn(panel, "IsShow"));

        // The portrait.
        const View* image = ctx.Find(kImage);
        const View* manImage = ctx.Find(kManImage);
        const View* description = ctx.Find(kDescription);
        // The description's state decides the whole card: hourglass or lock, a pale or a full
        // portrait, and which text follows the name.
        const bool comingSoon = description && description->active;
        // The man's image wins whenever it is active. The result may still be null when neither
        // view is found, so it is checked before the portrait is drawn.
        const View* picture = manImage && manImage->active ? manImage : image;
        // In a full 240 dock the card is 230 high; 0.4 of that is 92, so the cap of 84 applies. In
        // a half-open dock of 120 the card is 110 and the radius 44, so the portrait grows along
        // with the dock, and the text column, placed from pr, moves with it.
        const float pr = std::min(card.GetHeight() * 0.4f, ctx.S(84.0f));
        const ImVec2 pc(card.Min.x + ctx.S(22.0f) + pr, card.GetCenter().y);
        dl->AddCircleFilled(pc, pr + ctx.S(6.0f),
                            Theme::Fade(Theme::Mix(Theme::kPink, IM_COL32_WHITE, 0.75f), a), 48);
        dl->AddCircleFilled(pc, pr, Theme::Fade(Theme::kHoverFace, a), 48);
        if (picture) {
            PersonLooks::Portrait(dl, ImVec2(pc.x, pc.y + pr * 0.06f), pr * 0.92f,
                                  PersonLooks::OfSprite(picture->sprite), a * (comingSoon ? 0.35f : 1.0f));
        }
        dl->AddCircle(pc, pr, Theme::Fade(Theme::kPink, a), 48, ctx.S(3.0f));
        if (comingSoon) {
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Hourglass, pc, pr * 0.9f, {a, false});
        } else {
            // 0.72 of the radius on both axes is about 1.02 radii out, so the lock sits on the
            // lower right rim.
            const ImVec2 lock(pc.x + pr * 0.72f, pc.y + pr * 0.72f);
            dl->AddCircleFilled(lock, ctx.S(18.0f), Theme::Fade(IM_COL32_WHITE, a), 24);
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Lock, lock, ctx.S(24.0f), {a, false});
        }

        // Name, and the button or the description.
        const float left = pc.x + pr + ctx.S(22.0f);
        const float right = card.Max.x - ctx.S(20.0f);
        const float width = right - left;
        float y = card.Min.y + ctx.S(34.0f);
        if (const View* name = ctx.Find(kName); name && !name->text.empty()) {
            const float size = ctx.S(FontSet::kTitle);
            // Wrapped draws from the current y and returns the height it used. Adding that keeps
            // the next block below the name however many lines it takes.
            y += PanelWidgets::Wrapped(dl, ctx.fonts.title, size, ImVec2(left, y), width,
                                       Theme::Fade(Theme::kText, a), name->text) +
                 ctx.S(16.0f);
        }
        if (!comingSoon) {
            // What unlocking her gives, so the price reads as a goal.
            y += PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kSmall), ImVec2(left, y), width,
                                       Theme::Fade(Theme::kTextSoft, a), ctx.Text(kGives)) +
                 ctx.S(10.0f);
        }
        // comingSoon already implies that the description was found, so it can be read here
        // without another null check.
        if (comingSoon && !description->text.empty()) {
            PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(left, y), width,
                                  Theme::Fade(Theme::kTextSoft, a), description->text);
        }
        // The button comes last, so leaving here when it is hidden still leaves a complete card.
        View* unlock = ctx.Find(kUnlockButton);
        if (!unlock || !unlock->active) {
            return;
        }
        // Takes the room left under the text, less a margin of 16, but stays between 44 and 62
        // design pixels high.
        const float bh = std::clamp(card.Max.y - ctx.S(16.0f) - y, ctx.S(44.0f), ctx.S(62.0f));
        // Keeps at least 26 below the button. In a card 230 high with y at 150, the height is 230
        // - 16 - 150 = 64, cut to 62, and the top becomes min(150, 230 - 26 - 62 = 142), so the
        // button moves up by 8.
        const ImVec2 bMin(left, std::min(y, card.Max.y - ctx.S(26.0f) - bh));
        const ImVec2 bMax(right, bMin.y + bh);
        PanelContext::ButtonState state =
            PanelWidgets::Button(ctx, *unlock, "Panel", bMin, bMax, ctx.layout.window);
        const bool enabled = state.enabled;
        PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kAffordable, bh * 0.5f, a, 0.0f}, enabled, state);
        if (!unlock->text.empty()) {
            const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
            // Of the 70 held back, 28 go to the bolt and the other 42 keep the price clear of the
            // rounded ends.
            const float size = Shapes::FitSize(ctx.fonts.number, ctx.S(FontSet::kNumber), unlock->text,
                                               width - ctx.S(70.0f));
            const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, unlock->text);
            const float icon = ctx.S(28.0f);
            // Centres bolt and price as one group. On a button 200 wide with a price 72 wide, (200
            // - 72 - 28) / 2 leaves 50 free on either side.
            const float x = (bMin.x + bMax.x - ts.x - icon) * 0.5f;
            const float cy = (bMin.y + bMax.y) * 0.5f + press;
            Icons::Bolt(dl, ImVec2(x + icon * 0.4f, cy), icon,
                        Theme::Fade(enabled ? IM_COL32_WHITE : Theme::kDisabled, a),
                        Theme::Fade(enabled ? Theme::kEnergyDeep : Theme::kTextSoft, a));
            Shapes::Text(dl, ctx.fonts.number, size,
                         ImVec2(std::round(x + icon), std::round(cy - ts.y * 0.5f)),
                         Theme::Fade(enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), unlock->text);
        }
    }

private:
    // 0 is closed and 1 fully open. Written in Draw and read by DockHeight; it starts at 0, so no
    // dock space is claimed before the first Draw.
    float m_dockShown = 0.0f;
};

}  // namespace

QV_REGISTER_PANEL(PersonUnlockPanel, kLayerDock + 10)

}  // namespace qv
