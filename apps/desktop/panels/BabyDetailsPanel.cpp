// The baby information pop-up ("BabyInfoPanel/…", while its panel's "IsOpen" is on): the week number, the
// embryo of the week with its heartbeat, the weight and length figures with their labels and units from the
// game's catalogue, what the baby is as big as (the "sizeLikeImages/N" the game shows, and its text), and the
// week's text, which the info button folds away ("infoText" "IsOpen"). Sparkles fly when it opens
// ("particles" "IsPlay").
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtColours.h"
#include "BabyPictures.h"
#include "Icons.h"
#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/BabyDetailsContract.h"

namespace qv {

using Art = ArtColours::Scene;

namespace {

using namespace baby_details;

constexpr float kPi = 3.14159265358979f;

// Design pixels.
constexpr float kCardWidth = 488.0f;
// The fixed steps in Draw add up to 530 (322 to the tiles, 84 for their row, 12 after the caption,
// 96 for the comparison, 16 below it). The remaining 16 go to the text box on top of what
// InfoHeight returns. A change to any of those steps has to be matched here.
constexpr float kAboveInfo = 546.0f;  // from the card's top to the week's text, without the caption
// Enough for the round button in DrawInfo: its centre is 22 below the top and its radius is 18, so
// it ends at 40.
constexpr float kInfoButtonRow = 44.0f;

// Draw measures first and paints second: the caption and the week's text decide the card's height,
// then the content is laid out downwards from the card's top. Measuring and painting must use the
// same widths, fonts and transition keys, or the text and its box drift apart. The class has no
// fields; fades are remembered by the transitions under string keys, and the rest is read from the
// views on each draw.
class BabyDetailsPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override { return {"BabyInfoPanel"}; }

    void Draw(PanelContext& ctx) override {
        const View* panel = ctx.Find(kPanel);
        // The suffix gives this fade a key of its own, apart from others built on the same path.
        const float shown = ctx.transitions.Visibility(std::string(kPanel.path) + "#modal",
                                                       PanelWidgets::StateOn(panel, "IsOpen"));
        if (shown <= 0.0f) {
            return;
        }
        const float a = EaseInOut(shown);
        // No early return is allowed from here on: the modal and the gate pushed next are both
        // closed at the end of Draw, in reverse order.
        PanelWidgets::BeginModal(ctx, "##BabyInfoPanel", kPanel.path, a);
        ctx.PushGate(PanelContext::Gate::StateOn(panel, "IsOpen"));
        // The card grows with the caption and the week's text as it unfolds.
        const float caption = PanelWidgets::WrappedHeight(
            ctx.fonts.body, ctx.S(FontSet::kSmall), ctx.S(kCardWidth - 56.0f), ctx.Text(kLengthCaption));
        // 440 design pixels, the width of the area later given to DrawInfo. Both sides then take
        // off 72 for padding and the button, so the lines break at the same places.
        const float info = InfoHeight(ctx, ctx.S(kCardWidth - 48.0f));
        // The two measured heights are already in screen pixels, while the card takes design
        // pixels, hence the division. At scale 2, a caption of 40 and a text of 88 pixels give 546
        // + 64 + 22 = 632.
        const float height = kAboveInfo + (caption + info) / ctx.layout.scale + 22.0f;
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, height, shown);
        ImDrawList* dl = ctx.draw;
        const float cx = card.GetCenter().x;

        // Title and the close button.
        const std::string title = ctx.Text(kTitle);
        // Taking 140 off the width leaves 70 on each side of the centred title, and the close
        // button reaches 58 in from the right edge.
        PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(28.0f),
                                      ImVec2(cx, card.Min.y + ctx.S(40.0f)), card.GetWidth() - ctx.S(140.0f),
                                      Theme::Fade(Theme::kText, a), title);
        if (const View* close = ctx.Find(kCloseButton); close && close->active) {
            PanelWidgets::CloseButton(
                ctx, *close, ImVec2(card.Max.x - ctx.S(36.0f), card.Min.y + ctx.S(38.0f)), ctx.S(22.0f), a);
        }

