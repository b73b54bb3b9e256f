// The upgrades panel in the dock ("GeneralUpgradesUI/panel", while its "IsShow" is on): the three general
// upgrades (tap power, offline time, offline earnings), then the four group rows ("GroupsUpgradesUI/…":
// diet, leisure, fitness, relaxation). Each row shows its icon, its name from the catalogue, the game's
// description (or, for a locked group, the week it opens at), the current value with the next step's gain,
// and its buy button with the price; a general row whose next level is granted for a video shows the video
// button instead. A locked group looks greyed ("…Off" pictures). A purchase bounces the button and the icon.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "Icons.h"
#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "ScrollList.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/GeneralUpgradesContract.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace general_upgrades;

// Design pixels.
constexpr float kDockHeight = 240.0f;
// The list's content height and the step from row to row both build on this and `kGap`, while the
// text and chip offsets in `DrawRow` are fixed numbers chosen within 80. A new height needs those
// offsets looked at too.
constexpr float kRowHeight = 80.0f;
constexpr float kGap = 6.0f;
constexpr float kPad = 8.0f;
constexpr float kDivider = 14.0f;

// Another name for the theme's ink, not a copy of its value.
const ImU32& kGreenInk = Theme::kIncomeInk;

// The views of one row; a general row has a video button, a group row its requirements.
struct RowDef {
    // The fields up to `title` point at names, not at views; `DrawRow` looks the views up again on
    // each draw, so no view pointer outlives a frame here.
    const ViewName* button;
    // Null in the group rows, which therefore never show a video button.
    const ViewName* adsButton;
    const ViewName* price;
    const ViewName* description;
    // Null in the general rows, which therefore never count as locked.
    const ViewName* requirements;
    const ViewName* icon;
    const ViewName* greenText;
    // The gain in `greenText` is drawn only while this view is active.
    const ViewName* greenPlate;
    const ViewName* current;
    const TextName* title;
    PanelIcons::Glyph glyph;
    ImU32 tint;
};

// The order is the order on screen, and a row's place here is also its index into `kGeneralWaits`,
// so the two must be changed together.
constexpr RowDef kGeneralRows[] = {
    {&kTapButton, &kTapVideoButton, &kTapPrice, &kTapDescription, nullptr, &kTapIcon, &kTapGain,
     &kTapGainPlate, &kTapCurrent, &kTapTitle, PanelIcons::Glyph::TapPower, Art::kTapPowerTint},
    {&kOfflineTimeButton, &kOfflineTimeVideoButton, &kOfflineTimePrice, &kOfflineTimeDescription, nullptr,
     &kOfflineTimeIcon, &kOfflineTimeGain, &kOfflineTimeGainPlate, &kOfflineTimeCurrent, &kOfflineTimeTitle,
     PanelIcons::Glyph::OfflineTime, Art::kOfflineTimeTint},
    {&kBonusInMinButton, &kBonusInMinVideoButton, &kBonusInMinPrice, &kBonusInMinDescription, nullptr,
     &kBonusInMinIcon, &kBonusInMinGain, &kBonusInMinGainPlate, &kBonusInMinCurrent, &kBonusInMinTitle,
     PanelIcons::Glyph::OfflineEarnings, Art::kOfflineEarningsTint},
};
// As above, with the row's place used as the index into `kGroupWaits`.
constexpr RowDef kGroupRows[] = {
    {&kDietButton, nullptr, &kDietPrice, &kDietDescription, &kDietRequirements, &kDietIcon, &kDietGain,
     &kDietGainPlate, &kDietCurrent, &kDietTitle, PanelIcons::Glyph::Diet, Art::kDietTint},
    {&kLeisureButton, nullptr, &kLeisurePrice, &kLeisureDescription, &kLeisureRequirements, &kLeisureIcon,
     &kLeisureGain, &kLeisureGainPlate, &kLeisureCurrent, &kLeisureTitle, PanelIcons::Glyph::Leisure,
     Art::kLeisureTint},
    {&kPhysicalButton, nullptr, &kPhysicalPrice, &kPhysicalDescription, &kPhysicalRequirements,
     &kPhysicalIcon, &kPhysicalGain, &kPhysicalGainPlate, &kPhysicalCurrent, &kPhysicalTitle,
     PanelIcons::Glyph::Physical, Art::kPhysicalTint},
    {&kRelaxationButton, nullptr, &kRelaxationPrice, &kRelaxationDescription, &kRelaxationRequirements,
     &kRelaxationIcon, &kRelaxationGain, &kRelaxationGainPlate, &kRelaxationCurrent, &kRelaxationTitle,
     PanelIcons::Glyph::Relaxation, Art::kRelaxationTint},
};

