#pragma once

#include "engine/Singleton.h"

namespace qv {

// The four group upgrades (diet, leisure, physical, relaxation) whose percents multiply the income of
// the person upgrades of their group.
class GroupsUpgrades : public Singleton<GroupsUpgrades> {
public:
    double dietValue = 0.0;
    double leisureValue = 0.0;
    double physicalValue = 0.0;
    double relaxationValue = 0.0;
};

}  // namespace qv
