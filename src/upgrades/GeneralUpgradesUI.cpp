/*
 * Runs the three general-upgrade rows: it ties their views to the upgrade manager, sends presses
 * to it and shows the result. Initialisation fills the row table, and the wiring, the text refresh
 * and the button refresh then walk that table. A press passes the panel's gate, goes to the
 * manager, and then both refreshes run. Texts are redrawn at initialisation, on opening and after
 * a press, while button states are worked out again every frame. The gate and the last answer
 * about a video are shared by these paths, so opening and closing change the gate before they
 * redraw the buttons.
 */
#include "upgrades/GeneralUpgradesUI.h"

#include <cstdint>

#include "core/MainData.h"
#include "core/Utility.h"
#include "localization/LanguageLocalizationGame.h"
#include "rewards/ShowAds.h"
#include "upgrades/GroupsUpgradesUI.h"

namespace qv {

namespace {

// Gives the catalogue key of a row's description. BonusInMin leaves the switch for the last
// return, so every path returns a key.
const char* DescriptionEntry(GeneralUpgrades::Type type) {
    switch (type) {
        case GeneralUpgrades::Type::Tap:
            return "generalUpgrades.everyClick";
        case GeneralUpgrades::Type::OfflineTime:
            return "generalUpgrades.lowercaseOfflineTimeBonus";
        case GeneralUpgrades::Type::BonusInMin:
            break;
    }
    return "generalUpgrades.offlineEarningInMin";
}

// The cast drops the fraction instead of rounding, so 7.9 becomes "7". The value must fit in
// int64_t.
std::string Whole(double value) {
    return std::to_string(static_cast<int64_t>(value));
}

}  // namespace

void GeneralUpgradesUI::Initialize() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    // A function set before initialisation is kept. The default looks ShowAds up on each call, so
    // a missing instance simply counts as no video ready.
    if (!rewardAdsIsReady) {
        rewardAdsIsReady = [] {
            ShowAds* ads = ShowAds::Instance();
            return ads && ads->RewardAdsIsReady();
        };
    }
    // Views come first: UpgradesButtonState dereferences the HUD image, and the wiring and both
    // refreshes need the filled row table.
    BindViews();
    panelIsOpen = false;
    UpgradesButtonState();
    WireButtons();
    RefreshInfo();
    RefreshButtons();
}

void GeneralUpgradesUI::BindViews() {
    ViewRegistry& views = world().Views();
    // A view that was already assigned is kept; only empty fields are looked up by name.
    auto bind = [&](View*& field, const char* name) {
        if (!field) {
            field = &views.Get(kOwner, name);
        }
    };
    if (!panel) {
        // The scroll position is set only when the panel is looked up here, so a panel assigned
        // beforehand keeps its own.
        bind(panel, "panel");
        panel->scrollPosition = 1.0f;  // the list starts at its top (the tap upgrade) for every player
    }
    bind(openUpgradesButtonStateImage, "openUpgradesButtonStateImage");
    bind(tapUprgadeButton, "tapUprgadeButton");
    bind(offlineTimeUpgradeButton, "offlineTimeUpgradeButton");
    bind(bonusInMinUpgradeButton, "bonusInMinUpgradeButton");
    bind(adsTapUprgadeButton, "adsTapUprgadeButton");
    bind(adsOfflineTimeUprgadeButton, "adsOfflineTimeUprgadeButton");
    bind(adsBonusInMinUprgadeButton, "adsBonusInMinUprgadeButton");
    bind(tapUgradePriceText, "tapUgradePriceText");
    bind(offlineTimeUpgradePriceText, "offlineTimeUpgradePriceText");
    bind(bonusInMinUpgradePriceText, "bonusInMinUpgradePriceText");
    bind(tapUpDescriptionText, "tapUpDescriptionText");
    bind(offlineTimeDescriptionText, "offlineTimeDescriptionText");
    bind(bonusInMinDescriptionText, "bonusInMinDescriptionText");
    bind(tapUpragdeIconImage, "tapUpragdeIconImage");
    bind(offlineTimeUpragdeIconImage, "offlineTimeUpragdeIconImage");
    bind(bonusInMinUpragdeIconImage, "bonusInMinUpragdeIconImage");
    bind(tapGreenValueText, "tapGreenValueText");
    bind(offlineTimeGreenValueText, "offlineTimeGreenValueText");
    bind(bonusInMinGreenValueText, "bonusInMinGreenValueText");
    bind(tapCurrentValueText, "tapCurrentValueText");
    bind(offlineTimeCurrentValueText, "offlineTimeCurrentValueText");
    bind(bonusInMinCurrentValueText, "bonusInMinCurrentValueText");

    using T = GeneralUpgrades::Type;
    // The rows copy the pointers, so a view field changed after this point does not reach its row.
    // The plates have no field of their own and are looked up directly.
    m_rows = {{
        {T::Tap, tapUprgadeButton, adsTapUprgadeButton, tapUgradePriceText, tapUpDescriptionText,
         tapUpragdeIconImage, tapGreenValueText, &views.Get(kOwner, "tapGreenValuePlate"),
         tapCurrentValueText},
        {T::OfflineTime, offlineTimeUpgradeButton, adsOfflineTimeUprgadeButton, offlineTimeUpgradePriceText,
         offlineTimeDescriptionText, offlineTimeUpragdeIconImage, offlineTimeGreenValueText,
         &views.Get(kOwner, "offlineTimeGreenValuePlate"), offlineTimeCurrentValueText},
        {T::BonusInMin, bonusInMinUpgradeButton, adsBonusInMinUprgadeButton, bonusInMinUpgradePriceText,
         bonusInMinDescriptionText, bonusInMinUpragdeIconImage, bonusInMinGreenValueText,
         &views.Get(kOwner, "bonusInMinGreenValuePlate"), bonusInMinCurrentValueText},
    }};
}

