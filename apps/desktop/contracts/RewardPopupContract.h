#pragma once

#include "PanelContract.h"

// The reward pop-ups: the week reward (energy), the room reward (diamonds) and the energy earned away.
namespace qv::reward_popup {

inline constexpr ViewName kWeekAnimator{"RewardPanel.NextWeek/panelAnimator"};
inline constexpr ViewName kWeekTitle{"RewardPanel.NextWeek/titleText"};
inline constexpr ViewName kWeekAmount{"RewardPanel.NextWeek/rewardText"};
inline constexpr ViewName kWeekVideo{"RewardPanel.NextWeek/rewardButton", ViewUse::Click};
inline constexpr ViewName kWeekTake{"RewardPanel.NextWeek/closePanelButton", ViewUse::Click};

inline constexpr ViewName kRoomAnimator{"RewardPanel.DiamondsReward/panelAnimator"};
inline constexpr ViewName kRoomTitle{"RewardPanel.DiamondsReward/titleText"};
inline constexpr ViewName kRoomAmount{"RewardPanel.DiamondsReward/rewardText"};
inline constexpr ViewName kRoomVideo{"RewardPanel.DiamondsReward/rewardButton", ViewUse::Click};
inline constexpr ViewName kRoomTake{"RewardPanel.DiamondsReward/closePanelButton", ViewUse::Click};

// The welcome back shows no title view of its own: the window writes the catalogue's.
inline constexpr ViewName kOfflineAnimator{"RewardPanel.Offline/panelAnimator"};
inline constexpr ViewName kOfflineAmount{"RewardPanel.Offline/rewardText"};
inline constexpr ViewName kOfflineVideo{"RewardPanel.Offline/rewardButton", ViewUse::Click};
inline constexpr ViewName kOfflineTake{"RewardPanel.Offline/closePanelButton", ViewUse::Click};

inline constexpr TextName kWelcomeBack{"inPanels.welcomeBack"};
inline constexpr TextName kClaim{"global.claim"};
// The details of the energy earned away: how long, at what rate, up to what cap.
inline constexpr TextName kAway{"inPanels.offlineAway"};
inline constexpr TextName kRate{"inPanels.offlineRate"};
inline constexpr TextName kCap{"inPanels.offlineCap"};
inline constexpr TextName kMinutes{"global.min"};
inline constexpr TextName kHours{"global.hourShort"};
inline constexpr TextName kDays{"global.dayShort"};
inline constexpr TextName kSeconds{"global.sec"};

inline constexpr ViewName kViews[] = {kWeekAnimator,    kWeekTitle,     kWeekAmount,   kWeekVideo,  kWeekTake,
                                      kRoomAnimator,    kRoomTitle,     kRoomAmount,   kRoomVideo,  kRoomTake,
                                      kOfflineAnimator, kOfflineAmount, kOfflineVideo, kOfflineTake};
inline constexpr TextName kTexts[] = {kWelcomeBack, kClaim, kAway, kRate,   kCap,
                                      kMinutes,     kHours, kDays, kSeconds};
inline constexpr PanelContract kContract{"RewardPopupPanel", kViews, {}, {}, kTexts};

}  // namespace qv::reward_popup