        // The week badge.
        const ImVec2 badge(card.Min.x + ctx.S(64.0f), card.Min.y + ctx.S(124.0f));
        dl->AddCircleFilled(badge, ctx.S(40.0f), Theme::Fade(Theme::kPink, a), 40);
        dl->AddCircle(badge, ctx.S(40.0f), Theme::Fade(IM_COL32_WHITE, a), 40, ctx.S(3.0f));
        // Without a number the badge still shows its word below.
        if (const View* week = ctx.Find(kWeekNumber); week && !week->text.empty()) {
            PanelWidgets::FitTextCentered(dl, ctx.fonts.number, ctx.S(34.0f),
                                          ImVec2(badge.x, badge.y - ctx.S(6.0f)), ctx.S(64.0f),
                                          Theme::Fade(IM_COL32_WHITE, a), week->text);
        }
        PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(FontSet::kSmall),
                                      ImVec2(badge.x, badge.y + ctx.S(20.0f)), ctx.S(64.0f),
                                      Theme::Fade(IM_COL32_WHITE, a), ctx.Text(kWeekWord));

        // The embryo of the week, with its heartbeat and the opening sparkles.
        const ImVec2 womb(cx, card.Min.y + ctx.S(196.0f));
        const float wr = ctx.S(104.0f);
        dl->AddCircleFilled(womb, wr, Theme::Fade(Theme::kWomb, a), 64);
        // Shifted up and to the left for a soft light. The shift (about 0.14 of the radius along
        // the diagonal) plus 0.82 stays below 1, so the disc does not stick out of the womb.
        dl->AddCircleFilled(ImVec2(womb.x - wr * 0.1f, womb.y - wr * 0.1f), wr * 0.82f,
                            Theme::Fade(Art::kBabyHalo, a), 64);
        // Between the discs and the ring, so the ring covers the edge of the picture.
        DrawEmbryo(ctx, womb, wr * 1.7f, a);
        dl->AddCircle(womb, wr, Theme::Fade(Theme::Mix(Theme::kPink, IM_COL32_WHITE, 0.3f), a), 64,
                      ctx.S(3.0f));
        if (const View* puls = ctx.Find(baby::kPuls); puls && puls->active) {
            // The heartbeat is the view's own x scale, set elsewhere. The clamp keeps an extreme
            // scale from making the heart vanish or cover the embryo.
            const float beat = std::clamp(puls->transform.scale.x, 0.5f, 2.0f);
            const ImVec2 hc(womb.x + wr * 0.72f, womb.y + wr * 0.7f);
            dl->AddCircleFilled(hc, ctx.S(22.0f) * beat, Theme::Fade(IM_COL32_WHITE, a), 24);
            Icons::Heart(dl, hc, ctx.S(34.0f) * beat, Theme::Fade(Theme::kPinkDeep, a));
        }
        // After the embryo and the heart, so the sparkles fly over both.
        DrawSparkles(ctx, womb, wr, a);

        // Weight and length.
        float y = card.Min.y + ctx.S(322.0f);
        const float gap = ctx.S(14.0f);
        // Two tiles and the gap fill the card between its margins: (488 - 48 - 14) / 2 = 213
        // design pixels each.
        const float tileW = (card.GetWidth() - ctx.S(48.0f) - gap) * 0.5f;
        StatTile(ctx, ImVec2(card.Min.x + ctx.S(24.0f), y), tileW, PanelIcons::Glyph::Weight, kWeightLabel,
                 kWeight, kWeightUnit, a);
        StatTile(ctx, ImVec2(card.Min.x + ctx.S(24.0f) + tileW + gap, y), tileW, PanelIcons::Glyph::Ruler,
                 kLengthLabel, kHeight, kLengthUnit, a);
        y += ctx.S(84.0f);
        // Wrapped draws the text and returns its height, which moves `y` on. The width is the one
        // the caption was measured with above, so the card has room for exactly these lines.
        y += PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kSmall),
                                   ImVec2(card.Min.x + ctx.S(28.0f), y), card.GetWidth() - ctx.S(56.0f),
                                   Theme::Fade(Theme::kTextSoft, a), ctx.Text(kLengthCaption)) +
             ctx.S(12.0f);

        // As big as …
        const ImRect like(ImVec2(card.Min.x + ctx.S(24.0f), y),
                          ImVec2(card.Max.x - ctx.S(24.0f), y + ctx.S(96.0f)));
        dl->AddRectFilled(like.Min, like.Max, Theme::Fade(Art::kBabyLikeCard, a), ctx.S(16.0f));
        // The picture spans 12 to 88 design pixels from the left edge at full size, and the text
        // beside it starts at 100.
        DrawSizeLike(ctx, ImVec2(like.Min.x + ctx.S(50.0f), like.GetCenter().y), ctx.S(76.0f), a);
        if (const View* text = ctx.Find(kSizeLikeText); text && !text->text.empty()) {
            const float width = like.Max.x - like.Min.x - ctx.S(114.0f);
            const float size = ctx.S(FontSet::kBody);
            // Measured before drawing, so that one line or several can be centred against the
            // picture.
            const float h = PanelWidgets::WrappedHeight(ctx.fonts.title, size, width, text->text);
            PanelWidgets::Wrapped(dl, ctx.fonts.title, size,
                                  ImVec2(like.Min.x + ctx.S(100.0f), like.GetCenter().y - h * 0.5f), width,
                                  Theme::Fade(Theme::kText, a), text->text);
        }
        y = like.Max.y + ctx.S(16.0f);

        // The week's text, folded by the info button.
        DrawInfo(ctx,
                 ImRect(ImVec2(card.Min.x + ctx.S(24.0f), y),
                        ImVec2(card.Max.x - ctx.S(24.0f), card.Max.y - ctx.S(22.0f))),
                 a);
        ctx.PopGate();
        PanelWidgets::EndModal();
    }

