#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Singleton.h"
#include "engine/View.h"
#include "ui/PanelGate.h"
#include "upgrades/GeneralUpgrades.h"

namespace qv {

// The three general-upgrade rows of the upgrades panel (the group rows sit below them) and the picture of the
// HUD button that opens the panel. Views live under "GeneralUpgradesUI/<field>"; the panel is
// "GeneralUpgradesUI/panel" and each gain text sits on "GeneralUpgradesUI/<row>GreenValuePlate".
class GeneralUpgradesUI : public Singleton<GeneralUpgradesUI> {
public:
    static constexpr const char* kOwner = "GeneralUpgradesUI";

    bool panelIsOpen = false;
    // Pictures of the HUD button (scene settings).
    std::string upgradesIsOpenSprite = "upgradesIsOpenSprite";
    std::string upgradesIsCloseSprite = "upgradesIsCloseSprite";
    // Whether a rewarded video is ready: `ShowAds.RewardAdsIsReady` unless replaced (tests, tools).
    std::function<bool()> rewardAdsIsReady;

    // Scene references, bound at initialisation.
    View* panel = nullptr;
    View* openUpgradesButtonStateImage = nullptr;
    View* tapUprgadeButton = nullptr;
    View* offlineTimeUpgradeButton = nullptr;
    View* bonusInMinUpgradeButton = nullptr;
    View* adsTapUprgadeButton = nullptr;
    View* adsOfflineTimeUprgadeButton = nullptr;
    View* adsBonusInMinUprgadeButton = nullptr;
    View* tapUgradePriceText = nullptr;
    View* offlineTimeUpgradePriceText = nullptr;
    View* bonusInMinUpgradePriceText = nullptr;
    View* tapUpDescriptionText = nullptr;
    View* offlineTimeDescriptionText = nullptr;
    View* bonusInMinDescriptionText = nullptr;
    View* tapUpragdeIconImage = nullptr;
    View* offlineTimeUpragdeIconImage = nullptr;
    View* bonusInMinUpragdeIconImage = nullptr;
    View* tapGreenValueText = nullptr;
    View* offlineTimeGreenValueText = nullptr;
    View* bonusInMinGreenValueText = nullptr;
    View* tapCurrentValueText = nullptr;
    View* offlineTimeCurrentValueText = nullptr;
    View* bonusInMinCurrentValueText = nullptr;

    // Prices, descriptions, gains and current values of the three rows.
    void RefreshInfo();
    // Opened and closed by the UI manager; also opens and closes the group rows.
    void OpenPanel();
    void ClosePanel();
    // The HUD button's picture follows panelIsOpen.
    void UpgradesButtonState();

    // Every frame, from the first, open or not: the buy button or the video button of each row, and
    // whether it can be pressed: only while the panel is open, a buy button only while its price is covered.
    void Update() override;
    void RefreshButtons();

protected:
    void Initialize() override;

private:
    struct Row {
        GeneralUpgrades::Type type;
        View* button;
        View* adsButton;
        View* priceText;
        View* descriptionText;
        View* icon;
        View* greenValueText;
        View* greenValuePlate;
        View* currentValueText;
    };

    void BindViews();
    void WireButtons();
    void RefreshRow(const GeneralUpgrades& upgrades, const Row& row);
    // The buttons' states from the balance, the levels, the gate and the last answer about a video.
    void ShowButtons();

    std::array<Row, GeneralUpgrades::kTypeCount> m_rows{};
    // Open with the panel: a press on a closed panel buys nothing. Only ShowButtons sets the buttons'
    // interactable state, so the gate holds no buttons of its own.
    PanelGate m_gate;
    bool m_videoReady = false;
    bool m_initialized = false;
};

}  // namespace qv
