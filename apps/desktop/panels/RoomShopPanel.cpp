// The sheet of room mode below the room ("RoomKidsManager/anyRoomObject" active): the way back
// ("RoomUpgradeUI/backToMainScreenButton") beside the chosen category's name, the bar of the eleven
// categories ("RoomUpgradeUI/selectCategoryButtons/<c>", the chosen one with the "on" picture) with a dot
// where something can be bought ("canBuyNotifications"), and the list of the cells the game offers
// ("RoomItemPanel.<i>/panel" active): the piece, its name and bonus, its one button (buy with the price,
// the videos with their count and fill, use, or the mark of the one in use) and its preview. While room
// mode is up the sheet takes the pointer over the whole screen, so nothing under the room takes a tap.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ArtColours.h"
#include "FontSet.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "ScrollList.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/RoomShopContract.h"
#include "panels/RoomGlyphs.h"
#include "panels/RoomLayout.h"
#include "panels/RoomWidgets.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace room_shop;

constexpr int kColumns = 3;
// Design pixels.
constexpr float kCellHeight = 178.0f;
constexpr float kGap = 8.0f;
constexpr int kIconVariant = -1;  // the category bar shows each category by its plain piece

// Nothing about the choice is stored here: each frame DrawCategories works the chosen category out
// again from the buttons' pictures and Draw hands it on to the header and the cells. Only the
// scroll state lives from one frame to the next.
class RoomShopPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    // The numbers run over the same range as the cell lookups in DrawCells, so the two loops have
    // to change together.
    std::vector<std::string> Owners() const override {
        std::vector<std::string> owners{"RoomUpgradeUI"};
        for (int i = 0; i < RoomGlyphs::kVariants; ++i) {
            owners.push_back("RoomItemPanel." + std::to_string(i));
        }
        return owners;
    }

    // The only early return comes before the window and the gate are opened, so Begin/End and
    // PushGate/PopGate stay paired. A new return further down would have to close both.
    void Draw(PanelContext& ctx) override {
        const View* root = ctx.Find(kRoomRoot);
        const bool open = root && root->active;
        // The sheet goes on drawing while it fades out, so everything below has to cope with a
        // root that is already inactive or null.
        const float shown = ctx.transitions.Visibility(std::string(kRoomRoot.path) + "#sheet", open, 0.25f);
        if (shown <= 0.0f) {
            return;
        }
        const float a = EaseInOut(shown);
        const RoomLayout L = RoomLayout::Of(ctx.layout);
        // Rises from below as room mode opens.
        const float rise = (1.0f - EaseOut(shown)) * ctx.S(120.0f);
        // The sheet and its three areas all go through this shift, so they travel as one block. It
        // starts at 120 design pixels when EaseOut gives 0 and ends at none when it gives 1.
        // Buttons are placed from the shifted rectangles too, so they stay under their pictures
        // during the rise.
        auto up = [&](ImRect r) {
            return ImRect(ImVec2(r.Min.x, r.Min.y + rise), ImVec2(r.Max.x, r.Max.y + rise));
        };

        // A window of its own over the screen takes the pointer while room mode is up.
        const ImRect& window = ctx.layout.window;
        ImGui::SetNextWindowPos(window.Min);
        ImGui::SetNextWindowSize(window.GetSize());
        // The window paints no background and ignores the wheel itself; the sheet is painted
        // through ctx.draw and the list has its own scrolling. Because of NoBringToFrontOnFocus a
        // click on it does not raise it over windows that lie above.
        ImGui::Begin("##roomMode", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                         ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
        // Raised once, on the frame it appears, since focus will not do it. Doing this every frame
        // would push it over windows that opened later.
        if (ImGui::IsWindowAppearing()) {
            ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        }
        ctx.Element("RoomUpgrade", kRoomRoot.path, window.Min, window.Max);
        // Every button of the sheet is drawn between this and PopGate, so all of them hang on the
        // root's state, also during the fade-out.
        ctx.PushGate(PanelContext::Gate::Shown(root));

        const ImRect sheet = up(L.sheet);
        ImDrawList* dl = ctx.draw;
        const float r = ctx.S(Theme::kRounding + 8.0f);
        Shapes::SoftShadow(dl, sheet.Min, sheet.Max, r, ctx.S(14.0f), Theme::kShadow, 0.2f * a);
        dl->AddRectFilled(sheet.Min, sheet.Max, Theme::Fade(Theme::kCardFace, a), r,
                          ImDrawFlags_RoundCornersTop);
        dl->AddRect(sheet.Min, sheet.Max, Theme::Fade(IM_COL32_WHITE, a), r, ImDrawFlags_RoundCornersTop,
                    ctx.S(2.0f));

        // The bar goes first because its result is needed by the other two. All three paint over
        // the sheet's face, so they have to follow it.
        const int chosen = DrawCategories(ctx, up(L.categories), a);
        DrawHeader(ctx, up(L.header), chosen, a);
        DrawCells(ctx, up(L.cells), chosen, a);

        ctx.PopGate();
        ImGui::End();
    }

private:
    // The bar of categories; returns the chosen one (-1 when none is marked).
    int DrawCategories(PanelContext& ctx, const ImRect& bar, float a) {
        ImDrawList* dl = ctx.draw;
        // Starts all false, so a category that has no entry in the badge list simply gets no dot.
        std::array<bool, RoomGlyphs::kCategories> badge{};
        for (int b = 0; b < RoomsViews::kBadges; ++b) {
            const View* dot = ctx.Find(kCategoryBadges, b);
            // Badges are counted in their own order; the table turns a badge's number into its
            // category's number. Every table entry must be below kCategories, as it indexes the
            // array directly.
            badge[RoomsViews::kBadgeCategories[b]] = dot && dot->active;
        }
        int chosen = -1;
        const float gap = ctx.S(3.0f);
        // There is one gap fewer than there are buttons. Eleven buttons with gaps of 3 in a bar
        // 580 wide get (580 - 30) / 11 = 50 each.
        const float w = (bar.GetWidth() - gap * (RoomGlyphs::kCategories - 1)) / RoomGlyphs::kCategories;
        for (int c = 0; c < RoomGlyphs::kCategories; ++c) {
            View* button = ctx.Find(kCategoryButtons, c);
            // A missing button leaves its place empty; the others do not close up, because x comes
            // from c.
            if (!button) {
                continue;
            }
            // The choice is read from the picture the game put on the button. Should several carry
            // it, each is drawn as chosen and the last one is returned.
            const bool on = button->sprite == RoomsViews::kCategoryOn;
            if (on) {
                chosen = c;
            }
            const float x = bar.Min.x + static_cast<float>(c) * (w + gap);
            const ImVec2 min(x, bar.Min.y + ctx.S(4.0f)), max(x + w, bar.Max.y - ctx.S(4.0f));
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *button, "RoomCategoryButton", min, max, ctx.layout.window);
            // The chosen button stands 3 design pixels higher, and another one sinks by 1 while
            // held. Only the painted face moves: the rectangle given to Button above stays put, so
            // the press area does not shift under the pointer.
            const float lift = on ? ctx.S(3.0f) : (state.held ? -ctx.S(1.0f) : 0.0f);
            const ImVec2 fMin(min.x, min.y - lift), fMax(max.x, max.y - lift);
            const float rr = ctx.S(12.0f);
            if (on) {
                Shapes::SoftShadow(dl, fMin, fMax, rr, ctx.S(6.0f), Theme::kPinkDeep, 0.25f * a);
            }
            dl->AddRectFilled(
                fMin, fMax,
                Theme::Fade(on ? Theme::kChosen : (state.hovered ? Art::kShopTabHover : IM_COL32_WHITE), a),
                rr);
            dl->AddRect(
                fMin, fMax,
                Theme::Fade(on ? Theme::kPinkDeep : Theme::Mix(Theme::kLavender, IM_COL32_WHITE, 0.6f), a),
                rr, 0, ctx.S(on ? 2.5f : 1.5f));
            const float inset = ctx.S(4.0f);
            RoomGlyphs::Item(
                dl, static_cast<RoomItemType>(c), kIconVariant,
                ImRect(ImVec2(fMin.x + inset, fMin.y + inset), ImVec2(fMax.x - inset, fMax.y - inset)),
                RoomGlyphs::kIconYaw, RoomGlyphs::kIconPitch, a * (state.enabled ? 1.0f : 0.6f));
            // Painted after the piece so that it lies on top. The pulse runs between 0 and 1, so
            // the white disc's radius goes from 6.5 to 7.5 and the coloured one's from 5 to 5.6,
            // which leaves a white rim of 1.5 to 1.9 design pixels.
            if (badge[c]) {
                const ImVec2 dot(fMax.x - ctx.S(4.0f), fMin.y + ctx.S(4.0f));
                const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 4.0f);
                dl->AddCircleFilled(dot, ctx.S(6.5f + pulse), Theme::Fade(IM_COL32_WHITE, a), 16);
                dl->AddCircleFilled(dot, ctx.S(5.0f + pulse * 0.6f), Theme::Fade(Theme::kAlert, a), 16);
            }
        }
        return chosen;
    }

    void DrawHeader(PanelContext& ctx, const ImRect& header, int chosen, float a) {
        ImDrawList* dl = ctx.draw;
        if (View* back = ctx.Find(kBackButton); back && back->active) {
            const float rad = ctx.S(21.0f);
            // The button's left edge is 6 design pixels in from the header's, and its centre sits
            // 2 below the middle line.
            const ImVec2 c(header.Min.x + rad + ctx.S(6.0f), header.GetCenter().y + ctx.S(2.0f));
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *back, "BackToMainScreenButton", ImVec2(c.x - rad, c.y - rad),
                                     ImVec2(c.x + rad, c.y + rad), ctx.layout.window);
            // Only the drawn disc shrinks to 92% while held; the press area remains the full
            // square of 42 by 42 design pixels.
            const float rr = state.held ? rad * 0.92f : rad;
            Shapes::SoftShadow(dl, ImVec2(c.x - rr, c.y - rr), ImVec2(c.x + rr, c.y + rr), rr, ctx.S(6.0f),
                               Theme::kShadow, 0.16f * a);
            dl->AddCircleFilled(c, rr, Theme::Fade(state.enabled ? Theme::kPink : Theme::kDisabled, a), 32);
            dl->AddCircle(c, rr - ctx.S(1.5f), Theme::Fade(IM_COL32_WHITE, a * 0.8f), 32, ctx.S(2.0f));
            RoomWidgets::Back(dl, c, rr * 1.1f, Theme::Fade(IM_COL32_WHITE, a));
        }
        // With no category marked the header stays without a name; -1 must not reach the lookup.
        if (chosen >= 0) {
            if (const View* name = ctx.Find(kCategoryNames, chosen); name && !name->text.empty()) {
                // The name is centred, so taking 140 off the width keeps 70 free on each side. The
                // back button ends at 6 + 2 * 21 = 48, which leaves 22 design pixels between them
                // at the longest name.
                PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(FontSet::kTitle), header.GetCenter(),
                                              header.GetWidth() - ctx.S(140.0f), Theme::Fade(Theme::kText, a),
                                              name->text);
            }
        }
        // Every category's name is read so a change of language shows at once.
        for (int c = 0; c < RoomGlyphs::kCategories; ++c) {
            ctx.Find(kCategoryNames, c);
        }
    }

    // Works in two passes: first it collects the offered cells, as their count fixes the length of
    // the scrolled content, then it places and draws them.
    void DrawCells(PanelContext& ctx, const ImRect& area, int chosen, float a) {
        // Holds view pointers for the current frame only; the list is built anew at each draw. The
        // index is kept because a cell's place in the list can differ from its number in the game.
        struct Cell {
            int index;
            RoomWidgets::Offer offer;
            View* preview;
            const View* name;
            const View* ips;
            const View* icon;
        };
        std::vector<Cell> cells;
        // All views of a cell are looked up before the test, whether the cell is offered or not.
        for (int i = 0; i < RoomGlyphs::kVariants; ++i) {
            Cell cell{i,
                      {ctx.Find(kCellBuy, i), ctx.Find(kCellPrice, i), ctx.Find(kCellWatch, i),
                       ctx.Find(kCellWatchText, i), ctx.Find(kCellWatchFill, i), ctx.Find(kCellUse, i),
                       ctx.Find(kCellUsed, i)},
                      ctx.Find(kCellPreview, i),
                      ctx.Find(kCellName, i),
                      ctx.Find(kCellIps, i),
                      ctx.Find(kCellIcon, i)};
            const View* offered = ctx.Find(kCellPanels, i);
            if (offered && offered->active) {
                // Cells that are not offered leave no hole. If 0, 2 and 5 are offered they fill
                // the first row as places 0, 1 and 2, and the last still carries index 5.
                cells.push_back(cell);
            }
        }
        View* container = ctx.Find(kItemsContainer);
        // The game puts the list at its start position when a category is chosen: the top of the list.
        if (container && container->scrollPosition < 0.0f) {
            // Writing 1 back also clears the negative mark, so the list can be scrolled freely
            // until the game sets a negative position again.
            container->scrollPosition = 1.0f;
        }
        const float gap = ctx.S(kGap);
        const float w = (area.GetWidth() - gap * (kColumns - 1)) / kColumns;
        const float h = ctx.S(kCellHeight);
        // Rounds up to whole rows: 7 cells give (7 + 2) / 3 = 3 rows, 6 give 2, and an empty list
        // gives 0.
        const int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
        // Each row counts its gap, the last one too, so a little room stays below the final cells:
        // 3 rows are 3 * (178 + 8) = 558 design pixels.
        const float content = static_cast<float>(rows) * (h + gap);
        // Begin yields how far the content has moved up, which is subtracted from every cell's y
        // below. It is paired with the End after the cells.
        const float offset = m_scroll.Begin(ctx, area, content, container);
        // This cuts the painting only. The buttons are told of the same area separately, through
        // the clip argument of DrawCell.
        ctx.draw->PushClipRect(area.Min, area.Max, true);
        // The cells pop in after a category is chosen.
        const View* refresh = ctx.Find(kItemsAnimator);
        const float since = ctx.transitions.SincePulse(std::string(kItemsAnimator.path) + "#IsRefresh",
                                                       refresh ? refresh->TriggerCount("IsRefresh") : 0);
        // During the first 0.3 after the pulse the cells climb the last 16 design pixels into
        // place while their alpha grows by the same factor; from then on pop is 1 and changes
        // nothing.
        const float pop = since < 0.3f ? EaseOut(since / 0.3f) : 1.0f;
        for (size_t k = 0; k < cells.size(); ++k) {
            // Fills row by row: k = 4 lands in column 1 of row 1, the middle of the second row.
            const int col = static_cast<int>(k) % kColumns, row = static_cast<int>(k) / kColumns;
            const ImVec2 min(
                area.Min.x + static_cast<float>(col) * (w + gap),
                area.Min.y + static_cast<float>(row) * (h + gap) - offset + (1.0f - pop) * ctx.S(16.0f));
            // A cell out of view is drawn too, cut away whole: the keyboard reaches its buttons.
            const ImRect box(min, ImVec2(min.x + w, min.y + h));
            DrawCell(ctx, cells[k].index, chosen, cells[k].offer, cells[k].preview, cells[k].name,
                     cells[k].ips, cells[k].icon, box, area, a * pop);
        }
        ctx.draw->PopClipRect();
        m_scroll.End(ctx, a);
    }

    // Measured from the top in design pixels, the art takes 6 to 92, the name starts at 96, the
    // bonus hangs on the line at 125 and the button takes 138 to 168 of the cell's 178. The upper
    // parts are set from the top and the button from the bottom, so a change of kCellHeight moves
    // them against each other.
    void DrawCell(PanelContext& ctx, int index, int chosen, const RoomWidgets::Offer& offer, View* preview,
                  const View* name, const View* ips, const View* icon, const ImRect& box, const ImRect& clip,
                  float a) {
        ImDrawList* dl = ctx.draw;
        const bool inUse = offer.used && offer.used->active;
        const float rr = ctx.S(16.0f);
        // A cell out of view draws only its buttons (cut away whole), for the keyboard.
        const bool seen = box.Max.y >= clip.Min.y && box.Min.y <= clip.Max.y;
        const ImRect art(ImVec2(box.Min.x + ctx.S(6.0f), box.Min.y + ctx.S(6.0f)),
                         ImVec2(box.Max.x - ctx.S(6.0f), box.Min.y + ctx.S(92.0f)));
        if (seen) {
            Shapes::SoftShadow(dl, box.Min, box.Max, rr, ctx.S(6.0f), Theme::kShadow, 0.1f * a);
            dl->AddRectFilled(box.Min, box.Max, Theme::Fade(IM_COL32_WHITE, a), rr);
            dl->AddRect(box.Min, box.Max, Theme::Fade(inUse ? Theme::kPink : Theme::kCellRim, a), rr, 0,
                        ctx.S(inUse ? 2.5f : 1.5f));

            // The piece: by the cell's picture name, else by the chosen category and the cell.
            RoomItemType category = static_cast<RoomItemType>(std::max(0, chosen));
            // The cell's own number stands in for the variant until the picture's name says
            // otherwise.
            int variant = index;
            const bool known = icon && RoomGlyphs::FromSprite(icon->sprite, category, variant);
            dl->AddRectFilled(art.Min, art.Max, Theme::Fade(Art::kShopCellArt, a), ctx.S(12.0f));
            if (known || chosen >= 0) {
                RoomGlyphs::Item(dl, category, variant, art, RoomGlyphs::kIconYaw, RoomGlyphs::kIconPitch, a);
            }
        }
        // Not tied to "seen", so that the keyboard can also reach the preview button of a cell
        // scrolled away.
        if (preview && preview->active) {
            const float pr = ctx.S(14.0f);
            // The centre lies 14 + 2 = 16 design pixels in from the art's top right corner.
            const ImVec2 c(art.Max.x - pr - ctx.S(2.0f), art.Min.y + pr + ctx.S(2.0f));
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *preview, "RoomItemPreviewButton", ImVec2(c.x - pr, c.y - pr),
                                     ImVec2(c.x + pr, c.y + pr), clip);
            // The disc shrinks while held, but the ring around it and the press area keep their
            // size.
            dl->AddCircleFilled(c, state.held ? pr * 0.9f : pr,
                                Theme::Fade(state.hovered ? Art::kShopCellHover : IM_COL32_WHITE, a * 0.95f),
                                24);
            dl->AddCircle(c, pr, Theme::Fade(Theme::kLavender, a), 24, ctx.S(1.5f));
            RoomWidgets::Magnifier(dl, c, pr * 1.2f,
                                   Theme::Fade(state.enabled ? Theme::kLavender : Theme::kDisabled, a));
        }

        const float left = box.Min.x + ctx.S(10.0f), width = box.GetWidth() - ctx.S(20.0f);
        float y = art.Max.y + ctx.S(4.0f);
        if (seen && name && !name->text.empty()) {
            PanelWidgets::FitText(dl, ctx.fonts.body, ctx.S(FontSet::kSmall), ImVec2(left, y), width,
                                  Theme::Fade(Theme::kText, a), name->text);
        }
        // Moves on even when there is no name, so the bonus sits at the same height in every cell.
        y += ctx.S(20.0f);
        if (seen && ips && !ips->text.empty()) {
            PanelWidgets::Chip(dl, ctx.fonts.small, ctx.S(FontSet::kSmall) * 0.9f,
                               ImVec2(left, y + ctx.S(9.0f)), ctx.S(18.0f), Theme::Fade(Theme::kDoneBadge, a),
                               Theme::Fade(Theme::Mix(Theme::kIncome, Theme::kText, 0.35f), a), ips->text);
        }
        const ImVec2 bMin(box.Min.x + ctx.S(8.0f), box.Max.y - ctx.S(40.0f));
        const ImVec2 bMax(box.Max.x - ctx.S(8.0f), box.Max.y - ctx.S(10.0f));
        // Called for unseen cells as well; the clip is the list's area, not the cell's box.
        RoomWidgets::OfferButton(ctx, offer, bMin, bMax, clip, a, ctx.Text(kUse), "RoomItemButton");
    }

    // One scroll state shared by all categories; the way back to the top after a new choice comes
    // through the container's position.
    ScrollList m_scroll;
};

}  // namespace

// Over the dock and the main buttons, below the pop-ups.
QV_REGISTER_PANEL(RoomShopPanel, kLayerDock + 50)

}  // namespace qv
