#pragma once

#include <imgui.h>

namespace qv {

// One full set of the window's colours. The standard set is soft pinks and lavender; the colour-blind
// set keeps the look but moves every colour that says something (can buy, locked, done, progress, the
// two currencies, income) to hues that stay apart for red-green and blue-yellow colour blindness (the
// Okabe-Ito hues), and greys where a state is "nothing to do".
struct Palette {
    enum class Kind { Standard, ColourBlind };

    ImU32 skyTop, skyBottom, backdrop, floor;
    ImU32 card, cardBorder, cardFace, cardGlass, shadow;
    ImU32 text, textSoft, textOnAccent;
    ImU32 energy, energyDeep, energyGlow, diamond, diamondDeep, diamondGlow;
    ImU32 income, incomeInk, pink, pinkDeep, lavender, lavenderWash, disabled;
    // What a button or a row says about itself.
    ImU32 affordable, unaffordable, unaffordableRim, locked, lockedTint, done, doneBadge;
    ImU32 progress, progressDeep, track, rowBorder;
    ImU32 claimed, due;   // a day's reward already taken, the one to take today
    ImU32 chosen, alert;  // the tab picked now, the dot on one with something new
    ImU32 wedges[4];      // the roulette's wedges in turn: each apart from the next
    // Faces of the lighter buttons, the focus ring, and a few shared tints.
    ImU32 hoverFace, paleButton, idleButton, closeHover, priceInk, faceShade, dim, focus;
    ImU32 babySkin, womb;
    // Marks inside the pictures: a baby's sex, a diamond on a button that takes a press, the chip of a
    // requirement not met, the rim of a decor cell not in use, a non-diamond offer's glow, the seat of the
    // next person to buy.
    ImU32 boy, girl, diamondLit, lockedChip, cellRim, offerGlow, newSlot;

