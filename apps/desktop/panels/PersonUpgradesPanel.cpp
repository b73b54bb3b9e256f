// The current baby's upgrade list in the dock ("PersonUpgradesUI/…", shown while its panel's "IsShow" is
// on): a row per upgrade with its icon, name, level "x/cap", progress bar, income and a buy button with the
// price and the income the purchase adds. A locked row shows the levels it waits for, coloured by the game
// (met or not); a finished row shows its income with a tick. The list scrolls ("UIManager/srollRect"). The
// buy-amount button (x1 / x10 / Max, "UIManager/m_maxBuyButton") sits beside the tap pad while the list is
// shown. Unlocking flashes the row ("IsPlay" of its panel); a purchase bounces the button and the icon.
// Rows stay in the game's order; when the game moves the list (a person chosen) or a row above is finished,
// the list glides to the first row the player can still buy.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ArtColours.h"
#include "Icons.h"
#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "ScrollList.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/PersonUpgradesContract.h"
#include "localization/LanguageLocalizationGame.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace person_upgrades;

// Design pixels.
constexpr float kDockHeight = 240.0f;
// The tallest kind: it holds three lines of text on the left, and on the right a 52-high button
// with the waiting time below it.
constexpr float kOpenRow = 74.0f;
constexpr float kLockedRow = 62.0f;
constexpr float kDoneRow = 48.0f;
constexpr float kGap = 6.0f;
constexpr float kPad = 8.0f;

// These three are references, so a colour is read from Theme where it is used rather than from a
// copy made here.
const ImU32& kLockedFill = Theme::kLocked;
const ImU32& kDoneFill = Theme::kDone;
const ImU32& kIncomeInk = Theme::kIncomeInk;

// Hidden is the starting value of a Row. CollectRows drops such slots instead of returning them,
// so the Hidden cases in the switches below just complete them.
enum class RowKind { Hidden, Open, Locked, Done };

// One slot of the list, gathered afresh in each drawn frame. The pointers belong to the context,
// not to the row. In a collected row `name` is set, while `icon` and `button` may be null.
struct Row {
    // The slot number in the game's lists, not the place in the vector. Skipped slots make the two
    // differ, and the other views of the row are looked up by this number.
    int index = 0;
    RowKind kind = RowKind::Hidden;
    View* button = nullptr;
    const View* icon = nullptr;
    const View* name = nullptr;
};

