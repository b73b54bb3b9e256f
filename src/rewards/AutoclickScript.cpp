#include "rewards/AutoclickScript.h"

#include "engine/View.h"
#include "engine/ViewRegistry.h"
#include "engine/World.h"

namespace qv {

void AutoclickScript::Awake() {
    Singleton<AutoclickScript>::Awake();
    indicator = &world().Views().Get(kOwner, "indicator");
    indicator->active = isWork;
}

void AutoclickScript::SetWork(bool work) {
    isWork = work;
    // The mark follows the run itself, not its countdown: an extension offer hides the countdown while
    // the taps go on.
    if (indicator) {
        indicator->active = work;
    }
}

void AutoclickScript::Activate(float duration, float timer_) {
    m_duration = duration;
    timer = timer_;
    if (!isWork) {
        SetWork(true);
        StartTapRoutine();
    }
}

void AutoclickScript::Load(float remainingTime) {
    m_duration = remainingTime;
    timer = 0.0f;
    SetWork(true);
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
            SetWork(false);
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
