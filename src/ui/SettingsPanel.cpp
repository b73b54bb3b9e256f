#include "ui/SettingsPanel.h"

#include "core/GameManager.h"
#include "engine/ViewRegistry.h"
#include "engine/World.h"
#include "localization/LanguageLocalizationBase.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/Person.h"
#include "progression/PersonUpgradesUI.h"
#include "rewards/RewardsSaveKeys.h"
#include "rooms/RoomMode.h"
#include "services/ConsentCountries.h"
#include "services/ContactUsManager.h"
#include "services/GDPRInGameManager.h"
#include "services/GeolocationManager.h"
#include "services/ServicesSaveKeys.h"
#include "ui/UIManager.h"
#include "upgrades/GroupsUpgradesUI.h"

namespace qv {

Language SettingsPanel::Next(Language language) {
    const int a = static_cast<int>(language);
    if (a == static_cast<int>(Language::German)) {
        return Language::Russian;
    }
    return static_cast<Language>(a + 1 >= kLanguageCount ? 0 : a + 1);
}

Language SettingsPanel::Prev(Language language) {
    const int a = static_cast<int>(language);
    if (a == static_cast<int>(Language::Russian)) {
        return Language::German;
    }
    return static_cast<Language>(a - 1 < 0 ? kLanguageCount - 1 : a - 1);
}

bool SettingsPanel::HaveLocalization(Language current, const std::string& systemLocale) {
    const bool englishDevice = LanguageFromCode(systemLocale) == Language::English;
    return (current != Language::English || englishDevice) && current != Language::Italian;
}

void SettingsPanel::Bind(ViewRegistry& views) {
    panel = &views.Get(kOwner, "panel");
    closeSettingsPanelButton = &views.Get(kOwner, "closeSettingsPanelButton");
    contactUsButton = &views.Get(kOwner, "contactUsButton");
    rateUsOpenPanelButton = &views.Get(kOwner, "rateUsOpenPanelButton");
    gdprOpenPanelButton = &views.Get(kOwner, "gdprOpenPanelButton");
    prevLanguageButton = &views.Get(kOwner, "prevLanguageButton");
    nextLanguageButton = &views.Get(kOwner, "nextLanguageButton");
    starImage = &views.Get(kOwner, "starImage");
    currentLanguage = &views.Get(kOwner, "currentLanguage");
    panel->SetBool("IsOpen", false);
    m_gate = PanelGate{closeSettingsPanelButton, contactUsButton,    rateUsOpenPanelButton,
                       gdprOpenPanelButton,      prevLanguageButton, nextLanguageButton};
    m_gate.Close();
}

void SettingsPanel::Initialize() {
    if (!panel) {
        Bind(world().Views());
    }
    if (!gdprPanel) {
        gdprPanel = GDPRInGameManager::Instance();
    }
    closeSettingsPanelButton->RemoveAllListeners();
    closeSettingsPanelButton->AddListener([this] { ClosePanel(); });
    rateUsOpenPanelButton->RemoveAllListeners();
    rateUsOpenPanelButton->AddListener([this] {
        if (!m_gate.IsOpen()) {
            return;
        }
        ClosePanel();
        if (UIManager* ui = UIManager::Instance()) {
            ui->ShowRateUsPanel();
        }
    });
    contactUsButton->RemoveAllListeners();
    contactUsButton->AddListener([this] {
        if (ContactUsManager* contact = ContactUsManager::Instance(); contact && m_gate.IsOpen()) {
            contact->ContactUsCall();
        }
    });
    prevLanguageButton->RemoveAllListeners();
    prevLanguageButton->AddListener([this] {
        if (m_gate.IsOpen()) {
            PrevLanguage();
        }
    });
    nextLanguageButton->RemoveAllListeners();
    nextLanguageButton->AddListener([this] {
        if (m_gate.IsOpen()) {
            NextLanguage();
        }
    });
    gdprOpenPanelButton->RemoveAllListeners();
    gdprOpenPanelButton->AddListener([this] {
        if (gdprPanel && m_gate.IsOpen()) {
            gdprPanel->ShowPanel();
        }
    });

    const Language language = LanguageLocalizationBase::currentLanguage();
    currentLanguage->SetText(LanguageLocalizationBase::Label(language));
    haveLocalization = HaveLocalization(language, world().GetDevice().SystemLanguage());
    m_geo = std::make_unique<GeolocationManager>(world());
    if (world().GetDevice().IsReachable()) {
        StartLookup();
    } else {
        gdprOpenPanelButton->SetActive(true);
    }
    HideConsentPanelWithoutItsButton();
    if (PersonUpgradesUI* list = PersonUpgradesUI::InstanceIfInitialized()) {
        list->isLanguageChanged = true;
    }
    ShowStar();
}

void SettingsPanel::StartLookup() {
    internetIsChange = true;
    m_resultTaken = false;
    m_geo->StartLookup();
}

void SettingsPanel::TakeLookupResult() {
    if (m_resultTaken || !m_geo->Finished()) {
        return;
    }
    m_resultTaken = true;
    if (!m_geo->Answered()) {
        return;  // a failed lookup leaves the button as it was
    }
    world().Store().SetString(ServicesSaveKeys::CountryCode, m_geo->countryCode());
    // Offline the button is always offered, whatever an answer from before says.
    gdprOpenPanelButton->SetActive(IsConsentCountry(m_geo->countryCode()) ||
                                   !world().GetDevice().IsReachable());
    HideConsentPanelWithoutItsButton();
}

void SettingsPanel::HideConsentPanelWithoutItsButton() {
    if (!gdprOpenPanelButton->active && gdprPanel && gdprPanel->IsShown()) {
        gdprPanel->HidePanel();
        gdprPanel->ChangeGDPRFalse();
    }
}

void SettingsPanel::Update() {
    TakeLookupResult();
    if (!m_gate.IsOpen()) {
        return;
    }
    if (world().GetDevice().IsReachable()) {
        if (!internetIsChange && !m_geo->InProgress()) {
            StartLookup();
        }
    } else {
        gdprOpenPanelButton->SetActive(true);
        internetIsChange = false;
    }
    HideConsentPanelWithoutItsButton();
    if (haveLocalization) {
        rateUsOpenPanelButton->interactable = world().Store().GetInt(RewardsSaveKeys::FirstShow, 0) != 2;
    }
    ShowStar();
}

void SettingsPanel::ShowStar() {
    starImage->sprite = rateUsOpenPanelButton->interactable ? starOnSpite : starOffSpite;
}

bool SettingsPanel::RoomModeIsOpen() const {
    return RoomMode::IsOpen();
}

void SettingsPanel::OpenPanel() {
    if (m_gate.IsOpen()) {
        return;
    }
    m_gate.Open();
    panel->SetBool("IsOpen", true);
    UIManager::PanelIsOpen(true);
    if (!RoomModeIsOpen()) {
        panelIsOpen = true;
    }
    rateUsOpenPanelButton->interactable = haveLocalization;
    ShowStar();
}

void SettingsPanel::ClosePanel() {
    if (!m_gate.IsOpen()) {
        return;  // not on screen: the modal flag belongs to whatever is
    }
    m_gate.Close();
    panel->SetBool("IsOpen", false);
    if (RoomModeIsOpen()) {
        return;  // room mode still covers the game and keeps the flag
    }
    panelIsOpen = false;
    UIManager::PanelIsOpen(false);
}

void SettingsPanel::NextLanguage() {
    SetLanguage(Next(LanguageLocalizationBase::currentLanguage()));
}

void SettingsPanel::PrevLanguage() {
    SetLanguage(Prev(LanguageLocalizationBase::currentLanguage()));
}

void SettingsPanel::SetLanguage(Language language) {
    // The language, the mark that the player chose it and what selecting the woman again writes: one change.
    world().Store().InOneChange([&] {
        LanguageLocalizationBase::currentLanguage(language);
        if (LanguageLocalizationGame* texts = LanguageLocalizationGame::Instance()) {
            texts->TestLocalization();
        }
        currentLanguage->SetText(LanguageLocalizationBase::Label(language));
        if (GameManager* game = GameManager::Instance(); game && game->currentPerson) {
            game->currentPerson->SelectThisPerson(false);
        }
        world().Store().SetInt(LocalizationSaveKeys::SetLanguageInSettings, 1);
    });
    if (PersonUpgradesUI* list = PersonUpgradesUI::InstanceIfInitialized()) {
        list->isLanguageChanged = true;
    }
    if (GroupsUpgradesUI* groups = GroupsUpgradesUI::InstanceIfInitialized()) {
        groups->RefreshInfo();
    }
}

}  // namespace qv