// `Draw` works out how far the panel is open, keeps that for `DockHeight`, and lays the rows out
// inside the scroll list; `DrawRow` then does one row from its table entry. What lasts between
// frames here is the scroll list and the open fraction.
class GeneralUpgradesPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    // Follows the fraction stored by the latest `Draw`: half open gives 120 design pixels, closed
    // gives 0.
    float DockHeight(World&) const override { return kDockHeight * m_dockShown; }
    std::vector<std::string> Owners() const override { return {"GeneralUpgradesUI", "GroupsUpgradesUI"}; }

    void Draw(PanelContext& ctx) override {
        View* panel = ctx.Find(kPanel);
        const float shown = ctx.transitions.Visibility(std::string(kPanel.path) + "#dock",
                                                       PanelWidgets::StateOn(panel, "IsShow"));
        // Must be stored before the return below. `DockHeight` reads it, and the return is also
        // taken while the dock is under a pixel high; stored later, a closed dock would report 0
        // for good and never open.
        m_dockShown = shown;
        if (shown <= 0.0f || ctx.layout.dock.GetHeight() < 1.0f) {
            return;
        }
        const float a = EaseInOut(shown);
        // The card starts 28 design pixels low and comes up to its place as `shown` reaches 1.
        const float slide = (1.0f - EaseOut(shown)) * ctx.S(28.0f);
        const ImRect& dock = ctx.layout.dock;
        ImRect card(ImVec2(dock.Min.x + ctx.S(10.0f), dock.Min.y + ctx.S(4.0f) + slide),
                    ImVec2(dock.Max.x - ctx.S(10.0f), dock.Max.y - ctx.S(6.0f) + slide));
        Shapes::SoftShadow(ctx.draw, card.Min, card.Max, ctx.S(Theme::kRounding), ctx.S(10.0f),
                           Theme::kShadow, 0.16f * a);
        ctx.draw->AddRectFilled(card.Min, card.Max, Theme::Fade(Theme::kCard, a), ctx.S(Theme::kRounding));
        ctx.Element("Panel", kPanel.path, card.Min, card.Max);
        // Its buttons take clicks while the panel is open, not while it slides away.
        ctx.PushGate(PanelContext::Gate::StateOn(panel, "IsShow"));

        const float rowH = ctx.S(kRowHeight) + ctx.S(kGap);
        // Has to match the steps `y` takes below, or the end of the list scrolls wrongly. With
        // seven rows it is 2 * 8 + 7 * 86 + 14 = 632 design pixels, against 222 visible in a fully
        // open dock.
        const float content = ctx.S(kPad) * 2.0f +
                              rowH * static_cast<float>(std::size(kGeneralRows) + std::size(kGroupRows)) +
                              ctx.S(kDivider);
        ImRect area(ImVec2(card.Min.x, card.Min.y + ctx.S(4.0f)),
                    ImVec2(card.Max.x, card.Max.y - ctx.S(4.0f)));
        // The rows are drawn between `Begin` and `End`; the offset moves them up by the distance
        // scrolled.
        const float offset = m_scroll.Begin(ctx, area, content, panel);
        float y = area.Min.y + ctx.S(kPad) - offset;
        // Takes the table entry by reference, because `DrawRow` finds the row's index from its
        // address. Each call moves `y` on by a row and a gap.
        auto rowAt = [&](const RowDef& def, bool group) {
            const ImRect r(ImVec2(area.Min.x + ctx.S(kPad), y),
                           ImVec2(area.Max.x - ctx.S(kPad + 6.0f), y + ctx.S(kRowHeight)));
            // Every row is drawn, those out of view cut away whole: the keyboard reaches their buttons.
            DrawRow(ctx, def, group, r, area, a);
            y += rowH;
        };
        for (const RowDef& def : kGeneralRows) {
            rowAt(def, false);
        }
        // `y` already lies a gap below the last general row, so the free space is 6 + 14 = 20
        // design pixels. The line goes at y + 7 - 3 = y + 4, ten from the rows on both sides.
        const float dy = y + ctx.S(kDivider) * 0.5f - ctx.S(kGap) * 0.5f;
        ctx.draw->AddLine(ImVec2(area.Min.x + ctx.S(40.0f), dy), ImVec2(area.Max.x - ctx.S(40.0f), dy),
                          Theme::Fade(Art::kUpgradeDivider, a), ctx.S(2.0f));
        y += ctx.S(kDivider);
        for (const RowDef& def : kGroupRows) {
            rowAt(def, true);
        }
        m_scroll.End(ctx, a);
    }

