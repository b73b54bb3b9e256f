// The offers of the boosters and of the free diamonds ("BonusUI.AutoClick/…", "BonusUI.EnergyX2/…",
// "BonusUI.AddEnergy/…", "AddDiamondsBooster/…", each while its "panelAnimator" "IsOpen" is on): a ribbon
// with the booster's name, its picture in a glow, the description with its value ("descriptionText"), the
// video button ("watchButton", greyed while no video is ready) and the round close button once the game shows
// it
// ("closeButton"). While the first try is free ("claimButton" active) the free button leads, in green with a
// "Free" tag, and the video button below it grants the same.
#include <cmath>
#include <string>

#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/BoosterOfferContract.h"
#include "panels/BoosterGlyphs.h"

namespace qv {

namespace {

using namespace booster_offer;
using Kind = BoosterGlyphs::Kind;

constexpr float kPi = 3.14159265358979f;

// One row per offer. Only title may be null; the other pointers are dereferenced without a test,
// so a new row must fill them.
struct Offer {
    // Also names the modal's window behind "##", so it has to differ from row to row.
    const char* owner;
    Kind kind;
    const TextName* title;  // none: the diamonds show their amount instead
    const ViewName* animator;
    const ViewName* description;
    const ViewName* watch;
    const ViewName* claim;
    const ViewName* close;
};
// Owners and Draw both walk this table, so a row added here reaches both of them.
constexpr Offer kOffers[] = {
    {"BonusUI.AutoClick", Kind::AutoClick, &kAutoClickTitle, &kAutoClickAnimator, &kAutoClickDescription,
     &kAutoClickWatch, &kAutoClickClaim, &kAutoClickClose},
    {"BonusUI.EnergyX2", Kind::EnergyX2, &kEnergyX2Title, &kEnergyX2Animator, &kEnergyX2Description,
     &kEnergyX2Watch, &kEnergyX2Claim, &kEnergyX2Close},
    {"BonusUI.AddEnergy", Kind::AddEnergy, &kAddEnergyTitle, &kAddEnergyAnimator, &kAddEnergyDescription,
     &kAddEnergyWatch, &kAddEnergyClaim, &kAddEnergyClose},
    {"AddDiamondsBooster", Kind::Diamonds, nullptr, &kDiamondsAnimator, &kDiamondsDescription,
     &kDiamondsWatch, &kDiamondsClaim, &kDiamondsClose},
};

// Design pixels.
constexpr float kCardWidth = 420.0f;
// The vertical layout in DrawOffer is measured against this height: the ribbon takes 26 to 84, the
// glow 104 to 268, the description starts at 286 and the buttons are stacked up from the bottom.
// Changing it moves the buttons but not the rest.
constexpr float kCardHeight = 500.0f;

// Each frame Draw turns every offer's "IsOpen" into a fade value and hands the visible ones to
// DrawOffer, which lays out the card and passes button rectangles to DrawFreeButton and
// DrawWatchButton. The panel has no fields of its own: fades live in ctx.transitions under the
// animator's path, and the rest is read from the views again on each frame.
class BoosterOfferPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    std::vector<std::string> Owners() const override {
        std::vector<std::string> owners;
        for (const Offer& o : kOffers) {
            owners.emplace_back(o.owner);
        }
        return owners;
    }

    void Draw(PanelContext& ctx) override {
        for (const Offer& offer : kOffers) {
            const View* animator = ctx.Find(*offer.animator);
            // Asked for every offer, open or not, because the value is still above zero for a
            // while after "IsOpen" goes off and that is what keeps the closing card on screen.
            const float shown = ctx.transitions.Visibility(std::string(offer.animator->path) + "#modal",
                                                           PanelWidgets::StateOn(animator, "IsOpen"));
            if (shown > 0.0f) {
                // Its buttons take only while the offer is open: never during the fade-out.
                ctx.PushGate(PanelContext::Gate::StateOn(animator, "IsOpen"));
                DrawOffer(ctx, offer, shown);
                // Has to match the push above on each pass; a gate left behind would also govern
                // the buttons of the next offer.
                ctx.PopGate();
            }
        }
    }

private:
    static void DrawOffer(PanelContext& ctx, const Offer& offer, float shown) {
        // The eased value drives the opacity of everything on the card, while ModalCard gets the
        // raw one.
        const float a = EaseInOut(shown);
        PanelWidgets::BeginModal(ctx, std::string("##") + offer.owner, offer.animator->path, a);
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight, shown);
        ImDrawList* dl = ctx.draw;
        const float cx = card.GetCenter().x;
        const bool diamonds = offer.kind == Kind::Diamonds;
        const ImU32 accent = diamonds ? Theme::kDiamond : Theme::kPink;
        const ImU32 accentDeep = diamonds ? Theme::kDiamondDeep : Theme::kPinkDeep;
        View* claim = ctx.Find(*offer.claim);
        // A missing claim view counts as no free try, so claim can be dereferenced below wherever
        // free is true.
        const bool free = claim && claim->active;

