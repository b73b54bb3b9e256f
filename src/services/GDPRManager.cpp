/*
 * Holds the loading back until consent is stored, given or not needed. Start releases it at once
 * or begins a country lookup; Update times the wait, and Decide runs when the wait ends, then
 * releases the loading or shows the panel, whose OK button stores the consent. Every release goes
 * through HidePanelAndLoad. Bind must come before Start and Update, which use the views unchecked.
 */
#include "services/GDPRManager.h"

#include "core/CoroutineActions.h"
#include "engine/ViewRegistry.h"
#include "engine/World.h"
#include "services/ConsentCountries.h"
#include "services/ServicesSaveKeys.h"

namespace qv {

void GDPRManager::Bind(ViewRegistry& views) {
    gdprPanel = &views.Get(kOwner, "gdprPanel");
    gdprBackgound = &views.Get(kOwner, "gdprBackgound");
    acceptToggle = &views.Get(kOwner, "acceptToggle");
    acceptButton = &views.Get(kOwner, "acceptButton");
    okButton = &views.Get(kOwner, "okButton");
    termsOfUseLinkButton = &views.Get(kOwner, "termsOfUseLinkButton");
    privacyPolicyLinkButton = &views.Get(kOwner, "privacyPolicyLinkButton");
    gdprPanel->SetActive(false);
    gdprBackgound->SetActive(false);
    acceptToggle->SetBool("IsOn", false);
    m_gate = PanelGate{acceptButton, okButton, termsOfUseLinkButton, privacyPolicyLinkButton};
    m_gate.Close();
}

void GDPRManager::Start() {
    if (world().Store().GetInt(ServicesSaveKeys::GdprAccepted, 0) != 0) {
        HidePanelAndLoad();
        return;
    }
    geoManager = std::make_unique<GeolocationManager>(world());
    geoManager->StartLookup();
    // Set before the wait is registered: the condition counts a false isNeedCheck as time run out
    // and would end the wait at once.
    isNeedCheck = true;
    m_waiting = true;
    // A lookup that ends without a code ends the wait as well: no answer is coming.
    CoroutineActions::WaitForConditionAndDoAction(
        [this] {
            return geoManager->countryCode() != GeolocationManager::kUnknown || geoManager->Finished() ||
                   !isNeedCheck;
        },
        [this] { Decide(); });
}

void GDPRManager::Update() {
    if (m_waiting && isNeedCheck) {
        // Unscaled time keeps the limit in real seconds even if the game's time is slowed or
        // stopped.
        timer += world().Time().unscaledDeltaTime;
        if (timer > kWaitSeconds) {
            isNeedCheck = false;
        }
    }
    okButton->interactable = m_gate.IsOpen() && acceptToggle->GetBool("IsOn");
}

void GDPRManager::Decide() {
    m_waiting = false;
    // False once the time has run out, even if an answer slipped in before this call; such a late
    // code is still stored below but does not spare the player the screen.
    const bool answered = geoManager->Answered() && isNeedCheck;
    const std::string code = geoManager->countryCode();
    world().GetLog().Write("GDPR country code: " + code);
    if (geoManager->Answered()) {
        // Only a real answer replaces the country the last one gave.
        world().Store().SetString(ServicesSaveKeys::CountryCode, code);
    }
    // All three must hold to skip the screen: "us" answered in 2 s while online loads at once, but
    // "de", a failed lookup or a lost connection asks.
    if (answered && !IsConsentCountry(code) && world().GetDevice().IsReachable()) {
        HidePanelAndLoad();
        return;
    }
    ShowPanel();
}

void GDPRManager::ShowPanel() {
    gdprPanel->SetActive(true);
    gdprBackgound->SetActive(true);
    acceptToggle->SetBool("IsOn", false);
    m_gate.Open();
    okButton->interactable = false;
    acceptButton->RemoveAllListeners();
    acceptButton->AddListener([this] { acceptToggle->SetBool("IsOn", !acceptToggle->GetBool("IsOn")); });
    termsOfUseLinkButton->RemoveAllListeners();
    termsOfUseLinkButton->AddListener(
        [this] { world().GetDevice().OpenURL(world().GetSettings().GetString("terms_of_use_url")); });
    privacyPolicyLinkButton->RemoveAllListeners();
    privacyPolicyLinkButton->AddListener(
        [this] { world().GetDevice().OpenURL(world().GetSettings().GetString("privacy_policy_url")); });
    okButton->RemoveAllListeners();
    okButton->AddListener([this] {
        // One acceptance per showing, and only with the toggle on, whatever a front end lets through.
        if (!acceptToggle->GetBool("IsOn") || !m_gate.ClaimPayment()) {
            return;
        }
        // Stored before the release, so the next start finds it and skips the lookup.
        world().Store().SetInt(ServicesSaveKeys::GdprAccepted, 1);
        world().Ads().SetConsent(true);
        HidePanelAndLoad();
    });
}

void GDPRManager::HidePanelAndLoad() {
    m_gate.Close();
    gdprPanel->SetActive(false);
    gdprBackgound->SetActive(false);
    m_released = true;
    // The reference may be unset; then only Released() tells that the loading may go on.
    if (loadingManager) {
        loadingManager->SetActive(true);
    }
}

}  // namespace qv
