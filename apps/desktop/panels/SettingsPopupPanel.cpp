// The settings pop-up ("SettingsPanel/…", while its panel's "IsOpen" is on): the language between its two
// arrows, written in its own name; the vibration row whose switch opens the toggle beside it; the sound
// switch and the volume between its minus and plus; the rate button
// with its star (greyed where the game does not offer the prompt); contact; and the consent button where it
// is offered. A close cross at the corner.
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "Icons.h"
#include "PanelContext.h"
#include "PanelIcons.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "WindowSettingsRows.h"
#include "contracts/SettingsContract.h"

namespace qv {

namespace {

using namespace settings;

// Design units: both sizes go to ModalCard unscaled, while the distances inside the card pass
// through ctx.S.
constexpr float kCardWidth = 450.0f;
// Nothing derives this from the rows, so a new row needs it raised by hand. With every optional
// button shown, the y steps in Draw and SoundRows add up to 710 units, leaving 82 below the last
// row; the window settings rows are counted apart.
constexpr float kCardHeight = 792.0f;  // with the row of the save's export and import

// A five-pointed star, filled when lit.
void Star(ImDrawList* dl, ImVec2 c, float r, ImU32 color, bool filled) {
    // Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. Starting
    // at -90 degrees puts the first tip straight up, at (c.x, c.y - r), because y grows downwards
    // on screen.
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        const float angle = -IM_PI / 2.0f + static_cast<float>(i) * IM_PI / 5.0f;
        const float radius = i % 2 == 0 ? r : r * 0.45f;
        points[i] = ImVec2(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle));
    }
    // A star is not convex, so it is filled as a fan of triangles around its centre; the modulo
    // joins corner 9 back to corner 0.
    if (filled) {
        for (int i = 0; i < 10; ++i) {
            dl->AddTriangleFilled(c, points[i], points[(i + 1) % 10], color);
        }
    } else {
        dl->AddPolyline(points, 10, color, ImDrawFlags_Closed, r * 0.16f);
    }
}

// "<" or ">" in a round button.
void Chevron(ImDrawList* dl, ImVec2 c, float size, ImU32 color, bool right) {
    // The sign mirrors the x offsets, so both directions share the same two strokes, which meet at
    // the tip, 0.2 of the size from the centre.
    const float d = right ? 1.0f : -1.0f;
    dl->AddLine(ImVec2(c.x - d * size * 0.2f, c.y - size * 0.35f), ImVec2(c.x + d * size * 0.2f, c.y), color,
                size * 0.16f);
    dl->AddLine(ImVec2(c.x + d * size * 0.2f, c.y), ImVec2(c.x - d * size * 0.2f, c.y + size * 0.35f), color,
                size * 0.16f);
}