void GeneralUpgradesUI::WireButtons() {
    for (const Row& row : m_rows) {
        for (bool isAds : {false, true}) {
            View* button = isAds ? row.adsButton : row.button;
            // Clearing first leaves one listener per button, so one press cannot buy twice. It
            // also removes listeners added elsewhere.
            button->RemoveAllListeners();
            // The listener copies what it needs from the row and finds the panel object again at
            // press time, so it holds no reference to the loop variable.
            button->AddListener([type = row.type, isAds, buyButton = row.button, icon = row.icon] {
                GeneralUpgradesUI* ui = GeneralUpgradesUI::Instance();
                if (!ui || !ui->m_gate.IsOpen()) {
                    return;  // the panel is not on screen
                }
                GeneralUpgrades& upgrades = GeneralUpgrades::Require();
                // With isAds true the level rises only after the video has been watched, so the
                // refresh below may still show the old level.
                upgrades.Upgrade(type, isAds);
                // Upgrade reports no result, so both animations play whether or not a level was
                // gained.
                buyButton->SetTrigger("IsPlay");
                icon->SetTrigger("IsPlay");
                ui->RefreshInfo();
                ui->RefreshButtons();  // a second press in this frame sees the new price
            });
        }
    }
}

void GeneralUpgradesUI::RefreshInfo() {
    const GeneralUpgrades* upgrades = GeneralUpgrades::Instance();
    if (!upgrades) {
        return;
    }
    for (const Row& row : m_rows) {
        RefreshRow(*upgrades, row);
    }
}

