#pragma once

#include <string>
#include <vector>

namespace qv {

class World;
struct PanelContext;
struct PanelContract;

// Drawing order of the panels: lower layers are further back.
enum PanelLayer : int {
    kLayerBackground = 0,
    kLayerStage = 100,    // the woman and the tap pad
    kLayerHud = 200,      // readouts at the top, main buttons at the bottom
    kLayerDock = 300,     // lists above the bottom bar
    kLayerEffects = 400,  // floating gains, reward bursts, haptic flash
    kLayerModal = 500,    // panels that cover the game
    kLayerDebug = 1000,
};

// A piece of the game screen, drawn every frame from the view state only. It keeps no widget state of
// its own beyond fades and pulses in the Transitions (a panel may keep what the player does to it, such
// as the woman's turn). One file per panel, registered with QV_REGISTER_PANEL; the views and texts it uses
// are declared once in its contract (contracts/<Name>Contract.h, when it uses any).
class Panel {
public:
    virtual ~Panel() = default;
    // The names this panel reads and clicks.
    virtual const PanelContract& Contract() const = 0;
    // Height (design pixels) this panel needs in the dock above the bottom bar this frame.
    virtual float DockHeight(World&) const { return 0.0f; }
    // View owners ("BabyInfoPanel") this panel draws completely, so the stand-in for panels without a
    // drawer of their own leaves them alone.
    virtual std::vector<std::string> Owners() const { return {}; }
    virtual void Draw(PanelContext& ctx) = 0;
};

}  // namespace qv
