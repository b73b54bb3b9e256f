#pragma once

#include "PanelContract.h"
#include "rooms/RoomsViews.h"

// The child's room of room mode: which variant of each category stands in it, the plain first pieces, and
// the room camera's glide between its close and its wide view.
namespace qv::room_scene {

// The room's root: active while room mode is on.
inline constexpr ViewName kRoomRoot{RoomsViews::kAnyRoomObject};
inline constexpr ViewName kStartBed{RoomsViews::kStartBed};
inline constexpr ViewName kStartChair{RoomsViews::kStartChair};
inline constexpr ViewName kStartRoom{RoomsViews::kStartRoom};
// The camera's position between the close and the wide view gives the glide.
inline constexpr ViewName kRoomCamera{RoomsViews::kRoomCamera};
inline constexpr ViewName kWideView{RoomsViews::kWithChairView};
inline constexpr ViewName kCloseView{RoomsViews::kWithoutChairView};

inline constexpr IndexRange kCategories{RoomsViews::kCategories, RoomsViews::kCategories};
inline constexpr IndexRange kVariants{RoomsViews::kVariants, RoomsViews::kVariants};
// {category}/{variant}: active = stands in the room; its layer tells a previewed one.
inline constexpr IndexedViewName kVariantObjects{RoomsViews::kVariantObject, kCategories, kVariants};
// {category}: "IsPlay" fires when the category's selection changes; the piece pops.
inline constexpr IndexedViewName kItemAnimators{RoomsViews::kItemAnimator, kCategories};

// {person}: the children figures of the room (RoomsViews::kChildInRoom with each figure), active = shown.
inline constexpr IndexRange kPersons{1, 16};
inline constexpr IndexedViewName kBedGirl{"RoomKidsManager/m_dataInRoom/{}/m_bedGirl", kPersons};
inline constexpr IndexedViewName kBedBoy{"RoomKidsManager/m_dataInRoom/{}/m_bedBoy", kPersons};
inline constexpr IndexedViewName kChairGirl{"RoomKidsManager/m_dataInRoom/{}/m_chairGirl", kPersons};
inline constexpr IndexedViewName kChairBoy{"RoomKidsManager/m_dataInRoom/{}/m_chairBoy", kPersons};
inline constexpr IndexedViewName kBigGirl{"RoomKidsManager/m_dataInRoom/{}/m_bigGirl", kPersons};
inline constexpr IndexedViewName kBigBoy{"RoomKidsManager/m_dataInRoom/{}/m_bigBoy", kPersons};

inline constexpr ViewName kViews[] = {kRoomRoot,   kStartBed, kStartChair, kStartRoom,
                                      kRoomCamera, kWideView, kCloseView};
inline constexpr IndexedViewName kLists[] = {kVariantObjects, kItemAnimators, kBedGirl, kBedBoy,
                                             kChairGirl,      kChairBoy,      kBigGirl, kBigBoy};
inline constexpr PanelContract kContract{"RoomScenePanel", kViews, kLists};

}  // namespace qv::room_scene
