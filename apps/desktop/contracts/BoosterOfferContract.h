/*
 * Generates the same five view names for four offers from one macro, then gathers them with the
 * shared texts into one contract. The macro is undefined after its last use, so it does not leak
 * into files that include this header. The arrays spell the generated names out by hand, so a new
 * offer needs both a macro line and its five entries in kViews.
 */
#pragma once

#include "PanelContract.h"

// The offer of each booster and of the free diamonds, while its "panelAnimator" "IsOpen" is on.
namespace qv::booster_offer {

// The prefix is pasted onto a fixed ending, and owner must be a string literal because it merges
// with the literal next to it: kAutoClick with "BonusUI.AutoClick" gives kAutoClickAnimator with
// the path "BonusUI.AutoClick/panelAnimator".
#define QV_BOOSTER_OFFER_VIEWS(prefix, owner)                                      \
    inline constexpr ViewName prefix##Animator{owner "/panelAnimator"};            \
    inline constexpr ViewName prefix##Description{owner "/descriptionText"};       \
    inline constexpr ViewName prefix##Watch{owner "/watchButton", ViewUse::Click}; \
    inline constexpr ViewName prefix##Claim{owner "/claimButton", ViewUse::Click}; \
    inline constexpr ViewName prefix##Close{owner "/closeButton", ViewUse::Click};

QV_BOOSTER_OFFER_VIEWS(kAutoClick, "BonusUI.AutoClick")
QV_BOOSTER_OFFER_VIEWS(kEnergyX2, "BonusUI.EnergyX2")
QV_BOOSTER_OFFER_VIEWS(kAddEnergy, "BonusUI.AddEnergy")
QV_BOOSTER_OFFER_VIEWS(kDiamonds, "AddDiamondsBooster")
#undef QV_BOOSTER_OFFER_VIEWS

inline constexpr TextName kAutoClickTitle{"autoclick.autoclick"};
inline constexpr TextName kEnergyX2Title{"energyX2.energyX2"};
inline constexpr TextName kAddEnergyTitle{"energy.energy"};
inline constexpr TextName kFree{"global.free"};
inline constexpr TextName kWatch{"global.watch"};
inline constexpr TextName kClaim{"global.claim"};

inline constexpr ViewName kViews[] = {
    kAutoClickAnimator, kAutoClickDescription, kAutoClickWatch, kAutoClickClaim, kAutoClickClose,
    kEnergyX2Animator,  kEnergyX2Description,  kEnergyX2Watch,  kEnergyX2Claim,  kEnergyX2Close,
    kAddEnergyAnimator, kAddEnergyDescription, kAddEnergyWatch, kAddEnergyClaim, kAddEnergyClose,
    kDiamondsAnimator,  kDiamondsDescription,  kDiamondsWatch,  kDiamondsClaim,  kDiamondsClose};
inline constexpr TextName kTexts[] = {kAutoClickTitle, kEnergyX2Title, kAddEnergyTitle,
                                      kFree,           kWatch,         kClaim};
inline constexpr PanelContract kContract{.panel = "BoosterOfferPanel", .views = kViews, .texts = kTexts};

}  // namespace qv::booster_offer
