/*
 * Fixes the view paths and text keys behind the pop-up at compile time and bundles them into one
 * contract. Single names come first, then the arrays that collect them, then kContract built from
 * those arrays, so a name left out of the arrays does not reach the contract. The pulse and the
 * embryos are taken from the baby card's namespace instead of being declared a second time.
 */
#pragma once

#include "PanelContract.h"
#include "contracts/BabyContract.h"

// The baby information pop-up.
namespace qv::baby_details {

inline constexpr ViewName kPanel{"BabyInfoPanel/panel"};
inline constexpr ViewName kCloseButton{"BabyInfoPanel/closeButton", ViewUse::Click};
inline constexpr ViewName kWeekNumber{"BabyInfoPanel/currentWeekNumText"};
inline constexpr ViewName kWeight{"BabyInfoPanel/weightText"};
// Inside this namespace a plain kHeight is this text; the card's own height text has another path
// and needs baby::kHeight.
inline constexpr ViewName kHeight{"BabyInfoPanel/heightText"};
inline constexpr ViewName kSizeLikeText{"BabyInfoPanel/sizeLikeText"};
inline constexpr ViewName kInfoText{"BabyInfoPanel/infoText"};
inline constexpr ViewName kInfoButton{"BabyInfoPanel/infoButton", ViewUse::Click};
inline constexpr ViewName kParticles{"BabyInfoPanel/particles"};
// What the baby is as big as: one picture per week.
inline constexpr IndexedViewName kSizeLikeImages{"BabyInfoPanel/sizeLikeImages/{}", {40, 64}};

inline constexpr TextName kTitle{"babySize.babySize"};
inline constexpr TextName kWeekWord{"inPanels.weekWord"};
inline constexpr TextName kWeightLabel{"babySize.weight"};
inline constexpr TextName kWeightUnit{"babySize.gramUnits"};
inline constexpr TextName kLengthLabel{"babySize.length"};
inline constexpr TextName kLengthUnit{"babySize.mmUnits"};
inline constexpr TextName kLengthCaption{"babySize.lengthDes"};

inline constexpr ViewName kViews[] = {kPanel,        kCloseButton, kWeekNumber, kWeight,    kHeight,
                                      kSizeLikeText, kInfoText,    kInfoButton, kParticles, baby::kPuls};
inline constexpr IndexedViewName kLists[] = {kSizeLikeImages, baby::kEmbryos};
inline constexpr TextName kTexts[] = {kTitle,       kWeekWord,   kWeightLabel,  kWeightUnit,
                                      kLengthLabel, kLengthUnit, kLengthCaption};
// The empty braces hold the families slot, where PersonContract.h passes kFamilies, so that kTexts
// lands in the slot after it.
inline constexpr PanelContract kContract{"BabyDetailsPanel", kViews, kLists, {}, kTexts};

}  // namespace qv::baby_details
