/*
 * Names what the upgrades panel shows and clicks, and hands it over as one contract. The names are
 * laid out row by row: three general upgrades under the GeneralUpgradesUI owner, then four groups
 * under GroupsUpgradesUI, with eight views and one title text in each row. The affordability texts
 * come from a third owner, StatisticsUI, as two indexed lists whose lengths match the two kinds of
 * row. The arrays at the end repeat the names in the order of declaration, and kContract is built
 * from them.
 */
#pragma once

#include "PanelContract.h"

// The upgrades panel in the dock: the three general upgrades, then the four groups.
namespace qv::general_upgrades {

inline constexpr ViewName kPanel{"GeneralUpgradesUI/panel"};

// The path strings are keys, so their spelling counts letter by letter. It varies from row to row,
// tapUprgadeButton here but offlineTimeUpgradeButton in the next, so copy a path as it stands and
// do not build it from the pattern of another row. Correcting the spelling in this header alone
// would make a different key.
inline constexpr ViewName kTapButton{"GeneralUpgradesUI/tapUprgadeButton", ViewUse::Click};
// A second button of the same row, with a view of its own beside the buy button. The three general
// rows have one; the four group rows do not.
inline constexpr ViewName kTapVideoButton{"GeneralUpgradesUI/adsTapUprgadeButton", ViewUse::Click};
inline constexpr ViewName kTapPrice{"GeneralUpgradesUI/tapUgradePriceText"};
inline constexpr ViewName kTapDescription{"GeneralUpgradesUI/tapUpDescriptionText"};
inline constexpr ViewName kTapIcon{"GeneralUpgradesUI/tapUpragdeIconImage"};
// The gain and its plate are two separate views, as is the current value below, so code that shows
// or hides the gain has to deal with the plate by its own name.
inline constexpr ViewName kTapGain{"GeneralUpgradesUI/tapGreenValueText"};
inline constexpr ViewName kTapGainPlate{"GeneralUpgradesUI/tapGreenValuePlate"};
inline constexpr ViewName kTapCurrent{"GeneralUpgradesUI/tapCurrentValueText"};
// The row's title is a text key, while its description is a view: the two are different types and
// go into different arrays, kTexts and kViews.
inline constexpr TextName kTapTitle{"generalUpgrades.activityTap"};

// The same eight views as the tap row, in the same order, so the rows can be compared line by line
// when one of them changes.
inline constexpr ViewName kOfflineTimeButton{"GeneralUpgradesUI/offlineTimeUpgradeButton", ViewUse::Click};
inline constexpr ViewName kOfflineTimeVideoButton{"GeneralUpgradesUI/adsOfflineTimeUprgadeButton",
                                                  ViewUse::Click};
inline constexpr ViewName kOfflineTimePrice{"GeneralUpgradesUI/offlineTimeUpgradePriceText"};
inline constexpr ViewName kOfflineTimeDescription{"GeneralUpgradesUI/offlineTimeDescriptionText"};
inline constexpr ViewName kOfflineTimeIcon{"GeneralUpgradesUI/offlineTimeUpragdeIconImage"};
inline constexpr ViewName kOfflineTimeGain{"GeneralUpgradesUI/offlineTimeGreenValueText"};
inline constexpr ViewName kOfflineTimeGainPlate{"GeneralUpgradesUI/offlineTimeGreenValuePlate"};
inline constexpr ViewName kOfflineTimeCurrent{"GeneralUpgradesUI/offlineTimeCurrentValueText"};
inline constexpr TextName kOfflineTimeTitle{"generalUpgrades.offlineTimeBonus"};

inline constexpr ViewName kBonusInMinButton{"GeneralUpgradesUI/bonusInMinUpgradeButton", ViewUse::Click};
inline constexpr ViewName kBonusInMinVideoButton{"GeneralUpgradesUI/adsBonusInMinUprgadeButton",
                                                 ViewUse::Click};
inline constexpr ViewName kBonusInMinPrice{"GeneralUpgradesUI/bonusInMinUpgradePriceText"};
inline constexpr ViewName kBonusInMinDescription{"GeneralUpgradesUI/bonusInMinDescriptionText"};
inline constexpr ViewName kBonusInMinIcon{"GeneralUpgradesUI/bonusInMinUpragdeIconImage"};
inline constexpr ViewName kBonusInMinGain{"GeneralUpgradesUI/bonusInMinGreenValueText"};
inline constexpr ViewName kBonusInMinGainPlate{"GeneralUpgradesUI/bonusInMinGreenValuePlate"};
inline constexpr ViewName kBonusInMinCurrent{"GeneralUpgradesUI/bonusInMinCurrentValueText"};
// The key does not follow the constant's name: BonusInMin in the views goes with offlineEarning in
// the texts, so search for both when tracing this row.
inline constexpr TextName kBonusInMinTitle{"generalUpgrades.offlineEarning"};

// From here on the owner is GroupsUpgradesUI. A group row also has eight views, but a requirements
// text takes the place of the video button, so code written for a general row cannot be reused
// here by swapping the prefix alone.
inline constexpr ViewName kDietButton{"GroupsUpgradesUI/dietUprgadeButton", ViewUse::Click};
inline constexpr ViewName kDietPrice{"GroupsUpgradesUI/dietUgradePriceText"};
inline constexpr ViewName kDietDescription{"GroupsUpgradesUI/dietDescriptionText"};
// A text apart from the description, found in the group rows and not in the general ones.
inline constexpr ViewName kDietRequirements{"GroupsUpgradesUI/dietRequirementsText"};
inline constexpr ViewName kDietIcon{"GroupsUpgradesUI/dietUpragdeIconImage"};
inline constexpr ViewName kDietGain{"GroupsUpgradesUI/dietGreenValueText"};
inline constexpr ViewName kDietGainPlate{"GroupsUpgradesUI/dietGreenValuePlate"};
inline constexpr ViewName kDietCurrent{"GroupsUpgradesUI/dietCurrentValueText"};
// Another key that differs from its constant: the views say diet, the text says ration. The other
// three groups use the same word in both.
inline constexpr TextName kDietTitle{"groupUpgrades.ration"};

inline constexpr ViewName kLeisureButton{"GroupsUpgradesUI/leisureUpgradeButton", ViewUse::Click};
inline constexpr ViewName kLeisurePrice{"GroupsUpgradesUI/leisureUpgradePriceText"};
inline constexpr ViewName kLeisureDescription{"GroupsUpgradesUI/leisureDescriptionText"};
inline constexpr ViewName kLeisureRequirements{"GroupsUpgradesUI/leisureRequirementsText"};
inline constexpr ViewName kLeisureIcon{"GroupsUpgradesUI/leisureUpragdeIconImage"};
inline constexpr ViewName kLeisureGain{"GroupsUpgradesUI/leisureGreenValueText"};
inline constexpr ViewName kLeisureGainPlate{"GroupsUpgradesUI/leisureGreenValuePlate"};
inline constexpr ViewName kLeisureCurrent{"GroupsUpgradesUI/leisureCurrentValueText"};
inline constexpr TextName kLeisureTitle{"groupUpgrades.leisure"};

inline constexpr ViewName kPhysicalButton{"GroupsUpgradesUI/physicalUpgradeButton", ViewUse::Click};
inline constexpr ViewName kPhysicalPrice{"GroupsUpgradesUI/physicalUpgradePriceText"};
inline constexpr ViewName kPhysicalDescription{"GroupsUpgradesUI/physicalDescriptionText"};
inline constexpr ViewName kPhysicalRequirements{"GroupsUpgradesUI/physicalRequirementsText"};
inline constexpr ViewName kPhysicalIcon{"GroupsUpgradesUI/physicalUpragdeIconImage"};
inline constexpr ViewName kPhysicalGain{"GroupsUpgradesUI/physicalGreenValueText"};
inline constexpr ViewName kPhysicalGainPlate{"GroupsUpgradesUI/physicalGreenValuePlate"};
inline constexpr ViewName kPhysicalCurrent{"GroupsUpgradesUI/physicalCurrentValueText"};
inline constexpr TextName kPhysicalTitle{"groupUpgrades.physical"};

// The last of the four group rows. A fifth would need its eight views, a title, entries in kViews
// and kTexts, and a longer range in kGroupWaits.
inline constexpr ViewName kRelaxationButton{"GroupsUpgradesUI/relaxationUpgradeButton", ViewUse::Click};
inline constexpr ViewName kRelaxationPrice{"GroupsUpgradesUI/relaxationUpgradePriceText"};
inline constexpr ViewName kRelaxationDescription{"GroupsUpgradesUI/relaxationDescriptionText"};
inline constexpr ViewName kRelaxationRequirements{"GroupsUpgradesUI/relaxationRequirementsText"};
inline constexpr ViewName kRelaxationIcon{"GroupsUpgradesUI/relaxationUpragdeIconImage"};
inline constexpr ViewName kRelaxationGain{"GroupsUpgradesUI/relaxationGreenValueText"};
inline constexpr ViewName kRelaxationGainPlate{"GroupsUpgradesUI/relaxationGreenValuePlate"};
inline constexpr ViewName kRelaxationCurrent{"GroupsUpgradesUI/relaxationCurrentValueText"};
inline constexpr TextName kRelaxationTitle{"groupUpgrades.relaxation"};
// One text for the whole panel, not tied to a row; the booster offers declare the same key under
// their own name, kFree.
inline constexpr TextName kFreeLabel{"global.free"};
// Under each buy button: how long until its price is covered at the present income ("in 42 sec").
inline constexpr IndexedViewName kGeneralWaits{"StatisticsUI/generalUpgradeAffordTexts/{}", {3, 3}};
// General and group waits are counted separately, three and four, so an index into one list does
// not carry over to the other: the first group is not the fourth general entry.
inline constexpr IndexedViewName kGroupWaits{"StatisticsUI/groupUpgradeAffordTexts/{}", {4, 4}};

// Holds 57 views: the panel, 3 rows of 8 and 4 rows of 8, which is 1 + 24 + 32. The list is kept
// by hand, and a view that is declared above but forgotten here still compiles while staying out
// of the contract. The count is a quick check after adding or removing a row.
inline constexpr ViewName kViews[] = {kPanel,
                                      kTapButton,
                                      kTapVideoButton,
                                      kTapPrice,
                                      kTapDescription,
                                      kTapIcon,
                                      kTapGain,
                                      kTapGainPlate,
                                      kTapCurrent,
                                      kOfflineTimeButton,
                                      kOfflineTimeVideoButton,
                                      kOfflineTimePrice,
                                      kOfflineTimeDescription,
                                      kOfflineTimeIcon,
                                      kOfflineTimeGain,
                                      kOfflineTimeGainPlate,
                                      kOfflineTimeCurrent,
                                      kBonusInMinButton,
                                      kBonusInMinVideoButton,
                                      kBonusInMinPrice,
                                      kBonusInMinDescription,
                                      kBonusInMinIcon,
                                      kBonusInMinGain,
                                      kBonusInMinGainPlate,
                                      kBonusInMinCurrent,
                                      kDietButton,
                                      kDietPrice,
                                      kDietDescription,
                                      kDietRequirements,
                                      kDietIcon,
                                      kDietGain,
                                      kDietGainPlate,
                                      kDietCurrent,
                                      kLeisureButton,
                                      kLeisurePrice,
                                      kLeisureDescription,
                                      kLeisureRequirements,
                                      kLeisureIcon,
                                      kLeisureGain,
                                      kLeisureGainPlate,
                                      kLeisureCurrent,
                                      kPhysicalButton,
                                      kPhysicalPrice,
                                      kPhysicalDescription,
                                      kPhysicalRequirements,
                                      kPhysicalIcon,
                                      kPhysicalGain,
                                      kPhysicalGainPlate,
                                      kPhysicalCurrent,
                                      kRelaxationButton,
                                      kRelaxationPrice,
                                      kRelaxationDescription,
                                      kRelaxationRequirements,
                                      kRelaxationIcon,
                                      kRelaxationGain,
                                      kRelaxationGainPlate,
                                      kRelaxationCurrent};
// Seven row titles and the shared free label, eight texts in all.
inline constexpr TextName kTexts[] = {kTapTitle,     kOfflineTimeTitle, kBonusInMinTitle, kDietTitle,
                                      kLeisureTitle, kPhysicalTitle,    kRelaxationTitle, kFreeLabel};
inline constexpr IndexedViewName kLists[] = {kGeneralWaits, kGroupWaits};
// Set by position: panel name, views, lists, families, texts. This panel has no families, but the
// empty braces must stay, or kTexts would move into their slot.
inline constexpr PanelContract kContract{"GeneralUpgradesPanel", kViews, kLists, {}, kTexts};

}  // namespace qv::general_upgrades
