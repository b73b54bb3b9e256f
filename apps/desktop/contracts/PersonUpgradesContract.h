#pragma once

#include "PanelContract.h"

// The current baby's upgrade list in the dock and the buy-amount button beside the tap pad.
namespace qv::person_upgrades {

inline constexpr ViewName kPanel{"PersonUpgradesUI/panel"};
inline constexpr ViewName kMainPanels{"UIManager/mainPanelsAnimtor"};
inline constexpr ViewName kScroll{"UIManager/srollRect", ViewUse::Edit};
inline constexpr ViewName kBuyAmountButton{"UIManager/m_maxBuyButton", ViewUse::Click};
inline constexpr ViewName kBuyAmountText{"UIManager/m_maxBuyText"};

// One of each per upgrade row: a baby has twelve upgrades.
inline constexpr IndexRange kRows{12, 12};
inline constexpr IndexedViewName kRowPanels{"PersonUpgradesUI/upgradePanels/{}", kRows};
inline constexpr IndexedViewName kCompletePanels{"PersonUpgradesUI/completeUpgradePanels/{}", kRows};
inline constexpr IndexedViewName kRequirementPanels{"PersonUpgradesUI/requirementPanels/{}", kRows};
inline constexpr IndexedViewName kButtons{"PersonUpgradesUI/upgradeButtons/{}", kRows, {}, ViewUse::Click};
inline constexpr IndexedViewName kPrices{"PersonUpgradesUI/priceTexts/{}", kRows};
inline constexpr IndexedViewName kProgressTexts{"PersonUpgradesUI/progressTexts/{}", kRows};
inline constexpr IndexedViewName kIncomes{"PersonUpgradesUI/energyInSecTexts/{}", kRows};
inline constexpr IndexedViewName kIncomeAdds{"PersonUpgradesUI/energyInSecAddTexts/{}", kRows};
inline constexpr IndexedViewName kMaxIncomes{"PersonUpgradesUI/maxIncomeTexts/{}", kRows};
inline constexpr IndexedViewName kBars{"PersonUpgradesUI/progressBarsImages/{}", kRows};
inline constexpr IndexedViewName kIcons{"PersonUpgradesUI/upgradeIconImages/{}", kRows};
inline constexpr IndexedViewName kNames{"PersonUpgradesUI/upgradeNameTexts/{}", kRows};
// Under each buy button: how long until its price is covered at the present income ("in 42 sec").
inline constexpr IndexedViewName kAffordTexts{"StatisticsUI/personUpgradeAffordTexts/{}", kRows};
// What a locked row waits for: the required upgrades' pictures and levels, up to four a row.
inline constexpr IndexRange kRequirementSlots{2, 4};
inline constexpr IndexedViewName kRequirementTags{"PersonUpgradesUI/requirementsTexts/{}/{}/tag", kRows,
                                                  kRequirementSlots};
inline constexpr IndexedViewName kRequirementNumbers{"PersonUpgradesUI/requirementsTexts/{}/{}/number", kRows,
                                                     kRequirementSlots};

// A requirement's level after the required upgrade's name ("Lv. %@").
inline constexpr TextName kRequirementLevel{"inPanels.requirementLevel"};

inline constexpr ViewName kViews[] = {kPanel, kMainPanels, kScroll, kBuyAmountButton, kBuyAmountText};
inline constexpr IndexedViewName kLists[] = {
    kRowPanels,       kCompletePanels,     kRequirementPanels, kButtons, kPrices, kProgressTexts,
    kIncomes,         kIncomeAdds,         kMaxIncomes,        kBars,    kIcons,  kNames,
    kRequirementTags, kRequirementNumbers, kAffordTexts};
inline constexpr TextName kTexts[] = {kRequirementLevel};
inline constexpr PanelContract kContract{"PersonUpgradesPanel", kViews, kLists, {}, kTexts};

}  // namespace qv::person_upgrades
