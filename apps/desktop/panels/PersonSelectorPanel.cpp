// The person selector ("SelectPerson/…"): a column of round portraits down the left of the stage, one per
// person in the game's order, the third showing the man while "SelectPerson/man3Image" is on, then the
// coming-soon slot. The current person's button ("currentPersonButton" picture) is ringed in pink; a person
// the player can afford to unlock carries a breathing badge ("canBuyNotifications"). A locked person wears a
// lock and her unlock price at her foot; the coming-soon slot says so.
#include <algorithm>
#include <cmath>
#include <string>

#include "FontSet.h"
#include "Icons.h"
#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "PersonLooks.h"
#include "Shapes.h"
#include "Theme.h"
#include "balance/FirebaseParser.h"
#include "contracts/PersonSelectorContract.h"
#include "core/GameManager.h"
#include "core/Utility.h"
#include "progression/Person.h"
#include "progression/SceneContent.h"

namespace qv {

namespace {

using namespace person_selector;

// DrawSlot compares the button's picture with this name for an exact match, and that one test
// drives the larger size, the halo and the pink ring.
constexpr const char* kCurrentSprite = "currentPersonButton";
// Counted from zero. While the man's image is active this slot takes his name from SceneContent;
// otherwise it is looked up in the persons list like its neighbours.
constexpr int kManSlot = 2;

// Design pixels.
constexpr float kRadius = 25.0f;
// Centre to centre: two plain portraits of radius 25 leave 60 - 50 = 10 between them, and a grown
// current one (27.5) leaves 7.5. DrawTag also uses it as the widest a price may run.
constexpr float kSpacing = 60.0f;
constexpr float kLeft = 40.0f;  // centre of the column from the screen's left edge

// Draw walks the column from the top and, for a slot, calls DrawSlot and then DrawTag with the
// same centre, so the pill lies over the portrait's foot. The panel keeps no fields of its own:
// fades live in ctx.transitions under keys made from the button's path.
class PersonSelectorPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override { return {"SelectPerson"}; }

    void Draw(PanelContext& ctx) override {
        const SceneContent& content = ctx.world.Statics<SceneContent>();
        const View* man = ctx.Find(kManImage);
        const bool manInSlot = man && man->active;
        const float x = ctx.layout.screen.Min.x + ctx.S(kLeft);
        // One radius plus 10 puts the first circle's top edge 10 design pixels below the top of
        // the stage.
        float y = ctx.layout.stage.Min.y + ctx.S(kRadius + 10.0f);
        int drawn = 0;
        // The column ends at the first index without a button. A button that exists but is hidden
        // still uses up its place, because y moves on whether or not DrawSlot draws, so the slots
        // below do not shift.
        for (int i = 0; i < kSelectButtons.outer.max; ++i) {
            View* button = ctx.Find(kSelectButtons, i);
            if (!button) {
                break;
            }
            // Stays empty when the slot lies past the end of the persons list; the portrait is
            // then looked up with an empty name.
            std::string_view name;
            if (i == kManSlot && manInSlot) {
                name = content.man.name;
            } else if (static_cast<size_t>(i) < content.persons.size()) {
                name = content.persons[static_cast<size_t>(i)].name;
            }
            const View* badge = ctx.Find(kCanBuy, i);
            const std::string price = LockedPrice(i);
            DrawSlot(ctx, *button, ImVec2(x, y), &PersonLooks::Of(name), badge && badge->active);
            DrawTag(ctx, *button, ImVec2(x, y), price, badge && badge->active, true);
            y += ctx.S(kSpacing);
            ++drawn;
        }
        // y already points one step past the last button, so the coming-soon slot follows
        // directly. With no person buttons at all it is left out rather than standing alone.
        if (View* soon = ctx.Find(kComingSoon); soon && drawn > 0) {
            DrawSlot(ctx, *soon, ImVec2(x, y), nullptr, false);
            DrawTag(ctx, *soon, ImVec2(x, y), ctx.Text(kSoon), false, false);
        }
    }

private:
    // The unlock price of person `i` while she is locked (empty once she is unlocked).
    static std::string LockedPrice(int i) {
        // Read straight from the game's singletons, either of which may not exist yet; the slot is
        // then drawn without a price.
        const GameManager* game = GameManager::InstanceIfInitialized();
        const FirebaseParser* balance = FirebaseParser::InstanceIfInitialized();
        const size_t n = static_cast<size_t>(i);
        // The order matters: the index is checked before persons[n] is read, and the pointer
        // before isUnlock. The price table is measured separately, since it can be shorter than
        // the list of persons.
        if (!game || !balance || n >= game->persons.size() || !game->persons[n] ||
            game->persons[n]->isUnlock || n >= balance->personPricesDatas.size()) {
            return {};
        }
        // A price that cannot be formatted becomes empty text, which DrawTag takes as no tag.
        return Utility::FormatK(balance->personPricesDatas[n].unlockPrice).value_or("");
    }

