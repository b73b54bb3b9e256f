#pragma once

#include "PanelContract.h"

// The gains that float up from the tap pad: the game's pool of eight floating texts.
namespace qv::floating_text {

inline constexpr IndexedViewName kTexts{"UIManager/floatingText/{}", {8, 8}};

inline constexpr IndexedViewName kLists[] = {kTexts};
inline constexpr PanelContract kContract{"FloatingTextPanel", {}, kLists};

}  // namespace qv::floating_text
