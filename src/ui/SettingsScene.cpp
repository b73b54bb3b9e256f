/*
 * Builds the consent, settings, haptic and sound objects, connects them to the views and to each
 * other, and reports their combined state as JSON. The builders own the wiring: a component that
 * needs another gets its address here. The report reads choices from the save and on-screen state
 * from those components that are initialized, so it also answers in a scene that holds just some
 * of them.
 */
#include "ui/SettingsScene.h"

#include "engine/Scene.h"
#include "engine/World.h"
#include "localization/LanguageLocalizationBase.h"
#include "services/ContactUsManager.h"
#include "services/GDPRInGameManager.h"
#include "services/GDPRManager.h"
#include "services/ServicesSaveKeys.h"
#include "ui/HapticSetting.h"
#include "ui/SettingsPanel.h"
#include "ui/SoundSetting.h"
#include "ui/UiSaveKeys.h"

namespace qv {

void AddConsentScreen(Scene& scene, SceneObject& loadingManager) {
    auto& consent = scene.CreateObject(GDPRManager::kOwner).AddComponent<GDPRManager>();
    consent.Bind(scene.GetWorld().Views());
    consent.loadingManager = &loadingManager;
}

void AddSettingsObjects(Scene& scene) {
    ViewRegistry& views = scene.GetWorld().Views();
    auto& consent = scene.CreateObject(GDPRInGameManager::kOwner).AddComponent<GDPRInGameManager>();
    consent.Bind(views);
    scene.CreateObject("ContactUsManager").AddComponent<ContactUsManager>();
    scene.CreateObject(HapticSetting::kOwner).AddComponent<HapticSetting>().Bind(views);
    scene.CreateObject(SoundSetting::kOwner).AddComponent<SoundSetting>().Bind(views);
    auto& settings = scene.CreateObject(SettingsPanel::kOwner).AddComponent<SettingsPanel>();
    // The consent component is created first because the settings panel keeps its address.
    settings.gdprPanel = &consent;
    settings.Bind(views);
}

nlohmann::json SettingsStateJson(World& world) {
    // The lookups below take no world argument, so the scope has to be entered before them.
    World::Scope scope(world);
    const SaveStore& store = world.Store();
    const Language language = LanguageLocalizationBase::currentLanguage();
    const SettingsPanel* panel = SettingsPanel::InstanceIfInitialized();
    const HapticSetting* haptic = HapticSetting::InstanceIfInitialized();
    const SoundSetting* sound = SoundSetting::InstanceIfInitialized();
    const GDPRInGameManager* inGame = GDPRInGameManager::InstanceIfInitialized();
    const GDPRManager* screen = GDPRManager::InstanceIfInitialized();
    // A component that is absent reads as false here: the pointer is tested before its view or
    // state is touched. Consent counts as accepted only at exactly 1.
    nlohmann::json consent = {
        {"accepted", store.GetInt(ServicesSaveKeys::GdprAccepted, 0) == 1},
        {"countryCode", store.GetString(ServicesSaveKeys::CountryCode)},
        {"screen", screen && screen->IsAsking()},
        {"waitingForCountry", screen && screen->IsWaitingForCountry()},
        {"button", panel && panel->gdprOpenPanelButton->active},
        {"panel", inGame && inGame->IsShown()},
    };
    // Without the sound component the report falls back to on and 70. A missing vibration key
    // reads as on, like any value but 0.
    return {
        {"open", panel && panel->IsShown()},
        {"language", std::string(LanguageCode(language))},
        {"languageLabel", LanguageLocalizationBase::Label(language)},
        {"languageChosen", store.HasKey(LocalizationSaveKeys::SetLanguageInSettings)},
        {"vibration", store.GetInt(UiSaveKeys::Vibration, 1) != 0},
        {"vibrationMenu", haptic && haptic->isShow},
        {"sound", sound ? sound->SoundOn() : true},
        {"volume", sound ? sound->Volume() : SoundSetting::kDefaultVolume},
        {"rate", panel && panel->rateUsOpenPanelButton->interactable},
        {"consent", consent},
    };
}

}  // namespace qv
