#pragma once

#include "engine/Behaviour.h"
#include "engine/View.h"

namespace qv {

// The baby's heartbeat on an image of the baby panel: a double beat every 1.5 s, each beat a light haptic.
class BabyPuls : public Behaviour {
public:
    static constexpr float kBigScale = 1.2f;
    static constexpr float kGrowSpeed = 7.0f;  // fraction of the remaining difference per second
    static constexpr float kShrinkSpeed = 2.0f;

    View* image = nullptr;  // the beating image
    View* panel = nullptr;  // the baby panel it sits on: no beat while that is hidden

    void Update() override;

    bool IsGrowing() const { return m_isGrowing; }

private:
    // The beat pattern: wait 1 s, grow 0.2 s, beat, wait 0.2 s, grow 0.1 s, beat, again.
    enum class Step { Wait, FirstGrow, Pause, SecondGrow };
    void Beat();

    Step m_step = Step::Wait;
    float m_timer = 0.0f;
    bool m_isGrowing = false;
};

}  // namespace qv
