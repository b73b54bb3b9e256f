#pragma once

#include <string_view>

// The view paths of the presentation, declared once: the game sets them and the window draws them.
namespace qv::PresentationViews {

// The current woman's newborn: `text` the name given to it, `active` while it is born and named; bool
// "IsBoy". Shown on the stage and on the baby card after the naming.
inline constexpr std::string_view kBabyName = "BabyNameTag/nameText";
inline constexpr std::string_view kIsBoy = "IsBoy";

}  // namespace qv::PresentationViews
