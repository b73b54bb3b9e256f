// The reward pop-ups ("RewardPanel.NextWeek/…", "RewardPanel.DiamondsReward/…", "RewardPanel.Offline/…", each
// while its "panelAnimator" "IsOpen" is on): a ribbon with the title (the week for the week and room rewards,
// the welcome back from the catalogue for the energy earned away), the prize in a turning sunburst, its
// amount
// ("rewardText") with the currency, the video button that pays it three times ("rewardButton", greyed while
// no video is ready) and the button that takes it once ("closePanelButton"). The energy earned away also
// says how long the player was away, the rate it was earned at and the cap of the time paid
// (`OfflineBonus::LastOffer`).
#include <algorithm>
#include <cmath>
#include <string>

#include "Icons.h"
#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/RewardPopupContract.h"
#include "core/Utility.h"
#include "income/OfflineBonus.h"
#include "localization/LanguageLocalizationGame.h"

namespace qv {

namespace {

using namespace reward_popup;

constexpr float kPi = 3.14159265358979f;

// The value picks the prize icon and the colours. Diamonds alone takes the diamond accent, glow
// and currency icon; both energy prizes share the pink accent and the bolt. OfflineEnergy also
// makes the card taller to hold the details.
enum class Prize { WeekEnergy, Diamonds, OfflineEnergy };

// One row per pop-up. The names are held by pointer to the contract's constants, so a row copies
// nothing and the whole table can be constexpr.
struct Popup {
    const char* owner;
    Prize prize;
    const ViewName* animator;
    const ViewName* title;  // none: the welcome back of the catalogue
    const ViewName* amount;
    const ViewName* video;
    const ViewName* take;
};
// Draw and Owners both walk this table, so a new pop-up needs its row here and, if its prize is
// new, a case in the icon switch. Rows are drawn in this order, so of two pop-ups visible at once
// the later row is drawn later.
constexpr Popup kPopups[] = {
    {"RewardPanel.NextWeek", Prize::WeekEnergy, &kWeekAnimator, &kWeekTitle, &kWeekAmount, &kWeekVideo,
     &kWeekTake},
    {"RewardPanel.DiamondsReward", Prize::Diamonds, &kRoomAnimator, &kRoomTitle, &kRoomAmount, &kRoomVideo,
     &kRoomTake},
    {"RewardPanel.Offline", Prize::OfflineEnergy, &kOfflineAnimator, nullptr, &kOfflineAmount, &kOfflineVideo,
     &kOfflineTake},
};

// Design pixels.
constexpr float kCardWidth = 440.0f;
// The button that takes the prize once ends at 468 + 48 = 516, which leaves 24 design pixels below
// it. Moving any offset in DrawPopup has to keep within this height.
constexpr float kCardHeight = 540.0f;
// Added both to the card's height and to the top of the two buttons. The offline card is therefore
// 540 + 84 = 624 high, and its video button starts at 470 instead of 386.
constexpr float kDetailsHeight = 84.0f;  // the offline details under the amount

// "2 h 15 min", "3 d 4 h", "45 min": the two largest units of a span of minutes.
std::string Duration(PanelContext& ctx, double minutes) {
    // Part minutes are dropped and a negative span counts as zero, so the divisions below work on
    // a whole number that is not negative.
    const auto total = static_cast<long long>(std::max(0.0, std::floor(minutes)));
    // 1575 minutes give 1 day, 26 % 24 = 2 hours and 15 minutes, and the text reads "1 d 2 h" with
    // the minutes left out.
    const long long days = total / (24 * 60), hours = total / 60 % 24, mins = total % 60;
    const std::string d = ctx.Text(kDays), h = ctx.Text(kHours), m = ctx.Text(kMinutes);
    auto part = [](long long n, const std::string& unit) { return std::to_string(n) + " " + unit; };
    // A zero second unit is left out, not replaced by the next one: 1450 minutes are 1 day, 0
    // hours and 10 minutes and print as the day alone.
    if (days > 0) {
        return hours > 0 ? part(days, d) + " " + part(hours, h) : part(days, d);
    }
    if (hours > 0) {
        return mins > 0 ? part(hours, h) + " " + part(mins, m) : part(hours, h);
    }
    // Also reached for a span of zero, which prints as "0" with the minutes unit, not as an empty
    // string.
    return part(mins, m);
}

// Holds no state of its own. Every frame Draw reads each animator view, asks the transitions how
// visible that pop-up is, and hands the visible ones to DrawPopup with their buttons gated.
class RewardPopupPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    // Built from the drawing table, so the owners reported and the pop-ups drawn cannot drift
    // apart.
    std::vector<std::string> Owners() const override {
        std::vector<std::string> owners;
        for (const Popup& p : kPopups) {
            owners.emplace_back(p.owner);
        }
        return owners;
    }

