#pragma once

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "HitMap.h"
#include "Panel.h"
#include "PanelContext.h"
#include "Transitions.h"

namespace qv {

class FontSet;
class World;

// The game screen: one of each registered panel, built inside a Dear ImGui frame from the view state, then
// the clicks the panels sent, each run only while its view and its panel still take it.
class Screen {
public:
    Screen();

    // The World's draw step. `size` is the window's, `dt` and `time` the window's clock.
    void Build(World& world, const FontSet& fonts, ImVec2 size, float dt, double time, bool debugOverlay);
    // The frame is shown: its hit map becomes the screen the player sees.
    void EndFrame();

    // Runs queued clicks in order. A click runs only if its view still exists, is active and interactable,
    // and every gate it was pressed under is still open: a click that closes a panel stops the ones queued
    // after it on the same panel.
    static void RunClicks(World& world, const std::vector<PanelContext::QueuedClick>& clicks);

    const HitMap& Shown() const { return m_previousHits; }
    const std::vector<std::unique_ptr<Panel>>& Panels() const { return m_panels; }
    // Names looked up outside their panel's contract are noted here while set (tests).
    void SetTrace(PanelContext::Trace* trace) { m_trace = trace; }
    // The window's settings the settings panel shows and changes (none: it shows no such rows).
    void SetDesktopSettings(DesktopSettings* settings) { m_desktopSettings = settings; }
    // The elements of the frame being built, after Build.
    const HitMap& Drawn() const { return m_hits; }

private:
    std::vector<std::unique_ptr<Panel>> m_panels;
    std::vector<std::string> m_ownedByPanels;
    Transitions m_transitions;
    HitMap m_hits;          // being built this frame
    HitMap m_previousHits;  // the screen the player sees now
    PanelContext::Trace* m_trace = nullptr;
    DesktopSettings* m_desktopSettings = nullptr;
};

}  // namespace qv
