#pragma once

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/View.h"

namespace qv {

// An embryo model of the baby panel: its animation shows the phase set in the scene.
class BabyPhaseAnimation : public Behaviour {
public:
    int phase = 0;
    View* model = nullptr;         // shown while its week is current
    Animator* animator = nullptr;  // gets the integer parameter "Phase"

    void Awake() override { OnEnable(); }
    // Called whenever the model is switched on.
    void OnEnable();
};

}  // namespace qv
