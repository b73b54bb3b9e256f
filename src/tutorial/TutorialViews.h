#pragma once

#include <array>
#include <string_view>

// The view paths of the tutorial, declared once: the game sets these views and the window draws them.
// "{}" stands for a step number (0..6).
namespace qv::TutorialViews {

inline constexpr std::string_view kOwner = "TutorialManager";

// The dark background over the whole screen; `active` while a step, hint or room element shows.
inline constexpr std::string_view kBackground = "TutorialManager/m_tutorialBG";
// {step}: the step's overlay (its hint and finger); `active` while it shows, "IsShow" as the overlay plays
// in.
inline constexpr std::string_view kStepOverlay = "TutorialManager/m_tutorials/{}";
// The one control taps are let through to: `text` is its view path, `active` while one is live. The window
// draws that control above the background with the highlight and the finger.
inline constexpr std::string_view kLiveControl = "TutorialManager/liveControl";
// The hint beside the live control, in the interface language.
inline constexpr std::string_view kHintText = "TutorialManager/hintText";
// The prices shown in the overlays of the first upgrade and of the tap upgrade.
inline constexpr std::string_view kFirstPriceText = "TutorialManager/m_firstPriceText";
inline constexpr std::string_view kFourthPriceText = "TutorialManager/m_fourthPriceText";
// The buy-amount hint's finger and text; `active` while it shows.
inline constexpr std::string_view kMaxButtonFinger = "TutorialManager/maxButtonFinger";
inline constexpr std::string_view kMaxButtonText = "TutorialManager/maxButtonText";
// After the tap upgrade: the overlay and its button back to the person (click).
inline constexpr std::string_view kBackToPersonPanel = "TutorialManager/backToPesonTutr";
inline constexpr std::string_view kBackToPersonButton = "TutorialManager/backToPesonButton";
// The baby-info hint and its button (click), which opens the baby panel.
inline constexpr std::string_view kBabyInfoPanel = "TutorialManager/babyInfoTutorial";
inline constexpr std::string_view kBabyInfoButton = "TutorialManager/babyInfoTutorialButton";
// The fingers of the room step and the bed step; `active` while they show.
inline constexpr std::string_view kRoomButtonFinger = "TutorialManager/roomButtonFinger";
inline constexpr std::string_view kBedButtonFinger = "TutorialManager/bedButtonFinger";
// The baby's weight and length on the baby-info hint.
inline constexpr std::string_view kBabyMassText = "BabyInfoPanelTutr/babyMassText";
inline constexpr std::string_view kBabyHeightText = "BabyInfoPanelTutr/babyHeightText";

// The controls the steps let through, by step: tap, first upgrade, general upgrades, tap upgrade, and the
// three booster icons (autoclick, add energy, energy x2).
inline constexpr std::array<std::string_view, 7> kStepControls = {
    "UIManager/energyEarnButton",
    "PersonUpgradesUI/upgradeButtons/0",
    "UIManager/openGeneralUpgradesPanelButton",
    "GeneralUpgradesUI/tapUprgadeButton",
    "BonusUI.AutoClick/openBonusPanelButton",
    "BonusUI.AddEnergy/openBonusPanelButton",
    "BonusUI.EnergyX2/openBonusPanelButton",
};
// The controls of the hints and room steps.
inline constexpr std::string_view kMaxButton = "UIManager/m_maxBuyButton";
inline constexpr std::string_view kRoomButton = "UIManager/openRoomUpgradeModeButton";
inline constexpr std::string_view kBedButton = "RoomItemPanel.0/buyButton";

}  // namespace qv::TutorialViews
