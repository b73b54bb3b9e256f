#pragma once

#include "engine/Singleton.h"
#include "engine/View.h"
#include "ui/PanelGate.h"

namespace qv {

class ViewRegistry;

// The consent panel inside the game, opened from the settings: the player withdraws or gives consent again.
// The toggle is stored at once; the next start checks the country again while it is off.
//
// A front end reads GDPRInGameManager/gdprPanel (`active` = on screen) and /acceptToggle (bool state "IsOn"),
// and clicks /acceptButton, /okButton (interactable only while the toggle is on), /closeButton,
// /termsOfUseLinkButton and /privacyPolicyLinkButton.
class GDPRInGameManager : public Singleton<GDPRInGameManager> {
public:
    static constexpr const char* kOwner = "GDPRInGameManager";

    View* gdprPanel = nullptr;
    View* acceptToggle = nullptr;
    View* acceptButton = nullptr;
    View* okButton = nullptr;
    View* termsOfUseLinkButton = nullptr;
    View* privacyPolicyLinkButton = nullptr;
    View* closeButton = nullptr;

    void Bind(ViewRegistry& views);
    void Update() override;

    void ShowPanel();
    void HidePanel();
    bool IsShown() const { return m_gate.IsOpen(); }
    // Clears the toggle and stores the consent as withdrawn (the settings, when the panel may not be
    // offered).
    void ChangeGDPRFalse();

protected:
    void Initialize() override;

private:
    void SetAccepted(bool accepted);
    PanelGate m_gate;
};

}  // namespace qv
