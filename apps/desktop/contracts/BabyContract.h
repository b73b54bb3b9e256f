#pragma once

#include "PanelContract.h"
#include "contracts/MainButtonsContract.h"
#include "presentation/PresentationViews.h"

// The baby card in the top right of the stage.
namespace qv::baby {

inline constexpr ViewName kBabyPanel{"BabyUI/babyPanel"};
inline constexpr ViewName kNewBabyPanel{"BabyUI/newBabyPanel"};
inline constexpr ViewName kCompletePanel{"BabyUI/completePanel"};
inline constexpr ViewName kHeight{"BabyUI/babyHeightText"};
inline constexpr ViewName kMass{"BabyUI/babyMassText"};
inline constexpr ViewName kPuls{"BabyUI/babyPuls"};
inline constexpr ViewName kLevelUpPrice{"UIManager/babyLevelUpPriceText"};
// The newborn's name and sex (bool "IsBoy"), once named.
inline constexpr ViewName kBabyName{PresentationViews::kBabyName};
// The embryo of each phase, each with its animator ("Phase") at the same path.
inline constexpr IndexedViewName kEmbryos{"BabyUI/babyEmbrions/{}", {8, 16}};

inline constexpr ViewName kViews[] = {kBabyPanel, kNewBabyPanel, kCompletePanel, kHeight,
                                      kMass,      kBabyName,     kPuls,          main_buttons::kOpenBabyInfo};
inline constexpr IndexedViewName kLists[] = {kEmbryos};
inline constexpr PanelContract kContract{"BabyPanel", kViews, kLists};

}  // namespace qv::baby
