#pragma once

#include <memory>

#include "engine/Singleton.h"
#include "engine/View.h"
#include "platform/Language.h"
#include "ui/PanelGate.h"

namespace qv {

class GDPRInGameManager;
class GeolocationManager;
class ViewRegistry;

// The settings panel: the language arrows (Italian is skipped), the rate button, the support mail and, in
// the consent countries or offline, the button that reopens the consent panel.
//
// A front end reads SettingsPanel/panel (bool "IsOpen"), /currentLanguage (text: the language's own name),
// /starImage (sprite "starOn" or "starOff"), /gdprOpenPanelButton (`active` = offered) and clicks
// /closeSettingsPanelButton, /prevLanguageButton, /nextLanguageButton, /rateUsOpenPanelButton,
// /contactUsButton and /gdprOpenPanelButton.
class SettingsPanel : public Singleton<SettingsPanel> {
public:
    static constexpr const char* kOwner = "SettingsPanel";

    View* panel = nullptr;
    View* closeSettingsPanelButton = nullptr;
    View* contactUsButton = nullptr;
    View* rateUsOpenPanelButton = nullptr;
    View* gdprOpenPanelButton = nullptr;
    View* prevLanguageButton = nullptr;
    View* nextLanguageButton = nullptr;
    View* starImage = nullptr;
    View* currentLanguage = nullptr;
    GDPRInGameManager* gdprPanel = nullptr;
    const char* starOnSpite = "starOn";
    const char* starOffSpite = "starOff";

    // Open (not set while room mode is on).
    bool panelIsOpen = false;
    // The rate prompt may be offered in the language the panel was created in.
    bool haveLocalization = false;
    // A lookup was started for the present online period.
    bool internetIsChange = false;

    void Bind(ViewRegistry& views);
    void Update() override;

    void OpenPanel();
    void ClosePanel();
    bool IsShown() const { return m_gate.IsOpen(); }
    void NextLanguage();
    void PrevLanguage();

    // The arrows' steps: German and Russian are neighbours, the ends wrap.
    static Language Next(Language language);
    static Language Prev(Language language);
    // Whether the rate prompt may be offered: never in Italian, in English only on an English device.
    static bool HaveLocalization(Language current, const std::string& systemLocale);

protected:
    void Initialize() override;

private:
    void SetLanguage(Language language);
    void StartLookup();
    // The answer of a finished lookup: the country is kept and the consent button follows it.
    void TakeLookupResult();
    // The consent panel is not left on screen where its button is not offered.
    void HideConsentPanelWithoutItsButton();
    void ShowStar();
    bool RoomModeIsOpen() const;

    std::unique_ptr<GeolocationManager> m_geo;
    bool m_resultTaken = true;
    PanelGate m_gate;
};

}  // namespace qv
