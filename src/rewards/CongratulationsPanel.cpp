/*
 * Drives the two panels that follow a birth: the first shows the baby's sex and stores the name
 * typed for it, the second offers the next baby for energy or says the story is complete. Bind
 * must come first on both, since the other methods use the view pointers without a check. For
 * naming, OpenPanel fixes which baby is meant and opens the gate, and BabyNamed claims that gate,
 * saves the name and closes the panel. For the offer, OpenPanel looks up the price once and Update
 * compares the player's energy with it while the panel is open.
 */
#include "rewards/CongratulationsPanel.h"

#include "balance/FirebaseParser.h"
#include "core/GameManager.h"
#include "core/MainData.h"
#include "localization/LanguageLocalizationGame.h"
#include "platform/Utf8.h"
#include "progression/Person.h"
#include "progression/PersonUpgrades.h"
#include "rewards/RewardsSaveKeys.h"
#include "services/AnalyticsReporter.h"
#include "ui/UIManager.h"

namespace qv {

void CongratulationsPanel::Bind(ViewRegistry& views) {
    namedButton = &views.Get(kOwner, "namedButton");
    inputFieldText = &views.Get(kOwner, "inputFieldText");
    genderText = &views.Get(kOwner, "genderText");
    panelAnimator = &views.Get(kOwner, "panelAnimator");
    caret = &views.Get(kOwner, "inputFieldText/caret");
    panelAnimator->SetBool("IsOpen", false);
    m_gate = PanelGate{namedButton};
    m_gate.Close();
}

void CongratulationsPanel::Start() {
    // Cleared first, so a repeated Start does not bind BabyNamed twice.
    namedButton->RemoveAllListeners();
    namedButton->AddListener([this] { BabyNamed(); });
}

void CongratulationsPanel::Update() {
    if (panelIsOpen) {
        // Looks at the raw text, so a lone tab enables the button although BabyNamed then refuses
        // it: CleanName drops the tab and the name is empty.
        namedButton->interactable = !inputFieldText->text.empty();
    }
}

// Walks the bytes one whole UTF-8 sequence at a time, so the length limit never cuts a character
// in half. Dropped control characters do not count towards it: "A", tab, "B" gives "AB" with two
// characters counted.
std::string CongratulationsPanel::CleanName(std::string_view typed) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < typed.size() && characters < kMaxNameLength;) {
        auto c = static_cast<unsigned char>(typed[i]);
        // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 matches no case and gets 0, which is invalid.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is tested against the end of the text before the loop below reads the
        // continuation bytes, so a cut-off sequence is not read past its end.
        bool valid = length > 0 && i + length <= typed.size();
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(typed[i + k]) >> 6) == 0x2;
        }
        if (!valid) {
            out += "\xEF\xBF\xBD";  // the replacement character
            ++characters;
            // Only the bad lead byte is skipped, so a good character right behind it survives:
            // 0xC3 followed by "A" becomes the replacement character and "A".
            ++i;
            continue;
        }
        if (length == 1 && (c < 0x20 || c == 0x7F)) {
            ++i;  // no line breaks or tabs in a name
            continue;
        }
        out.append(typed.substr(i, length));
        ++characters;
        i += length;
    }
    return out;
}

void CongratulationsPanel::OpenPanel() {
    GameManager* game = GameManager::Instance();
    m_person = game && game->currentPerson ? game->currentPerson->personNum : 0;
    m_baby = game && game->currentPerson ? game->currentPerson->data.prestigeLevel : 1;
    m_gate.Open();
    UIManager::PanelIsOpen(true);
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetCurrentPanel(panelAnimator);
    }
    inputFieldText->SetText("");
    world().GetHaptics().Play(HapticStrength::Medium);
    bool boy = game && game->currentPerson && game->currentPerson->IsBabyGenderBoy();
    genderText->SetText(LLG::Get(boy ? "congratulations.itsaBoy" : "congratulations.itsaGirl"));
    CaretMoveDown();
    panelAnimator->SetBool("IsOpen", true);
    AnalyticsReporter::Report("offer_give_name_show", MainData::GetStandartParameters());
    panelIsOpen = true;
    // Run at once, after the field was emptied and the flag set, so the button is already off when
    // the panel appears.
    Update();
}

