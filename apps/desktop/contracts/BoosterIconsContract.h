#pragma once

#include "PanelContract.h"

// The booster icons beside the woman, their running countdowns, the diamonds offer's icon and the marks of a
// running booster (the hand tapping the pad, the doubled energy).
namespace qv::booster_icons {

inline constexpr ViewName kAutoClickIcon{"BonusUI.AutoClick/openBonusPanelButton", ViewUse::Click};
inline constexpr ViewName kAutoClickTimer{"BonusUI.AutoClick/timerPanel"};
inline constexpr ViewName kAutoClickTime{"BonusUI.AutoClick/timerText"};
inline constexpr ViewName kEnergyX2Icon{"BonusUI.EnergyX2/openBonusPanelButton", ViewUse::Click};
inline constexpr ViewName kEnergyX2Timer{"BonusUI.EnergyX2/timerPanel"};
inline constexpr ViewName kEnergyX2Time{"BonusUI.EnergyX2/timerText"};
inline constexpr ViewName kAddEnergyIcon{"BonusUI.AddEnergy/openBonusPanelButton", ViewUse::Click};
inline constexpr ViewName kDiamondsIcon{"AddDiamondsBooster/openBonusPanelButton", ViewUse::Click};
inline constexpr ViewName kEnergyX2Mark{"EnergyX2Script/indicator"};
inline constexpr ViewName kAutoClickMark{"AutoclickScript/indicator"};
inline constexpr ViewName kTapButton{"UIManager/energyEarnButton"};

inline constexpr ViewName kViews[] = {kAutoClickIcon, kAutoClickTimer, kAutoClickTime, kEnergyX2Icon,
                                      kEnergyX2Timer, kEnergyX2Time,   kAddEnergyIcon, kDiamondsIcon,
                                      kEnergyX2Mark,  kAutoClickMark,  kTapButton};
inline constexpr PanelContract kContract{"BoosterIconsPanel", kViews};

}  // namespace qv::booster_icons
