#include "rewards/AddEnergyBonusScript.h"

#include <algorithm>

#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "income/PassiveEnergy.h"

namespace qv {

double AddEnergyBonusScript::GetReward() {
    const FirebaseParser* balance = FirebaseParser::Instance();
    const PassiveEnergy* income = PassiveEnergy::Instance();
    const double coef = balance ? static_cast<double>(balance->bonusesData.addEnergyCoef) : 0.0;
    const double perSecond = income ? income->addEnergy : 0.0;
    return coef * std::max(1.0, perSecond);
}

bool AddEnergyBonusScript::Activate() {
    MainData* data = MainData::Instance();
    if (!data) {
        return false;
    }
    m_paying = true;
    const bool paid = data->AddEnergy(GetReward(), false, false);
    m_paying = false;
    return paid;
}

}  // namespace qv
