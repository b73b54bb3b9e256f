/*
 * Lets the player change the stored consent from a panel in the running game. Initialize binds the
 * views if needed and wires the buttons once; ShowPanel and HidePanel then only switch the panel
 * and its gate. SetAccepted writes the toggle and the save together, so a change holds however the
 * panel is closed.
 */
#include "services/GDPRInGameManager.h"

#include "engine/ViewRegistry.h"
#include "engine/World.h"
#include "services/ServicesSaveKeys.h"

namespace qv {

void GDPRInGameManager::Bind(ViewRegistry& views) {
    gdprPanel = &views.Get(kOwner, "gdprPanel");
    acceptToggle = &views.Get(kOwner, "acceptToggle");
    acceptButton = &views.Get(kOwner, "acceptButton");
    okButton = &views.Get(kOwner, "okButton");
    termsOfUseLinkButton = &views.Get(kOwner, "termsOfUseLinkButton");
    privacyPolicyLinkButton = &views.Get(kOwner, "privacyPolicyLinkButton");
    closeButton = &views.Get(kOwner, "closeButton");
    gdprPanel->SetActive(false);
    m_gate = PanelGate{acceptButton, okButton, termsOfUseLinkButton, privacyPolicyLinkButton, closeButton};
    m_gate.Close();
}

void GDPRInGameManager::Initialize() {
    // Views bound beforehand are kept.
    if (!gdprPanel) {
        Bind(world().Views());
    }
    acceptToggle->SetBool("IsOn", world().Store().GetInt(ServicesSaveKeys::GdprAccepted, 0) == 1);
    // Clearing first leaves one listener: a second would flip the toggle back on the same click.
    acceptButton->RemoveAllListeners();
    acceptButton->AddListener([this] {
        if (m_gate.IsOpen()) {
            SetAccepted(!acceptToggle->GetBool("IsOn"));
        }
    });
    okButton->RemoveAllListeners();
    okButton->AddListener([this] {
        if (m_gate.IsOpen() && acceptToggle->GetBool("IsOn")) {
            HidePanel();
        }
    });
    // Without it a player who has just withdrawn could not leave the panel: OK needs the toggle on.
    closeButton->RemoveAllListeners();
    closeButton->AddListener([this] { HidePanel(); });
    termsOfUseLinkButton->RemoveAllListeners();
    termsOfUseLinkButton->AddListener(
        [this] { world().GetDevice().OpenURL(world().GetSettings().GetString("terms_of_use_url")); });
    privacyPolicyLinkButton->RemoveAllListeners();
    privacyPolicyLinkButton->AddListener(
        [this] { world().GetDevice().OpenURL(world().GetSettings().GetString("privacy_policy_url")); });
}

void GDPRInGameManager::Update() {
    okButton->interactable = m_gate.IsOpen() && acceptToggle->GetBool("IsOn");
}

void GDPRInGameManager::ShowPanel() {
    // Read again at each showing, since the save decides what the toggle shows; a missing key
    // reads as 0, not accepted.
    acceptToggle->SetBool("IsOn", world().Store().GetInt(ServicesSaveKeys::GdprAccepted, 0) == 1);
    gdprPanel->SetActive(true);
    m_gate.Open();
    // Set here too, so the button is right before the next Update.
    okButton->interactable = acceptToggle->GetBool("IsOn");
}

void GDPRInGameManager::HidePanel() {
    m_gate.Close();
    gdprPanel->SetActive(false);
}

void GDPRInGameManager::ChangeGDPRFalse() {
    SetAccepted(false);
}

void GDPRInGameManager::SetAccepted(bool accepted) {
    acceptToggle->SetBool("IsOn", accepted);
    // A stored 0 makes GDPRManager::Start look the country up again instead of going straight on.
    world().Store().SetInt(ServicesSaveKeys::GdprAccepted, accepted ? 1 : 0);
}

}  // namespace qv