        // The ribbon with the name.
        const ImRect ribbon(ImVec2(card.Min.x - ctx.S(14.0f), card.Min.y + ctx.S(26.0f)),
                            ImVec2(card.Max.x + ctx.S(14.0f), card.Min.y + ctx.S(84.0f)));
        // The ribbon overhangs the card by 14 on both sides, and each tail runs back the same 14,
        // which puts its upright side on the card's edge, 12 deep. Multiplying by side mirrors one
        // formula for both ends.
        for (float side : {-1.0f, 1.0f}) {
            const float x = side < 0 ? ribbon.Min.x : ribbon.Max.x;
            const ImVec2 tail[] = {ImVec2(x, ribbon.Max.y), ImVec2(x - side * ctx.S(14.0f), ribbon.Max.y),
                                   ImVec2(x - side * ctx.S(14.0f), ribbon.Max.y + ctx.S(12.0f))};
            dl->AddConvexPolyFilled(tail, 3, Theme::Fade(Theme::Mix(accentDeep, IM_COL32_BLACK, 0.2f), a));
        }
        dl->AddRectFilled(ribbon.Min, ribbon.Max, Theme::Fade(accentDeep, a), ctx.S(10.0f));
        // The lighter upper half rounds only its top corners, so its lower border meets the darker
        // half in a straight line.
        dl->AddRectFilled(ribbon.Min, ImVec2(ribbon.Max.x, ribbon.GetCenter().y), Theme::Fade(accent, a),
                          ctx.S(10.0f), ImDrawFlags_RoundCornersTop);
        // The diamonds' row has a null title, so the test must come before the dereference.
        const std::string title = offer.title ? ctx.Text(*offer.title) : "+100";
        PanelWidgets::FitTextCentered(dl, diamonds ? ctx.fonts.number : ctx.fonts.title, ctx.S(30.0f),
                                      ribbon.GetCenter(), ribbon.GetWidth() - ctx.S(60.0f),
                                      Theme::Fade(IM_COL32_WHITE, a), title);

        // The picture in a turning glow.
        const ImVec2 sun(cx, card.Min.y + ctx.S(186.0f));
        const float sr = ctx.S(82.0f);
        // In radians: a full turn takes about 18 seconds, but with ten equal rays the pattern
        // repeats every 36 degrees, or about 1.8 seconds.
        const float turn = static_cast<float>(ctx.time) * 0.35f;
        const ImU32 glow = diamonds ? Theme::kDiamondGlow : Theme::kOfferGlow;
        dl->AddCircleFilled(sun, sr, Theme::Fade(glow, a * 0.8f), 64);
        constexpr int kRays = 10;
        for (int i = 0; i < kRays; ++i) {
            // Rays start 36 degrees apart and each is 0.24 radians wide, about 14 degrees, so the
            // gaps are wider than the rays. The product is already a float when it is divided by
            // kRays, so no fraction is lost.
            const float a0 = turn + 2.0f * kPi * static_cast<float>(i) / kRays;
            const ImVec2 ray[] = {
                sun, ImVec2(sun.x + std::cos(a0 - 0.12f) * sr, sun.y + std::sin(a0 - 0.12f) * sr),
                ImVec2(sun.x + std::cos(a0 + 0.12f) * sr, sun.y + std::sin(a0 + 0.12f) * sr)};
            dl->AddConvexPolyFilled(ray, 3, Theme::Fade(IM_COL32_WHITE, a * 0.55f));
        }
        // Covers the point where the rays meet and leaves them visible only in the outer 38
        // percent. Its radius is about 51 design pixels, which gives the 86 wide picture room to
        // bob by 3.
        dl->AddCircleFilled(sun, sr * 0.62f, Theme::Fade(IM_COL32_WHITE, a), 48);
        const float bob = std::sin(static_cast<float>(ctx.time) * 2.0f) * ctx.S(3.0f);
        BoosterGlyphs::Draw(dl, offer.kind, ImVec2(sun.x, sun.y + bob), sr * 1.05f, a);

