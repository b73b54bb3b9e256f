// The statistics ("StatisticsUI/…", while its panel's "IsOpen" is on): the income per second with its five
// sources and each woman's share, then the lifetime figures, in rows of a word and its figure. A close
// cross at the corner; Escape closes it too.
#include <map>
#include <string>
#include <string_view>

#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/StatisticsContract.h"

namespace qv {

namespace {

using namespace statistics;

// Lays out a modal card of words and figures, read again from the game's views on each frame it
// shows. Draw gets a visibility first and leaves at zero; then it copies the texts and sets the
// left and right edges in members, because Heading and Row depend on them. From there one y runs
// down the card: each helper draws at the y it is given and returns the next free one. Modal and
// gate open after the early return and close in reverse order, so an exit added between them must
// close both.
constexpr float kCardWidth = 470.0f;
constexpr float kCardHeight = 720.0f;

class StatisticsPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override { return {"StatisticsUI"}; }

    void Draw(PanelContext& ctx) override {
        const View* panel = ctx.Find(kPanel);
        const float shown = ctx.transitions.Visibility(std::string(kPanel.path) + "#statistics",
                                                       PanelWidgets::StateOn(panel, "IsOpen"));
        if (shown <= 0.0f) {
            return;
        }
        // Has to run before the first T call, which throws for an entry that was not copied.
        // Filling on each shown frame also picks up changed texts.
        for (const TextName& text : kTexts) {
            m_texts[text.entry] = ctx.Text(text);
        }
        const float a = shown;
        PanelWidgets::BeginModal(ctx, "StatisticsPanel##popup", kPanel.path, shown);
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight, shown);
        // Tied to the same "IsOpen" state as the visibility, and kept in place until the close
        // button and the Escape click have been handled.
        ctx.PushGate(PanelContext::Gate::StateOn(panel, "IsOpen"));
        const float pad = ctx.S(28.0f);
        m_left = card.Min.x + pad;
        m_right = card.Max.x - pad;
        float y = PanelWidgets::ModalTitle(ctx, card, m_left, m_right, a, T(kTitle));

        y = Heading(ctx, T(kIncomeWord), y, a);
        for (int i = 0; i < kParts.outer.min; ++i) {
            y = Row(ctx, T(kPartWords[i]), ctx.Find(kParts, i), y, a, false);
        }
        y = Row(ctx, T(kTotalWord), ctx.Find(kTotal), y, a, true);
        y += ctx.S(10.0f);

        y = Heading(ctx, T(kByWomanWord), y, a);
        for (int i = 0; i < kPersonTexts.outer.min; ++i) {
            const View* name = ctx.Find(kPersonNames, i);
            const View* figure = ctx.Find(kPersonTexts, i);
            // A woman lacking an active name or figure is skipped without moving y, so the next
            // one closes the gap.
            if (name && figure && name->active && figure->active) {
                y = Row(ctx, name->text, figure, y, a, false);
            }
        }
        y += ctx.S(10.0f);

        y = Heading(ctx, T(kLifetimeWord), y, a);
        for (int i = 0; i < kLifetime.outer.min; ++i) {
            y = Row(ctx, T(kLifetimeWords[i]), ctx.Find(kLifetime, i), y, a, false);
        }

        if (View* close = ctx.Find(kClose)) {
            PanelWidgets::CloseButton(
                ctx, *close, ImVec2(card.Max.x - ctx.S(26.0f), card.Min.y + ctx.S(26.0f)), ctx.S(20.0f), a);
            // Escape counts only at full visibility, so a press while the card is still fading
            // does nothing, and a held key clicks once because repeat is off.
            if (shown >= 1.0f && ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
                ctx.Click(*close);
            }
        }
        ctx.PopGate();
        PanelWidgets::EndModal();
    }

private:
    float Heading(PanelContext& ctx, const std::string& text, float y, float a) {
        PanelWidgets::FitText(ctx.draw, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(m_left, y),
                              m_right - m_left, Theme::Fade(Theme::kPinkDeep, a), text);
        return y + ctx.S(30.0f);
    }

    // A word at the left, its figure at the right; the total stands out.
    float Row(PanelContext& ctx, const std::string& word, const View* figure, float y, float a, bool strong) {
        ImDrawList* dl = ctx.draw;
        const float h = ctx.S(30.0f);
        // The word gets 58% of the row and the figure the rest: on a row 414 wide, about 240 and
        // 174.
        const float half = (m_right - m_left) * 0.58f;
        ImFont* font = strong ? ctx.fonts.title : ctx.fonts.body;
        const float size = ctx.S(strong ? FontSet::kBody + 2.0f : FontSet::kBody - 1.0f);
        PanelWidgets::FitText(dl, font, size, ImVec2(m_left + ctx.S(12.0f), y), half - ctx.S(12.0f),
                              Theme::Fade(strong ? Theme::kText : Theme::kTextSoft, a), word);
        // Without a view the word and the line below are still drawn, so the rows keep their
        // places.
        if (figure) {
            const std::string& text = figure->text;
            const float maxWidth = m_right - m_left - half;
            // Capping the measured width keeps a long figure out of the word's column: with 174 to
            // spare, a figure 60 wide starts 60 left of the edge, one 200 wide starts 174 left.
            const float width = std::min(font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x, maxWidth);
            PanelWidgets::FitText(dl, font, size, ImVec2(m_right - width, y), maxWidth,
                                  Theme::Fade(strong ? Theme::kEnergy : Theme::kText, a), text);
        }
        dl->AddLine(ImVec2(m_left, y + h - ctx.S(3.0f)), ImVec2(m_right, y + h - ctx.S(3.0f)),
                    Theme::Fade(Theme::kCardBorder, a * 0.5f), ctx.S(1.0f));
        return y + h + ctx.S(2.0f);
    }

    const std::string& T(const TextName& text) const { return m_texts.at(text.entry); }
    // The keys are views into the entry names, which therefore have to outlive the map.
    std::map<std::string_view, std::string> m_texts;
    float m_left = 0.0f;
    float m_right = 0.0f;
};

}  // namespace

QV_REGISTER_PANEL(StatisticsPanel, kLayerModal + 22)

}  // namespace qv
