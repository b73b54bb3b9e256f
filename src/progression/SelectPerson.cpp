#include "progression/SelectPerson.h"

#include "balance/FirebaseParser.h"
#include "core/CoroutineActions.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "progression/Person.h"
#include "progression/ProgressionSaveKeys.h"
#include "progression/UnlockPersonPanel.h"
#include "ui/UIManager.h"

namespace qv {

void SelectPerson::Initialize() {
    ViewRegistry& views = world().Views();
    selectButtons.clear();
    canBuyNotifications.clear();
    for (int i = 0; i < personCount; ++i) {
        selectButtons.push_back(&views.Get(kOwner, "selectButtons", i));
        View& badge = views.Get(kOwner, "canBuyNotifications", i);
        badge.SetActive(false);
        canBuyNotifications.push_back(&badge);
    }
    comingSoonButton = &views.Get(kOwner, "comingSoonButton");
    woman3Image = &views.Get(kOwner, "woman3Image");
    man3Image = &views.Get(kOwner, "man3Image");
    womanNameText = &views.Get(kOwner, "womanNameText");
    manNameText = &views.Get(kOwner, "manNameText");
    isUnlocks.assign(static_cast<size_t>(personCount), false);
}

void SelectPerson::Start() {
    for (int i = 0; i < personCount; ++i) {
        View* button = selectButtons[static_cast<size_t>(i)];
        button->RemoveAllListeners();
        button->AddListener([this, i] { Select(i); });
    }
    comingSoonButton->RemoveAllListeners();
    comingSoonButton->AddListener([this] { Select(kComingSoon); });

    const bool man = world().RemoteConfig().GetBool("person_3_is_man");
    woman3Image->SetActive(!man);
    womanNameText->SetActive(!man);
    man3Image->SetActive(man);
    manNameText->SetActive(man);

    GameManager* game = GameManager::Instance();
    MarkButtons(game && game->currentPerson ? game->currentPerson->personNum : 0);
    for (int i = 1; i < personCount; ++i) {
        isUnlocks[static_cast<size_t>(i)] =
            world().Store().GetInt(ProgressionSaveKeys::PersonIsUnlock(i), 0) == 1;
    }
}

void SelectPerson::Update() {
    MainData* data = MainData::Instance();
    FirebaseParser* balance = FirebaseParser::Instance();
    if (!data || !balance) {
        return;
    }
    for (int i = 1; i < personCount; ++i) {
        if (isUnlocks[static_cast<size_t>(i)] ||
            static_cast<size_t>(i) >= balance->personPricesDatas.size()) {
            continue;
        }
        // "At least": the badge already shows when the energy equals the price.
        canBuyNotifications[static_cast<size_t>(i)]->SetActive(
            data->energy >= balance->personPricesDatas[static_cast<size_t>(i)].unlockPrice);
    }
}

void SelectPerson::MarkButtons(int _num) {
    for (int i = 0; i < personCount; ++i) {
        selectButtons[static_cast<size_t>(i)]->sprite =
            i == _num ? currentPersonButtonSprite : personButtonSprite;
    }
}

void SelectPerson::Select(int _num) {
    UIManager* ui = UIManager::Instance();
    UnlockPersonPanel* panel = UnlockPersonPanel::Instance();
    if (_num == kComingSoon) {
        m_isComingSoon = true;
        if (ui) {
            ui->ShowUnlockPersonPanel(3);
        }
        if (panel) {
            panel->unlockButton->SetActive(false);
            panel->descriptionText->SetActive(true);
        }
    } else {
        GameManager* game = GameManager::Instance();
        if (!game || _num < 0 || static_cast<size_t>(_num) >= game->persons.size()) {
            world().GetLog().Error("SelectPerson: there is no person " + std::to_string(_num));
            return;
        }
        m_isComingSoon = false;
        CoroutineActions::ExecuteAction(0.1f, [] {
            if (UnlockPersonPanel* p = UnlockPersonPanel::Instance()) {
                p->unlockButton->SetActive(true);
                p->descriptionText->SetActive(false);
            }
        });
        game->SelectPerson(_num);
    }
    MarkButtons(_num);
}

void SelectPerson::NotificationDisable(int _num) {
    if (_num < 0 || _num >= personCount) {
        return;
    }
    canBuyNotifications[static_cast<size_t>(_num)]->SetActive(false);
    isUnlocks[static_cast<size_t>(_num)] = true;
}

}  // namespace qv
