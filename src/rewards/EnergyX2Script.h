#pragma once

#include "engine/Singleton.h"
#include "engine/View.h"
#include "engine/ViewRegistry.h"

namespace qv {

// The energy ×2 booster's effect: owns the energy multiplier, 2 while it works and 1 otherwise.
class EnergyX2Script : public Singleton<EnergyX2Script> {
public:
    static constexpr const char* kOwner = "EnergyX2Script";

    View* indicator = nullptr;  // the on-screen mark that energy counts double
    float m_duration = 0.0f;
    float timer = 0.0f;
    bool isWork = false;

    void Bind(ViewRegistry& views);

    void Activate(float duration, float timer);
    void Load(float remainingTime);
    void AddTime(float addingTime);

    void Awake() override;
    void Update() override;

private:
    void SetIndicator(bool shown);
};

}  // namespace qv
