// The readouts at the top: energy (the easing counter of "UIManager/energyText"), diamonds, the income per
// second, the decor percent when it is on, and the week with its progress bar once the game has them; under
// the bar, how many levels are still to buy before the next week (`WeekManager::LevelsToNextWeek`).
#include <algorithm>
#include <cmath>
#include <string>

#include "Icons.h"
#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/HudContract.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/WeekManager.h"

namespace qv {

namespace {

using namespace hud;

// Draws the readouts at the top in up to three rows, reading the views again on each Draw: two
// currency pills, two smaller pills, then the week with its progress bar. Row positions are added
// up from fixed heights, so a pill that is hidden leaves its place empty and does not move the
// rows below. Fades, flashes and the easing of the bar are kept in ctx.transitions under string
// keys, made of a view path, "#" and a suffix, so several animations of one view stay apart. The
// static helpers draw inside the corners Draw gives them.
std::string Key(const ViewName& name, const char* what) {
    return std::string(name.path) + "#" + what;
}

class HudPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        const ImRect& hud = ctx.layout.hud;
        const float x0 = hud.Min.x + ctx.S(16.0f);
        const float x1 = hud.Max.x - ctx.S(16.0f);
        const float y0 = hud.Min.y + ctx.S(16.0f);
        const float rowH = ctx.S(58.0f);
        const float gap = ctx.S(12.0f);
        // The left column gets 58% of the width, and each pill stops half a gap short of the
        // split. With 400 units between x0 and x1 the split lies at 232, so the energy pill is 226
        // wide and the diamond pill 162.
        const float split = x0 + (x1 - x0) * 0.58f;

        // Row 1: the two currencies.
        if (const View* energy = ctx.Find(kEnergyText)) {
            // Energy has no fade: the pill is drawn at full strength whenever its view exists.
            CurrencyPill(ctx, *energy, ImVec2(x0, y0), ImVec2(split - gap * 0.5f, y0 + rowH), true, 1.0f);
        }
        if (const View* diamonds = ctx.Find(kDiamondsText)) {
            const View* panel = ctx.Find(kDiamondsPanel);
            // The text and its panel must both be shown. A panel that is not found does not count
            // against the diamonds.
            float shown = ctx.transitions.Visibility(
                Key(kDiamondsPanel, "shown"),
                PanelContext::IsShown(*diamonds) && (!panel || PanelContext::IsShown(*panel)));
            if (shown > 0.0f) {
                CurrencyPill(ctx, *diamonds, ImVec2(split + gap * 0.5f, y0), ImVec2(x1, y0 + rowH), false,
                             shown);
            }
        }

        // Row 2: income per second and the decor percent.
        const float y1 = y0 + rowH + ctx.S(10.0f);
        const float smallH = ctx.S(36.0f);
        if (const View* income = ctx.Find(kIncomeText)) {
            float shown = ctx.transitions.Visibility(Key(kIncomeText, "shown"),
                                                     PanelContext::IsShown(*income) && !income->text.empty());
            // Both pulses are asked for before the test on shown, so the trigger counts are
            // followed even while the pill is hidden.
            float reward =
                ctx.transitions.SincePulse(Key(kIncomeText, "IsReward"), income->TriggerCount("IsReward"));
            float play =
                ctx.transitions.SincePulse(Key(kIncomeText, "IsPlay"), income->TriggerCount("IsPlay"));
            if (shown > 0.0f) {
                // The larger flash wins and they are not added, so the result stays within 0 to 1.
                // When both triggers fired 0.15 seconds ago, the reward gives 0.75 and the play
                // 0.5 * 0.5 = 0.25, and 0.75 is used.
                float flash = std::max(Flash(reward, 0.6f), Flash(play, 0.3f) * 0.5f);
                SmallPill(ctx, *income, ImVec2(x0 + ctx.S(8.0f), y1),
                          ImVec2(split - gap * 0.5f - ctx.S(8.0f), y1 + smallH), Theme::kIncome, shown, flash,
                          false);
            }
        }
        if (const View* decor = ctx.Find(kDecorText)) {
            const View* panel = ctx.Find(kDecorPanel);
            // An empty text hides the pill too, so an icon never stands there without a value.
            bool on = PanelContext::IsShown(*decor) && !decor->text.empty() &&
                      (!panel || PanelContext::IsShown(*panel));
            float shown = ctx.transitions.Visibility(Key(kDecorText, "shown"), on);
            if (shown > 0.0f) {
                SmallPill(ctx, *decor, ImVec2(split + gap * 0.5f + ctx.S(8.0f), y1),
                          ImVec2(x1 - ctx.S(8.0f), y1 + smallH), Theme::kLavender, shown, 0.0f, true);
            }
        }