// Nothing but the texts is kept between frames: every switch, label and bar is read afresh from
// the game's views, and a press is handed to PanelWidgets::Button with the view it belongs to.
// Draw walks down the card with a running y, which SoundRows and WindowSettingsRows::Draw take and
// return, so the order of the calls is the order on screen.
class SettingsPopupPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override {
        return {"SettingsPanel", "HapticSetting", "SoundSetting"};
    }

    void Draw(PanelContext& ctx) override {
        // Filled before anything is drawn, since T() only looks words up here. A word used through
        // T() has to be listed in kTexts.
        for (const TextName& text : kTexts) {
            m_texts[text.entry] = ctx.Text(text);
        }
        const View* panel = ctx.Find(kPanel);
        View* close = ctx.Find(kClose);
        View* prev = ctx.Find(kPrev);
        View* next = ctx.Find(kNext);
        const View* language = ctx.Find(kLanguage);
        View* rate = ctx.Find(kRate);
        const View* star = ctx.Find(kStar);
        View* contact = ctx.Find(kContact);
        View* consent = ctx.Find(kConsent);
        View* vibration = ctx.Find(kVibration);
        View* toggle = ctx.Find(kVibrationToggle);
        // Filled by position: mute, minus, plus, volume. The first three share a type, so swapping
        // two would still compile and only misplace the buttons.
        const SoundViews sound{ctx.Find(kSoundMute), ctx.Find(kVolumeDown), ctx.Find(kVolumeUp),
                               ctx.Find(kSoundVolume)};
        // The visibility eases rather than jumps, so the card is still drawn for a while after
        // "IsOpen" goes off. The same value serves below as the opacity of everything on the card.
        const float shown = ctx.transitions.Visibility(std::string(kPanel.path) + "#settings",
                                                       PanelWidgets::StateOn(panel, "IsOpen"));
        // The only way out of Draw before its end. Past BeginModal a return would skip PopGate and
        // EndModal.
        if (shown <= 0.0f) {
            return;
        }
        const float a = shown;
        ImDrawList* dl = ctx.draw;
        PanelWidgets::BeginModal(ctx, "SettingsPanel##popup", kPanel.path, shown);
        // The window settings rows drawn further down need their own height, added only where the
        // desktop settings exist.
        const ImRect card = PanelWidgets::ModalCard(
            ctx, kCardWidth, kCardHeight + (ctx.desktopSettings ? WindowSettingsRows::kHeight : 0.0f), shown);
        ctx.PushGate(PanelContext::Gate::StateOn(panel, "IsOpen"));
        const float pad = ctx.S(28.0f);
        const float left = card.Min.x + pad;
        const float right = card.Max.x - pad;
        const float width = right - left;
        float y = card.Min.y + ctx.S(30.0f);
        // The title is centred, so the 80 units taken off its width leave 40 free on each side,
        // which keeps a long translation away from the close cross in the corner.
        PanelWidgets::FitTextCentered(dl, ctx.fonts.title, ctx.S(FontSet::kTitle + 4.0f),
                                      ImVec2(card.GetCenter().x, y + ctx.S(14.0f)), width - ctx.S(80.0f),
                                      Theme::Fade(Theme::kText, a), T(kTitle));
        y += ctx.S(56.0f);

        // The language: its word, then the arrows around its own name.
        Shapes::Text(dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(left, y),
                     Theme::Fade(Theme::kTextSoft, a), T(kLanguageWord));
        y += ctx.S(30.0f);
        const float arrow = ctx.S(54.0f);
        const std::pair<View*, bool> arrows[] = {{prev, false}, {next, true}};
        // A missing arrow is skipped without moving anything else: y advances after the loop
        // whether or not the arrows and the name were drawn.
        for (const auto& [button, toRight] : arrows) {
            if (!button) {
                continue;
            }
            const ImVec2 c(toRight ? right - arrow * 0.5f : left + arrow * 0.5f, y + arrow * 0.5f);
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *button, "Panel", ImVec2(c.x - arrow * 0.5f, c.y - arrow * 0.5f),
                                     ImVec2(c.x + arrow * 0.5f, c.y + arrow * 0.5f), ctx.layout.window);
            // Only the painted circle shrinks while held; the pressed area keeps its full size, so
            // the pointer cannot fall off the edge through the press itself.
            dl->AddCircleFilled(c, arrow * (state.held ? 0.46f : 0.5f),
                                Theme::Fade(state.hovered ? Theme::kPinkDeep : Theme::kPink, a), 32);
            Chevron(dl, c, arrow * 0.7f, Theme::Fade(IM_COL32_WHITE, a), toRight);
        }
        // The name gets what the arrows leave: 394 - 2 * 54 - 16 = 270 units on the 450 wide card.
        if (language) {
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(FontSet::kTitle), ImVec2(card.GetCenter().x, y + arrow * 0.5f),
                width - 2.0f * arrow - ctx.S(16.0f), Theme::Fade(Theme::kText, a), language->text);
        }
        y += arrow + ctx.S(26.0f);

        // Vibration: the word, and its switch; the switch opens the toggle beside it.
        const float rowH = ctx.S(52.0f);
        Shapes::Text(dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(left, y + rowH * 0.5f - ctx.S(11.0f)),
                     Theme::Fade(Theme::kText, a), T(kVibrationWord));
        if (vibration && toggle) {
            // Whether vibration is on is told by the name of the toggle's sprite; any other sprite
            // counts as off. The switch therefore shows the toggle's state, although a press on it
            // goes to the vibration view.
            const bool on = toggle->sprite == "vibrationOn";
            const bool open = vibration->GetBool("IsShow");
            const ImVec2 sMin(right - ctx.S(90.0f), y + ctx.S(6.0f));
            const ImVec2 sMax(right, y + rowH - ctx.S(6.0f));
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *vibration, "Panel", sMin, sMax, ctx.layout.window);
            const float h = sMax.y - sMin.y;
            dl->AddRectFilled(sMin, sMax, Theme::Fade(on ? Theme::kPink : Theme::kDisabled, a), h * 0.5f);
            // The icon doubles as the knob. The switch is 90 by 40 units, so its centre lies 20
            // from the left end when off and 20 + 50 = 70 when on.
            Icons::Vibration(
                dl, ImVec2(sMin.x + h * 0.5f + (on ? sMax.x - sMin.x - h : 0.0f), (sMin.y + sMax.y) * 0.5f),
                h * 0.8f, Theme::Fade(state.hovered ? Theme::kText : IM_COL32_WHITE, a), on);
            if (open) {
                // The toggle sits left of the switch, 68 units wide with a gap of 12, and exists
                // as a button only while "IsShow" is on.
                const ImVec2 tMin(sMin.x - ctx.S(80.0f), sMin.y);
                const ImVec2 tMax(sMin.x - ctx.S(12.0f), sMax.y);
                PanelContext::ButtonState ts =
                    PanelWidgets::Button(ctx, *toggle, "Panel", tMin, tMax, ctx.layout.window);
                PanelWidgets::DrawFace(dl, tMin, tMax,
                                       {on ? Theme::kTextSoft : Theme::kPink, h * 0.5f, a, 0.0f}, ts.enabled,
                                       ts);
                // What a press turns it to: off (a cross) while on, on (a tick) while off.
                PanelIcons::DrawGlyph(dl, on ? PanelIcons::Glyph::Close : PanelIcons::Glyph::Check,
                                      ImVec2((tMin.x + tMax.x) * 0.5f, (tMin.y + tMax.y) * 0.5f), h * 0.7f,
                                      {a, false});
            }
        }
        // The row keeps its height even when its views are missing, unlike the sound rows, which
        // then take no space.
        y += rowH + ctx.S(14.0f);
        y = SoundRows(ctx, sound, left, right, y, rowH, a);
        y = WindowSettingsRows::Draw(ctx, {T(kInterfaceSizeWord), T(kReducedMotionWord), T(kColourBlindWord)},
                                     left, right, y, a);

        // Rate, contact and consent: wide buttons, one under the other.
        const float bh = ctx.S(58.0f);
        // Draws one full-width button at the current y and moves y below it. It captures y by
        // reference, so a button that is missing or inactive leaves no gap and the next one takes
        // its place.
        auto wide = [&](View* button, const std::string& label, ImU32 color, bool withStar) {
            if (!button || !button->active) {
                return;
            }
            const ImVec2 bMin(left, y);
            const ImVec2 bMax(right, y + bh);
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *button, "Panel", bMin, bMax, ctx.layout.window);
            PanelWidgets::DrawFace(dl, bMin, bMax, {color, bh * 0.5f, a, 0.0f}, state.enabled, state);
            // The label and star sink 3 units with a held button; a disabled one stays still.
            const float press = state.held && state.enabled ? ctx.S(3.0f) : 0.0f;
            const ImVec2 c((bMin.x + bMax.x) * 0.5f, (bMin.y + bMax.y) * 0.5f + press);
            // The 120 units taken off leave 60 on each side. The star needs them: its centre is
            // 0.62 * 58 = 36 units from the left edge and its radius about 17, so it ends near 53.
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.body, ctx.S(FontSet::kBody + 2.0f), c, width - ctx.S(120.0f),
                Theme::Fade(state.enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), label);
            if (withStar && star) {
                // The sprite's name decides between the filled star and the outline, independently
                // of whether the button is enabled.
                const bool lit = star->sprite == "starOn";
                Star(dl, ImVec2(bMin.x + bh * 0.62f, c.y), bh * 0.3f,
                     Theme::Fade(lit ? Theme::kEnergy : Theme::kTextSoft, a), lit);
            }
            y += bh + ctx.S(8.0f);
        };
        wide(rate, T(kRateWord), Theme::kPink, true);
        wide(contact, T(kContactWord), Theme::kPinkDeep, false);
        wide(consent, T(kConsentWord), Theme::kTextSoft, false);
        // The statistics open from here, in place of the settings.
        if (View* statistics = ctx.Find(kStatisticsOpen)) {
            // The label comes from the view itself rather than from the texts, as do those of the
            // two save buttons below.
            wide(statistics, statistics->text, Theme::kEnergy, false);
        }
        // The save's export and import, half a row each.
        View* exportOpen = ctx.Find(kExportOpen);
        View* importOpen = ctx.Find(kImportOpen);
        // Both or neither: with one of the two missing the row is left out and y stays where it
        // is.
        if (exportOpen && importOpen) {
            const float halfRowH = ctx.S(44.0f);
            const float gap = ctx.S(12.0f);
            const float half = (right - left - gap) * 0.5f;
            int side = 0;
            for (View* button : {exportOpen, importOpen}) {
                // Side 0 starts at the left edge, side 1 one half and one gap further. On the 450
                // wide card a half is (394 - 12) / 2 = 191 units, so the second button starts at
                // 203.
                const ImVec2 bMin(left + static_cast<float>(side) * (half + gap), y);
                const ImVec2 bMax(bMin.x + half, y + halfRowH);
                PanelContext::ButtonState state =
                    PanelWidgets::Button(ctx, *button, "Panel", bMin, bMax, ctx.layout.window);
                PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kPinkDeep, halfRowH * 0.5f, a, 0.0f},
                                       state.enabled, state);
                PanelWidgets::FitTextCentered(
                    dl, ctx.fonts.body, ctx.S(FontSet::kBody),
                    ImVec2((bMin.x + bMax.x) * 0.5f, (bMin.y + bMax.y) * 0.5f), half - ctx.S(24.0f),
                    Theme::Fade(state.enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), button->text);
                ++side;
            }
            y += halfRowH + ctx.S(8.0f);
        }

        if (close) {
            // Placed from the card's corner, not from y, so the rows above never move it.
            PanelWidgets::CloseButton(
                ctx, *close, ImVec2(card.Max.x - ctx.S(26.0f), card.Min.y + ctx.S(26.0f)), ctx.S(20.0f), a);
        }
        // Undone in the reverse order of opening: the gate was pushed inside the modal.
        ctx.PopGate();
        PanelWidgets::EndModal();
    }