    // A pill over the foot of a slot: a locked person's lock and price (pink once she is affordable), or
    // the coming-soon slot's word.
    static void DrawTag(PanelContext& ctx, const View& button, ImVec2 c, const std::string& text, bool canBuy,
                        bool locked) {
        if (text.empty()) {
            return;
        }
        // The same key as in DrawSlot, so pill and portrait share one fade and come and go
        // together.
        const float shown =
            EaseInOut(ctx.transitions.Visibility(button.Path() + "#shown", PanelContext::IsShown(button)));
        if (shown <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        const float h = ctx.S(17.0f);
        const float size = ctx.S(FontSet::kSmall) * 0.85f;
        const float lock = locked ? h * 0.9f : 0.0f;
        // The text's share of the pill is capped at 60 design pixels, and FitText below gets the
        // same limit. A locked pill is thus at most 60 + 15.3 for the lock + 10 of margins = 85.3
        // wide.
        const float textW = std::min(Shapes::TextSize(ctx.fonts.number, size, text).x, ctx.S(kSpacing));
        const float w = textW + lock + ctx.S(10.0f);
        // 0.92 of the radius is 23 below the centre, so the 17-high pill spans 14.5 to 31.5 and
        // stays above the next portrait, whose top edge is at 35, or 32.5 when it is the current
        // one.
        const ImVec2 mid(c.x, c.y + ctx.S(kRadius) * 0.92f);
        const ImVec2 min(mid.x - w * 0.5f, mid.y - h * 0.5f);
        const ImVec2 max(mid.x + w * 0.5f, mid.y + h * 0.5f);
        const ImU32 fill = canBuy ? Theme::kPinkDeep : Theme::Mix(Theme::kLavender, Theme::kText, 0.35f);
        dl->AddRectFilled(min, max, Theme::Fade(fill, shown), h * 0.5f);
        dl->AddRect(min, max, Theme::Fade(IM_COL32_WHITE, shown), h * 0.5f, 0, ctx.S(1.2f));
        if (locked) {
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Lock,
                                  ImVec2(min.x + ctx.S(5.0f) + lock * 0.5f, mid.y), lock, {shown, false});
        }
        PanelWidgets::FitText(dl, ctx.fonts.number, size,
                              ImVec2(min.x + ctx.S(5.0f) + lock, mid.y - size * 0.5f), textW,
                              Theme::Fade(Theme::kTextOnAccent, shown), text);
    }

    // A null `look` marks the coming-soon slot, which gets its own face colour and an hourglass
    // instead of a portrait.
    static void DrawSlot(PanelContext& ctx, View& button, ImVec2 c, const PersonLooks::Look* look,
                         bool canBuy) {
        const float shown =
            ctx.transitions.Visibility(button.Path() + "#shown", PanelContext::IsShown(button));
        if (shown <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        const bool current = button.sprite == kCurrentSprite;
        const float mark = ctx.transitions.Visibility(button.Path() + "#current", current, 0.22f);
        // The current slot grows by a tenth, to 25 * 1.1 = 27.5, while a slot fading in swells
        // from 0.7 of its size to the full size.
        float r = ctx.S(kRadius) * (1.0f + 0.1f * EaseOut(mark)) * (0.7f + 0.3f * EaseOut(shown));
        // The gate is for this button alone, so it is popped right after the button is handled and
        // does not reach the next slot.
        ctx.PushGate(PanelContext::Gate::Shown(&button));
        PanelContext::ButtonState state = PanelWidgets::Button(ctx, button, "Panel", ImVec2(c.x - r, c.y - r),
                                                               ImVec2(c.x + r, c.y + r), ctx.layout.window);
        ctx.PopGate();
        // Shrunk after the button has taken its rectangle, so pressing changes the picture but not
        // the area that takes the click.
        if (state.held) {
            r *= 0.94f;
        }
        const float a = EaseInOut(shown);
        if (mark > 0.0f) {
            dl->AddCircleFilled(c, r + ctx.S(7.0f), Theme::Fade(Theme::kPink, 0.22f * mark * a), 40);
        }
        Shapes::SoftShadow(dl, ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), r, ctx.S(6.0f),
                           Theme::kShadow, 0.14f * a);
        const ImU32 face = look ? Theme::Mix(Theme::kHoverFace, Theme::kPink, 0.18f * mark) : Theme::kNewSlot;
        dl->AddCircleFilled(
            c, r, Theme::Fade(state.hovered ? Theme::Mix(face, IM_COL32_WHITE, 0.5f) : face, a), 40);
        if (look) {
            PersonLooks::Portrait(dl, ImVec2(c.x, c.y + r * 0.06f), r * 0.9f, *look, a);
        } else {
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Hourglass, c, r * 1.0f, {a, false});
        }
        const ImU32 ring =
            Theme::Mix(Theme::Mix(Theme::kLavender, IM_COL32_WHITE, 0.45f), Theme::kPinkDeep, mark);
        dl->AddCircle(c, r, Theme::Fade(ring, a), 40, ctx.S(2.0f + 2.0f * mark));

        // Fades under its own key, so a badge that is no longer due shrinks away instead of
        // vanishing at once.
        const float badgeOn = ctx.transitions.Visibility(button.Path() + "#canBuy", canBuy);
        if (badgeOn > 0.0f) {
            // Swings between 0.92 and 1.08, which takes a full badge from 9.2 to 10.8 design
            // pixels in radius.
            const float breathe = 1.0f + 0.08f * std::sin(static_cast<float>(ctx.time) * 4.0f);
            const float br = ctx.S(10.0f) * EaseOut(badgeOn) * breathe;
            // 0.74 of the radius on both axes is about 1.05 radii from the centre, which sets the
            // badge on the upper right rim.
            const ImVec2 bc(c.x + r * 0.74f, c.y - r * 0.74f);
            dl->AddCircleFilled(bc, br, Theme::Fade(Theme::kPinkDeep, a), 20);
            dl->AddCircle(bc, br, Theme::Fade(IM_COL32_WHITE, a), 20, ctx.S(1.8f));
            Icons::Bolt(dl, bc, br * 1.3f, Theme::Fade(IM_COL32_WHITE, a), Theme::Fade(Theme::kEnergy, a));
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(PersonSelectorPanel, kLayerHud + 20)

}  // namespace qv