        // Row 3: the week and its progress, when the game shows them.
        const View* week = ctx.Find(kWeekText);
        const View* bar = ctx.Find(kProgressBar);
        // One of the two views is enough for the row. WeekRow relies on this, as it takes the path
        // from the bar when there is no week view.
        if (week || bar) {
            const float y2 = y1 + smallH + ctx.S(10.0f);
            WeekRow(ctx, week, bar, ImVec2(x0, y2), ImVec2(x1, y2 + ctx.S(40.0f)));
        }
    }

private:
    // "3 levels to the next week"; empty in the last week.
    static std::string LevelsToGo(PanelContext& ctx) {
        // Without a week manager the count is 0, which takes the same way out as the last week: an
        // empty string, and WeekRow then leaves no room for the line.
        const WeekManager* weeks = WeekManager::InstanceIfInitialized();
        const int levels = weeks ? weeks->LevelsToNextWeek() : 0;
        if (levels <= 0) {
            return {};
        }
        // One level has a text of its own, so the number is put into the placeholder only from 2
        // upwards.
        return levels == 1 ? ctx.Text(kOneLevelToGo)
                           : ReplacePlaceholder(ctx.Text(kLevelsToGo), std::to_string(levels));
    }

    // Falls in a straight line from 1 at the pulse to 0 after the given seconds, and stays 0 from
    // then on instead of going negative. For example, 0.15 of 0.6 seconds gives 0.75.
    static float Flash(float since, float seconds) { return since < seconds ? 1.0f - since / seconds : 0.0f; }

