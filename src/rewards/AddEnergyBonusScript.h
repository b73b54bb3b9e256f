#pragma once

#include "engine/Singleton.h"

namespace qv {

// The add-energy booster: a lump of energy worth a number of seconds of passive income.
class AddEnergyBonusScript : public Singleton<AddEnergyBonusScript> {
public:
    // The seconds of income the balance names, with an income below 1 per second counted as 1.
    double GetReward();
    // Pays GetReward(), without the energy multiplier and without the reward effect.
    bool Activate();
    // Whether a lump is being paid just now: the energy paid meanwhile is the lump.
    bool Paying() const { return m_paying; }

private:
    bool m_paying = false;
};

}  // namespace qv
