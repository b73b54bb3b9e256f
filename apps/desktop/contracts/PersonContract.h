#pragma once

#include "PanelContract.h"
#include "presentation/PresentationViews.h"

// The person in the middle of the screen: every person of the scene has a model (with its animator at the
// same path) and the view of her earlier baby beside her.
namespace qv::person {

inline constexpr ViewFamily kModels{"Person.", "model", 1};
inline constexpr ViewFamily kBabyGo{"Person.", "babyGo", 1};

// The newborn's name and sex, shown under her once the baby is named.
inline constexpr ViewName kBabyName{PresentationViews::kBabyName};

inline constexpr ViewName kViews[] = {kBabyName};
inline constexpr ViewFamily kFamilies[] = {kModels, kBabyGo};
inline constexpr PanelContract kContract{"PersonPanel", kViews, {}, kFamilies};

}  // namespace qv::person
