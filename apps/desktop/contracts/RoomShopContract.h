/*
 * Names the views and the text of the room mode sheet as compile-time constants and gathers them
 * into one contract for its panel. The paths come from RoomsViews, so what is added here is how a
 * view is used and how many of it there are. Single names and indexed names go into separate
 * arrays, and the contract is built last from those arrays.
 */
#pragma once

#include "PanelContract.h"
#include "rooms/RoomsViews.h"

// The sheet of room mode below the room: the way back, the category bar with its badges, and the cells of
// the chosen category with their buy, video, use and preview buttons.
namespace qv::room_shop {

// The room's root: active while room mode is on.
inline constexpr ViewName kRoomRoot{RoomsViews::kAnyRoomObject};
inline constexpr ViewName kBackButton{RoomsViews::kBackButton, ViewUse::Click};
// Declared for Edit, while the buttons are declared for Click.
inline constexpr ViewName kItemsContainer{RoomsViews::kItemsContainer, ViewUse::Edit};
inline constexpr ViewName kItemsAnimator{RoomsViews::kItemsAnimator};

inline constexpr IndexRange kCategories{RoomsViews::kCategories, RoomsViews::kCategories};
// Badges have a count of their own, so a badge index need not be a category index.
inline constexpr IndexRange kBadges{RoomsViews::kBadges, RoomsViews::kBadges};
// One cell per variant; the cell lists below share this range, so one index means the same cell in
// each.
inline constexpr IndexRange kCells{RoomsViews::kVariants, RoomsViews::kVariants};
// The empty braces fill the place of a second index range, which this path lacks, so that the use
// can follow.
inline constexpr IndexedViewName kCategoryButtons{
    RoomsViews::kCategoryButton, kCategories, {}, ViewUse::Click};
inline constexpr IndexedViewName kCategoryNames{RoomsViews::kCategoryName, kCategories};
inline constexpr IndexedViewName kCategoryBadges{RoomsViews::kCategoryBadge, kBadges};
inline constexpr IndexedViewName kCellPanels{RoomsViews::kCellPanel, kCells};
inline constexpr IndexedViewName kCellBuy{RoomsViews::kCellBuyButton, kCells, {}, ViewUse::Click};
inline constexpr IndexedViewName kCellPrice{RoomsViews::kCellPriceText, kCells};
inline constexpr IndexedViewName kCellWatch{RoomsViews::kCellWatchAdButton, kCells, {}, ViewUse::Click};
inline constexpr IndexedViewName kCellWatchText{RoomsViews::kCellWatchAdText, kCells};
inline constexpr IndexedViewName kCellWatchFill{RoomsViews::kCellAdsFillImage, kCells};
inline constexpr IndexedViewName kCellUse{RoomsViews::kCellUseButton, kCells, {}, ViewUse::Click};
inline constexpr IndexedViewName kCellUsed{RoomsViews::kCellUsedPanel, kCells};
inline constexpr IndexedViewName kCellPreview{RoomsViews::kCellPreviewButton, kCells, {}, ViewUse::Click};
inline constexpr IndexedViewName kCellName{RoomsViews::kCellNameText, kCells};
inline constexpr IndexedViewName kCellIps{RoomsViews::kCellIpsText, kCells};
inline constexpr IndexedViewName kCellIcon{RoomsViews::kCellIconImage, kCells};

inline constexpr TextName kUse{"roomButtons.use"};

inline constexpr ViewName kViews[] = {kRoomRoot, kBackButton, kItemsContainer, kItemsAnimator};
inline constexpr IndexedViewName kLists[] = {
    kCategoryButtons, kCategoryNames, kCategoryBadges, kCellPanels,    kCellBuy,
    kCellPrice,       kCellWatch,     kCellWatchText,  kCellWatchFill, kCellUse,
    kCellUsed,        kCellPreview,   kCellName,       kCellIps,       kCellIcon};
inline constexpr TextName kTexts[] = {kUse};
// The empty fourth argument keeps the texts in fifth place.
inline constexpr PanelContract kContract{"RoomShopPanel", kViews, kLists, {}, kTexts};

}  // namespace qv::room_shop
