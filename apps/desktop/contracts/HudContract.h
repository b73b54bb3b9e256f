/*
 * Gathers the views of the top readouts, all owned by UIManager, and two texts into one contract.
 */
#pragma once

#include "PanelContract.h"

// The readouts at the top of the screen.
namespace qv::hud {

inline constexpr ViewName kEnergyText{"UIManager/energyText"};
inline constexpr ViewName kDiamondsText{"UIManager/diamondsText"};
inline constexpr ViewName kDiamondsPanel{"UIManager/diamondsPanel"};
inline constexpr ViewName kIncomeText{"UIManager/passiveEnergyText"};
inline constexpr ViewName kDecorText{"UIManager/decorProcentText"};
inline constexpr ViewName kDecorPanel{"UIManager/decorProcentPanel"};
inline constexpr ViewName kWeekText{"UIManager/currentWeekText"};
inline constexpr ViewName kProgressBar{"UIManager/progressBarImage"};

// The singular has a key of its own, so the choice between the two texts falls to the code that
// shows the count.
inline constexpr TextName kLevelsToGo{"inPanels.levelsToNextWeek"};
inline constexpr TextName kOneLevelToGo{"inPanels.oneLevelToNextWeek"};

inline constexpr ViewName kViews[] = {kEnergyText, kDiamondsText, kDiamondsPanel, kIncomeText,
                                      kDecorText,  kDecorPanel,   kWeekText,      kProgressBar};
inline constexpr TextName kTexts[] = {kLevelsToGo, kOneLevelToGo};
// The two empty braces stand for no indexed lists and no families, and keep kTexts in the fifth
// place.
inline constexpr PanelContract kContract{"HudPanel", kViews, {}, {}, kTexts};

}  // namespace qv::hud