    // Shared by both currencies; the energy flag picks the colours, the icon and the anchor name.
    static void CurrencyPill(PanelContext& ctx, const View& view, ImVec2 min, ImVec2 max, bool energy,
                             float shown) {
        ImDrawList* dl = ctx.draw;
        const float h = max.y - min.y;
        // The pill comes in from 24 units above its place. Both corners are moved before anything
        // is drawn, so the card, the element area, the icon and the text travel together.
        float slide = (1.0f - EaseOut(shown)) * ctx.S(-24.0f);
        min.y += slide;
        max.y += slide;
        Shapes::Card(dl, min, max, h * 0.5f, Theme::Fade(Theme::kCard, shown), ctx.layout.scale);
        ctx.Element("Panel", view.Path(), min, max);

        ImVec2 icon(min.x + h * 0.5f + ctx.S(2.0f), (min.y + max.y) * 0.5f);
        float iconR = h * 0.5f - ctx.S(6.0f);
        ImU32 light = energy ? Theme::kEnergy : Theme::kDiamond;
        ImU32 deep = energy ? Theme::kEnergyDeep : Theme::kDiamondDeep;
        dl->AddCircleFilled(icon, iconR, Theme::Fade(Theme::Mix(light, IM_COL32_WHITE, 0.72f), shown), 40);
        if (energy) {
            Icons::Bolt(dl, icon, iconR * 1.5f, Theme::Fade(light, shown), Theme::Fade(deep, shown));
        } else {
            Icons::Diamond(dl, ImVec2(icon.x, icon.y + ctx.S(1.0f)), iconR * 1.35f, Theme::Fade(light, shown),
                           Theme::Fade(deep, shown));
        }
        // Set after the slide, so the anchor holds the centre at which the icon is drawn in this
        // frame.
        ctx.SetAnchor(energy ? "energyIcon" : "diamondIcon", icon);

        // An empty text is shown as 0. The conditional produces a temporary string, and binding it
        // to a const reference keeps it alive until the function ends.
        const std::string& text = view.text.empty() ? std::string("0") : view.text;
        float textLeft = icon.x + iconR + ctx.S(12.0f);
        float width = max.x - textLeft - ctx.S(14.0f);
        float size = Shapes::FitSize(ctx.fonts.number, ctx.S(FontSet::kNumber), text, width);
        ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, text);
        // The text is centred by its measured height and rounded to a whole coordinate, so it does
        // not land between two pixels. Its left edge is fixed, so the number does not shift
        // sideways as it grows.
        Shapes::Text(dl, ctx.fonts.number, size, ImVec2(textLeft, std::round((min.y + max.y - ts.y) * 0.5f)),
                     Theme::Fade(view.interactable ? Theme::kText : Theme::kTextSoft, shown), text);
    }

    static void SmallPill(PanelContext& ctx, const View& view, ImVec2 min, ImVec2 max, ImU32 accent,
                          float shown, float flash, bool decor) {
        ImDrawList* dl = ctx.draw;
        const float h = max.y - min.y;
        // The resting fill is a pale tint of the accent. A flash pulls it back towards the accent
        // by at most 0.6, so even the strongest one stays lighter than the icon's disc.
        ImU32 fill = Theme::Mix(Theme::Mix(accent, IM_COL32_WHITE, 0.8f), accent, flash * 0.6f);
        Shapes::Card(dl, min, max, h * 0.5f, Theme::Fade(fill, shown * 0.95f), ctx.layout.scale * 0.6f);
        ctx.Element("Panel", view.Path(), min, max);
        ImVec2 icon(min.x + h * 0.5f + ctx.S(2.0f), (min.y + max.y) * 0.5f);
        dl->AddCircleFilled(icon, h * 0.5f - ctx.S(5.0f), Theme::Fade(accent, shown), 32);
        if (decor) {
            Icons::Percent(dl, icon, h * 0.46f, Theme::Fade(IM_COL32_WHITE, shown));
        } else {
            Icons::Bolt(dl, icon, h * 0.62f, Theme::Fade(IM_COL32_WHITE, shown), Theme::Fade(accent, shown));
        }
        float textLeft = icon.x + h * 0.5f + ctx.S(4.0f);
        float size = Shapes::FitSize(ctx.fonts.title, ctx.S(FontSet::kTitle) * 0.82f, view.text,
                                     max.x - textLeft - ctx.S(10.0f));
        ImVec2 ts = Shapes::TextSize(ctx.fonts.title, size, view.text);
        Shapes::Text(dl, ctx.fonts.title, size, ImVec2(textLeft, std::round((min.y + max.y - ts.y) * 0.5f)),
                     Theme::Fade(Theme::kText, shown), view.text);
    }

    static void WeekRow(PanelContext& ctx, const View* week, const View* bar, ImVec2 min, ImVec2 max) {
        ImDrawList* dl = ctx.draw;
        const float h = max.y - min.y;
        Shapes::Card(dl, min, max, h * 0.5f, Theme::kCard, ctx.layout.scale * 0.6f);
        ctx.Element("Panel", week ? week->Path() : bar->Path(), min, max);
        // Runs as a cursor from the left: it starts at the padding and moves past the week text if
        // there is one. A text 60 units wide puts the bar at 16 + 60 + 14 = 90; without a text the
        // bar starts at 16.
        float textRight = min.x + ctx.S(16.0f);
        if (week && week->active && !week->text.empty()) {
            float size = ctx.S(FontSet::kTitle) * 0.85f;
            ImVec2 ts = Shapes::TextSize(ctx.fonts.title, size, week->text);
            Shapes::Text(dl, ctx.fonts.title, size,
                         ImVec2(textRight, std::round((min.y + max.y - ts.y) * 0.5f)), Theme::kText,
                         week->text);
            textRight += ts.x + ctx.S(14.0f);
        }
        if (bar && bar->active) {
            // The value is clamped before it is eased, so a fill outside 0 to 1 cannot become the
            // target and push the bar past its track.
            float fill =
                ctx.transitions.Follow(std::string(bar->Path()) + "#fill", std::clamp(bar->fill, 0.0f, 1.0f));
            const std::string toGo = LevelsToGo(ctx);
            // The line under the bar needs room, so the bar moves up by 7 units and thins from 16
            // to 12. In a row 40 units high it then covers 7 to 19, with the line centred at 27.
            const float mid = (min.y + max.y) * 0.5f - (toGo.empty() ? 0.0f : ctx.S(7.0f));
            const float half = toGo.empty() ? ctx.S(8.0f) : ctx.S(6.0f);
            ImVec2 bMin(textRight, mid - half);
            ImVec2 bMax(max.x - ctx.S(14.0f), mid + half);
            if (!toGo.empty()) {
                PanelWidgets::FitTextCentered(dl, ctx.fonts.small, ctx.S(12.5f),
                                              ImVec2((bMin.x + bMax.x) * 0.5f, bMax.y + ctx.S(8.0f)),
                                              bMax.x - bMin.x, Theme::kTextSoft, toGo);
            }
            float r = (bMax.y - bMin.y) * 0.5f;
            dl->AddRectFilled(bMin, bMax, Theme::Mix(Theme::kPink, IM_COL32_WHITE, 0.78f), r);
            if (fill > 0.0f) {
                // The filled part is never shorter than its two round ends. With r = 6 and a bar
                // 200 units wide, a fill of 0.02 would be 4 units but is drawn as 12, a full
                // circle. A fill of 0 draws nothing.
                float w = std::max(r * 2.0f, (bMax.x - bMin.x) * fill);
                // The multi-colour rectangle of ImGui has no rounded corners, so it stops r short
                // at each end and the two circles below close it in the matching end colours.
                dl->AddRectFilledMultiColor(ImVec2(bMin.x + r, bMin.y), ImVec2(bMin.x + w - r, bMax.y),
                                            Theme::kPink, Theme::kPinkDeep, Theme::kPinkDeep, Theme::kPink);
                dl->AddCircleFilled(ImVec2(bMin.x + r, bMin.y + r), r, Theme::kPink, 20);
                dl->AddCircleFilled(ImVec2(bMin.x + w - r, bMin.y + r), r, Theme::kPinkDeep, 20);
                dl->AddLine(ImVec2(bMin.x + r, bMin.y + r * 0.55f),
                            ImVec2(bMin.x + w - r, bMin.y + r * 0.55f), Theme::Fade(IM_COL32_WHITE, 0.45f),
                            r * 0.45f);
            }
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(HudPanel, kLayerHud)

}  // namespace qv
