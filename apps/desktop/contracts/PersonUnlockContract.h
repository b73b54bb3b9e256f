#pragma once

#include "PanelContract.h"

// The unlock panel of a locked person, in the dock.
namespace qv::person_unlock {

inline constexpr ViewName kPanel{"UnlockPersonPanel/panel"};
inline constexpr ViewName kImage{"UnlockPersonPanel/personImage"};
inline constexpr ViewName kManImage{"UnlockPersonPanel/personManImage"};
inline constexpr ViewName kDescription{"UnlockPersonPanel/descriptionText"};
inline constexpr ViewName kName{"UnlockPersonPanel/personName"};
inline constexpr ViewName kUnlockButton{"UnlockPersonPanel/unlockButton", ViewUse::Click};

// What unlocking a person gives, under her name.
inline constexpr TextName kGives{"inPanels.unlockGives"};

inline constexpr ViewName kViews[] = {kPanel, kImage, kManImage, kDescription, kName, kUnlockButton};
inline constexpr TextName kTexts[] = {kGives};
inline constexpr PanelContract kContract{"PersonUnlockPanel", kViews, {}, {}, kTexts};

}  // namespace qv::person_unlock
