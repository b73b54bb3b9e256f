#pragma once

#include <imgui.h>

#include "Palette.h"

namespace qv {

// The window's look: the colours of the palette in use, rounded panels, and the Dear ImGui style that
// matches them. Panels name colours only through these; the palette can be changed between frames.
struct Theme {
    static void Use(Palette::Kind kind);
    static Palette::Kind InUse() { return s_kind; }

private:
    static inline Palette s_active = kStandardPalette;
    static inline Palette::Kind s_kind = Palette::Kind::Standard;

public:
    // Background gradient of the phone column, top to bottom.
    static inline const ImU32& kSkyTop = s_active.skyTop;
    static inline const ImU32& kSkyBottom = s_active.skyBottom;
    static inline const ImU32& kBackdrop = s_active.backdrop;  // outside the column
    static inline const ImU32& kFloor = s_active.floor;

    static inline const ImU32& kCard = s_active.card;
    static inline const ImU32& kCardBorder = s_active.cardBorder;
    static inline const ImU32& kCardFace = s_active.cardFace;    // a pop-up's sheet
    static inline const ImU32& kCardGlass = s_active.cardGlass;  // the start screens' cards
    static inline const ImU32& kShadow = s_active.shadow;
    static inline const ImU32& kText = s_active.text;
    static inline const ImU32& kTextSoft = s_active.textSoft;
    static inline const ImU32& kTextOnAccent = s_active.textOnAccent;

    static inline const ImU32& kEnergy = s_active.energy;
    static inline const ImU32& kEnergyDeep = s_active.energyDeep;
    static inline const ImU32& kEnergyGlow = s_active.energyGlow;
    static inline const ImU32& kDiamond = s_active.diamond;
    static inline const ImU32& kDiamondDeep = s_active.diamondDeep;
    static inline const ImU32& kDiamondGlow = s_active.diamondGlow;
    static inline const ImU32& kIncome = s_active.income;
    static inline const ImU32& kIncomeInk = s_active.incomeInk;  // income written on white
    static inline const ImU32& kPink = s_active.pink;
    static inline const ImU32& kPinkDeep = s_active.pinkDeep;
    static inline const ImU32& kLavender = s_active.lavender;
    static inline const ImU32& kLavenderWash = s_active.lavenderWash;
    static inline const ImU32& kDisabled = s_active.disabled;

    static inline const ImU32& kAffordable = s_active.affordable;      // a price the player can pay
    static inline const ImU32& kUnaffordable = s_active.unaffordable;  // a button that takes no press
    static inline const ImU32& kUnaffordableRim = s_active.unaffordableRim;
    static inline const ImU32& kLocked = s_active.locked;          // a row not open yet
    static inline const ImU32& kLockedTint = s_active.lockedTint;  // mixed into a locked row's icon
    static inline const ImU32& kDone = s_active.done;              // a row bought to its end
    static inline const ImU32& kDoneBadge = s_active.doneBadge;    // "owned", "max"
    static inline const ImU32& kProgress = s_active.progress;      // bars, filling
    static inline const ImU32& kProgressDeep = s_active.progressDeep;
    static inline const ImU32& kTrack = s_active.track;  // behind a bar
    static inline const ImU32& kRowBorder = s_active.rowBorder;
    static inline const ImU32& kClaimed = s_active.claimed;  // a day's reward already taken
    static inline const ImU32& kDue = s_active.due;          // the day's reward to take now

    static inline const ImU32& kHoverFace = s_active.hoverFace;
    static inline const ImU32& kPaleButton = s_active.paleButton;
    static inline const ImU32& kIdleButton = s_active.idleButton;  // a bar button with nothing to say
    static inline const ImU32& kCloseHover = s_active.closeHover;
    static inline const ImU32& kPriceInk = s_active.priceInk;    // the gain under a price
    static inline const ImU32& kFaceShade = s_active.faceShade;  // mixed into a button's lower edge
    static inline const ImU32& kDim = s_active.dim;              // over the game behind a spotlight
    static inline const ImU32& kChosen = s_active.chosen;        // the tab picked now
    static inline const ImU32& kAlert = s_active.alert;          // something new behind a tab
    static inline const ImU32 (&kWedges)[4] = s_active.wedges;   // the roulette's wedges in turn
    static inline const ImU32& kFocus = s_active.focus;          // the keyboard's focus ring
    static inline const ImU32& kBabySkin = s_active.babySkin;
    static inline const ImU32& kWomb = s_active.womb;
    static inline const ImU32& kBoy = s_active.boy;  // a baby boy's colour, a girl's below
    static inline const ImU32& kGirl = s_active.girl;
    static inline const ImU32& kDiamondLit = s_active.diamondLit;  // a diamond on a button that takes a press
    static inline const ImU32& kLockedChip = s_active.lockedChip;  // a requirement not met yet
    static inline const ImU32& kCellRim = s_active.cellRim;        // a decor cell not in use
    static inline const ImU32& kOfferGlow = s_active.offerGlow;    // behind an offer that is not diamonds
    static inline const ImU32& kNewSlot = s_active.newSlot;        // the seat of the next person to buy

    static constexpr float kRounding = 18.0f;  // design pixels

    // Sets the Dear ImGui style (the debug overlay and later dialogs) for the window's scale.
    static void Apply(ImGuiStyle& style, float scale);
    // `color` with its alpha multiplied by `alpha` (0…1).
    static ImU32 Fade(ImU32 color, float alpha);
    // Straight mix of two colours.
    static ImU32 Mix(ImU32 a, ImU32 b, float t);
};

}  // namespace qv