    void Draw(PanelContext& ctx) override {
        for (const Popup& popup : kPopups) {
            const View* animator = ctx.Find(*popup.animator);
            // Asked for closed pop-ups too, since the value stays above zero for a while after
            // "IsOpen" goes off and that is what draws the fade-out. The "#modal" suffix on the
            // animator's path gives each pop-up its own key.
            const float shown = ctx.transitions.Visibility(std::string(popup.animator->path) + "#modal",
                                                           PanelWidgets::StateOn(animator, "IsOpen"));
            if (shown > 0.0f) {
                // Its buttons pay only while the panel is open: never during the fade-out.
                ctx.PushGate(PanelContext::Gate::StateOn(animator, "IsOpen"));
                DrawPopup(ctx, popup, shown);
                // Must match the push above, or this pop-up's gate would still stand over the next
                // row and whatever is drawn after it.
                ctx.PopGate();
            }
        }
    }

private:
    // Everything is placed by fixed design-pixel offsets from the card's top, so a missing title,
    // amount or button leaves its place empty and the rest does not move. Between BeginModal and
    // EndModal there must be no early return.
    static void DrawPopup(PanelContext& ctx, const Popup& popup, float shown) {
        const std::string owner = popup.owner;
        // The eased value is the opacity for the whole content, while ModalCard gets the raw
        // `shown`.
        const float a = EaseInOut(shown);
        PanelWidgets::BeginModal(ctx, "##" + owner, popup.animator->path, a);
        // Serves as a flag as well: a value above zero is what makes the offline lines appear
        // further down.
        const float details = popup.prize == Prize::OfflineEnergy ? kDetailsHeight : 0.0f;
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight + details, shown);
        ImDrawList* dl = ctx.draw;
        const float cx = card.GetCenter().x;
        const bool diamonds = popup.prize == Prize::Diamonds;
        const ImU32 accent = diamonds ? Theme::kDiamond : Theme::kPink;
        const ImU32 accentDeep = diamonds ? Theme::kDiamondDeep : Theme::kPinkDeep;

        // The ribbon with the title.
        std::string title;
        // A null title pointer means the catalogue text. With a title view that is absent or
        // inactive the string stays empty, and the ribbon is drawn without words.
        if (!popup.title) {
            title = ctx.Text(kWelcomeBack);
        } else if (const View* text = ctx.Find(*popup.title); text && text->active) {
            title = text->text;
        }
        // Overhangs the card by 14 design pixels on each side, which is the room the folded tails
        // need.
        const ImRect ribbon(ImVec2(card.Min.x - ctx.S(14.0f), card.Min.y + ctx.S(26.0f)),
                            ImVec2(card.Max.x + ctx.S(14.0f), card.Min.y + ctx.S(84.0f)));
        for (float side : {-1.0f, 1.0f}) {
            // Each tail is a triangle under the overhang: from the ribbon's outer corner inwards
            // by 14 to the card's edge, then down by 12. Subtracting `side` times 14 points
            // inwards on both sides.
            const float x = side < 0 ? ribbon.Min.x : ribbon.Max.x;
            const ImVec2 tail[] = {ImVec2(x, ribbon.Max.y), ImVec2(x - side * ctx.S(14.0f), ribbon.Max.y),
                                   ImVec2(x - side * ctx.S(14.0f), ribbon.Max.y + ctx.S(12.0f))};
            dl->AddConvexPolyFilled(tail, 3, Theme::Fade(Theme::Mix(accentDeep, IM_COL32_BLACK, 0.2f), a));
        }
        dl->AddRectFilled(ribbon.Min, ribbon.Max, Theme::Fade(accentDeep, a), ctx.S(10.0f));
        // The lighter accent covers the upper half only. Just its top corners are rounded, so it
        // follows the ribbon's outline and meets the lower half in a straight line.
        dl->AddRectFilled(ImVec2(ribbon.Min.x, ribbon.Min.y), ImVec2(ribbon.Max.x, ribbon.GetCenter().y),
                          Theme::Fade(accent, a), ctx.S(10.0f), ImDrawFlags_RoundCornersTop);
        if (!title.empty()) {
            PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(30.0f), ribbon.GetCenter(),
                                          ribbon.GetWidth() - ctx.S(60.0f), Theme::Fade(IM_COL32_WHITE, a),
                                          title);
        }

