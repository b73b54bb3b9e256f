#pragma once

#include "PanelContract.h"

// The person selector down the left of the stage: one button per person, then the coming-soon slot.
namespace qv::person_selector {

inline constexpr ViewName kManImage{"SelectPerson/man3Image"};
inline constexpr ViewName kComingSoon{"SelectPerson/comingSoonButton", ViewUse::Click};
inline constexpr IndexedViewName kSelectButtons{"SelectPerson/selectButtons/{}", {5, 8}, {}, ViewUse::Click};
inline constexpr IndexedViewName kCanBuy{"SelectPerson/canBuyNotifications/{}", {5, 8}};

// The word under the coming-soon slot.
inline constexpr TextName kSoon{"inPanels.comingSoonShort"};

inline constexpr ViewName kViews[] = {kManImage, kComingSoon};
inline constexpr IndexedViewName kLists[] = {kSelectButtons, kCanBuy};
inline constexpr TextName kTexts[] = {kSoon};
inline constexpr PanelContract kContract{"PersonSelectorPanel", kViews, kLists, {}, kTexts};

}  // namespace qv::person_selector