        // The description with its value.
        const float y = card.Min.y + ctx.S(286.0f);
        // A missing, inactive or empty description just leaves its space blank; the buttons do not
        // move up.
        if (const View* text = ctx.Find(*offer.description); text && text->active && !text->text.empty()) {
            const float width = card.GetWidth() - ctx.S(64.0f);
            const float size = ctx.S(FontSet::kTitle) * 0.95f;
            const float h = PanelWidgets::WrappedHeight(ctx.fonts.title, size, width, text->text);
            // One line sits in the middle under the picture; a longer one wraps from the left.
            if (Shapes::TextSize(ctx.fonts.title, size, text->text).x <= width) {
                // This call takes the text's centre and Wrapped takes its top left, so half the
                // height is added to make both start at y.
                Shapes::TextCentered(dl, ctx.fonts.title, size, ImVec2(cx, y + h * 0.5f),
                                     Theme::Fade(Theme::kText, a), text->text);
            } else {
                PanelWidgets::Wrapped(dl, ctx.fonts.title, size, ImVec2(card.Min.x + ctx.S(32.0f), y), width,
                                      Theme::Fade(Theme::kText, a), text->text);
            }
        }

        // The buttons: the free take leads while it is there, the video below it.
        const float bottom = card.Max.y - ctx.S(28.0f);
        // In design pixels from the card's top, with the bottom line at 472: with a free try the
        // free button spans 342 to 406 and the video 420 to 472; without one the video spans 388
        // to 452. The description, starting at 286, so has 56 or 102 to itself.
        const float big = ctx.S(64.0f);
        const float small = ctx.S(52.0f);
        if (free) {
            const ImVec2 fMin(card.Min.x + ctx.S(48.0f), bottom - small - ctx.S(14.0f) - big);
            const ImVec2 fMax(card.Max.x - ctx.S(48.0f), fMin.y + big);
            DrawFreeButton(ctx, *claim, fMin, fMax, a);
            // Inset by 84 instead of 48, so it is 252 wide under a free button of 324.
            DrawWatchButton(ctx, offer, ImVec2(card.Min.x + ctx.S(84.0f), bottom - small),
                            ImVec2(card.Max.x - ctx.S(84.0f), bottom), a, false);
        } else {
            DrawWatchButton(ctx, offer, ImVec2(card.Min.x + ctx.S(48.0f), bottom - big - ctx.S(20.0f)),
                            ImVec2(card.Max.x - ctx.S(48.0f), bottom - ctx.S(20.0f)), a, true);
        }

        // Until the game activates this view there is no close button to draw or press. It comes
        // after the ribbon and the picture so that they cannot cover it.
        if (View* close = ctx.Find(*offer.close); close && close->active) {
            PanelWidgets::CloseButton(
                ctx, *close, ImVec2(card.Max.x - ctx.S(10.0f), card.Min.y + ctx.S(10.0f)), ctx.S(20.0f), a);
        }
        // Pairs with BeginModal, so the parts above are skipped by conditions and not by an early
        // return.
        PanelWidgets::EndModal();
    }

