#include "Screen.h"

#include <algorithm>
#include <utility>

#include "FontSet.h"
#include "Layout.h"
#include "PanelRegistry.h"
#include "engine/World.h"

namespace qv {

Screen::Screen() {
    for (const auto& entry : PanelRegistry::Instance().Sorted()) {
        m_panels.push_back(entry.create());
        for (std::string& owner : m_panels.back()->Owners()) {
            m_ownedByPanels.push_back(std::move(owner));
        }
    }
}

void Screen::Build(World& world, const FontSet& fonts, ImVec2 size, float dt, double time,
                   bool debugOverlay) {
    m_transitions.BeginFrame(dt);
    m_hits.Clear();
    float dock = 0.0f;
    for (const auto& panel : m_panels) {
        dock += panel->DockHeight(world);
    }
    Layout layout = Layout::Compute(size, dock);
    PanelContext ctx(world, layout, m_transitions, m_hits, fonts);
    ctx.dt = dt;
    ctx.time = time;
    ctx.debugOverlay = debugOverlay;
    ctx.ownedByPanels = &m_ownedByPanels;
    ctx.trace = m_trace;
    ctx.desktopSettings = m_desktopSettings;

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoNavFocus | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar();
    ctx.draw = ImGui::GetWindowDrawList();
    for (const auto& panel : m_panels) {
        ctx.contract = &panel->Contract();
        panel->Draw(ctx);
        ctx.gates.clear();  // a panel's gates end with it
    }
    ImGui::End();

    // Clicks run after the whole screen is built, so no panel draws half of a changed state.
    RunClicks(world, ctx.clicks);
}

void Screen::RunClicks(World& world, const std::vector<PanelContext::QueuedClick>& clicks) {
    for (const PanelContext::QueuedClick& click : clicks) {
        View* view = world.Views().Find(click.path);
        if (!view || !view->active || !view->interactable) {
            continue;
        }
        if (!std::all_of(click.gates.begin(), click.gates.end(),
                         [](const PanelContext::Gate& g) { return g.Open(); })) {
            continue;
        }
        view->Click();
    }
}

void Screen::EndFrame() {
    std::swap(m_hits, m_previousHits);
}

}  // namespace qv
