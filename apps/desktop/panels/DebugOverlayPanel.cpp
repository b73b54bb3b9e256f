// F1: every view of the World with its state (active, interactable, text, fill, states, triggers),
// filtered by a path prefix, with a button to click it, and the elements under the pointer.
#include <imgui.h>

#include <string>

#include "PanelContext.h"
#include "PanelContract.h"
#include "PanelRegistry.h"
#include "platform/AdService.h"

namespace qv {

namespace {

// Has static storage, because Contract() hands out a reference to it that must stay valid after
// the call.
constexpr PanelContract kContract{.panel = "DebugOverlayPanel",
                                  .walksAllViews = "the developer's list of every view (F1)"};

class DebugOverlayPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    // Returns before the first ImGui call when the overlay is off, so there is no pushed font or
    // open window left to close.
    void Draw(PanelContext& ctx) override {
        if (!ctx.debugOverlay) {
            return;
        }
        const ImRect& screen = ctx.layout.screen;
        // ImGuiCond_Appearing applies the position only when the window comes into view. It can be
        // dragged while open, and goes back under the top edge the next time it appears.
        ImGui::SetNextWindowPos(ImVec2(screen.Min.x + ctx.S(10.0f), screen.Min.y + ctx.S(60.0f)),
                                ImGuiCond_Appearing);
        ImGui::SetNextWindowSize(ImVec2(screen.GetWidth() - ctx.S(20.0f), screen.GetHeight() * 0.6f),
                                 ImGuiCond_Appearing);
        ImGui::SetNextWindowBgAlpha(0.94f);
        ImGui::PushFont(ctx.fonts.small);
        // Begin returns false when the window is collapsed or clipped, which skips the contents.
        // End and PopFont still have to run, so they stay outside the if.
        if (ImGui::Begin("Views (F1)", nullptr, ImGuiWindowFlags_NoSavedSettings)) {
            const GameTime& time = ctx.world.Time();
            ImGui::Text("frame %lld  game time %.1f s  time scale %.2f  %.0f fps  %zu views",
                        static_cast<long long>(time.frameCount), time.time, time.timeScale,
                        ImGui::GetIO().Framerate, ctx.world.Views().Size());
            const Input& input = ctx.world.GetInput();
            std::string under;
            // Joins the names in the order the input lists them, so "a" and "b" read "a > b"; an
            // empty list is shown as "-".
            for (const std::string& name : input.elementsUnderPointer) {
                under += (under.empty() ? "" : " > ") + name;
            }
            ImGui::TextDisabled("pointer %.0f, %.0f%s  under: %s", input.x, input.y,
                                input.pointerHeld ? " (held)" : "", under.empty() ? "-" : under.c_str());
            // The snapshot lives for the whole if block, which keeps the placement's c_str() valid
            // while it is printed.
            if (const AdPlayback playback = ctx.world.Ads().Playback(); playback.Playing()) {
                ImGui::Text("video: %s%s%s  %.1f / %.1f s", AdPlayback::KindName(playback.kind),
                            playback.placement.empty() ? "" : " · ", playback.placement.c_str(),
                            playback.elapsedSeconds, playback.lengthSeconds);
            }
            ImGui::SetNextItemWidth(-1.0f);
            // The "##" prefix hides the label but still gives the field its ID. ImGui edits
            // m_filter in place, so DrawTable below already uses what was typed this frame.
            ImGui::InputTextWithHint("##filter", "filter by path prefix", m_filter, sizeof m_filter);
            DrawTable(ctx);
        }
        ImGui::End();
        ImGui::PopFont();
    }

private:
    void DrawTable(PanelContext& ctx) {
        const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY |
                                      ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_Resizable |
                                      ImGuiTableFlags_SizingStretchProp;
        // Unlike Begin and End, EndTable may be called only when BeginTable returned true, hence
        // the early return.
        if (!ImGui::BeginTable("views", 4, flags)) {
            return;
        }
        // Keeps the header row in place while the rows scroll under it.
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn("view", ImGuiTableColumnFlags_WidthStretch, 3.0f);
        ImGui::TableSetupColumn("text", ImGuiTableColumnFlags_WidthStretch, 1.2f);
        ImGui::TableSetupColumn("state", ImGuiTableColumnFlags_WidthStretch, 1.6f);
        // The button column has a fixed width; the other three share what is left in the ratio 3 :
        // 1.2 : 1.6.
        ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, ctx.S(44.0f));
        ImGui::TableHeadersRow();
        ctx.world.Views().ForEach(m_filter, [&](const View& view) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            if (view.active) {
                ImGui::TextUnformatted(view.Path().c_str());
            } else {
                // TextDisabled takes a format string, so the path goes through "%s" and a percent
                // sign in it is printed as it is.
                ImGui::TextDisabled("%s", view.Path().c_str());
            }
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(view.text.c_str());
            ImGui::TableNextColumn();
            std::string state;
            if (!view.interactable) {
                state += "not interactable ";
            }
            if (view.fill != 0.0f) {
                // to_string writes six decimals and substr cuts them without rounding: 0.756
                // becomes "0.756000" and then "0.75".
                state += "fill " + std::to_string(view.fill).substr(0, 4) + " ";
            }
            for (const auto& [name, value] : view.Bools()) {
                state += name + (value ? "=1 " : "=0 ");
            }
            for (const auto& [name, count] : view.Triggers()) {
                state += name + "#" + std::to_string(count) + " ";
            }
            ImGui::TextWrapped("%s", state.c_str());
            ImGui::TableNextColumn();
            if (view.ListenerCount() > 0) {
                // Every button has the same label, so the path is pushed as an ID to keep the
                // rows' buttons apart.
                ImGui::PushID(view.Path().c_str());
                if (ImGui::SmallButton("click")) {
                    ctx.Click(view);
                }
                ImGui::PopID();
            }
        });
        ImGui::EndTable();
    }

    // Holds up to 127 characters and the terminator, and keeps its text between frames because it
    // belongs to the panel.
    char m_filter[128] = "";
};

}  // namespace

QV_REGISTER_PANEL(DebugOverlayPanel, kLayerDebug)

}  // namespace qv
