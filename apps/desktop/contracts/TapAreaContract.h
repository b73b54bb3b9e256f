#pragma once

#include "PanelContract.h"

// The tap pad below the woman.
namespace qv::tap_area {

inline constexpr ViewName kTapButton{"UIManager/energyEarnButton", ViewUse::Click};

inline constexpr ViewName kViews[] = {kTapButton};
inline constexpr PanelContract kContract{"TapAreaPanel", kViews};

}  // namespace qv::tap_area
