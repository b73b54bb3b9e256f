#pragma once

#include "PanelContract.h"
#include "contracts/BabyContract.h"

// The birth: the naming pop-up, the confirmation of the next baby and the restart offer in the dock.
namespace qv::birth {

inline constexpr ViewName kNamingAnimator{"CongratulationsPanel/panelAnimator"};
inline constexpr ViewName kNameField{"CongratulationsPanel/inputFieldText", ViewUse::Edit};
inline constexpr ViewName kNamedButton{"CongratulationsPanel/namedButton", ViewUse::Click};
inline constexpr ViewName kGenderText{"CongratulationsPanel/genderText"};
inline constexpr ViewName kNewBabyAnimator{"UIManager/newBabyPanelAnimator"};
inline constexpr ViewName kNewBabyReset{"UIManager/newBabyResetButton", ViewUse::Click};
inline constexpr ViewName kNewBabyClose{"UIManager/newBabyCloseButton", ViewUse::Click};
inline constexpr ViewName kOfferAnimator{"OfferRestartPanel/animator"};
inline constexpr ViewName kRestartButton{"OfferRestartPanel/restartButton", ViewUse::Click};
inline constexpr ViewName kCompleteText{"OfferRestartPanel/completeText"};

inline constexpr TextName kCongratulations{"congratulations.congratulations"};
inline constexpr TextName kGiveName{"congratulations.giveName"};
inline constexpr TextName kNewBaby{"newBaby.newBaby"};
inline constexpr TextName kYouAreExpecting{"newBaby.youAreExpecting"};
// What the next pregnancy keeps and what starts again.
inline constexpr TextName kWhatStays{"newBaby.whatStays"};
// The sex is told by the game's text; the window draws its colour and sign from it.
inline constexpr TextName kItsABoy{"congratulations.itsaBoy"};

inline constexpr ViewName kViews[] = {kNamingAnimator,  kNameField,    kNamedButton,       kGenderText,
                                      kNewBabyAnimator, kNewBabyReset, kNewBabyClose,      kOfferAnimator,
                                      kRestartButton,   kCompleteText, baby::kLevelUpPrice};
inline constexpr TextName kTexts[] = {kCongratulations, kGiveName,  kNewBaby,
                                      kYouAreExpecting, kWhatStays, kItsABoy};
inline constexpr PanelContract kContract{"BirthPanels", kViews, {}, {}, kTexts};

}  // namespace qv::birth
