#include "progression/BabyPuls.h"

#include <algorithm>

#include "engine/World.h"

namespace qv {

namespace {
constexpr float kStepSeconds[] = {1.0f, 0.2f, 0.2f, 0.1f};
}  // namespace

void BabyPuls::Beat() {
    m_isGrowing = false;
    world().GetHaptics().Play(HapticStrength::Light);
}

void BabyPuls::Update() {
    if (!image || (panel && !panel->active)) {
        return;
    }
    const float dt = world().Time().deltaTime;
    m_timer += dt;
    const float length = kStepSeconds[static_cast<int>(m_step)];
    if (m_timer >= length) {
        m_timer -= length;
        switch (m_step) {
            case Step::Wait:
                m_step = Step::FirstGrow;
                m_isGrowing = true;
                break;
            case Step::FirstGrow:
                Beat();
                m_step = Step::Pause;
                break;
            case Step::Pause:
                m_step = Step::SecondGrow;
                m_isGrowing = true;
                break;
            case Step::SecondGrow:
                Beat();
                m_step = Step::Wait;
                break;
        }
    }
    const float target = m_isGrowing ? kBigScale : 1.0f;
    const float fraction = std::min(1.0f, (m_isGrowing ? kGrowSpeed : kShrinkSpeed) * dt);
    Vec3& scale = image->transform.scale;
    const float s = scale.x + (target - scale.x) * fraction;
    scale = {s, s, s};
}

}  // namespace qv
