#pragma once

#include "PanelContract.h"

// The settings pop-up: the language arrows around the language's own name, the vibration toggle, the sound
// switch and its volume, rate,
// contact and (in the consent countries or offline) the consent button; a close cross.
namespace qv::settings {

inline constexpr ViewName kPanel{"SettingsPanel/panel"};
inline constexpr ViewName kClose{"SettingsPanel/closeSettingsPanelButton", ViewUse::Click};
inline constexpr ViewName kPrev{"SettingsPanel/prevLanguageButton", ViewUse::Click};
inline constexpr ViewName kNext{"SettingsPanel/nextLanguageButton", ViewUse::Click};
inline constexpr ViewName kLanguage{"SettingsPanel/currentLanguage"};
inline constexpr ViewName kRate{"SettingsPanel/rateUsOpenPanelButton", ViewUse::Click};
inline constexpr ViewName kStar{"SettingsPanel/starImage"};
inline constexpr ViewName kContact{"SettingsPanel/contactUsButton", ViewUse::Click};
inline constexpr ViewName kConsent{"SettingsPanel/gdprOpenPanelButton", ViewUse::Click};
inline constexpr ViewName kVibration{"HapticSetting/openSettingButton", ViewUse::Click};
inline constexpr ViewName kVibrationToggle{"HapticSetting/toggleButton", ViewUse::Click};
inline constexpr ViewName kSoundMute{"SoundSetting/muteButton", ViewUse::Click};
inline constexpr ViewName kVolumeDown{"SoundSetting/volumeDownButton", ViewUse::Click};
inline constexpr ViewName kVolumeUp{"SoundSetting/volumeUpButton", ViewUse::Click};
inline constexpr ViewName kSoundVolume{"SoundSetting/volume"};
// The way to the statistics; its text is the label.
inline constexpr ViewName kStatisticsOpen{"StatisticsUI/openButton", ViewUse::Click};
// The ways to the save's export and import, side by side; their texts are the labels.
inline constexpr ViewName kExportOpen{"SaveTransferUI/exportButton", ViewUse::Click};
inline constexpr ViewName kImportOpen{"SaveTransferUI/importButton", ViewUse::Click};

inline constexpr TextName kTitle{"settings.settings"};
inline constexpr TextName kLanguageWord{"settings.language"};
inline constexpr TextName kVibrationWord{"settings.vibration"};
inline constexpr TextName kRateWord{"settings.rateUs"};
inline constexpr TextName kContactWord{"consent.contactUs"};
inline constexpr TextName kConsentWord{"consent.consentSettings"};
inline constexpr TextName kSoundWord{"settings.sound"};
inline constexpr TextName kVolumeWord{"settings.volume"};
// The window's own rows (no view of the game stands behind them).
inline constexpr TextName kInterfaceSizeWord{"settings.interfaceSize"};
inline constexpr TextName kReducedMotionWord{"settings.reducedMotion"};
inline constexpr TextName kColourBlindWord{"settings.colourBlindColours"};

inline constexpr ViewName kViews[] = {
    kPanel,      kClose,    kPrev,        kNext,           kLanguage,        kRate,
    kStar,       kContact,  kConsent,     kVibration,      kVibrationToggle, kSoundMute,
    kVolumeDown, kVolumeUp, kSoundVolume, kStatisticsOpen, kExportOpen,      kImportOpen};
inline constexpr TextName kTexts[] = {
    kTitle,     kLanguageWord, kVibrationWord,     kRateWord,          kContactWord,    kConsentWord,
    kSoundWord, kVolumeWord,   kInterfaceSizeWord, kReducedMotionWord, kColourBlindWord};
inline constexpr PanelContract kContract{.panel = "SettingsPopupPanel", .views = kViews, .texts = kTexts};

}  // namespace qv::settings
