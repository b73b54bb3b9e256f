// A stand-in for covering panels that have no drawer of their own yet: any "<Owner>/panel" view whose
// "IsOpen" is true gets a plain card with the owner's texts and a button for each of its clickable views,
// so a panel the game opens can always be read and closed. A dedicated panel file claims its owner
// (Panel::Owners) and replaces it.
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "PanelContext.h"
#include "PanelContract.h"
#include "PanelRegistry.h"
#include "Shapes.h"
#include "Theme.h"

namespace qv {

namespace {

// "closeButton" → "Close", "m_takeX2Button" → "Take X2".
std::string ButtonLabel(const std::string& path) {
    // For a path without a slash, find returns npos, and npos + 1 wraps to 0, so the whole path is
    // kept.
    std::string field = path.substr(path.find('/') + 1);
    if (field.rfind("m_", 0) == 0) {
        field = field.substr(2);
    }
    // The size test leaves a field called just "Button" as it is, since cutting it would leave no
    // label.
    if (field.size() > 6 && field.compare(field.size() - 6, 6, "Button") == 0) {
        field.resize(field.size() - 6);
    }
    std::string label;
    for (size_t i = 0; i < field.size(); ++i) {
        // The casts to unsigned char below are needed because isupper and toupper are undefined
        // for negative char values.
        char c = field[i];
        if (c == '/') {
            label += ' ';
            continue;
        }
        // A capital starts a new word unless a space is already there, as after a slash. From the
        // second character on label is never empty, so back() is valid.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && label.back() != ' ') {
            label += ' ';
        }
        label += i == 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    // A path that ends at its slash has an empty field and falls back to the full path.
    return label.empty() ? path : label;
}

constexpr PanelContract kContract{
    .panel = "ModalStandInPanel",
    .walksAllViews = "stands in for any \"<Owner>/panel\" the game opens that no other panel draws"};

class ModalStandInPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    void Draw(PanelContext& ctx) override {
        // Owners are copied out first and drawn after the walk, so DrawCard, which walks the views
        // itself, does not run inside this one.
        std::vector<std::string> open;
        ctx.world.Views().ForEach("", [&](const View& view) {
            const std::string& path = view.Path();
            size_t slash = path.find('/');
            // Compares everything from the first slash on, so "A/panel" matches while
            // "A/panelText" and "A/B/panel" do not.
            if (slash == std::string::npos || path.compare(slash, std::string::npos, "/panel") != 0) {
                return;
            }
            std::string owner = path.substr(0, slash);
            // Dereferenced without a test, so ownedByPanels must be set before this panel draws.
            const auto& owned = *ctx.ownedByPanels;
            if (std::find(owned.begin(), owned.end(), owner) != owned.end() || !view.HasBool("IsOpen")) {
                return;
            }
            // A closed panel stays in the list until its fade reaches zero, which lets the card
            // fade out.
            float shown =
                ctx.transitions.Visibility(path + "#stand-in", view.active && view.GetBool("IsOpen"));
            if (shown > 0.0f) {
                open.push_back(owner);
            }
        });
        for (const std::string& owner : open) {
            DrawCard(ctx, owner);
        }
    }

private:
    static void DrawCard(PanelContext& ctx, const std::string& owner) {
        float shown = ctx.transitions.Visibility(owner + "/panel#stand-in", true);
        const ImRect& screen = ctx.layout.screen;
        // Dim the game behind the card; an empty window over it takes the pointer, as the panel's own
        // background would.
        ctx.draw->AddRectFilled(ctx.layout.window.Min, ctx.layout.window.Max,
                                Theme::Fade(Theme::kShadow, 0.35f * shown));
        ImGui::SetNextWindowPos(ctx.layout.window.Min);
        ImGui::SetNextWindowSize(ctx.layout.window.GetSize());
        std::string backdrop = owner + "##stand-in-backdrop";
        // NoBringToFrontOnFocus keeps a click on the backdrop from raising it over the card.
        ImGui::Begin(backdrop.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        ImGui::End();
        ctx.Element("Panel", owner + "/panel", ctx.layout.window.Min, ctx.layout.window.Max);
        // Its buttons take clicks only while the game has the panel open, not while the card fades out.
        ctx.PushGate(PanelContext::Gate::StateOn(ctx.world.Views().Find(owner + "/panel"), "IsOpen"));

        // Leaves 24 units free at each side and takes 60% of the screen height.
        ImVec2 size(screen.GetWidth() - ctx.S(48.0f), screen.GetHeight() * 0.6f);
        float rise = (1.0f - EaseOut(shown)) * ctx.S(40.0f);
        // The pivot of 0.5 makes the position the centre of the card, which starts 40 units low
        // and rises into place.
        ImGui::SetNextWindowPos(ImVec2(screen.GetCenter().x, screen.GetCenter().y + rise), ImGuiCond_Always,
                                ImVec2(0.5f, 0.5f));
        ImGui::SetNextWindowSize(size, ImGuiCond_Always);
        ImGui::SetNextWindowBgAlpha(0.97f * shown);
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha, shown);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, ctx.S(Theme::kRounding));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(ctx.S(20.0f), ctx.S(16.0f)));
        ImGui::PushFont(ctx.fonts.body);
        std::string title = owner + "##stand-in";
        if (ImGui::Begin(title.c_str(), nullptr,
                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar)) {
            ImGui::PushFont(ctx.fonts.title);
            // The owner is given twice because ButtonLabel drops everything up to the slash:
            // "ShopPanel/ShopPanel" becomes "Shop Panel".
            ImGui::TextUnformatted(ButtonLabel(owner + "/" + owner).c_str());
            ImGui::PopFont();
            ImGui::Separator();
            std::vector<const View*> buttons;
            // A negative height in ImGui means up to that distance from the bottom, so 56 units
            // stay free for the buttons while the texts scroll above.
            ImGui::BeginChild("texts", ImVec2(0, -ctx.S(56.0f)));
            ctx.world.Views().ForEach(owner + "/", [&](const View& view) {
                if (!view.active) {
                    return;
                }
                // A view with listeners counts as clickable, and its text becomes the label of a
                // button instead of a line in the list.
                if (view.ListenerCount() > 0) {
                    buttons.push_back(&view);
                } else if (!view.text.empty()) {
                    // Passed through "%s" so that a percent sign in the game's text is not read as
                    // a format.
                    ImGui::TextWrapped("%s", view.text.c_str());
                    ImGui::Spacing();
                }
            });
            ImGui::EndChild();
            for (const View* button : buttons) {
                // ImGui hides what follows "##" but uses it for the ID, so two buttons with the
                // same label stay distinct.
                std::string label = (button->text.empty() ? ButtonLabel(button->Path()) : button->text) +
                                    "##" + button->Path();
                ImGui::BeginDisabled(!button->interactable || !ctx.GatesOpen());
                if (ImGui::Button(label.c_str(), ImVec2(0, ctx.S(40.0f)))) {
                    // Clicks are sent after ForEach has returned, so no listener runs in the
                    // middle of the walk.
                    ctx.Click(*button);
                }
                ImGui::EndDisabled();
                ImGui::SameLine();
            }
        }
        // ImGui wants End after each Begin, whatever Begin returned, so this stands outside the
        // if. The font, the three style values and the gate are then released to match the pushes
        // above.
        ImGui::End();
        ImGui::PopFont();
        ImGui::PopStyleVar(3);
        ctx.PopGate();
    }
};

}  // namespace

QV_REGISTER_PANEL(ModalStandInPanel, kLayerModal)

}  // namespace qv
