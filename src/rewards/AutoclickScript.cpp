#include "rewards/AutoclickScript.h"

#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "engine/World.h"

namespace qv {

void AutoclickScript::Activate(float duration, float timer_) {
    m_duration = duration;
    timer = timer_;
    if (!isWork) {
        isWork = true;
        StartTapRoutine();
    }
}

void AutoclickScript::Load(float remainingTime) {
    m_duration = remainingTime;
    timer = 0.0f;
    isWork = true;
    StartTapRoutine();
}

void AutoclickScript::AddTime(float addingTime) {
    if (isWork) {
        m_duration += addingTime;
    }
}

bool AutoclickScript::IsWorking() {
    const AutoclickScript* script = InstanceIfInitialized();
    return script && script->isWork;
}

void AutoclickScript::StartTapRoutine() {
    if (m_routine) {
        return;  // one routine, however often the run is started, extended or restored
    }
    m_routine = true;
    m_tapTimer = 0.0f;
}

void AutoclickScript::Update() {
    const float dt = world().Time().deltaTime;
    if (m_routine) {
        // A long frame (a slow device, the simulator) still taps once per 0.3 s of game time.
        m_tapTimer += dt;
        while (m_routine && m_tapTimer >= kTapInterval) {
            m_tapTimer -= kTapInterval;
            Tap();
            if (!isWork) {
                m_routine = false;
            }
        }
    }
    if (isWork) {
        timer += dt;
        if (timer >= m_duration) {
            isWork = false;
        }
    }
}

void AutoclickScript::Tap() {
    ++m_taps;
    // The energy button's own click, as the player's tap: energy, activity, the button's pulse and the
    // tap count. The handler leaves out the haptic while the autoclick works.
    if (View* button = world().Views().Find("UIManager/energyEarnButton")) {
        m_tapping = true;
        button->Click();
        m_tapping = false;
    }
}

}  // namespace qv