// Each Draw collects the rows, measures them to get the content height and the offset of the first
// open row, then draws them between m_scroll.Begin and m_scroll.End. DrawRow paints what the kinds
// share and hands over to one method per kind. Between frames the panel keeps the scroll state,
// how far the dock is open and the number of finished rows.
class PersonUpgradesPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    // Uses the value stored by the latest Draw, so the dock opens and closes in step with the
    // list's own fade.
    float DockHeight(World&) const override { return kDockHeight * m_dockShown; }
    std::vector<std::string> Owners() const override { return {"PersonUpgradesUI"}; }

    void Draw(PanelContext& ctx) override {
        const View* panel = ctx.Find(kPanel);
        const View* main = ctx.Find(kMainPanels);
        // The list also needs the main panel to be shown, but a main panel that is not found does
        // not hold it closed.
        const bool open = PanelWidgets::StateOn(panel, "IsShow") && (!main || PanelContext::IsShown(*main));
        const float shown = ctx.transitions.Visibility(std::string(kPanel.path) + "#dock", open);
        // Stored ahead of the early return, because DockHeight needs it even in frames where the
        // dock is still too flat to draw in. Set after the return, it would stay at 0 and the dock
        // would not open.
        m_dockShown = shown;
        // The list and the buy amount take clicks while the list is open, not while it slides away.
        ctx.PushGate(PanelContext::Gate::StateOn(panel, "IsShow"));
        // Added to the gate above, so a click needs both the list's own state and a visible main
        // panel.
        if (main) {
            ctx.PushGate(PanelContext::Gate::Shown(main));
        }
        // Drawn before the return on a flat dock because the button stands beside the tap pad and
        // not in the dock. It has to come after the gates, which apply to it as well.
        DrawBuyAmount(ctx, shown);
        if (shown <= 0.0f || ctx.layout.dock.GetHeight() < 1.0f) {
            return;
        }
        const float alpha = EaseInOut(shown);
        const float slide = (1.0f - EaseOut(shown)) * ctx.S(28.0f);
        const ImRect& dock = ctx.layout.dock;
        ImRect card(ImVec2(dock.Min.x + ctx.S(10.0f), dock.Min.y + ctx.S(4.0f) + slide),
                    ImVec2(dock.Max.x - ctx.S(10.0f), dock.Max.y - ctx.S(6.0f) + slide));
        Shapes::SoftShadow(ctx.draw, card.Min, card.Max, ctx.S(Theme::kRounding), ctx.S(10.0f),
                           Theme::kShadow, 0.16f * alpha);
        ctx.draw->AddRectFilled(card.Min, card.Max, Theme::Fade(Theme::kCard, alpha),
                                ctx.S(Theme::kRounding));
        ctx.Element("Panel", kPanel.path, card.Min, card.Max);

        std::vector<Row> rows = CollectRows(ctx);
        // Starts with the top and bottom padding. Rows then add their height and a gap, so the
        // loop below can take a row's offset from the running sum.
        float content = ctx.S(kPad) * 2.0f;
        float firstOpen = -1.0f;  // where the first row the player can buy starts
        int done = 0;
        for (const Row& row : rows) {
            // Takes the first open row, whether or not its price can be paid now. Subtracting the
            // padding leaves the heights and gaps above it: after one finished row that is 48 + 6
            // = 54. The value stays at -1 when no row is open.
            if (row.kind == RowKind::Open && firstOpen < 0.0f) {
                firstOpen = content - ctx.S(kPad) * 2.0f;
            }
            done += row.kind == RowKind::Done ? 1 : 0;
            content += RowHeight(ctx, row.kind) + ctx.S(kGap);
        }
        // The finished row just above peeks in, so the player sees where the list stands.
        const float reveal =
            firstOpen > 0.0f ? std::max(0.0f, firstOpen - ctx.S(kDoneRow) * 0.5f) : firstOpen;
        // Glides when the count of finished rows has gone up since the last drawn frame and there
        // is an open row to show. The -1 in m_done keeps the first frame from counting as a rise.
        // With one finished row, reveal is 54 - 24 = 30: the row's lower 26 pixels stay in view
        // and the open row starts 6 below them.
        if (done > m_done && reveal >= 0.0f && m_done >= 0) {
            m_scroll.ScrollTo(reveal);
        }
        // Updated after the comparison, and just in frames that draw the list, so a row finished
        // while the list is closed still makes it glide on the next opening.
        m_done = done;
        ImRect area(ImVec2(card.Min.x, card.Min.y + ctx.S(4.0f)),
                    ImVec2(card.Max.x, card.Max.y - ctx.S(4.0f)));
        // Begin needs the full content height, hence the measuring pass above. It returns the
        // offset by which the rows are moved up, and reveal gives it the place of the first open
        // row.
        const float offset = m_scroll.Begin(ctx, area, content, ctx.Find(kScroll), reveal);
        float y = area.Min.y + ctx.S(kPad) - offset;
        for (const Row& row : rows) {
            const float h = RowHeight(ctx, row.kind);
            // A row out of view is drawn too (cut away whole) when it has a button: the keyboard reaches it.
            if ((y + h >= area.Min.y && y <= area.Max.y) || row.kind == RowKind::Open) {
                ImRect r(ImVec2(area.Min.x + ctx.S(kPad), y), ImVec2(area.Max.x - ctx.S(kPad + 6.0f), y + h));
                DrawRow(ctx, row, r, area, alpha);
            }
            // Moves on for undrawn rows too, so the rows after them keep their places.
            y += h + ctx.S(kGap);
        }
        m_scroll.End(ctx, alpha);
    }

