#include <gtest/gtest.h>

#include "engine/ViewRegistry.h"

namespace qv {
namespace {

// The frame loop advances every animator, the ones made after earlier frames too, and each once a frame.
TEST(ViewRegistryAnimators, EveryAnimatorAdvancesOnceAFrameWhenEverItWasMade) {
    ViewRegistry views;
    Animator& first = views.GetAnimator("Woman0/animator");
    first.AddState("Idle", 10.0f);
    first.Play("Idle");
    views.UpdateAnimators(1.0f);
    EXPECT_FLOAT_EQ(first.NormalizedTime(), 0.1f);

    Animator& later = views.GetAnimator("Baby/animator");  // sorts before the first one
    later.AddState("Kick", 4.0f);
    later.Play("Kick");
    EXPECT_EQ(&views.GetAnimator("Woman0/animator"), &first) << "asking again gives the same animator";
    views.UpdateAnimators(1.0f);
    views.UpdateAnimators(1.0f);
    EXPECT_FLOAT_EQ(first.NormalizedTime(), 0.3f);
    EXPECT_FLOAT_EQ(later.NormalizedTime(), 0.5f);
    EXPECT_EQ(views.FindAnimator("Baby/animator"), &later);
}

}  // namespace
}  // namespace qv
