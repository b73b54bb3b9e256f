#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/SaveKey.h"

// The save keys of the game core: the two balances, the vibration setting, which baby of each woman is
// current and the woman a restart comes back to.
namespace qv::CoreSaveKeys {

using Type = SaveStore::Type;

// Balances, as decimal text.
inline constexpr SaveKey Energy{"energy", Type::String};
inline constexpr SaveKey Diamonds{"diamonds", Type::String};
// A balance found damaged is kept here for support, in the type it was found in; the game never reads it.
inline constexpr SaveKey EnergyDamaged{"energy_damaged", DeclaredSaveKey::AsFound};
inline constexpr SaveKey DiamondsDamaged{"diamonds_damaged", DeclaredSaveKey::AsFound};

// 1 = vibration on (the default), 0 = off.
inline constexpr SaveKey IsVibration{"isVibration", Type::Int};
// {0} person: which of her babies (1 to 3) is current.
inline constexpr SaveKeyPattern<1> PersonPrestigeLevel{"Person{0}PrestigeLevel", Type::Int};
// The last selected unlocked person.
inline constexpr SaveKey CurrentPerson{"CurrentPerson", Type::Int};

inline constexpr std::array<DeclaredSaveKey, 7> kPatterns{
    Energy, Diamonds, EnergyDamaged, DiamondsDamaged, IsVibration, PersonPrestigeLevel, CurrentPerson,
};

// The key a damaged value of the balance under `balance` is kept under.
inline SaveKey DamagedBalance(std::string_view balance) {
    if (balance == Energy) {
        return EnergyDamaged;
    }
    if (balance == Diamonds) {
        return DiamondsDamaged;
    }
    throw std::logic_error("\"" + std::string(balance) + "\" is not a balance of the game");
}

}  // namespace qv::CoreSaveKeys
