// The consent screen: before the first game screen where the country asks for it ("GDPRManager/…", while
// its panel is active), and the same card inside the game from the settings ("GDPRInGameManager/…", with a
// close cross). The title and the terms, the toggle with its tick, the two links and OK, greyed until the
// toggle is on.
#include <map>
#include <string>
#include <string_view>

#include "PanelContext.h"
#include "PanelRegistry.h"
#include "PanelWidgets.h"
#include "Shapes.h"
#include "Theme.h"
#include "contracts/ConsentContract.h"

namespace qv {

namespace {

using namespace consent;

constexpr float kCardWidth = 470.0f;
constexpr float kCardHeight = 480.0f;

// The names that differ between the two cards, so that DrawCard can serve both. The members are
// references, so the names must outlive the struct. The close cross is a pointer because one of
// the cards has none.
struct ConsentViews {
    const ViewName& panel;
    const ViewName& toggle;
    const ViewName& accept;
    const ViewName& ok;
    const ViewName& terms;
    const ViewName& privacy;
    const ViewName* close;
    const TextName& title;
};

// The null is the missing close cross; DrawCard then skips both its lookup and its drawing.
const ConsentViews kLoading{kPanel, kToggle, kAccept, kOk, kTerms, kPrivacy, nullptr, kTitle};
const ConsentViews kInGame{kInGamePanel, kInGameToggle,  kInGameAccept, kInGameOk,
                           kInGameTerms, kInGamePrivacy, &kInGameClose, kPrivacyTitle};

// Draws both consent cards from one body of code. Draw refreshes the shared texts first, then
// calls DrawCard once per set of names, and a card that is fully faded out leaves after its
// lookups.
class ConsentPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }
    std::vector<std::string> Owners() const override { return {"GDPRManager", "GDPRInGameManager"}; }

    void Draw(PanelContext& ctx) override {
        // The texts are looked up every frame as well, so an entry gone from the catalogue is found.
        for (const TextName& text : kTexts) {
            // The key is a view of the entry name, so those characters must live as long as the
            // map. The value is overwritten each frame, so a changed text shows at once.
            m_texts[text.entry] = ctx.Text(text);
        }
        DrawCard(ctx, kLoading);
        DrawCard(ctx, kInGame);
    }

private:
    // Filled by Draw before the cards read it through T.
    std::map<std::string_view, std::string> m_texts;

    // at() throws for an entry that was not loaded, so a text used in DrawCard must also be listed
    // in kTexts.
    const std::string& T(const TextName& text) const { return m_texts.at(text.entry); }

