#pragma once

#include "PanelContract.h"
#include "tutorial/TutorialViews.h"

// The tutorial over the game screen: the dimmed screen with the one live control left clear, its pulsing
// highlight and pointing finger, and the hint; the cards of the way back and of the baby-info hint.
namespace qv::tutorial_overlay {

inline constexpr ViewName kBackground{TutorialViews::kBackground};
inline constexpr ViewName kLiveControl{TutorialViews::kLiveControl};
inline constexpr ViewName kHint{TutorialViews::kHintText};
inline constexpr ViewName kBackPanel{TutorialViews::kBackToPersonPanel};
inline constexpr ViewName kBackButton{TutorialViews::kBackToPersonButton};
inline constexpr ViewName kBabyInfoPanel{TutorialViews::kBabyInfoPanel};
inline constexpr ViewName kBabyInfoButton{TutorialViews::kBabyInfoButton};
inline constexpr ViewName kBabyMass{TutorialViews::kBabyMassText};
inline constexpr ViewName kBabyHeight{TutorialViews::kBabyHeightText};
inline constexpr ViewName kFirstPrice{TutorialViews::kFirstPriceText};
inline constexpr ViewName kFourthPrice{TutorialViews::kFourthPriceText};
// With the controls a step may let through, drawn by their own panels; the overlay leaves them clear.
inline constexpr ViewName kViews[] = {kBackground,
                                      kLiveControl,
                                      kHint,
                                      kBackPanel,
                                      kBabyInfoPanel,
                                      kBabyMass,
                                      kBabyHeight,
                                      kFirstPrice,
                                      kFourthPrice,
                                      {TutorialViews::kStepControls[0]},
                                      {TutorialViews::kStepControls[1]},
                                      {TutorialViews::kStepControls[2]},
                                      {TutorialViews::kStepControls[3]},
                                      {TutorialViews::kStepControls[4]},
                                      {TutorialViews::kStepControls[5]},
                                      {TutorialViews::kStepControls[6]},
                                      {TutorialViews::kMaxButton},
                                      {TutorialViews::kRoomButton},
                                      {TutorialViews::kBedButton},
                                      kBackButton,
                                      kBabyInfoButton};
inline constexpr PanelContract kContract{.panel = "TutorialOverlayPanel", .views = kViews};

}  // namespace qv::tutorial_overlay