        // The prize in its sunburst.
        const ImVec2 sun(cx, card.Min.y + ctx.S(200.0f));
        const float sr = ctx.S(96.0f);
        // At 0.35 radians per unit of `ctx.time`, a full turn takes about 18 units.
        const float turn = static_cast<float>(ctx.time) * 0.35f;
        const ImU32 glow = diamonds ? Theme::kDiamondGlow : Theme::kEnergyGlow;
        dl->AddCircleFilled(sun, sr, Theme::Fade(glow, a * 0.7f), 64);
        constexpr int kRays = 12;
        for (int i = 0; i < kRays; ++i) {
            // Twelve rays stand 30 degrees apart. Each is 0.2 radians wide, about 11 degrees, so
            // the glow shows between them.
            const float a0 = turn + 2.0f * kPi * static_cast<float>(i) / kRays;
            const ImVec2 ray[] = {sun,
                                  ImVec2(sun.x + std::cos(a0 - 0.1f) * sr, sun.y + std::sin(a0 - 0.1f) * sr),
                                  ImVec2(sun.x + std::cos(a0 + 0.1f) * sr, sun.y + std::sin(a0 + 0.1f) * sr)};
            dl->AddConvexPolyFilled(ray, 3, Theme::Fade(IM_COL32_WHITE, a * 0.55f));
        }
        // Drawn after the rays to hide where they meet, which gives the prize a plain white
        // ground.
        dl->AddCircleFilled(sun, sr * 0.58f, Theme::Fade(IM_COL32_WHITE, a), 48);
        const float bob = std::sin(static_cast<float>(ctx.time) * 2.0f) * ctx.S(3.0f);
        const ImVec2 ic(sun.x, sun.y + bob);
        switch (popup.prize) {
            case Prize::WeekEnergy:
                Icons::Gift(dl, ImVec2(ic.x, ic.y + ctx.S(4.0f)), sr * 0.8f, Theme::Fade(Theme::kPink, a),
                            Theme::Fade(Theme::kEnergy, a));
                break;
            case Prize::Diamonds:
                Icons::Diamond(dl, ic, sr * 0.78f, Theme::Fade(Theme::kDiamond, a),
                               Theme::Fade(Theme::kDiamondDeep, a));
                break;
            case Prize::OfflineEnergy:
                PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::OfflineEarnings, ic, sr * 0.9f, {a, false});
                break;
        }

        // The amount.
        if (const View* reward = ctx.Find(*popup.amount); reward && !reward->text.empty()) {
            // The 120 held back cover the 40 of the icon, the gap of 8 and 36 at each side of the
            // card.
            const float size = Shapes::FitSize(ctx.fonts.number, ctx.S(48.0f), reward->text,
                                               card.GetWidth() - ctx.S(120.0f));
            const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, reward->text);
            const float icon = ctx.S(40.0f);
            // Number, gap and icon are centred together as one row, so the number alone sits left
            // of the middle.
            const float left = cx - (ts.x + icon + ctx.S(8.0f)) * 0.5f;
            const float cy = card.Min.y + ctx.S(338.0f);
            Shapes::Text(dl, ctx.fonts.number, size, ImVec2(std::round(left), std::round(cy - ts.y * 0.5f)),
                         Theme::Fade(Theme::kText, a), reward->text);
            const ImVec2 cc(left + ts.x + ctx.S(8.0f) + icon * 0.5f, cy);
            if (diamonds) {
                Icons::Diamond(dl, cc, icon, Theme::Fade(Theme::kDiamond, a),
                               Theme::Fade(Theme::kDiamondDeep, a));
            } else {
                Icons::Bolt(dl, cc, icon, Theme::Fade(Theme::kEnergy, a), Theme::Fade(Theme::kEnergyDeep, a));
            }
        }

        if (details > 0.0f) {
            DrawOfflineDetails(ctx, ImVec2(cx, card.Min.y + ctx.S(384.0f)), card.GetWidth() - ctx.S(60.0f),
                               a);
        }

        // Three times for a video.
        if (View* video = ctx.Find(*popup.video); video && video->active) {
            // `details` is added before scaling because it is in design pixels like the other
            // offsets.
            const ImVec2 bMin(card.Min.x + ctx.S(48.0f), card.Min.y + ctx.S(386.0f + details));
            const ImVec2 bMax(card.Max.x - ctx.S(48.0f), bMin.y + ctx.S(64.0f));
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *video, "Panel", bMin, bMax, ctx.layout.window);
            const bool enabled = state.enabled;
            // Swings between 0 and 0.25 while the button can be pressed, and stays at zero when it
            // is greyed.
            const float breathe =
                enabled ? 0.25f * (0.5f + 0.5f * std::sin(static_cast<float>(ctx.time) * 3.0f)) : 0.0f;
            PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kIncome, ctx.S(32.0f), a, breathe}, enabled,
                                   state);
            // Shifts the icon and the text down while the button is held; the button's rectangle,
            // and so its hit area, stays put.
            const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
            const char* times = "x3";
            const float size = ctx.S(FontSet::kNumber);
            const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, times);
            const float iconW = ctx.S(38.0f);
            const float left = (bMin.x + bMax.x - ts.x - iconW - ctx.S(10.0f)) * 0.5f;
            const float cy = (bMin.y + bMax.y) * 0.5f + press;
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Video, ImVec2(left + iconW * 0.5f, cy), iconW,
                                  {a, !enabled});
            Shapes::Text(dl, ctx.fonts.number, size,
                         ImVec2(std::round(left + iconW + ctx.S(10.0f)), std::round(cy - ts.y * 0.5f)),
                         Theme::Fade(enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), times);
        }

        // Or once.
        if (View* take = ctx.Find(*popup.take); take && take->active) {
            const ImVec2 bMin(card.Min.x + ctx.S(96.0f), card.Min.y + ctx.S(468.0f + details));
            const ImVec2 bMax(card.Max.x - ctx.S(96.0f), bMin.y + ctx.S(48.0f));
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *take, "Panel", bMin, bMax, ctx.layout.window);
            const bool enabled = state.enabled;
            PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kPaleButton, ctx.S(24.0f), a, 0.0f}, enabled,
                                   state);
            const float press = state.held && enabled ? ctx.S(3.0f) : 0.0f;
            PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(FontSet::kTitle) * 0.9f,
                                          ImVec2((bMin.x + bMax.x) * 0.5f, (bMin.y + bMax.y) * 0.5f + press),
                                          bMax.x - bMin.x - ctx.S(24.0f),
                                          Theme::Fade(enabled ? accentDeep : Theme::kTextSoft, a),
                                          ctx.Text(kClaim));
        }
        PanelWidgets::EndModal();
    }

    // Three lines under the amount: the time away, the energy a second it was paid at, the cap.
    static void DrawOfflineDetails(PanelContext& ctx, ImVec2 top, float width, float a) {
        // With no bonus instance the lines are left out, but the card keeps its extra height, as
        // that follows from the prize alone.
        const OfflineBonus* bonus = OfflineBonus::InstanceIfInitialized();
        if (!bonus) {
            return;
        }
        const OfflineBonus::Offer offer = bonus->LastOffer();
        std::string rate = Utility::FormatK(offer.energyPerSecond).value_or("");
        // A small positive rate that the formatter shortens to "0" is shown as "<1", so the player
        // is not told that nothing was earned. A true zero stays "0".
        if (offer.energyPerSecond > 0.0 && rate == "0") {
            rate = "<1";
        }
        rate += "/" + ctx.Text(kSeconds);
        // The order matters to the loop below: index 0 gets the title font, and index 2 is the cap
        // that may change colour.
        const std::string lines[] = {ReplacePlaceholder(ctx.Text(kAway), Duration(ctx, offer.minutesAway)),
                                     ReplacePlaceholder(ctx.Text(kRate), rate),
                                     ReplacePlaceholder(ctx.Text(kCap), Duration(ctx, offer.capMinutes))};
        // Strictly greater, so time away that equals the cap exactly was paid in full and is not
        // highlighted.
        const bool capped = offer.minutesAway > offer.capMinutes;
        float y = top.y;
        for (size_t i = 0; i < 3; ++i) {
            // The cap stands out when the time away went past it: the upgrade that raises it is the goal.
            const ImU32 ink = i == 2 && capped ? Theme::kPinkDeep : Theme::kTextSoft;
            PanelWidgets::FitTextCentered(ctx.draw, i == 0 ? ctx.fonts.title : ctx.fonts.body,
                                          ctx.S(i == 0 ? FontSet::kBody : FontSet::kSmall + 1.0f),
                                          ImVec2(top.x, y), width, Theme::Fade(ink, a), lines[i]);
            y += ctx.S(26.0f);
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(RewardPopupPanel, kLayerModal + 20)

}  // namespace qv
