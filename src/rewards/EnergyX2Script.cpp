/*
 * Doubles the energy multiplier for a set number of seconds and then puts it back to 1. Activate
 * starts the effect, and Update counts frame time in timer until it passes m_duration.
 */
#include "rewards/EnergyX2Script.h"

#include "core/MainData.h"

namespace qv {

void EnergyX2Script::Bind(ViewRegistry& views) {
    indicator = &views.Get(kOwner, "indicator");
    indicator->active = false;
}

void EnergyX2Script::Awake() {
    Singleton<EnergyX2Script>::Awake();
    timer = 0.0f;
    MainData::SetEnergyMultiplier(1);
}

void EnergyX2Script::Activate(float duration, float timer_) {
    m_duration = duration;
    MainData::SetEnergyMultiplier(2);
    SetIndicator(true);
    timer = timer_;
    isWork = true;
}

// The time left becomes a whole new duration counted from zero: 40 seconds left gives m_duration
// 40 and timer 0.
void EnergyX2Script::Load(float remainingTime) {
    Activate(remainingTime, 0.0f);
}

// Lengthens a running effect without touching the time already counted; while none runs, the call
// changes nothing.
void EnergyX2Script::AddTime(float addingTime) {
    if (isWork) {
        m_duration += addingTime;
    }
}

void EnergyX2Script::Update() {
    if (!isWork) {
        return;
    }
    timer += world().Time().deltaTime;
    if (timer > m_duration) {
        MainData::SetEnergyMultiplier(1);
        SetIndicator(false);
        isWork = false;
        timer = 0.0f;
    }
}

void EnergyX2Script::SetIndicator(bool shown) {
    if (indicator) {
        indicator->active = shown;
    }
}

}  // namespace qv