private:
    // The height of the week's text box at `width`, folded by its "IsOpen"; at least the info button's row.
    static float InfoHeight(PanelContext& ctx, float width) {
        const View* info = ctx.Find(kInfoText);
        // DrawInfo asks for the same key with the same time, so the box and the text in it unfold
        // together.
        const float open = info ? ctx.transitions.Visibility(info->Path() + "#open",
                                                             PanelWidgets::StateOn(info, "IsOpen"), 0.22f)
                                : 0.0f;
        // Nothing to unfold: only the button's row is kept.
        if (!info || info->text.empty()) {
            return ctx.S(kInfoButtonRow);
        }
        const float text = PanelWidgets::WrappedHeight(ctx.fonts.body, ctx.S(FontSet::kBody),
                                                       width - ctx.S(72.0f), info->text);
        // Text of 100 design pixels needs 128 with padding. At an eased share of 0.25 that is 32,
        // so the row's 44 wins: the box starts to grow only once its share passes the button's
        // height.
        return std::max(ctx.S(kInfoButtonRow), (text + ctx.S(28.0f)) * EaseOut(open));
    }

    static void DrawEmbryo(PanelContext& ctx, ImVec2 c, float size, float a) {
        // Slots are taken in order up to the first missing one, so a gap in the numbering would
        // hide the models after it.
        for (int i = 0; i < baby::kEmbryos.outer.max; ++i) {
            const View* model = ctx.Find(baby::kEmbryos, i);
            if (!model) {
                break;
            }
            // A key apart from the one the baby card uses for the same model, so each place runs
            // its own fade. During a change of phase the old and the new model are both above zero
            // and are drawn over each other.
            const float on = ctx.transitions.Visibility(model->Path() + "#info", model->active, 0.5f);
            if (on > 0.0f) {
                const Animator* animator = ctx.FindAnimator(baby::kEmbryos, i);
                // The animator's phase counts only when it is above zero. Otherwise the slot
                // decides: slot 2 without an animator is drawn as phase 3.
                const int phase =
                    animator && animator->GetInteger("Phase") > 0 ? animator->GetInteger("Phase") : i + 1;
                BabyPictures::Embryo(ctx.draw, c, size, phase, static_cast<float>(ctx.time),
                                     a * EaseInOut(on));
            }
        }
    }

    static void DrawSizeLike(PanelContext& ctx, ImVec2 c, float size, float a) {
        // Walks the slots as DrawEmbryo does, again ending at the first missing one.
        for (int i = 0; i < kSizeLikeImages.outer.max; ++i) {
            const View* image = ctx.Find(kSizeLikeImages, i);
            if (!image) {
                break;
            }
            const float on = ctx.transitions.Visibility(image->Path() + "#shown", image->active, 0.3f);
            if (on > 0.0f) {
                // The picture grows from 0.8 of its size as it fades in and shrinks back as it
                // fades out.
                BabyPictures::SizeLike(ctx.draw, image->sprite, c, size * (0.8f + 0.2f * EaseOut(on)),
                                       a * EaseInOut(on));
            }
        }
    }

    static void StatTile(PanelContext& ctx, ImVec2 min, float width, PanelIcons::Glyph glyph,
                         const TextName& labelEntry, const ViewName& valueName, const TextName& unitEntry,
                         float a) {
        ImDrawList* dl = ctx.draw;
        // The caller moves down by 84 after the row, which leaves 12 below the tiles; a taller
        // tile eats into that.
        const float h = ctx.S(72.0f);
        dl->AddRectFilled(min, ImVec2(min.x + width, min.y + h), Theme::Fade(Art::kBabyHalo, a),
                          ctx.S(16.0f));
        const ImVec2 ic(min.x + ctx.S(30.0f), min.y + h * 0.5f);
        dl->AddCircleFilled(ic, ctx.S(20.0f), Theme::Fade(IM_COL32_WHITE, a), 24);
        PanelIcons::DrawGlyph(dl, glyph, ic, ctx.S(26.0f), {a, false});
        const float left = min.x + ctx.S(58.0f);
        // The text starts 58 in and ends 8 before the tile's edge, which leaves 147 of 213 design
        // pixels.
        const float textW = width - ctx.S(66.0f);
        PanelWidgets::FitText(dl, ctx.fonts.body, ctx.S(FontSet::kSmall), ImVec2(left, min.y + ctx.S(10.0f)),
                              textW, Theme::Fade(Theme::kTextSoft, a), ctx.Text(labelEntry));
        // The label is already drawn by now. Without a value the tile ends here, so a unit never
        // stands alone.
        const View* value = ctx.Find(valueName);
        if (!value || value->text.empty()) {
            return;
        }
        // A long number is shrunk to at most 70 percent of the text width, about 103 of 147 design
        // pixels, so that the unit still has room behind it.
        const float size = Shapes::FitSize(ctx.fonts.number, ctx.S(26.0f), value->text, textW * 0.7f);
        const ImVec2 ts = Shapes::TextSize(ctx.fonts.number, size, value->text);
        const float vy = min.y + ctx.S(32.0f);
        // Rounded to whole pixels, which keeps the glyphs sharp.
        Shapes::Text(dl, ctx.fonts.number, size, ImVec2(std::round(left), std::round(vy)),
                     Theme::Fade(Theme::kText, a), value->text);
        // The unit follows the measured end of the number and fits into what is left of the line.
        // It sits 8 lower, as its letters are smaller.
        PanelWidgets::FitText(dl, ctx.fonts.title, ctx.S(FontSet::kSmall),
                              ImVec2(left + ts.x + ctx.S(4.0f), vy + ctx.S(8.0f)), textW - ts.x - ctx.S(4.0f),
                              Theme::Fade(Theme::kTextSoft, a), ctx.Text(unitEntry));
    }

    static void DrawInfo(PanelContext& ctx, const ImRect& area, float a) {
        ImDrawList* dl = ctx.draw;
        const View* info = ctx.Find(kInfoText);
        View* button = ctx.Find(kInfoButton);
        const float open = info ? ctx.transitions.Visibility(info->Path() + "#open",
                                                             PanelWidgets::StateOn(info, "IsOpen"), 0.22f)
                                : 0.0f;
        const ImVec2 bc(area.Max.x - ctx.S(22.0f), area.Min.y + ctx.S(22.0f));
        // The fill and the text fade by `open`, so a folded box leaves nothing but the button.
        if (open > 0.0f && info && !info->text.empty()) {
            const float h = area.GetHeight();
            dl->AddRectFilled(area.Min, ImVec2(area.Max.x, area.Min.y + h),
                              Theme::Fade(Art::kBabyInfoCard, a * open), ctx.S(16.0f));
            // While the box unfolds it is shorter than its text, so the clip cuts the lines that
            // would run out of it.
            dl->PushClipRect(area.Min, ImVec2(area.Max.x, area.Min.y + h), true);
            // Of the 72 taken off the width, 16 is the left padding and 56 keeps the lines clear
            // of the button, which reaches 40 in from the right.
            PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kBody),
                                  ImVec2(area.Min.x + ctx.S(16.0f), area.Min.y + ctx.S(14.0f)),
                                  area.GetWidth() - ctx.S(72.0f), Theme::Fade(Theme::kText, a * open),
                                  info->text);
            dl->PopClipRect();
        }
        // Outside the test for open text, as this button is also what unfolds it.
        if (button && button->active) {
            const float r = ctx.S(18.0f);
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *button, "Panel", ImVec2(bc.x - r, bc.y - r),
                                     ImVec2(bc.x + r, bc.y + r), ctx.layout.window);
            // Only the picture shrinks while pressed; the clickable square keeps its size, so the
            // press is not lost at the rim.
            const float rr = state.held ? r * 0.92f : r;
            dl->AddCircleFilled(bc, rr, Theme::Fade(state.hovered ? Theme::kPinkDeep : Theme::kLavender, a),
                                24);
            PanelIcons::DrawGlyph(dl, PanelIcons::Glyph::Info, bc, rr * 1.2f, {a, false});
        }
    }

    // A ring of little stars flying out from the embryo for a second after "particles" fires.
    static void DrawSparkles(PanelContext& ctx, ImVec2 c, float r, float a) {
        const View* particles = ctx.Find(kParticles);
        if (!particles) {
            return;
        }
        // The trigger's count works as the pulse: a changed count restarts the time. It is read
        // before the test for `active`, so the transitions are asked even while the view is off.
        const float since =
            ctx.transitions.SincePulse(particles->Path() + "#IsPlay", particles->TriggerCount("IsPlay"));
        constexpr float kSeconds = 1.2f;
        if (!particles->active || since >= kSeconds) {
            return;
        }
        const float k = since / kSeconds;
        for (int i = 0; i < 14; ++i) {
            // The stars stand 2 pi / 14 apart (about 0.45 radians). The shift of 0, 0.3 or 0.6 by
            // i % 3 breaks up the even ring without any randomness, so frames are repeatable.
            const float angle = 2.0f * kPi * static_cast<float>(i) / 14.0f + 0.3f * static_cast<float>(i % 3);
            // From 0.7 of the womb's radius out to 1.25, with the odd stars 0.1 further out.
            const float d = r * (0.7f + 0.55f * EaseOut(k) + 0.1f * static_cast<float>(i % 2));
            const ImVec2 p(c.x + std::cos(angle) * d, c.y + std::sin(angle) * d);
            // The stars shrink to half their size and fade to nothing by kSeconds, so the early
            // return above cuts nothing visible.
            const float s = ctx.S(10.0f + 5.0f * static_cast<float>(i % 3)) * (1.0f - k * 0.5f);
            const ImU32 color = i % 2 == 0 ? Theme::kEnergy : Theme::kPink;
            Icons::Diamond(ctx.draw, p, s, Theme::Fade(color, a * (1.0f - k)),
                           Theme::Fade(Theme::kPinkDeep, a * (1.0f - k)));
        }
    }
};

}  // namespace

QV_REGISTER_PANEL(BabyDetailsPanel, kLayerModal + 10)

}  // namespace qv
