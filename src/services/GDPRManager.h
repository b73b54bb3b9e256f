#pragma once

#include <memory>

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/View.h"
#include "services/GeolocationManager.h"
#include "ui/PanelGate.h"

namespace qv {

class ViewRegistry;

// The consent screen of the loading scene. A player who has accepted once goes straight on; otherwise the
// country is looked up, and in the consent countries, offline, or without an answer within 5 s the screen
// asks for the terms to be accepted before the loading goes on.
//
// A front end reads GDPRManager/gdprPanel and /gdprBackgound (`active` = on screen), /acceptToggle (bool
// state "IsOn") and clicks /acceptButton, /okButton (interactable only while the toggle is on),
// /termsOfUseLinkButton and /privacyPolicyLinkButton.
class GDPRManager : public Singleton<GDPRManager> {
public:
    static constexpr const char* kOwner = "GDPRManager";
    static constexpr float kWaitSeconds = 5.0f;

    // Scene references.
    View* gdprPanel = nullptr;
    View* gdprBackgound = nullptr;
    View* acceptToggle = nullptr;
    View* acceptButton = nullptr;
    View* okButton = nullptr;
    View* termsOfUseLinkButton = nullptr;
    View* privacyPolicyLinkButton = nullptr;
    // The loading sequence, inactive until the consent is given or not needed.
    SceneObject* loadingManager = nullptr;

    // Waiting for the lookup's answer.
    bool isNeedCheck = false;
    // Seconds waited for it.
    float timer = 0.0f;

    void Bind(ViewRegistry& views);
    void Start() override;
    void Update() override;

    // The screen is up and waits for the player.
    bool IsAsking() const { return m_gate.IsOpen(); }
    // The decision waits for the country.
    bool IsWaitingForCountry() const { return m_waiting; }
    // The loading has been let go.
    bool Released() const { return m_released; }
    const GeolocationManager* Geo() const { return geoManager.get(); }

private:
    void Decide();
    void ShowPanel();
    void HidePanelAndLoad();

    std::unique_ptr<GeolocationManager> geoManager;
    PanelGate m_gate;
    bool m_waiting = false;
    bool m_released = false;
};

}  // namespace qv
