#include "progression/UnlockPersonPanel.h"

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "core/Utility.h"
#include "localization/LanguageLocalizationGame.h"
#include "progression/Person.h"

namespace qv {

void UnlockPersonPanel::Initialize() {
    ViewRegistry& views = world().Views();
    panel = &views.Get(kOwner, "panel");
    unlockButton = &views.Get(kOwner, "unlockButton");
    personImage = &views.Get(kOwner, "personImage");
    personManImage = &views.Get(kOwner, "personManImage");
    personName = &views.Get(kOwner, "personName");
    descriptionText = &views.Get(kOwner, "descriptionText");
    topCanvas = &views.Get("UIManager", "topCanvas");
    descriptionText->SetActive(false);
    personManImage->SetActive(false);
    personManImage->sprite = manSprite;
    unlockButton->interactable = false;
}

const char* UnlockPersonPanel::NameEntry(int person, bool man) {
    switch (person) {
        case 0:
            return "womenNames.unlockVelisse";
        case 1:
            return "womenNames.unlockAmelie";
        case 2:
            return man ? "womenNames.unlockNick" : "womenNames.unlockSara";
        case 3:
            return "womenNames.unlockAbby";
        case 4:
            return "womenNames.unlockAmanda";
        default:
            return "";
    }
}

void UnlockPersonPanel::OpenPanel(int number) {
    GameManager* game = GameManager::Instance();
    FirebaseParser* balance = FirebaseParser::Instance();
    const int current = game && game->currentPerson ? game->currentPerson->personNum : 0;
    const bool man = world().RemoteConfig().GetBool("person_3_is_man");
    if (number < 0) {
        if (balance && static_cast<size_t>(current) < balance->personPricesDatas.size()) {
            unlockButton->SetText(
                Utility::FormatK(balance->personPricesDatas[static_cast<size_t>(current)].unlockPrice)
                    .value_or(""));
        }
        if (const char* entry = NameEntry(current, man); *entry != '\0') {
            personName->SetText(LLG::Get(entry));
        }
        const bool showMan = current == 2 && man;
        personManImage->SetActive(showMan);
        personImage->SetActive(!showMan);
        if (!showMan && static_cast<size_t>(current) < personsSprites.size()) {
            personImage->sprite = personsSprites[static_cast<size_t>(current)];
        }
    } else {
        // Names follow the current person for the first two slots; the third slot is always shown as Sara.
        const char* entry = current <= 1   ? NameEntry(current, false)
                            : current == 2 ? "womenNames.unlockSara"
                                           : "";
        if (*entry != '\0') {
            personName->SetText(LLG::Get(entry));
        }
        personManImage->SetActive(false);
        personImage->SetActive(true);
        if (static_cast<size_t>(number) < personsSprites.size()) {
            personImage->sprite = personsSprites[static_cast<size_t>(number)];
        }
    }
    panelIsOpen = true;
    panel->SetBool("IsShow", true);
    // The HUD's top layer goes above the panel while it is open.
    topCanvas->sortOrder = 4;
    topCanvas->overrideSorting = true;
    RefreshButton();
}

void UnlockPersonPanel::ClosePanel() {
    topCanvas->sortOrder = 1;
    topCanvas->overrideSorting = false;
    panelIsOpen = false;
    panel->SetBool("IsShow", false);
    unlockButton->interactable = false;  // a closed panel has no button to press
}

void UnlockPersonPanel::Update() {
    if (panelIsOpen) {
        RefreshButton();
    }
}

void UnlockPersonPanel::RefreshButton() {
    GameManager* game = GameManager::Instance();
    FirebaseParser* balance = FirebaseParser::Instance();
    MainData* data = MainData::Instance();
    if (!game || !game->currentPerson || !balance || !data) {
        return;
    }
    const size_t p = static_cast<size_t>(game->currentPerson->personNum);
    // "Greater than": energy equal to the price is not enough to unlock.
    unlockButton->interactable =
        p < balance->personPricesDatas.size() && data->energy > balance->personPricesDatas[p].unlockPrice;
}

}  // namespace qv