private:
    // Used both when measuring the content and when placing the rows. The two passes have to
    // agree, or the scroll range and the reveal offset would not match what is drawn.
    float RowHeight(const PanelContext& ctx, RowKind kind) const {
        switch (kind) {
            case RowKind::Open:
                return ctx.S(kOpenRow);
            case RowKind::Locked:
                return ctx.S(kLockedRow);
            case RowKind::Done:
                return ctx.S(kDoneRow);
            case RowKind::Hidden:
                break;
        }
        return 0.0f;
    }

    // Turns the game's separate panels into one kind per slot. The order of the slots is kept, so
    // a finished or locked row stays where the game has it.
    std::vector<Row> CollectRows(PanelContext& ctx) const {
        std::vector<Row> rows;
        for (int t = 0; t < kRows.max; ++t) {
            Row row;
            row.index = t;
            row.name = ctx.Find(kNames, t);
            row.icon = ctx.Find(kIcons, t);
            row.button = ctx.Find(kButtons, t);
            const View* panel = ctx.Find(kRowPanels, t);
            const View* complete = ctx.Find(kCompletePanels, t);
            const View* requirement = ctx.Find(kRequirementPanels, t);
            if (!row.name || row.name->text.empty()) {
                continue;  // no upgrade in this slot for the current baby
            }
            // Tested first, so an active complete panel makes the row finished even if its
            // ordinary panel is active too.
            if (complete && complete->active) {
                row.kind = RowKind::Done;
            } else if (panel && panel->active) {
                // The ordinary panel must be active in both cases; an active requirement panel on
                // top of it makes the row locked, and its absence leaves it open.
                row.kind = requirement && requirement->active ? RowKind::Locked : RowKind::Open;
            } else {
                // Neither panel is active, so the game is not showing this slot: it gets no row
                // and takes no space.
                continue;
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The rounded tile with the upgrade's icon; it pops when the icon's "IsPlay" fires.
    static void IconTile(PanelContext& ctx, const Row& row, ImVec2 c, float size, bool muted, float alpha) {
        const PanelIcons::Upgrade upgrade = PanelIcons::UpgradeOf(row.icon ? row.icon->sprite : "");
        float pop = 0.0f;
        if (row.icon) {
            // The view's trigger count goes in with a key made from its path, so the time since
            // the last pulse is kept separately for each icon. Without an icon the tile stays
            // still.
            pop = PanelWidgets::Bounce(
                ctx.transitions.SincePulse(row.icon->Path() + "#IsPlay", row.icon->TriggerCount("IsPlay")),
                0.35f);
        }
        // The tile grows by 8 percent and the picture on it by 20, so the picture seems to jump
        // forward. At a pop of 1, a 56 tile becomes about 60.5 and its 39.2 picture about 47.
        const float half = size * 0.5f * (1.0f + 0.08f * pop);
        ImU32 tint = PanelIcons::Tint(upgrade);
        if (muted) {
            tint = Theme::Mix(tint, Theme::kLockedTint, 0.7f);
        }
        ctx.draw->AddRectFilled(ImVec2(c.x - half, c.y - half), ImVec2(c.x + half, c.y + half),
                                Theme::Fade(tint, alpha), size * 0.3f);
        PanelIcons::DrawUpgrade(ctx.draw, upgrade, c, size * 0.7f * (1.0f + 0.2f * pop), {alpha, muted});
    }

    // Paints the background shared by the kinds, then passes the row on. `clip` is the visible
    // list area; the open row needs it as well, for its button.
    void DrawRow(PanelContext& ctx, const Row& row, const ImRect& r, const ImRect& clip, float alpha) {
        ImDrawList* dl = ctx.draw;
        const float rounding = ctx.S(14.0f);
        const View* panel = ctx.Find(kRowPanels, row.index);
        // The moment a row unlocks it glows for a while.
        const float glow =
            panel ? PanelWidgets::Flash(
                        ctx.transitions.SincePulse(panel->Path() + "#IsPlay", panel->TriggerCount("IsPlay")),
                        0.9f)
                  : 0.0f;
        const ImU32 fill = row.kind == RowKind::Done     ? kDoneFill
                           : row.kind == RowKind::Locked ? kLockedFill
                                                         : Art::kRowFill;
        // Laid down before the row's own fill, so just a pink rim shows, up to 3 design pixels
        // wide, narrowing and fading as the glow runs out.
        if (glow > 0.0f) {
            dl->AddRectFilled(ImVec2(r.Min.x - ctx.S(3.0f) * glow, r.Min.y - ctx.S(3.0f) * glow),
                              ImVec2(r.Max.x + ctx.S(3.0f) * glow, r.Max.y + ctx.S(3.0f) * glow),
                              Theme::Fade(Theme::kPink, 0.45f * glow * alpha), rounding + ctx.S(3.0f));
        }
        dl->AddRectFilled(r.Min, r.Max, Theme::Fade(Theme::Mix(fill, Art::kRowGlow, glow), alpha), rounding);
        if (row.kind == RowKind::Open) {
            dl->AddRect(r.Min, r.Max, Theme::Fade(Theme::kRowBorder, alpha), rounding, 0, ctx.S(1.5f));
        }
        // Registered with its corners limited to the list area, so a row half scrolled out reports
        // the part that can be seen.
        ctx.Element("Panel", kRowPanels.At(row.index), ImMax(r.Min, clip.Min), ImMin(r.Max, clip.Max));
        switch (row.kind) {
            case RowKind::Open:
                DrawOpenRow(ctx, row, r, clip, alpha);
                break;
            case RowKind::Locked:
                DrawLockedRow(ctx, row, r, alpha);
                break;
            case RowKind::Done:
                DrawDoneRow(ctx, row, r, alpha);
                break;
            case RowKind::Hidden:
                break;
        }
    }

    // The tile stands on the left, the buy button on the right, and the text gets what is left
    // between them. The button is measured first because textRight depends on it.
    void DrawOpenRow(PanelContext& ctx, const Row& row, const ImRect& r, const ImRect& clip, float alpha) {
        ImDrawList* dl = ctx.draw;
        const int t = row.index;
        const float tile = ctx.S(56.0f);
        IconTile(ctx, row, ImVec2(r.Min.x + ctx.S(8.0f) + tile * 0.5f, r.GetCenter().y), tile, false, alpha);

        // The buy button on the right.
        const float bw = ctx.S(122.0f), bh = ctx.S(52.0f);
        // Lifted 2 above the middle: in a 74-high row the button spans 9 to 61, which leaves 13
        // below it for the waiting time.
        ImVec2 bMin(r.Max.x - ctx.S(8.0f) - bw, r.GetCenter().y - bh * 0.5f - ctx.S(2.0f));
        ImVec2 bMax(bMin.x + bw, bMin.y + bh);
        // 8 of margin, the tile, then 8 more before the text.
        const float textLeft = r.Min.x + ctx.S(16.0f) + tile;
        const float textRight = bMin.x - ctx.S(10.0f);

        // Name and level.
        const View* progress = ctx.Find(kProgressTexts, t);
        // Stays 0 when there is no level text, and the name then gets the chip's room too. The
        // chip has to be measured before the name is fitted.
        float chipW = 0.0f;
        const float nameSize = ctx.S(FontSet::kBody);
        if (progress && !progress->text.empty()) {
            const float chipSize = ctx.S(FontSet::kSmall);
            chipW = Shapes::TextSize(ctx.fonts.small, chipSize, progress->text).x + ctx.S(14.0f);
            PanelWidgets::Chip(dl, ctx.fonts.small, chipSize,
                               ImVec2(textRight - chipW, r.Min.y + ctx.S(18.0f)), ctx.S(20.0f),
                               Theme::Fade(Theme::kTrack, alpha), Theme::Fade(Theme::kTextSoft, alpha),
                               progress->text);
        }
        PanelWidgets::FitText(dl, ctx.fonts.title, nameSize, ImVec2(textLeft, r.Min.y + ctx.S(7.0f)),
                              textRight - textLeft - chipW - ctx.S(6.0f), Theme::Fade(Theme::kText, alpha),
                              row.name->text);
        // Progress toward the cap.
        if (const View* bar = ctx.Find(kBars, t)) {
            // The drawn fill is kept in the transitions under the bar's path, so the rows' bars
            // move independently of one another.
            const float fill = ctx.transitions.Follow(bar->Path() + "#fill", bar->fill);
            PanelWidgets::Bar(dl, ImVec2(textLeft, r.Min.y + ctx.S(35.0f)),
                              ImVec2(textRight, r.Min.y + ctx.S(45.0f)), fill, Theme::kProgress,
                              Theme::kProgressDeep, alpha);
        }
        // The income it pays now.
        if (const View* income = ctx.Find(kIncomes, t); income && !income->text.empty()) {
            const float y = r.Min.y + ctx.S(60.0f);
            Icons::Bolt(dl, ImVec2(textLeft + ctx.S(7.0f), y), ctx.S(15.0f),
                        Theme::Fade(Theme::kIncome, alpha), Theme::Fade(kIncomeInk, alpha));
            PanelWidgets::FitText(
                dl, ctx.fonts.title, ctx.S(FontSet::kSmall), ImVec2(textLeft + ctx.S(16.0f), y - ctx.S(9.0f)),
                textRight - textLeft - ctx.S(16.0f), Theme::Fade(kIncomeInk, alpha), income->text);
        }

        // Without a button the row still shows name, level and income; price, added income and
        // waiting time belong to the button and are skipped.
        if (!row.button) {
            return;
        }
        // Takes clicks inside the list area alone, and just when the scroll list allows them.
        PanelContext::ButtonState state =
            PanelWidgets::Button(ctx, *row.button, "Panel", bMin, bMax, clip, m_scroll.ClicksAllowed());
        const bool enabled = state.enabled;
        const float pulse = PanelWidgets::Bounce(
            ctx.transitions.SincePulse(row.button->Path() + "#IsPlay", row.button->TriggerCount("IsPlay")),
            0.25f);
        PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kAffordable, ctx.S(16.0f), alpha, pulse}, enabled,
                               state);
        // Price and added income both use this shift, so they sink together while the button is
        // held. The waiting time below the button stays where it is.
        const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
        const ImU32 ink = Theme::Fade(enabled ? Theme::kTextOnAccent : Theme::kTextSoft, alpha);
        if (const View* price = ctx.Find(kPrices, t); price && !price->text.empty()) {
            // The price may take 122 - 40 = 82. With the 20 of the bolt that makes 102, so even
            // the widest price leaves 10 free on either side.
            const float size =
                Shapes::FitSize(ctx.fonts.number, ctx.S(22.0f), price->text, bw - ctx.S(40.0f));
            const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, price->text);
            const float icon = ctx.S(20.0f);
            const float left = (bMin.x + bMax.x - ts.x - icon) * 0.5f;
            const float cy = bMin.y + ctx.S(18.0f) + press;
            Icons::Bolt(dl, ImVec2(left + icon * 0.4f, cy), icon,
                        Theme::Fade(enabled ? IM_COL32_WHITE : Theme::kDisabled, alpha),
                        Theme::Fade(enabled ? Theme::kEnergyDeep : Theme::kTextSoft, alpha));
            Shapes::Text(dl, ctx.fonts.number, size,
                         ImVec2(std::round(left + icon), std::round(cy - ts.y * 0.5f)), ink, price->text);
        }
        // Must be active as well as filled, unlike the price, so the game can hide the added
        // income without clearing its text.
        if (const View* add = ctx.Find(kIncomeAdds, t); add && add->active && !add->text.empty()) {
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(FontSet::kSmall),
                ImVec2((bMin.x + bMax.x) * 0.5f, bMin.y + ctx.S(39.0f) + press), bw - ctx.S(16.0f),
                Theme::Fade(enabled ? Theme::kPriceInk : Theme::kTextSoft, alpha), add->text);
        }
        // The wait until the price is covered, under the button.
        if (const View* wait = ctx.Find(kAffordTexts, t); wait && !wait->text.empty()) {
            // Centred 6.5 below the button, at 67.5 in the 74-high row, so text of size 12 fits
            // within the row's lower edge.
            PanelWidgets::FitTextCentered(dl, ctx.fonts.small, ctx.S(12.0f),
                                          ImVec2((bMin.x + bMax.x) * 0.5f, bMax.y + ctx.S(6.5f)), bw,
                                          Theme::Fade(Theme::kTextSoft, alpha), wait->text);
        }
    }

    // Shows a muted tile with a lock badge, the name, and a line of requirement chips. The chips
    // are built and measured first and placed afterwards, because their widths depend on the
    // total.
    void DrawLockedRow(PanelContext& ctx, const Row& row, const ImRect& r, float alpha) {
        ImDrawList* dl = ctx.draw;
        const float tile = ctx.S(48.0f);
        const ImVec2 tc(r.Min.x + ctx.S(8.0f) + tile * 0.5f, r.GetCenter().y);
        IconTile(ctx, row, tc, tile, true, alpha);
        const ImVec2 badge(tc.x + tile * 0.36f, tc.y + tile * 0.34f);
        dl->AddCircleFilled(badge, ctx.S(11.0f), Theme::Fade(IM_COL32_WHITE, alpha), 20);
        PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Lock, badge, ctx.S(15.0f), {alpha, false});

        const float textLeft = r.Min.x + ctx.S(16.0f) + tile;
        const float right = r.Max.x - ctx.S(10.0f);
        PanelWidgets::FitText(dl, ctx.fonts.title, ctx.S(FontSet::kBody),
                              ImVec2(textLeft, r.Min.y + ctx.S(6.0f)), right - textLeft,
                              Theme::Fade(Theme::kTextSoft, alpha), row.name->text);
        // What it waits for: each required upgrade by its icon, name and level ("Healthy Food Lv. 15"),
        // green when met and red when not. Chips that do not fit share the line, their words shrunk.
        struct Chip {
            // Its picture tells which upgrade is required, and its colour tints the chip's fill
            // and border.
            const View* tag;
            // Gives the level text and the colour of the label.
            const View* number;
            std::string label;
            // The width the chip would like; the one drawn may be smaller.
            float width;
        };
        std::vector<Chip> chips;
        // The chip's height, used also as the width of the square kept for its icon.
        const float h = ctx.S(24.0f);
        const float fontSize = ctx.S(14.0f);
        const std::string levelText = ctx.Text(kRequirementLevel);
        // A requirement needs both its tag and its number, found and active. Unused slots are
        // skipped, so the chips close up with no holes.
        for (int i = 0; i < kRequirementSlots.max; ++i) {
            const View* tag = ctx.Find(kRequirementTags, row.index, i);
            const View* number = ctx.Find(kRequirementNumbers, row.index, i);
            if (!tag || !number || !tag->active || !number->active) {
                continue;
            }
            std::string label = ReplacePlaceholder(levelText, number->text);
            // When no upgrade has this picture, the chip shows the level alone beside the icon.
            if (const std::string name = RequiredName(ctx, tag->sprite); !name.empty()) {
                label = name + " " + label;
            }
            // Icon square, text and 12 of margins. The drawing below allows the text w - h - 10,
            // so an unshrunk label has 2 to spare: a text of 80 gives a chip of 116 and room for
            // 82. It has to be measured here, before the label is moved into the chip.
            const float w = h + Shapes::TextSize(ctx.fonts.title, fontSize, label).x + ctx.S(12.0f);
            chips.push_back({tag, number, std::move(label), w});
        }
        const float gap = ctx.S(6.0f);
        float natural = 0.0f;
        for (const Chip& c : chips) {
            // Counts a gap after the last chip too, which is why the comparison below takes one
            // off again.
            natural += c.width + gap;
        }
        const float room = right - textLeft;
        // An equal part of the line once the gaps between chips are taken out: three chips in 300
        // get (300 - 12) / 3 = 96. The test for an empty list avoids dividing by zero.
        const float share = chips.empty() ? 0.0f
                                          : (room - gap * static_cast<float>(chips.size() - 1)) /
                                                static_cast<float>(chips.size());
        float x = textLeft;
        const float cy = r.Min.y + ctx.S(44.0f);
        for (const Chip& c : chips) {
            // Shrinks just the chips wider than the share, and just when the line is too long.
            // With widths 80, 110 and 130, natural - gap is 332 against a room of 300, so they
            // become 80, 96 and 96 and fill 284 with their gaps.
            const float w = natural - gap > room ? std::min(c.width, share) : c.width;
            const ImU32 color = PanelWidgets::ColorOf(*c.number);
            dl->AddRectFilled(
                ImVec2(x, cy - h * 0.5f), ImVec2(x + w, cy + h * 0.5f),
                Theme::Fade(Theme::Mix(PanelWidgets::ColorOf(*c.tag), IM_COL32_WHITE, 0.8f), alpha),
                h * 0.5f);
            dl->AddRect(ImVec2(x, cy - h * 0.5f), ImVec2(x + w, cy + h * 0.5f),
                        Theme::Fade(Theme::Mix(PanelWidgets::ColorOf(*c.tag), IM_COL32_WHITE, 0.45f), alpha),
                        h * 0.5f, 0, ctx.S(1.2f));
            PanelIcons::DrawUpgrade(dl, PanelIcons::UpgradeOf(c.tag->sprite), ImVec2(x + h * 0.55f, cy),
                                    h * 0.72f, {alpha, false});
            PanelWidgets::FitText(dl, ctx.fonts.title, fontSize,
                                  ImVec2(std::round(x + h + ctx.S(2.0f)), std::round(cy - fontSize * 0.5f)),
                                  w - h - ctx.S(10.0f),
                                  Theme::Fade(Theme::Mix(color, Theme::kText, 0.25f), alpha), c.label);
            x += w + gap;
        }
    }

    // The name of the current baby's upgrade whose icon is `sprite` (the upgrade a requirement names).
    static std::string RequiredName(PanelContext& ctx, const std::string& sprite) {
        // Without this test, a tag with no picture would match the first slot that has none either
        // and borrow its name.
        if (sprite.empty()) {
            return {};
        }
        // Searches the slots themselves, not the collected rows, so an upgrade that has no row on
        // screen can still be named. The first slot with the same picture wins.
        for (int j = 0; j < kRows.max; ++j) {
            const View* icon = ctx.Find(kIcons, j);
            const View* name = ctx.Find(kNames, j);
            if (icon && name && icon->sprite == sprite) {
                return name->text;
            }
        }
        return {};
    }

    // Works from the right: the income is placed first and moves `right` inward, and the name then
    // gets the space that remains.
    void DrawDoneRow(PanelContext& ctx, const Row& row, const ImRect& r, float alpha) {
        ImDrawList* dl = ctx.draw;
        const float tile = ctx.S(36.0f);
        const ImVec2 tc(r.Min.x + ctx.S(8.0f) + tile * 0.5f, r.GetCenter().y);
        IconTile(ctx, row, tc, tile, false, alpha);
        const ImVec2 badge(tc.x + tile * 0.4f, tc.y + tile * 0.34f);
        dl->AddCircleFilled(badge, ctx.S(9.0f), Theme::Fade(Theme::kIncome, alpha), 20);
        PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Check, badge, ctx.S(12.0f), {alpha, false});

        const float textLeft = r.Min.x + ctx.S(18.0f) + tile;
        float right = r.Max.x - ctx.S(12.0f);
        if (const View* income = ctx.Find(kMaxIncomes, row.index);
            income && income->active && !income->text.empty()) {
            const float size = ctx.S(FontSet::kBody) * 0.9f;
            const ImVec2 ts = Shapes::TextSize(ctx.fonts.title, size, income->text);
            Shapes::Text(dl, ctx.fonts.title, size,
                         ImVec2(std::round(right - ts.x), std::round(r.GetCenter().y - ts.y * 0.5f)),
                         Theme::Fade(kIncomeInk, alpha), income->text);
            Icons::Bolt(dl, ImVec2(right - ts.x - ctx.S(10.0f), r.GetCenter().y), ctx.S(16.0f),
                        Theme::Fade(Theme::kIncome, alpha), Theme::Fade(kIncomeInk, alpha));
            // The bolt's centre is 10 left of the text and its half width is 8, so 24 clears it
            // and leaves 6 before the name. Without an income the name runs to the row's margin.
            right -= ts.x + ctx.S(24.0f);
        }
        PanelWidgets::FitText(dl, ctx.fonts.title, ctx.S(FontSet::kBody) * 0.9f,
                              ImVec2(textLeft, r.GetCenter().y - ctx.S(11.0f)), right - textLeft,
                              Theme::Fade(Theme::kText, alpha), row.name->text);
    }

    // x1 / x10 / Max beside the tap pad, while the list is on screen.
    void DrawBuyAmount(PanelContext& ctx, float shown) {
        View* button = ctx.Find(kBuyAmountButton);
        const View* text = ctx.Find(kBuyAmountText);
        // The smaller of the list's fade and the button's own, so the button appears when both are
        // in and goes with whichever leaves first.
        const float on =
            button ? std::min(shown, ctx.transitions.Visibility(std::string(kBuyAmountButton.path) + "#shown",
                                                                PanelContext::IsShown(*button)))
                   : 0.0f;
        if (!button || on <= 0.0f) {
            return;
        }
        const float alpha = EaseInOut(on);
        const ImRect& tap = ctx.layout.tapArea;
        const float w = ctx.S(92.0f), h = ctx.S(44.0f);
        // Placed from two areas: the right edge follows the screen and the bottom edge follows the
        // tap pad.
        ImVec2 max(ctx.layout.screen.Max.x - ctx.S(16.0f), tap.Max.y - ctx.S(16.0f));
        ImVec2 min(max.x - w, max.y - h);
        // A third condition on top of the two gates set in Draw. It is popped right after the
        // button is handled, so the rows drawn later do not depend on this button being shown.
        ctx.PushGate(PanelContext::Gate::Shown(button));
        PanelContext::ButtonState state =
            PanelWidgets::Button(ctx, *button, "Panel", min, max, ctx.layout.window);
        ctx.PopGate();
        const bool enabled = state.enabled;
        PanelWidgets::DrawFace(ctx.draw, min, max, {Theme::kLavender, h * 0.5f, alpha, 0.0f}, enabled, state);
        if (text && !text->text.empty()) {
            const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
            PanelWidgets::FitTextCentered(
                ctx.draw, ctx.fonts.number, ctx.S(24.0f),
                ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f + press), w - ctx.S(16.0f),
                Theme::Fade(enabled ? Theme::kTextOnAccent : Theme::kTextSoft, alpha), text->text);
        }
    }

    // Holds the scroll position between frames; the open rows also ask it whether a click may
    // count.
    ScrollList m_scroll;
    float m_dockShown = 0.0f;
    // Unlike a real count, -1 cannot start a glide: Draw compares against it only once it is 0 or
    // more.
    int m_done = -1;  // finished rows last frame; none counted yet
};

}  // namespace

QV_REGISTER_PANEL(PersonUpgradesPanel, kLayerDock)

}  // namespace qv
