/*
 * Names the views and texts of the roulette, from its icon to the win panel, and binds them into
 * one contract. Two short-lived macros build the names that share one path prefix, while the
 * per-slot parts are indexed names over a common slot range. The arrays near the end copy these
 * constants, so a name has to be declared before them and listed there to become part of the
 * contract.
 */
#pragma once

#include "PanelContract.h"

// The roulette: its icon on the game screen with the countdown to the timed spin, the wheel of prize slots
// with the arrow's turn and the spin buttons, and the win panel.
namespace qv::roulette {

// The field must be a string literal, because the compiler joins it to the prefix:
// "rouletteArrowTr" gives "RouletteManager/rouletteArrowTr". The macro supplies the semicolon, so
// its uses have none.
#define QV_ROULETTE_VIEW(name, field) inline constexpr ViewName name{"RouletteManager/" field};
// Same path rule, but the view is declared for Click. A control the panel does not declare as
// clickable, such as kNoSpins, uses the plain macro even though its path ends in "Button".
#define QV_ROULETTE_BUTTON(name, field) \
    inline constexpr ViewName name{"RouletteManager/" field, ViewUse::Click};

// The icon, shown with the gift and roulette group of the hub.
inline constexpr ViewName kGroup{"UIManager/giftRouletteOpenButtons"};
QV_ROULETTE_BUTTON(kOpenButton, "rouletteOpenButton")
QV_ROULETTE_VIEW(kHasSpins, "openPanelButtonAnimtor")
QV_ROULETTE_VIEW(kNextFreeSpinParent, "rouletteNextFreeSpinParent")
QV_ROULETTE_VIEW(kNextFreeSpinText, "rouletteNextFreeSpinText")
// The wheel.
QV_ROULETTE_VIEW(kWheel, "roulettePanel")
QV_ROULETTE_VIEW(kArrow, "rouletteArrowTr")
QV_ROULETTE_BUTTON(kSpin, "rouletteSpinButton")
QV_ROULETTE_VIEW(kNoSpins, "rouletteNoSpinsButton")
QV_ROULETTE_BUTTON(kVideoSpin, "rouletteAdsFreeSpinButton")
QV_ROULETTE_BUTTON(kClose, "rouletteCloseButton")
// The win panel.
QV_ROULETTE_VIEW(kWin, "rouletteWinPanel")
QV_ROULETTE_VIEW(kHeart, "heartInWinPanelImage")
QV_ROULETTE_VIEW(kDiamond, "diamondInWinPanelImage")
QV_ROULETTE_VIEW(kValue, "rouletteRewardValueText")
QV_ROULETTE_VIEW(kUnit, "rouletteRewardUnitText")
QV_ROULETTE_BUTTON(kTake, "rouletteTakeRewardButton")
QV_ROULETTE_BUTTON(kTakeX2, "rouletteTakeX2RewardButton")
QV_ROULETTE_VIEW(kWinHeart, "rouletteWinRewardHearth")
QV_ROULETTE_VIEW(kWinEnergyX2, "rouletteWinRewardHearthBoost")
QV_ROULETTE_VIEW(kWinAutoClick, "rouletteWinRewardClickBoost")
QV_ROULETTE_VIEW(kWinFreeSpin, "rouletteWinRewardFreeSpin")
QV_ROULETTE_VIEW(kWinDiamonds, "rouletteWinRewardDiamonds")
#undef QV_ROULETTE_VIEW
#undef QV_ROULETTE_BUTTON

// The slots, by index: the wheel has at least four and the panel draws at most sixteen.
inline constexpr IndexRange kSlots{4, 16};
// The lists below share kSlots as their first range, so one slot index picks the parts of the same
// slot.
inline constexpr IndexedViewName kSlot{"RouletteFreeSlot.{}/slot", kSlots};
// The second index runs over exactly six layouts in each slot: 24 names for four slots, 96 for
// sixteen.
inline constexpr IndexedViewName kLayouts{"RouletteFreeSlot.{}/rewardLayoutList/{}", kSlots, {6, 6}};
// Exactly three pictures per slot, so 12 names for four slots and 48 for sixteen.
inline constexpr IndexedViewName kBoosterPictures{"RouletteFreeSlot.{}/boosterImages/{}", kSlots, {3, 3}};
inline constexpr IndexedViewName kMainText{"RouletteFreeSlot.{}/_mainText", kSlots};
inline constexpr IndexedViewName kDownText{"RouletteFreeSlot.{}/_downText", kSlots};
inline constexpr IndexedViewName kFreeSpinsName{"RouletteFreeSlot.{}/_freeSpinsNameText", kSlots};

inline constexpr TextName kTitle{"roulette.letsSpin"};
inline constexpr TextName kClaim{"global.claim"};

inline constexpr ViewName kViews[] = {kGroup,
                                      kOpenButton,
                                      kHasSpins,
                                      kNextFreeSpinParent,
                                      kNextFreeSpinText,
                                      kWheel,
                                      kArrow,
                                      kSpin,
                                      kNoSpins,
                                      kVideoSpin,
                                      kClose,
                                      kWin,
                                      kHeart,
                                      kDiamond,
                                      kValue,
                                      kUnit,
                                      kTake,
                                      kTakeX2,
                                      kWinHeart,
                                      kWinEnergyX2,
                                      kWinAutoClick,
                                      kWinFreeSpin,
                                      kWinDiamonds};
inline constexpr IndexedViewName kLists[] = {kSlot,     kLayouts,  kBoosterPictures,
                                             kMainText, kDownText, kFreeSpinsName};
inline constexpr TextName kTexts[] = {kTitle, kClaim};
// Named members let the unused one between lists and texts be left out; they must stay in the
// order the struct declares them.
inline constexpr PanelContract kContract{
    .panel = "RoulettePanel", .views = kViews, .lists = kLists, .texts = kTexts};

}  // namespace qv::roulette