void GeneralUpgradesUI::RefreshRow(const GeneralUpgrades& upgrades, const Row& row) {
    using T = GeneralUpgrades::Type;
    const int level = upgrades.Level(row.type);
    // Both sides are widened to double, which holds any int exactly, while a float would round
    // large levels. With a highest level of 10, level 9 still shows a price and level 10 shows
    // "MAX".
    if (static_cast<double>(upgrades.MaxLevel(row.type)) <= static_cast<double>(level)) {
        row.priceText->SetText("MAX");
        row.greenValuePlate->SetActive(false);
    } else {
        row.priceText->SetText(
            Utility::FormatK(upgrades.Price(row.type), "N0", 1000, 1000, false, true).value_or(""));
    }
    row.descriptionText->SetText(LLG::Get(DescriptionEntry(row.type)));

    // The gain is 0 at the highest level; its text is still written, but the plate was hidden
    // above.
    const double gain = upgrades.ValueDifference(row.type);
    if (row.type == T::Tap) {
        row.greenValueText->SetText("+" + Utility::FormatK(gain, "N1", 1000, 1000, true, false).value_or(""));
        row.currentValueText->SetText(
            Utility::FormatK(upgrades.GetTapValue(), "N0", 1000, 1000, false, true).value_or(""));
    } else if (row.type == T::OfflineTime) {
        // Value and gain are cut separately, so they need not add up on screen: 60.6 with a gain
        // of 12.6 shows 60 and +12, and the next level shows 73.
        row.greenValueText->SetText("+" + Whole(gain));
        // "60 min": the minutes word is the view's own catalogue text.
        if (LanguageLocalizationGame* texts = LLG::Instance()) {
            // The number goes in as the prefix, with its own space before the word. Without the
            // catalogue object the text stays as it was.
            texts->Localize(*row.currentValueText, Whole(upgrades.GetOfflineTimeValue()) + " ", "");
        }
    } else {
        row.greenValueText->SetText("+" + Whole(gain));
        row.currentValueText->SetText(Whole(upgrades.GetBonusInMinValue()) + "%");
    }
}

void GeneralUpgradesUI::Update() {
    RefreshButtons();
}

// The answer is stored because OpenPanel and ClosePanel call ShowButtons directly, without asking
// about a video again.
void GeneralUpgradesUI::RefreshButtons() {
    if (!GeneralUpgrades::Instance()) {
        return;
    }
    // Asked every frame, open or not, so the ad network is asked as often whatever the panel does.
    m_videoReady = rewardAdsIsReady && rewardAdsIsReady();
    ShowButtons();
}

void GeneralUpgradesUI::ShowButtons() {
    const GeneralUpgrades* upgrades = GeneralUpgrades::Instance();
    const MainData* main = MainData::Instance();
    if (!upgrades) {
        return;
    }
    const bool open = m_gate.IsOpen();
    // Without MainData the balance counts as 0, so no row with a positive price can be pressed.
    const double energy = main ? main->energy : 0.0;
    const bool videoReady = open && m_videoReady;
    for (const Row& row : m_rows) {
        const int level = upgrades->Level(row.type);
        const bool belowMax = static_cast<double>(level) < static_cast<double>(upgrades->MaxLevel(row.type));
        // A price equal to the balance is enough: at a price of 500, 500 energy enables the button
        // and 499 does not.
        row.button->interactable = open && belowMax && upgrades->Price(row.type) <= energy;
        // The belowMax test keeps a finished row on its disabled buy button, even when its level
        // matches the video rule.
        if (upgrades->IsVideoLevel(row.type, level) && belowMax) {
            row.button->SetActive(false);
            row.adsButton->SetActive(true);
            row.adsButton->interactable = videoReady;
        } else {
            row.button->SetActive(true);
            row.adsButton->SetActive(false);
            row.adsButton->interactable = false;
        }
    }
}

void GeneralUpgradesUI::OpenPanel() {
    panelIsOpen = true;
    // The gate opens before ShowButtons runs at the end, because that call disables every button
    // while the gate is closed.
    m_gate.Open();
    // Update touches only the buttons, so levels or prices that changed while the panel was closed
    // reach the texts here.
    RefreshInfo();
    if (GroupsUpgradesUI* groups = GroupsUpgradesUI::Instance()) {
        groups->OpenPanel();
    }
    panel->SetBool("IsShow", true);
    UpgradesButtonState();
    ShowButtons();  // pressable at once where the balance allows, not from the next frame
}

void GeneralUpgradesUI::ClosePanel() {
    panelIsOpen = false;
    // Closing the gate first makes the next call disable all the buttons, and the listeners also
    // refuse presses from here on.
    m_gate.Close();
    ShowButtons();  // no press reaches the rows while the panel fades out
    if (GroupsUpgradesUI* groups = GroupsUpgradesUI::Instance()) {
        groups->ClosePanel();
    }
    panel->SetBool("IsShow", false);
    UpgradesButtonState();
}

// Reads panelIsOpen, so callers set that flag before calling.
void GeneralUpgradesUI::UpgradesButtonState() {
    openUpgradesButtonStateImage->sprite = panelIsOpen ? upgradesIsOpenSprite : upgradesIsCloseSprite;
}

}  // namespace qv
