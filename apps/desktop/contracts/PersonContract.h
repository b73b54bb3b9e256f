#pragma once

#include "PanelContract.h"

// The person in the middle of the screen: every person of the scene has a model (with its animator at the
// same path) and the view of her earlier baby beside her.
namespace qv::person {

inline constexpr ViewFamily kModels{"Person.", "model", 1};
inline constexpr ViewFamily kBabyGo{"Person.", "babyGo", 1};

inline constexpr ViewFamily kFamilies[] = {kModels, kBabyGo};
inline constexpr PanelContract kContract{"PersonPanel", {}, {}, kFamilies};

}  // namespace qv::person