void CongratulationsPanel::BabyNamed() {
    std::string name = CleanName(ToWellFormedUtf8(inputFieldText->text));
    // Tested before the gate is claimed: a click with an empty name does not use up this opening's
    // one claim, and the player can still type a name.
    if (name.empty()) {
        return;  // only an empty name is refused
    }
    // One name per opening, stored for the baby that was born: a click after the panel closed (or after the
    // next baby started) names nobody.
    if (!m_gate.ClaimPayment()) {
        return;
    }
    world().Store().SetString(RewardsSaveKeys::BabyName(m_person, m_baby), name);
    world().GetHaptics().Play(HapticStrength::Success);
    world().GetLog().Write("baby_name: " + name);
    AnalyticsReporter::Report("offer_give_name_done",
                              MainData::Combine({MainData::GetStandartParameters(), {{"baby_name", name}}}));
    ClosePanel();
}

void CongratulationsPanel::ClosePanel() {
    // Keeps the PanelIsOpen(false) below paired with the PanelIsOpen(true) of OpenPanel; a second
    // close reports nothing.
    if (!panelIsOpen) {
        return;
    }
    m_gate.Close();
    inputFieldText->SetText("");
    panelAnimator->SetBool("IsOpen", false);
    panelIsOpen = false;
    UIManager::PanelIsOpen(false);
}

void OfferRestartPanel::Bind(ViewRegistry& views) {
    restartButton = &views.Get(kOwner, "restartButton");
    restartNewBabyTitleText = &views.Get(kOwner, "restartNewBabyTitleText");
    completeText = &views.Get(kOwner, "completeText");
    animator = &views.Get(kOwner, "animator");
    animator->SetBool("IsShow", false);
    restartButton->interactable = false;
}

void OfferRestartPanel::Initialize() {
    restartButton->RemoveAllListeners();
    restartButton->AddListener([this] {
        if (!panelIsOpen) {
            return;  // the offer is not on screen
        }
        if (UIManager* ui = UIManager::Instance()) {
            // The click only leads on to the new baby panel; no energy is taken here.
            ui->ShowNewBabyPanel();
        }
    });
}

void OfferRestartPanel::Update() {
    if (!panelIsOpen) {
        return;
    }
    MainData* data = MainData::Instance();
    // With a price of 100, an energy of exactly 100 leaves the button off. Without MainData it is
    // off as well.
    restartButton->interactable = data && data->energy > m_price;  // strictly more than the price
}

void OfferRestartPanel::OpenPanel() {
    GameManager* game = GameManager::Instance();
    int prestige = game && game->currentPerson ? game->currentPerson->data.prestigeLevel : 1;
    // Levels 1 and 2 get an offer; from level 3 on the button and title give way to the closing
    // text.
    if (prestige >= 3) {
        restartButton->SetActive(false);
        restartNewBabyTitleText->SetActive(false);
        completeText->SetActive(true);
        completeText->SetText(LLG::Get("congratulations.complete"));
    } else {
        restartButton->SetActive(true);
        restartNewBabyTitleText->SetActive(true);
        completeText->SetActive(false);
        // Reset first, so a failed lookup leaves 0 and not the price of an earlier opening.
        m_price = 0.0;
        FirebaseParser* balance = FirebaseParser::Instance();
        PersonUpgrades* upgrades = PersonUpgrades::Instance();
        if (balance && upgrades && game && game->currentPerson) {
            const auto& prices =
                balance->personPricesDatas[static_cast<size_t>(game->currentPerson->personNum)].newBabyPrices;
            int index = upgrades->CurrentPersonPrestige();
            if (index >= 0 && index < static_cast<int>(prices.size())) {
                m_price = prices[static_cast<size_t>(index)];
            }
        }
        if (UIManager* ui = UIManager::Instance()) {
            // Passes on the same number that Update compares with the energy, so the two cannot
            // differ.
            ui->UpdateBabyLevelUpPrice(m_price);
        }
    }
    panelIsOpen = true;
    animator->SetBool("IsShow", true);
    Update();
}

void OfferRestartPanel::ClosePanel() {
    panelIsOpen = false;
    // Switched off here because Update no longer touches the button once the panel is closed.
    restartButton->interactable = false;
    animator->SetBool("IsShow", false);
}

}  // namespace qv
