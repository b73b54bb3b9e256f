#pragma once

#include "PanelContract.h"

// The round main buttons along the bottom.
namespace qv::main_buttons {

inline constexpr ViewName kOpenUpgrades{"UIManager/openGeneralUpgradesPanelButton", ViewUse::Click};
inline constexpr ViewName kOpenBabyInfo{"UIManager/openBabyInfoPanelButton", ViewUse::Click};
inline constexpr ViewName kOpenRoom{"UIManager/openRoomUpgradeModeButton", ViewUse::Click};
// The daily and gift icons stand beside the roulette's, with their countdowns: DailyRewardContract.h and
// GiftRewardContract.h.
inline constexpr ViewName kOpenSettings{"UIManager/openSettingsPanelButton", ViewUse::Click};
inline constexpr ViewName kVibration{"UIManager/vibrationButtonAndroid", ViewUse::Click};
inline constexpr ViewName kRoomBadge{"UIManager/roomNotificationGo"};
inline constexpr ViewName kUpgradesState{"GeneralUpgradesUI/openUpgradesButtonStateImage"};

inline constexpr ViewName kViews[] = {kOpenUpgrades, kOpenBabyInfo, kOpenRoom,     kOpenSettings,
                                      kVibration,    kRoomBadge,    kUpgradesState};
inline constexpr PanelContract kContract{"MainButtonsPanel", kViews};

}  // namespace qv::main_buttons
