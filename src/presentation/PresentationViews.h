#pragma once

#include <string_view>

// The view paths of the presentation, declared once: the game sets them and the window draws them.
namespace qv::PresentationViews {

// The current woman's newborn: `text` the name given to it, `active` while it is born and named; bool
// "IsBoy". Shown on the stage and on the baby card after the naming.
inline constexpr std::string_view kBabyName = "BabyNameTag/nameText";
inline constexpr std::string_view kIsBoy = "IsBoy";

// The reward bursts (their views made at the first reward): each spark `particles/<i>` (i below
// EffectsCoffeeManager::kPoolSize) is active while
// it flies, at `transform.position` in design pixels, `transform.scale.x` its size, `fill` how far its
// flight to the counter has gone (0 while it sprays).
inline constexpr std::string_view kEnergyBurst = "EffectsCoffeeManager.Energy";
inline constexpr std::string_view kDiamondBurst = "EffectsCoffeeManager.Diamonds";
inline constexpr std::string_view kBurstParticles = "particles";
// The HUD's views whose "IsPlay" starts them (fired when a reward is credited).
inline constexpr std::string_view kEnergyPlay = "UIManager/energyCoffeePS";
inline constexpr std::string_view kDiamondPlay = "UIManager/diamondCoffeePS";
// Where the bursts fly: the counters' icons in the HUD, in design pixels.
inline constexpr float kEnergyIconX = 48.0f, kEnergyIconY = 34.0f;
inline constexpr float kDiamondIconX = 300.0f, kDiamondIconY = 34.0f;

}  // namespace qv::PresentationViews