    static constexpr const Palette& Of(Kind kind);
};

inline constexpr Palette kStandardPalette{
    .skyTop = IM_COL32(255, 232, 226, 255),
    .skyBottom = IM_COL32(232, 226, 250, 255),
    .backdrop = IM_COL32(74, 60, 92, 255),
    .floor = IM_COL32(246, 214, 222, 255),
    .card = IM_COL32(255, 255, 255, 226),
    .cardBorder = IM_COL32(255, 255, 255, 255),
    .cardFace = IM_COL32(255, 250, 252, 255),
    .cardGlass = IM_COL32(255, 255, 255, 245),
    .shadow = IM_COL32(98, 64, 110, 255),
    .text = IM_COL32(74, 59, 92, 255),
    .textSoft = IM_COL32(132, 116, 150, 255),
    .textOnAccent = IM_COL32(255, 255, 255, 255),
    .energy = IM_COL32(255, 184, 48, 255),
    .energyDeep = IM_COL32(239, 136, 26, 255),
    .energyGlow = IM_COL32(255, 236, 200, 255),
    .diamond = IM_COL32(86, 196, 236, 255),
    .diamondDeep = IM_COL32(52, 140, 214, 255),
    .diamondGlow = IM_COL32(214, 240, 252, 255),
    .income = IM_COL32(98, 196, 150, 255),
    .incomeInk = IM_COL32(58, 160, 112, 255),
    .pink = IM_COL32(245, 139, 168, 255),
    .pinkDeep = IM_COL32(222, 96, 138, 255),
    .lavender = IM_COL32(168, 146, 230, 255),
    .lavenderWash = IM_COL32(236, 230, 252, 255),
    .disabled = IM_COL32(196, 188, 204, 255),
    .affordable = IM_COL32(255, 184, 48, 255),
    .unaffordable = IM_COL32(228, 224, 234, 255),
    .unaffordableRim = IM_COL32(206, 200, 214, 255),
    .locked = IM_COL32(247, 244, 250, 255),
    .lockedTint = IM_COL32(236, 232, 240, 255),
    .done = IM_COL32(234, 247, 239, 255),
    .doneBadge = IM_COL32(222, 244, 232, 255),
    .progress = IM_COL32(245, 139, 168, 255),
    .progressDeep = IM_COL32(222, 96, 138, 255),
    .track = IM_COL32(244, 236, 250, 255),
    .rowBorder = IM_COL32(240, 226, 244, 255),
    .claimed = IM_COL32(238, 232, 242, 255),
    .due = IM_COL32(255, 238, 244, 255),
    .chosen = IM_COL32(255, 214, 228, 255),
    .alert = IM_COL32(240, 70, 96, 255),
    .wedges = {IM_COL32(255, 214, 226, 255), IM_COL32(226, 216, 252, 255), IM_COL32(255, 236, 200, 255),
               IM_COL32(210, 238, 246, 255)},
    .hoverFace = IM_COL32(255, 246, 250, 255),
    .paleButton = IM_COL32(255, 244, 248, 255),
    .idleButton = IM_COL32(238, 234, 242, 255),
    .closeHover = IM_COL32(255, 236, 242, 255),
    .priceInk = IM_COL32(255, 248, 230, 255),
    .faceShade = IM_COL32(90, 50, 80, 255),
    .dim = IM_COL32(20, 12, 30, 255),
    .focus = IM_COL32(64, 92, 220, 255),
    .babySkin = IM_COL32(248, 206, 178, 255),
    .womb = IM_COL32(255, 226, 232, 255),
    .boy = IM_COL32(132, 190, 244, 255),
    .girl = IM_COL32(248, 160, 196, 255),
    .diamondLit = IM_COL32(214, 244, 255, 255),
    .lockedChip = IM_COL32(236, 230, 246, 255),
    .cellRim = IM_COL32(244, 232, 240, 255),
    .offerGlow = IM_COL32(255, 230, 238, 255),
    .newSlot = IM_COL32(238, 232, 250, 255),
};

// Orange (230, 159, 0), vermillion (213, 94, 0), sky blue (86, 180, 233), blue (0, 114, 178), bluish
// green (0, 158, 115) and reddish purple (204, 121, 167); the "no" states in plain greys.
inline constexpr Palette kColourBlindPalette{
    .skyTop = IM_COL32(252, 240, 232, 255),
    .skyBottom = IM_COL32(232, 236, 246, 255),
    .backdrop = IM_COL32(60, 60, 72, 255),
    .floor = IM_COL32(240, 226, 222, 255),
    .card = IM_COL32(255, 255, 255, 232),
    .cardBorder = IM_COL32(255, 255, 255, 255),
    .cardFace = IM_COL32(255, 253, 250, 255),
    .cardGlass = IM_COL32(255, 255, 255, 245),
    .shadow = IM_COL32(60, 60, 80, 255),
    .text = IM_COL32(34, 34, 48, 255),
    .textSoft = IM_COL32(96, 96, 112, 255),
    .textOnAccent = IM_COL32(255, 255, 255, 255),
    .energy = IM_COL32(230, 159, 0, 255),
    .energyDeep = IM_COL32(213, 94, 0, 255),
    .energyGlow = IM_COL32(252, 232, 196, 255),
    .diamond = IM_COL32(86, 180, 233, 255),
    .diamondDeep = IM_COL32(0, 114, 178, 255),
    .diamondGlow = IM_COL32(212, 236, 250, 255),
    .income = IM_COL32(0, 158, 115, 255),
    .incomeInk = IM_COL32(0, 120, 88, 255),
    .pink = IM_COL32(204, 121, 167, 255),
    .pinkDeep = IM_COL32(160, 72, 124, 255),
    .lavender = IM_COL32(150, 140, 200, 255),
    .lavenderWash = IM_COL32(234, 234, 246, 255),
    .disabled = IM_COL32(190, 190, 190, 255),
    .affordable = IM_COL32(230, 159, 0, 255),
    .unaffordable = IM_COL32(222, 222, 222, 255),
    .unaffordableRim = IM_COL32(176, 176, 176, 255),
    .locked = IM_COL32(236, 236, 236, 255),
    .lockedTint = IM_COL32(214, 214, 214, 255),
    .done = IM_COL32(204, 230, 248, 255),
    .doneBadge = IM_COL32(170, 214, 242, 255),
    .progress = IM_COL32(86, 180, 233, 255),
    .progressDeep = IM_COL32(0, 114, 178, 255),
    .track = IM_COL32(232, 232, 236, 255),
    .rowBorder = IM_COL32(214, 214, 222, 255),
    .claimed = IM_COL32(226, 226, 226, 255),
    .due = IM_COL32(252, 232, 196, 255),
    .chosen = IM_COL32(204, 230, 248, 255),
    .alert = IM_COL32(213, 94, 0, 255),
    .wedges = {IM_COL32(250, 218, 160, 255), IM_COL32(140, 196, 236, 255), IM_COL32(246, 228, 236, 255),
               IM_COL32(120, 196, 166, 255)},
    .hoverFace = IM_COL32(250, 246, 240, 255),
    .paleButton = IM_COL32(250, 244, 236, 255),
    .idleButton = IM_COL32(232, 232, 236, 255),
    .closeHover = IM_COL32(250, 238, 226, 255),
    .priceInk = IM_COL32(255, 248, 230, 255),
    .faceShade = IM_COL32(40, 40, 60, 255),
    .dim = IM_COL32(16, 16, 24, 255),
    .focus = IM_COL32(0, 0, 0, 255),
    .babySkin = IM_COL32(248, 206, 178, 255),
    .womb = IM_COL32(250, 228, 226, 255),
    .boy = IM_COL32(86, 180, 233, 255),
    .girl = IM_COL32(204, 121, 167, 255),
    .diamondLit = IM_COL32(212, 236, 250, 255),
    .lockedChip = IM_COL32(214, 214, 214, 255),
    .cellRim = IM_COL32(176, 176, 176, 255),
    .offerGlow = IM_COL32(252, 232, 196, 255),
    .newSlot = IM_COL32(234, 234, 246, 255),
};

constexpr const Palette& Palette::Of(Kind kind) {
    return kind == Kind::ColourBlind ? kColourBlindPalette : kStandardPalette;
}

}  // namespace qv
