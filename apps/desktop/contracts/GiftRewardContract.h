/*
 * Describes the gift chain as two contracts, one for the icon with its countdown and one for the
 * open panel. Owners and contracts do not line up: each contract mixes paths of UIManager and
 * GiftRewardPanel, so the arrays, not the path prefixes, decide where a view belongs. Seven
 * indexed lists over one range describe the cells of the gifts.
 */
#pragma once

#include "PanelContract.h"

// The gift chain: its icon on the game screen with the countdown to the next gift and, while
// "GiftRewardPanel/panelAnimator" "IsOpen" is on, the five gifts with their waits and the take buttons.
namespace qv::gift_reward {

inline constexpr ViewName kGroup{"UIManager/giftRouletteOpenButtons"};
inline constexpr ViewName kOpenButton{"UIManager/openGiftRewardPanelButton", ViewUse::Click};
// Listed with the icon in kIconViews although its path names the panel as owner.
inline constexpr ViewName kCalls{"GiftRewardPanel/openPanelButtonAnimator"};
inline constexpr ViewName kMainTimerParent{"UIManager/giftTimerMainUIParent"};
inline constexpr ViewName kMainTimer{"UIManager/giftTimerMainUIText"};
// The opposite case: the owner is UIManager, but this countdown is part of the panel's kViews. The
// one on the game screen is kMainTimer.
inline constexpr ViewName kPanelTimer{"UIManager/giftTimerInPanelText"};
inline constexpr ViewName kAnimator{"GiftRewardPanel/panelAnimator"};
inline constexpr ViewName kInfo{"GiftRewardPanel/giftInfoTextGO"};
inline constexpr ViewName kReady{"GiftRewardPanel/readyToGiftText"};
inline constexpr ViewName kTake{"GiftRewardPanel/getRewardButton", ViewUse::Click};
inline constexpr ViewName kTakeX2{"GiftRewardPanel/getRewardX2Button", ViewUse::Click};
inline constexpr ViewName kClose{"GiftRewardPanel/closeButton", ViewUse::Click};

// Shared by the seven lists below, so one index picks out the parts of the same gift in each of
// them.
inline constexpr IndexRange kGifts{5, 5};
inline constexpr IndexedViewName kIcon{"GiftRewardPanel/rewardIconImages/{}", kGifts};
inline constexpr IndexedViewName kMarker{"GiftRewardPanel/selectImagesGOs/{}", kGifts};
inline constexpr IndexedViewName kFrame{"GiftRewardPanel/rewardFrameImagesGos/{}", kGifts};
inline constexpr IndexedViewName kBackground{"GiftRewardPanel/rewardBgImages/{}", kGifts};
// Stands where the daily calendar has kDay. The other six list names are the same in both
// namespaces, so code that uses both must qualify them.
inline constexpr IndexedViewName kBottom{"GiftRewardPanel/bottomTexts/{}", kGifts};
inline constexpr IndexedViewName kValue{"GiftRewardPanel/valueTexts/{}", kGifts};
inline constexpr IndexedViewName kUnit{"GiftRewardPanel/unitTexts/{}", kGifts};

inline constexpr TextName kNextGift{"gifts.timeForTheNextGift"};
inline constexpr TextName kEvery24h{"gifts.theGiftRefreshesEvery24h"};
inline constexpr TextName kClaim{"global.claim"};
inline constexpr TextName kNoThanks{"global.noThanks"};

inline constexpr ViewName kIconViews[] = {kGroup, kOpenButton, kCalls, kMainTimerParent, kMainTimer};
inline constexpr PanelContract kIconContract{.panel = "GiftRewardIcon", .views = kIconViews};

inline constexpr ViewName kViews[] = {kPanelTimer, kAnimator, kInfo, kReady, kTake, kTakeX2, kClose};
inline constexpr IndexedViewName kLists[] = {kIcon, kMarker, kFrame, kBackground, kBottom, kValue, kUnit};
inline constexpr TextName kTexts[] = {kNextGift, kEvery24h, kClaim, kNoThanks};
inline constexpr PanelContract kContract{
    .panel = "GiftRewardPanel", .views = kViews, .lists = kLists, .texts = kTexts};

}  // namespace qv::gift_reward
