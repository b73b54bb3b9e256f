#pragma once

#include "PanelContract.h"
#include "rooms/RoomsViews.h"

// The preview of one variant, while "DecorPreviewUI/panel" has "IsOpen": its names and bonus, the piece
// turning with the pointer over the drag area (the rig's angles), and its buy, video, use and close buttons.
namespace qv::room_preview {

inline constexpr ViewName kPanel{RoomsViews::kPreviewPanel};
inline constexpr ViewName kItemName{RoomsViews::kPreviewItemName};
inline constexpr ViewName kRoomName{RoomsViews::kPreviewRoomName};
inline constexpr ViewName kMulti{RoomsViews::kPreviewMultiText};
inline constexpr ViewName kMultiSec{RoomsViews::kPreviewMultiSecText};
inline constexpr ViewName kBuy{RoomsViews::kPreviewBuyButton, ViewUse::Click};
inline constexpr ViewName kPrice{RoomsViews::kPreviewPriceText};
inline constexpr ViewName kUse{RoomsViews::kPreviewUseButton, ViewUse::Click};
inline constexpr ViewName kUsed{RoomsViews::kPreviewUsedPanel};
inline constexpr ViewName kWatch{RoomsViews::kPreviewWatchAdsButton, ViewUse::Click};
inline constexpr ViewName kWatchText{RoomsViews::kPreviewAdsText};
inline constexpr ViewName kWatchFill{RoomsViews::kPreviewAdsFillImage};
inline constexpr ViewName kClose{RoomsViews::kPreviewCloseButton, ViewUse::Click};
inline constexpr ViewName kDragArea{RoomsViews::kPreviewDragArea};

inline constexpr IndexRange kCategories{RoomsViews::kCategories, RoomsViews::kCategories};
inline constexpr IndexRange kVariants{RoomsViews::kVariants, RoomsViews::kVariants};
// {category}: the rig that previews, active while it does, with the angles to look from.
inline constexpr IndexedViewName kRigs{RoomsViews::kRig, kCategories};
// {category}/{variant}: the previewed variant is the one lifted out of the room's layer.
inline constexpr IndexedViewName kVariantObjects{RoomsViews::kVariantObject, kCategories, kVariants};

inline constexpr TextName kUseText{"roomButtons.use"};

inline constexpr ViewName kViews[] = {kPanel,     kItemName,  kRoomName, kMulti,   kMultiSec,
                                      kBuy,       kPrice,     kUse,      kUsed,    kWatch,
                                      kWatchText, kWatchFill, kClose,    kDragArea};
inline constexpr IndexedViewName kLists[] = {kRigs, kVariantObjects};
inline constexpr TextName kTexts[] = {kUseText};
inline constexpr PanelContract kContract{"RoomPreviewPanel", kViews, kLists, {}, kTexts};

}  // namespace qv::room_preview
