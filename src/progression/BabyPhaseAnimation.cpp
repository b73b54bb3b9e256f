#include "progression/BabyPhaseAnimation.h"

namespace qv {

void BabyPhaseAnimation::OnEnable() {
    if (animator) {
        animator->SetInteger("Phase", phase);
    }
}

}  // namespace qv