private:
    // `def` must be an element of `kGeneralRows` or `kGroupRows`, as `group` says, not a copy. The
    // tile sits at the left and the button at the right; which button shows is settled before the
    // texts, as they get the width in between.
    void DrawRow(PanelContext& ctx, const RowDef& def, bool group, const ImRect& r, const ImRect& clip,
                 float a) {
        ImDrawList* dl = ctx.draw;
        const View* icon = ctx.Find(*def.icon);
        View* button = ctx.Find(*def.button);
        View* ads = def.adsButton ? ctx.Find(*def.adsButton) : nullptr;
        const View* requirements = def.requirements ? ctx.Find(*def.requirements) : nullptr;
        // A group is locked while its requirements view is active; if that view is not found, the
        // row is drawn as open.
        const bool locked = group && requirements && requirements->active;
        const float rounding = ctx.S(14.0f);
        dl->AddRectFilled(r.Min, r.Max, Theme::Fade(locked ? Theme::kLocked : IM_COL32_WHITE, a), rounding);
        if (!locked) {
            dl->AddRect(r.Min, r.Max, Theme::Fade(Theme::kRowBorder, a), rounding, 0, ctx.S(1.5f));
        }
        // Reported cut to the list's area, so the part scrolled out of view is not counted.
        ctx.Element("Panel", def.button->path, ImMax(r.Min, clip.Min), ImMin(r.Max, clip.Max));

        // Icon tile; it pops on the icon's "IsPlay".
        const float tile = ctx.S(56.0f);
        const ImVec2 tc(r.Min.x + ctx.S(8.0f) + tile * 0.5f, r.GetCenter().y);
        float pop = 0.0f;
        if (icon) {
            pop = PanelWidgets::Bounce(
                ctx.transitions.SincePulse(icon->Path() + "#IsPlay", icon->TriggerCount("IsPlay")), 0.35f);
        }
        // An open row is greyed as well when the game has switched its icon to an "OffSprite"
        // picture; the lock badge and the requirements stay with `locked` alone.
        const bool muted = locked || (icon && icon->sprite.size() > 3 && icon->sprite.ends_with("OffSprite"));
        // At a full bounce the tile grows by 8 %, from 56 to about 60.5 design pixels, and the
        // glyph inside it by 20 %.
        const float half = tile * 0.5f * (1.0f + 0.08f * pop);
        const ImU32 tint = muted ? Theme::Mix(def.tint, Theme::kLockedTint, 0.7f) : def.tint;
        dl->AddRectFilled(ImVec2(tc.x - half, tc.y - half), ImVec2(tc.x + half, tc.y + half),
                          Theme::Fade(tint, a), tile * 0.3f);
        PanelIcons::DrawGlyph(dl, def.glyph, tc, tile * 0.7f * (1.0f + 0.2f * pop), {a, muted});
        if (locked) {
            const ImVec2 badge(tc.x + tile * 0.36f, tc.y + tile * 0.34f);
            dl->AddCircleFilled(badge, ctx.S(11.0f), Theme::Fade(IM_COL32_WHITE, a), 20);
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Lock, badge, ctx.S(15.0f), {a, false});
        }

        // The button (or the video button), right.
        const float bw = ctx.S(112.0f), bh = ctx.S(52.0f);
        // Raised 2 design pixels above the middle to leave room for the wait below: in a row of 80
        // the button spans 12 to 64 and the wait is centred at 70.5.
        const ImVec2 bMin(r.Max.x - ctx.S(8.0f) - bw, r.GetCenter().y - bh * 0.5f - ctx.S(2.0f));
        const ImVec2 bMax(bMin.x + bw, bMin.y + bh);
        const bool buttonShown = button && button->active;
        // When both views are active the price button wins, so the two never share the spot.
        const bool adsShown = ads && ads->active && !buttonShown;
        const float textLeft = tc.x + tile * 0.5f + ctx.S(10.0f);
        // Without a button the texts may run on to the row's right edge.
        const float textRight = (buttonShown || adsShown ? bMin.x : r.Max.x) - ctx.S(10.0f);
        const float width = textRight - textLeft;

        PanelWidgets::FitText(dl, ctx.fonts.title, ctx.S(FontSet::kBody),
                              ImVec2(textLeft, r.Min.y + ctx.S(6.0f)), width,
                              Theme::Fade(locked ? Theme::kTextSoft : Theme::kText, a), ctx.Text(*def.title));
        if (locked) {
            // No null test is needed, since `locked` is true only when this view was found.
            if (!requirements->text.empty()) {
                const float cy = r.Min.y + ctx.S(44.0f);
                const ImVec2 lc(textLeft + ctx.S(10.0f), cy);
                PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Lock, lc, ctx.S(16.0f), {a, false});
                PanelWidgets::Chip(dl, ctx.fonts.title, ctx.S(FontSet::kSmall),
                                   ImVec2(textLeft + ctx.S(24.0f), cy), ctx.S(24.0f),
                                   Theme::Fade(Theme::kLockedChip, a), Theme::Fade(Theme::kTextSoft, a),
                                   requirements->text);
            }
        } else if (const View* desc = ctx.Find(*def.description);
                   desc && desc->active && !desc->text.empty()) {
            PanelWidgets::FitText(dl, ctx.fonts.body, ctx.S(FontSet::kSmall),
                                  ImVec2(textLeft, r.Min.y + ctx.S(30.0f)), width,
                                  Theme::Fade(Theme::kTextSoft, a), desc->text);
        }
        if (!locked) {
            // The value now, and what the next step adds.
            float x = textLeft;
            const float cy = r.Min.y + ctx.S(62.0f);
            // `x` moves past the chip only when one is drawn; without a current value the gain
            // starts at the left edge of the texts.
            if (const View* current = ctx.Find(*def.current); current && !current->text.empty()) {
                x = PanelWidgets::Chip(dl, ctx.fonts.title, ctx.S(FontSet::kSmall), ImVec2(x, cy),
                                       ctx.S(22.0f), Theme::Fade(Theme::kTrack, a),
                                       Theme::Fade(Theme::kText, a), current->text) +
                    ctx.S(6.0f);
            }
            const View* plate = ctx.Find(*def.greenPlate);
            const View* green = ctx.Find(*def.greenText);
            // The gain is left out when fewer than 30 design pixels remain before the button.
            if (plate && plate->active && green && !green->text.empty() && x < textRight - ctx.S(30.0f)) {
                Icons::ArrowUp(dl, ImVec2(x + ctx.S(7.0f), cy), ctx.S(13.0f), Theme::Fade(kGreenInk, a));
                PanelWidgets::Chip(dl, ctx.fonts.title, ctx.S(FontSet::kSmall), ImVec2(x + ctx.S(15.0f), cy),
                                   ctx.S(22.0f), Theme::Fade(Theme::kDoneBadge, a), Theme::Fade(kGreenInk, a),
                                   green->text);
            }
        }

        if (buttonShown) {
            // Comes before the face is drawn, because the face needs the state it returns. The
            // clip and the list's `ClicksAllowed` go along, so the scrolling has a say in the
            // clicks.
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *button, "Panel", bMin, bMax, clip, m_scroll.ClicksAllowed());
            const bool enabled = state.enabled;
            const float pulse = PanelWidgets::Bounce(
                ctx.transitions.SincePulse(button->Path() + "#IsPlay", button->TriggerCount("IsPlay")),
                0.25f);
            PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kAffordable, ctx.S(16.0f), a, pulse}, enabled,
                                   state);
            const View* price = ctx.Find(*def.price);
            if (price && !price->text.empty()) {
                // The price and the bolt sink 3 design pixels with a held button; a disabled one
                // keeps them still.
                const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
                // The price gets 72 of the button's 112 design pixels, the rest being for the bolt
                // and the margins.
                const float size =
                    Shapes::FitSize(ctx.fonts.number, ctx.S(22.0f), price->text, bw - ctx.S(40.0f));
                const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, price->text);
                const float iconW = ctx.S(20.0f);
                // Centres the bolt and the price as one piece: a price 40 wide with the bolt's 20
                // leaves 52, so the pair starts 26 from the button's left edge.
                const float left = (bMin.x + bMax.x - ts.x - iconW) * 0.5f;
                const float cy = (bMin.y + bMax.y) * 0.5f + press;
                Icons::Bolt(dl, ImVec2(left + iconW * 0.4f, cy), iconW,
                            Theme::Fade(enabled ? IM_COL32_WHITE : Theme::kDisabled, a),
                            Theme::Fade(enabled ? Theme::kEnergyDeep : Theme::kTextSoft, a));
                Shapes::Text(dl, ctx.fonts.number, size,
                             ImVec2(std::round(left + iconW), std::round(cy - ts.y * 0.5f)),
                             Theme::Fade(enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), price->text);
            }
            // The wait until the price is covered, under the button.
            const auto row = static_cast<int>(&def - (group ? kGroupRows : kGeneralRows));
            // `row` is the distance of `def` from the start of its table, so the leisure row gives
            // 1 and reads the second of the group waits.
            if (const View* wait = ctx.Find(group ? kGroupWaits : kGeneralWaits, row);
                wait && !wait->text.empty()) {
                PanelWidgets::FitTextCentered(dl, ctx.fonts.small, ctx.S(12.0f),
                                              ImVec2((bMin.x + bMax.x) * 0.5f, bMax.y + ctx.S(6.5f)), bw,
                                              Theme::Fade(Theme::kTextSoft, a), wait->text);
            }
        } else if (adsShown) {
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *ads, "Panel", bMin, bMax, clip, m_scroll.ClicksAllowed());
            const bool enabled = state.enabled;
            // The pulse is fixed at 0, so the video button does not bounce as the price button
            // does.
            PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kPink, ctx.S(16.0f), a, 0.0f}, enabled, state);
            const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
            const std::string label = ctx.Text(kFreeLabel);
            const float size = ctx.S(FontSet::kBody);
            // Capped at 62 design pixels: with the icon's 26 and the gap of 6 that makes 94,
            // leaving at least 9 free at each side. The same width is then the limit for
            // `FitText`.
            const float labelW =
                std::min(Shapes::TextSize(ctx.fonts.title, size, label).x, bw - ctx.S(50.0f));
            const float iconW = ctx.S(26.0f);
            const float left = (bMin.x + bMax.x - labelW - iconW - ctx.S(6.0f)) * 0.5f;
            const float cy = (bMin.y + bMax.y) * 0.5f + press;
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Video, ImVec2(left + iconW * 0.5f, cy), iconW,
                                  {a, !enabled});
            PanelWidgets::FitText(dl, ctx.fonts.title, size,
                                  ImVec2(left + iconW + ctx.S(6.0f), cy - size * 0.6f), labelW,
                                  Theme::Fade(enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), label);
        }
    }

    // Kept as a member so that the list's state carries over from frame to frame.
    ScrollList m_scroll;
    // From 0 (closed) to 1 (open), written by `Draw` and read by `DockHeight`.
    float m_dockShown = 0.0f;
};

}  // namespace

QV_REGISTER_PANEL(GeneralUpgradesPanel, kLayerDock + 5)

}  // namespace qv