    void DrawCard(PanelContext& ctx, const ConsentViews& v) {
        const View* panel = ctx.Find(v.panel);
        // Every name is looked up each frame, drawn or not, so a stale one is found.
        const View* toggle = ctx.Find(v.toggle);
        View* accept = ctx.Find(v.accept);
        View* ok = ctx.Find(v.ok);
        View* termsLink = ctx.Find(v.terms);
        View* privacyLink = ctx.Find(v.privacy);
        View* close = v.close ? ctx.Find(*v.close) : nullptr;
        // The key is built from the panel's path, so the two cards fade independently. A panel
        // that is not found counts as hidden.
        const float shown =
            ctx.transitions.Visibility(std::string(v.panel.path) + "#consent", panel && panel->active);
        if (shown <= 0.0f) {
            return;
        }
        ImDrawList* dl = ctx.draw;
        const float a = shown;
        PanelWidgets::BeginModal(ctx, std::string(v.panel.path) + "##consent", v.panel.path, shown);
        const ImRect card = PanelWidgets::ModalCard(ctx, kCardWidth, kCardHeight, shown);
        // Opened after BeginModal and closed before EndModal. The buttons below are made while
        // this gate is in force, so a new one belongs between the push and the pop.
        ctx.PushGate(PanelContext::Gate::Shown(panel));
        const float pad = ctx.S(30.0f);
        const float left = card.Min.x + pad;
        const float width = card.GetWidth() - 2.0f * pad;
        // The running top edge of the next block. Title, text and toggle row each add their own
        // height and a gap, so a longer translation pushes down what follows.
        float y = card.Min.y + ctx.S(34.0f);

        const std::string title = T(v.title);
        const float titleSize = ctx.S(FontSet::kTitle + 4.0f);
        // Wrapped draws the text and returns the height it took, which is what moves y on.
        y += PanelWidgets::Wrapped(dl, ctx.fonts.title, titleSize, ImVec2(left, y), width,
                                   Theme::Fade(Theme::kText, a), title) +
             ctx.S(18.0f);
        y += PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kBody), ImVec2(left, y), width,
                                   Theme::Fade(Theme::kTextSoft, a), T(kText)) +
             ctx.S(26.0f);

        // The toggle: a box with a tick, and the sentence beside it; the whole row flips it.
        const bool on = toggle && toggle->GetBool("IsOn");
        // The state is read from the toggle view, but the click goes to the accept view. Without
        // the accept view the row takes no height and the links move up; without the toggle view
        // the box is drawn as off.
        if (accept) {
            const float box = ctx.S(34.0f);
            const float textLeft = left + box + ctx.S(16.0f);
            const std::string sentence = T(kAcceptTerms);
            const float textHeight = PanelWidgets::WrappedHeight(ctx.fonts.body, ctx.S(FontSet::kBody),
                                                                 width - box - ctx.S(16.0f), sentence);
            // The taller of box and text sets the row, and both are centred in it. With a box of
            // 34 and a text of 54, the row is 54 and the box starts 10 below its top.
            const float rowHeight = std::max(box, textHeight);
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *accept, "Panel", ImVec2(left, y),
                                     ImVec2(left + width, y + rowHeight), ctx.layout.window);
            const ImVec2 bMin(left, y + (rowHeight - box) * 0.5f);
            const ImVec2 bMax(bMin.x + box, bMin.y + box);
            // Being on wins over hovering: the hover colour shows just on an unticked box.
            dl->AddRectFilled(
                bMin, bMax,
                Theme::Fade(on ? Theme::kPink : (state.hovered ? Theme::kCloseHover : IM_COL32_WHITE), a),
                ctx.S(8.0f));
            dl->AddRect(bMin, bMax, Theme::Fade(Theme::kPinkDeep, a), ctx.S(8.0f), 0, ctx.S(2.5f));
            if (on) {
                // The tick is two strokes that meet at p2. Its points are fractions of the box
                // side, so it scales with the box.
                const ImVec2 p1(bMin.x + box * 0.24f, bMin.y + box * 0.52f);
                const ImVec2 p2(bMin.x + box * 0.43f, bMin.y + box * 0.72f);
                const ImVec2 p3(bMin.x + box * 0.78f, bMin.y + box * 0.30f);
                dl->AddLine(p1, p2, Theme::Fade(IM_COL32_WHITE, a), ctx.S(4.0f));
                dl->AddLine(p2, p3, Theme::Fade(IM_COL32_WHITE, a), ctx.S(4.0f));
            }
            PanelWidgets::Wrapped(dl, ctx.fonts.body, ctx.S(FontSet::kBody),
                                  ImVec2(textLeft, y + (rowHeight - textHeight) * 0.5f),
                                  width - box - ctx.S(16.0f), Theme::Fade(Theme::kText, a), sentence);
            y += rowHeight + ctx.S(26.0f);
        }

        // The two links, side by side, underlined.
        const float half = (width - ctx.S(16.0f)) * 0.5f;
        // The order here is the order on screen, left to right. At scale 1 the inner width is 470
        // - 60 = 410, so half is 197 and the second link starts 213 from the left and ends at 410.
        const std::pair<View*, const TextName*> links[] = {{termsLink, &kTermsOfUse},
                                                           {privacyLink, &kPrivacyPolicy}};
        for (int i = 0; i < 2; ++i) {
            View* link = links[i].first;
            // A missing link leaves its half empty; the other keeps its place, since the position
            // comes from the index.
            if (!link) {
                continue;
            }
            const ImVec2 lMin(left + static_cast<float>(i) * (half + ctx.S(16.0f)), y);
            const ImVec2 lMax(lMin.x + half, y + ctx.S(40.0f));
            PanelContext::ButtonState state = PanelWidgets::Button(
                ctx, *link, "Panel", lMin, lMax, ctx.layout.window, true, link->Path().c_str());
            const std::string label = T(*links[i].second);
            // The label shrinks to fit its half. It is measured again at the fitted size, so that
            // the underline is as long as the drawn text.
            const float size = Shapes::FitSize(ctx.fonts.body, ctx.S(FontSet::kBody), label, half);
            const ImVec2 ts = Shapes::TextSize(ctx.fonts.body, size, label);
            const ImVec2 c((lMin.x + lMax.x) * 0.5f, (lMin.y + lMax.y) * 0.5f);
            const ImU32 ink = Theme::Fade(state.hovered ? Theme::kPinkDeep : Theme::kPink, a);
            Shapes::TextCentered(dl, ctx.fonts.body, size, c, ink, label);
            dl->AddLine(ImVec2(c.x - ts.x * 0.5f, c.y + ts.y * 0.5f + ctx.S(2.0f)),
                        ImVec2(c.x + ts.x * 0.5f, c.y + ts.y * 0.5f + ctx.S(2.0f)), ink, ctx.S(1.5f));
        }

        // OK at the foot of the card.
        if (ok) {
            // OK is placed from the card's bottom edge and not from y, so it stays put whatever
            // the length of the texts above.
            const float bh = ctx.S(64.0f);
            const ImVec2 bMin(left + ctx.S(30.0f), card.Max.y - ctx.S(30.0f) - bh);
            const ImVec2 bMax(left + width - ctx.S(30.0f), bMin.y + bh);
            PanelContext::ButtonState state =
                PanelWidgets::Button(ctx, *ok, "Panel", bMin, bMax, ctx.layout.window);
            // A corner radius of half the height gives round ends. The enabled flag from the
            // button picks the face here and the ink below.
            PanelWidgets::DrawFace(dl, bMin, bMax, {Theme::kPink, bh * 0.5f, a, 0.0f}, state.enabled, state);
            // The label sinks while the button is held, but not when it is disabled.
            const float press = state.held && state.enabled ? ctx.S(3.0f) : 0.0f;
            // The button is 60 narrower than the inner width, so a limit of 80 less leaves the
            // label 10 free on either side.
            PanelWidgets::FitTextCentered(
                dl, ctx.fonts.title, ctx.S(FontSet::kTitle),
                ImVec2((bMin.x + bMax.x) * 0.5f, (bMin.y + bMax.y) * 0.5f + press), width - ctx.S(80.0f),
                Theme::Fade(state.enabled ? Theme::kTextOnAccent : Theme::kTextSoft, a), T(kConfirm));
        }
        // Null for the loading card, and also when the in-game cross is not found.
        if (close) {
            PanelWidgets::CloseButton(
                ctx, *close, ImVec2(card.Max.x - ctx.S(26.0f), card.Min.y + ctx.S(26.0f)), ctx.S(20.0f), a);
        }
        ctx.PopGate();
        PanelWidgets::EndModal();
    }
};

}  // namespace

QV_REGISTER_PANEL(ConsentPanel, kLayerModal + 50)

}  // namespace qv
