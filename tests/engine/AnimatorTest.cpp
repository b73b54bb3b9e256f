/*
 * Drives an Animator by hand through Play, cross-fades and Update, and checks the state it lands
 * in, how far along it is and which enter listeners ran. Most tests share a controller whose hub
 * and first clip both lead back to the hub. Time passes only through the seconds given to Update,
 * so each expected fraction is seconds played over clip length. The listeners hold the local
 * animator by reference and call back into it in the middle of an entry, so these tests also cover
 * re-entrant changes.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {

namespace {

// A small controller like a character's: a hub that every clip ends in, and two clips.
Animator HubAndClips() {
    Animator animator("Figure");
    // Half a second long and its own next state, so an idle controller enters it again and again.
    animator.AddState("Hub", 0.5f, false, "Hub");
    animator.AddState("Wave", 3.0f, false, "Hub");
    // No next state is named, so nothing follows when its two seconds are over.
    animator.AddState("Hold", 2.0f, false);
    animator.SetEntryState("Hub");
    return animator;
}

}  // namespace

TEST(AnimatorStates, TheEntryStateStartsAndAClipGoesOnToItsNextStateAtItsEnd) {
    Animator animator = HubAndClips();
    std::vector<std::string> entered;
    animator.AddStateEnterListener("Hub", [&](const std::string& s) { entered.push_back(s); });
    // The listener is added after SetEntryState and still hears the entry, because the state is
    // entered here, in the first Update.
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Hub");
    ASSERT_EQ(entered.size(), 1u) << "the first update enters the entry state";

    animator.Play("Wave");
    animator.Update(2.9f);
    EXPECT_EQ(animator.CurrentState(), "Wave");
    EXPECT_NEAR(animator.NormalizedTime(), 2.9f / 3.0f, 1e-5f);
    // 2.9 + 0.2 = 3.1 s runs past Wave's three seconds.
    animator.Update(0.2f);
    EXPECT_EQ(animator.CurrentState(), "Hub") << "a clip that does not loop ends in its next state";
    EXPECT_EQ(entered.size(), 2u);

    // The hub ends in itself: entered again every half second while nothing else is chosen.
    animator.Update(0.5f);
    EXPECT_EQ(entered.size(), 3u);

    // A clip without a next state holds its last frame.
    animator.Play("Hold");
    animator.Update(5.0f);
    EXPECT_EQ(animator.CurrentState(), "Hold");
    EXPECT_GT(animator.NormalizedTime(), 1.0f);
    EXPECT_EQ(entered.size(), 3u) << "only the listened state's entries are reported";
}

TEST(AnimatorStates, AListenerThatFadesOnAtOnceLeavesTheControllerInItsChoice) {
    Animator animator = HubAndClips();
    int choices = 0;
    // Runs inside Update, so the hub is left again before the caller can see it as the current
    // state.
    animator.AddStateEnterListener("Hub", [&](const std::string&) {
        ++choices;
        animator.CrossFadeInFixedTime("Wave", 0.25f);
    });
    animator.Update(0.016f);
    EXPECT_EQ(animator.CurrentState(), "Wave");
    EXPECT_EQ(animator.PreviousState(), "Hub");
    EXPECT_TRUE(animator.IsInTransition());
    animator.Update(3.0f);
    EXPECT_EQ(animator.CurrentState(), "Wave") << "the hub was passed through and Wave chosen again";
    EXPECT_EQ(choices, 2);
}

TEST(AnimatorStates, AFixedTimeCrossFadeStartsItsStateAtTheOffsetOnLayerZeroOnly) {
    Animator animator = HubAndClips();
    animator.Play("Wave");
    animator.Update(0.5f);
    const int plays = animator.PlayCount();
    // The arguments are state, fade seconds, layer and start offset in seconds.
    animator.CrossFadeInFixedTime("Wave", 1.5f, 1, 1.0f);
    EXPECT_EQ(animator.PlayCount(), plays) << "there is no layer 1";
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f / 3.0f, 1e-5f);

    animator.CrossFadeInFixedTime("Wave", 1.5f, Animator::kBaseLayer, 1.0f);
    EXPECT_TRUE(animator.IsPlaying(Animator::kBaseLayer, "Wave"));
    EXPECT_FALSE(animator.IsPlaying(1, "Wave"));
    // The same clip is on both sides of the fade: the new run starts at 1 s, the old one keeps its
    // 0.5 s.
    EXPECT_NEAR(animator.NormalizedTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(animator.PreviousNormalizedTime(), 0.5f / 3.0f, 1e-5f);
    // Half of the 1.5 s fade; the clip moves from 1.0 to 1.75 s.
    animator.Update(0.75f);
    EXPECT_NEAR(animator.TransitionProgress(), 0.5f, 1e-5f);
    EXPECT_NEAR(animator.NormalizedTime(), 1.75f / 3.0f, 1e-5f);
    // 1.75 + 1.25 reaches exactly 3 s.
    animator.Update(1.25f);
    EXPECT_EQ(animator.CurrentState(), "Hub") << "an offset clip still ends at its length";
}

TEST(AnimatorStates, ListenersThatPlayEachOtherForeverAreCutAndARemovedOneIsNotCalled) {
    Animator animator("Loop");
    animator.AddState("A", 1.0f);
    animator.AddState("B", 1.0f);
    int calls = 0;
    animator.AddStateEnterListener("A", [&](const std::string&) {
        ++calls;
        animator.Play("B");
    });
    const int toA = animator.AddStateEnterListener("B", [&](const std::string&) {
        ++calls;
        animator.Play("A");
    });
    animator.Play("A");
    EXPECT_GT(calls, 1);
    EXPECT_LT(calls, 20) << "the chain of entries is bounded";

    // Removes B's listener, so A's listener still plays B and the chain stops there.
    animator.RemoveStateEnterListener(toA);
    calls = 0;
    animator.Play("A");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(animator.CurrentState(), "B");
}

// The hub entered again and again: its declaration as it stands now, and every listener of the moment
// called once per entry in the order they listened, however many there are.
TEST(AnimatorStates, AStateEnteredAgainKeepsItsDeclarationAndCallsEveryListenerInOrder) {
    Animator animator = HubAndClips();
    std::vector<int> calls;
    int selfRemoving = 0;
    for (int i = 0; i < 6; ++i) {
        const int id = animator.AddStateEnterListener("Hub", [&, i](const std::string& state) {
            EXPECT_EQ(state, "Hub");
            calls.push_back(i);
            if (i == 2) {
                animator.RemoveStateEnterListener(selfRemoving);  // the others of this entry still come
            }
        });
        // The id exists only once the listener is added, so the listener reads it through a
        // captured reference.
        if (i == 2) {
            selfRemoving = id;
        }
    }
    animator.Update(0.1f);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    calls.clear();
    // Declaring a name again replaces its length even while that state is playing.
    animator.AddState("Hub", 2.0f, false, "Hub");
    animator.Update(0.5f);
    EXPECT_TRUE(calls.empty()) << "the hub now lasts two seconds";
    animator.Update(1.5f);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 2.0f);
}

}  // namespace qv
