#pragma once

#include "PanelContract.h"

// The round main buttons along the bottom.
namespace qv::main_buttons {

inline constexpr ViewName kOpenUpgrades{"UIManager/openGeneralUpgradesPanelButton", ViewUse::Click};
inline constexpr ViewName kOpenBabyInfo{"UIManager/openBabyInfoPanelButton", ViewUse::Click};
inline constexpr ViewName kOpenRoom{"UIManager/openRoomUpgradeModeButton", ViewUse::Click};
// The daily rewards and the gifts have no buttons in the game yet.
inline constexpr ViewName kOpenDaily{"UIManager/openDailyRewardPanelButton", ViewUse::Click,
                                     ViewStatus::Pending};
inline constexpr ViewName kOpenGift{"UIManager/openGiftRewardPanelButton", ViewUse::Click,
                                    ViewStatus::Pending};
inline constexpr ViewName kOpenSettings{"UIManager/openSettingsPanelButton", ViewUse::Click};
inline constexpr ViewName kVibration{"UIManager/vibrationButtonAndroid", ViewUse::Click};
inline constexpr ViewName kRoomBadge{"UIManager/roomNotificationGo"};
inline constexpr ViewName kUpgradesState{"GeneralUpgradesUI/openUpgradesButtonStateImage"};

inline constexpr ViewName kViews[] = {kOpenUpgrades, kOpenBabyInfo, kOpenRoom,  kOpenDaily,    kOpenGift,
                                      kOpenSettings, kVibration,    kRoomBadge, kUpgradesState};
inline constexpr PanelContract kContract{"MainButtonsPanel", kViews};

}  // namespace qv::main_buttons
