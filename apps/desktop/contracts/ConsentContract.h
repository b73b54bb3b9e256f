/*
 * Names the views and texts of two forms of the consent panel and joins them in one contract. The
 * forms differ by the owner in their paths, GDPRManager and GDPRInGameManager, so the same control
 * has a separate key in each and code must pick the right set. The texts are declared once and are
 * not split between the forms.
 */
#pragma once

#include "PanelContract.h"

// The consent screen before the first game screen (the loading scene's), and the same panel inside the game,
// opened from the settings.
namespace qv::consent {

inline constexpr ViewName kPanel{"GDPRManager/gdprPanel"};
// Both toggles are declared without ViewUse::Click and so keep the default use, unlike the buttons
// around them.
inline constexpr ViewName kToggle{"GDPRManager/acceptToggle"};
inline constexpr ViewName kAccept{"GDPRManager/acceptButton", ViewUse::Click};
inline constexpr ViewName kOk{"GDPRManager/okButton", ViewUse::Click};
inline constexpr ViewName kTerms{"GDPRManager/termsOfUseLinkButton", ViewUse::Click};
inline constexpr ViewName kPrivacy{"GDPRManager/privacyPolicyLinkButton", ViewUse::Click};

// The same controls as above under the second owner, plus a close button, which the first form
// does not have.
inline constexpr ViewName kInGamePanel{"GDPRInGameManager/gdprPanel"};
inline constexpr ViewName kInGameToggle{"GDPRInGameManager/acceptToggle"};
inline constexpr ViewName kInGameAccept{"GDPRInGameManager/acceptButton", ViewUse::Click};
inline constexpr ViewName kInGameOk{"GDPRInGameManager/okButton", ViewUse::Click};
inline constexpr ViewName kInGameClose{"GDPRInGameManager/closeButton", ViewUse::Click};
inline constexpr ViewName kInGameTerms{"GDPRInGameManager/termsOfUseLinkButton", ViewUse::Click};
inline constexpr ViewName kInGamePrivacy{"GDPRInGameManager/privacyPolicyLinkButton", ViewUse::Click};

inline constexpr TextName kTitle{"consent.title"};
inline constexpr TextName kText{"consent.text"};
inline constexpr TextName kAcceptTerms{"consent.acceptTerms"};
// This and kPrivacyPolicy are text keys; the link buttons themselves are the views kTerms and
// kPrivacy.
inline constexpr TextName kTermsOfUse{"consent.termsOfUse"};
inline constexpr TextName kPrivacyPolicy{"consent.privacyPolicy"};
inline constexpr TextName kConfirm{"consent.confirm"};
inline constexpr TextName kPrivacyTitle{"consent.consentSettings"};

inline constexpr ViewName kViews[] = {kPanel,       kToggle,      kAccept,       kOk,           kTerms,
                                      kPrivacy,     kInGamePanel, kInGameToggle, kInGameAccept, kInGameOk,
                                      kInGameClose, kInGameTerms, kInGamePrivacy};
inline constexpr TextName kTexts[] = {kTitle,         kText,    kAcceptTerms, kTermsOfUse,
                                      kPrivacyPolicy, kConfirm, kPrivacyTitle};
inline constexpr PanelContract kContract{.panel = "ConsentPanel", .views = kViews, .texts = kTexts};

}  // namespace qv::consent
