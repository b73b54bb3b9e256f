/*
 * Splits the calendar's names into two contracts, one for the icon and one for the open panel, so
 * each can be handled under its own panel name. The icon's views come from two owners, UIManager
 * and DailyRewardPanel. The panel adds seven indexed lists over one shared range, which together
 * describe the cells of the days.
 */
#pragma once

#include "PanelContract.h"

// The daily calendar: its icon on the game screen and, while "DailyRewardPanel/panelAnimator" "IsOpen" is on,
// the seven days with their prizes, the countdown and the take buttons.
namespace qv::daily_reward {

inline constexpr ViewName kGroup{"UIManager/dailyOpenOverAnimator"};
inline constexpr ViewName kOpenButton{"UIManager/openDailyRewardPanelButton", ViewUse::Click};
// The path starts with DailyRewardPanel, yet this view belongs to the icon: it is listed in
// kIconViews and not in kViews.
inline constexpr ViewName kCalls{"DailyRewardPanel/openButtonAnimator"};
inline constexpr ViewName kAnimator{"DailyRewardPanel/panelAnimator"};
inline constexpr ViewName kTimer{"DailyRewardPanel/timer"};
inline constexpr ViewName kInfo{"DailyRewardPanel/infoPanel"};
inline constexpr ViewName kTake{"DailyRewardPanel/getRewardButton", ViewUse::Click};
inline constexpr ViewName kTakeX2{"DailyRewardPanel/getRewardX2Button", ViewUse::Click};
inline constexpr ViewName kClose{"DailyRewardPanel/closeButton", ViewUse::Click};

// One range serves the seven lists below, so the picture, marker, frame and texts of a day stay in
// step and a change of length is made in one place.
inline constexpr IndexRange kDays{7, 7};
inline constexpr IndexedViewName kIcon{"DailyRewardPanel/rewardIconImages/{}", kDays};
inline constexpr IndexedViewName kMarker{"DailyRewardPanel/selectImagesGOs/{}", kDays};
inline constexpr IndexedViewName kFrame{"DailyRewardPanel/rewardFrameImagesGos/{}", kDays};
inline constexpr IndexedViewName kBackground{"DailyRewardPanel/rewardBgImages/{}", kDays};
inline constexpr IndexedViewName kDay{"DailyRewardPanel/dayTexts/{}", kDays};
inline constexpr IndexedViewName kValue{"DailyRewardPanel/valueTexts/{}", kDays};
inline constexpr IndexedViewName kUnit{"DailyRewardPanel/unitTexts/{}", kDays};

inline constexpr TextName kTitle{"dailyReward.dailyReward"};
inline constexpr TextName kEvery24h{"dailyReward.canBeRewardedEvery24hours"};
inline constexpr TextName kClaim{"global.claim"};
inline constexpr TextName kNoThanks{"global.noThanks"};

inline constexpr ViewName kIconViews[] = {kGroup, kOpenButton, kCalls};
inline constexpr PanelContract kIconContract{.panel = "DailyRewardIcon", .views = kIconViews};

inline constexpr ViewName kViews[] = {kAnimator, kTimer, kInfo, kTake, kTakeX2, kClose};
inline constexpr IndexedViewName kLists[] = {kIcon, kMarker, kFrame, kBackground, kDay, kValue, kUnit};
inline constexpr TextName kTexts[] = {kTitle, kEvery24h, kClaim, kNoThanks};
// Fields are set by name here, so the slot that other contracts fill with empty braces is simply
// left out.
inline constexpr PanelContract kContract{
    .panel = "DailyRewardPanel", .views = kViews, .lists = kLists, .texts = kTexts};

}  // namespace qv::daily_reward
