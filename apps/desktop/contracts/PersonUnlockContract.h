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

inline constexpr ViewName kViews[] = {kPanel, kImage, kManImage, kDescription, kName, kUnlockButton};
inline constexpr PanelContract kContract{"PersonUnlockPanel", kViews};

}  // namespace qv::person_unlock
