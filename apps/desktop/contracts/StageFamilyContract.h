#pragma once

#include "PanelContract.h"
#include "rooms/RoomsViews.h"

// The children of earlier pregnancies beside the woman on the main screen, with the bed and the chair they
// use: the variant of each the game shows, or the plain first one.
namespace qv::stage_family {

inline constexpr IndexRange kVariants{RoomsViews::kVariants, RoomsViews::kVariants};
inline constexpr IndexedViewName kVisibleBed{RoomsViews::kVisibleBed, kVariants};
inline constexpr IndexedViewName kVisibleChair{RoomsViews::kVisibleChair, kVariants};
inline constexpr ViewName kStartBed{RoomsViews::kStartVisibleBed};
inline constexpr ViewName kStartChair{RoomsViews::kStartVisibleChair};

// {person}: the figures (RoomsViews::kChildOnMain), each with its animator at the same path.
inline constexpr IndexRange kPersons{1, 16};
inline constexpr IndexedViewName kBedGirl{"RoomKidsManager/m_data/{}/m_bedGirl", kPersons};
inline constexpr IndexedViewName kBedBoy{"RoomKidsManager/m_data/{}/m_bedBoy", kPersons};
inline constexpr IndexedViewName kChairGirl{"RoomKidsManager/m_data/{}/m_chairGirl", kPersons};
inline constexpr IndexedViewName kChairBoy{"RoomKidsManager/m_data/{}/m_chairBoy", kPersons};
inline constexpr IndexedViewName kBigGirl{"RoomKidsManager/m_data/{}/m_bigGirl", kPersons};
inline constexpr IndexedViewName kBigBoy{"RoomKidsManager/m_data/{}/m_bigBoy", kPersons};

inline constexpr ViewName kViews[] = {kStartBed, kStartChair};
inline constexpr IndexedViewName kLists[] = {kVisibleBed, kVisibleChair, kBedGirl, kBedBoy,
                                             kChairGirl,  kChairBoy,     kBigGirl, kBigBoy};
inline constexpr PanelContract kContract{"StageFamilyPanel", kViews, kLists};

}  // namespace qv::stage_family