private:
    // Sound: the word and its switch; under it the volume, a bar between minus and plus. Returns the y
    // below them.
    struct SoundViews {
        View* mute;
        View* down;
        View* up;
        // Only read, for the bar's fill and the text beneath it; the other three take presses.
        const View* volume;
    };
    float SoundRows(PanelContext& ctx, const SoundViews& views, float left, float right, float y, float rowH,
                    float a) {
        ImDrawList* dl = ctx.draw;
        View* mute = views.mute;
        View* down = views.down;
        View* up = views.up;
        const View* volume = views.volume;
        // All four views or nothing: y comes back unchanged and the following rows close up.
        if (!mute || !down || !up || !volume) {
            return y;
        }
        const bool on = mute->GetBool("IsOn");
        Shapes::Text(dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(left, y + rowH * 0.5f - ctx.S(11.0f)),
                     Theme::Fade(Theme::kText, a), T(kSoundWord));
        const ImVec2 sMin(right - ctx.S(90.0f), y + ctx.S(6.0f));
        const ImVec2 sMax(right, y + rowH - ctx.S(6.0f));
        PanelContext::ButtonState state =
            PanelWidgets::Button(ctx, *mute, "Panel", sMin, sMax, ctx.layout.window);
        const float h = sMax.y - sMin.y;
        dl->AddRectFilled(sMin, sMax, Theme::Fade(on ? Theme::kPink : Theme::kDisabled, a), h * 0.5f);
        // The same travel as the vibration switch: 20 units from the left end when off, 70 when
        // on. The loudspeaker is drawn on the knob and moves with it.
        const ImVec2 knob(sMin.x + h * 0.5f + (on ? sMax.x - sMin.x - h : 0.0f), (sMin.y + sMax.y) * 0.5f);
        dl->AddCircleFilled(knob, h * 0.4f, Theme::Fade(state.hovered ? Theme::kText : IM_COL32_WHITE, a),
                            24);
        Speaker(dl, knob, h * 0.46f, Theme::Fade(on ? Theme::kPinkDeep : Theme::kTextSoft, a), on);
        y += rowH + ctx.S(6.0f);

        Shapes::Text(dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(left, y + rowH * 0.5f - ctx.S(11.0f)),
                     Theme::Fade(on ? Theme::kText : Theme::kTextSoft, a), T(kVolumeWord));
        const float b = ctx.S(40.0f);
        const float cy = y + rowH * 0.5f;
        const ImVec2 plus(right - b * 0.5f, cy);
        // Laid out from the right edge inwards: plus takes the last 40 units, the bar runs from
        // 200 to 50 units before the edge, and minus is centred at 230. Widening the bar therefore
        // eats into the room for the word on the left.
        const float barRight = right - b - ctx.S(10.0f);
        const float barLeft = barRight - ctx.S(150.0f);
        const ImVec2 minus(barLeft - ctx.S(10.0f) - b * 0.5f, cy);
        const std::pair<View*, ImVec2> steps[] = {{down, minus}, {up, plus}};
        for (const auto& [button, c] : steps) {
            PanelContext::ButtonState bs =
                PanelWidgets::Button(ctx, *button, "Panel", ImVec2(c.x - b * 0.5f, c.y - b * 0.5f),
                                     ImVec2(c.x + b * 0.5f, c.y + b * 0.5f), ctx.layout.window);
            // Disabled is tested first, so hovering a step that cannot be pressed does not light
            // it up.
            const ImU32 fill = !bs.enabled ? Theme::kDisabled : bs.hovered ? Theme::kPinkDeep : Theme::kPink;
            dl->AddCircleFilled(c, b * (bs.held ? 0.46f : 0.5f), Theme::Fade(fill, a), 28);
            const ImU32 ink = Theme::Fade(IM_COL32_WHITE, a);
            dl->AddLine(ImVec2(c.x - b * 0.22f, c.y), ImVec2(c.x + b * 0.22f, c.y), ink, ctx.S(3.5f));
            // Both buttons get the horizontal stroke; the upright one turns it into a plus.
            if (button == up) {
                dl->AddLine(ImVec2(c.x, c.y - b * 0.22f), ImVec2(c.x, c.y + b * 0.22f), ink, ctx.S(3.5f));
            }
        }
        // Muted, the bar is drawn empty while the text below still gives the view's own volume.
        PanelWidgets::Bar(dl, ImVec2(barLeft, cy - ctx.S(7.0f)), ImVec2(barRight, cy + ctx.S(7.0f)),
                          on ? volume->fill : 0.0f, Theme::kPink, Theme::kPinkDeep, a);
        Shapes::TextCentered(dl, ctx.fonts.small, ctx.S(FontSet::kSmall),
                             ImVec2((barLeft + barRight) * 0.5f, cy + ctx.S(20.0f)),
                             Theme::Fade(Theme::kTextSoft, a), volume->text);
        // The volume text is centred 20 units below the row's middle, close to its lower edge at
        // 26, so the extra 22 keep the next row clear of it.
        return y + rowH + ctx.S(22.0f);
    }

    // A loudspeaker, with its waves while the sound is on and a slash while it is muted.
    static void Speaker(ImDrawList* dl, ImVec2 c, float size, ImU32 color, bool on) {
        const float s = size;
        const ImVec2 body[] = {
            ImVec2(c.x - s * 0.5f, c.y - s * 0.18f),  ImVec2(c.x - s * 0.25f, c.y - s * 0.18f),
            ImVec2(c.x + s * 0.05f, c.y - s * 0.45f), ImVec2(c.x + s * 0.05f, c.y + s * 0.45f),
            ImVec2(c.x - s * 0.25f, c.y + s * 0.18f), ImVec2(c.x - s * 0.5f, c.y + s * 0.18f)};
        dl->AddConvexPolyFilled(body, 6, color);
        if (on) {
            // Angle 0 points right, so each wave spans about 52 degrees to either side of it,
            // centred on the cone's mouth. PathStroke also empties the path; without it between
            // the two arcs, a line would join them.
            dl->PathArcTo(ImVec2(c.x + s * 0.05f, c.y), s * 0.32f, -0.9f, 0.9f, 12);
            dl->PathStroke(color, 0, s * 0.1f);
            dl->PathArcTo(ImVec2(c.x + s * 0.05f, c.y), s * 0.52f, -0.9f, 0.9f, 12);
            dl->PathStroke(color, 0, s * 0.1f);
        } else {
            dl->AddLine(ImVec2(c.x - s * 0.55f, c.y - s * 0.5f), ImVec2(c.x + s * 0.55f, c.y + s * 0.5f),
                        color, s * 0.12f);
        }
    }

    // at() throws for an entry missing from kTexts instead of quietly showing an empty label.
    const std::string& T(const TextName& text) const { return m_texts.at(text.entry); }
    // Keyed by views, not copies, of the entry names, so those names must live as long as the
    // panel. The texts are overwritten on each Draw, even while the pop-up is hidden.
    std::map<std::string_view, std::string> m_texts;
};

}  // namespace

// A lower layer number than the save import's pop-up, registered at kLayerModal + 28.
QV_REGISTER_PANEL(SettingsPopupPanel, kLayerModal + 20)

}  // namespace qv