    // The free first try: green, breathing, with a "Free" tag.
    static void DrawFreeButton(PanelContext& ctx, View& claim, ImVec2 bMin, ImVec2 bMax, float a) {
        ImDrawList* dl = ctx.draw;
        // The button is asked first because its state decides the face, the ink and the pressed
        // offset painted below.
        PanelContext::ButtonState state =
            PanelWidgets::Button(ctx, claim, "Panel", bMin, bMax, ctx.layout.window);
        const bool enabled = state.enabled;
        // Swings between 0 and 0.3 about every two seconds, and rests at 0 when the button is
        // disabled.
        const float breathe =
            enabled ? 0.3f * (0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 3.0f)) : 0.0f;
        PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kIncome, ctx.S(32.0f), a, breathe}, enabled, state);
        // Moves the label down while the button is held; a disabled button must not look pressed.
        const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
        PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(FontSet::kTitle) * 1.1f,
                                      ImVec2((bMin.x + bMax.x) * 0.5f, (bMin.y + bMax.y) * 0.5f + press),
                                      bMax.x - bMin.x - ctx.S(40.0f),
                                      Theme::Fade(enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a),
                                      ctx.Text(kClaim));
        // The tag on its corner, tilted.
        const std::string tag = ctx.Text(kFree);
        const float size = ctx.S(FontSet::kSmall) * 1.1f;
        // The tag is sized from the translated word, with 10 to spare at the sides and 3 above and
        // below: a word measuring 30 by 16 gets a tag of 50 by 22. Its centre lies just above the
        // button's top edge, so it straddles the corner and has to be drawn after the face.
        const ImVec2 ts = Shapes::TextSize(ctx.fonts.title, size, tag);
        const ImVec2 tc(bMax.x - ctx.S(18.0f), bMin.y - ctx.S(4.0f));
        const ImVec2 tMin(tc.x - ts.x * 0.5f - ctx.S(10.0f), tc.y - ts.y * 0.5f - ctx.S(3.0f));
        const ImVec2 tMax(tc.x + ts.x * 0.5f + ctx.S(10.0f), tc.y + ts.y * 0.5f + ctx.S(3.0f));
        dl->AddRectFilled(tMin, tMax, Theme::Fade(Theme::kPinkDeep, a), ctx.S(10.0f));
        dl->AddRect(tMin, tMax, Theme::Fade(IM_COL32_WHITE, a), ctx.S(10.0f), 0, ctx.S(2.0f));
        Shapes::TextCentered(dl, ctx.fonts.title, size, tc, Theme::Fade(IM_COL32_WHITE, a), tag);
    }

    // The video: the lead button while no free try is left, a quieter one below the free take.
    static void DrawWatchButton(PanelContext& ctx, const Offer& offer, ImVec2 bMin, ImVec2 bMax, float a,
                                bool lead) {
        View* watch = ctx.Find(*offer.watch);
        // An inactive video view removes the button altogether, whereas an active one that is not
        // enabled is still drawn, greyed.
        if (!watch || !watch->active) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        PanelContext::ButtonState state =
            PanelWidgets::Button(ctx, *watch, "Panel", bMin, bMax, ctx.layout.window);
        const bool enabled = state.enabled;
        // Only the lead button breathes; below the free take the video keeps still so that it does
        // not compete.
        const float breathe =
            enabled && lead ? 0.25f * (0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 3.0f)) : 0.0f;
        const ImU32 face = lead ? (offer.kind == Kind::Diamonds ? Theme::kDiamondDeep : Theme::kPinkDeep)
                                : Theme::kPaleButton;
        // Half the height as the radius gives a pill at either size, 32 for the lead and 26 for
        // the small one.
        PanelWidgets::DrawFace(dl, bMin, bMax, {face, (bMax.y - bMin.y) * 0.5f, a, breathe}, enabled, state);
        const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
        const std::string label = ctx.Text(kWatch);
        const float size = ctx.S(FontSet::kTitle) * (lead ? 1.05f : 0.9f);
        const ImVec2 ts = Shapes::TextSize(ctx.fonts.title, size, label);
        const float iconW = (bMax.y - bMin.y) * 0.62f;
        // Centres icon, gap and label as one group. In a button 324 wide, a label of 150, an icon
        // of 40 and the gap of 10 make 200, so the group starts 62 from the left and ends 62 from
        // the right.
        const float left = (bMin.x + bMax.x - ts.x - iconW - ctx.S(10.0f)) * 0.5f;
        const float cy = (bMin.y + bMax.y) * 0.5f + press;
        PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Video, ImVec2(left + iconW * 0.5f, cy), iconW,
                              {a, !enabled});
        // The disabled colour is tested first, so it wins for both variants; otherwise the ink
        // follows the face, which is dark for the lead and pale for the other.
        const ImU32 ink = !enabled ? Theme::kTextSoft : (lead ? Theme::kTextOnAccent : Theme::kPinkDeep);
        // Rounded to whole pixels so the glyphs stay sharp; the text is placed by its top left,
        // hence the half height taken from cy.
        Shapes::Text(dl, ctx.fonts.title, size,
                     ImVec2(std::round(left + iconW + ctx.S(10.0f)), std::round(cy - ts.y * 0.5f)),
                     Theme::Fade(ink, a), label);
    }
};

}  // namespace

QV_REGISTER_PANEL(BoosterOfferPanel, kLayerModal + 22)

}  // namespace qv
