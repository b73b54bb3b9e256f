/*
 * Plays the woman's animation in a booted game and checks which controller state she is in, mostly
 * by running frames and reading state(). SetSpecialAnimation queues a request in
 * AnimatorBehaviour; an idle variant close to its end is left to finish, a longer one is moved
 * forward, and the queued special follows. PlayCount and NormalizedTime reveal a move that leaves
 * the state name unchanged. The later tests buy an upgrade, complete babies and switch persons,
 * and also follow the copy's animator, the belly size and the name tag.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "presentation/PresentationTestSupport.h"
#include "presentation/PresentationViews.h"

namespace qv {

namespace {

using test::AnimatedGame;
using Special = SpecialAnimation;

class AnimatorBehaviourTest : public AnimatedGame {
protected:
    // Runs until the woman plays an idle variant (she starts in "Idle" and chooses one at once).
    void UntilIdleVariant() {
        // rfind with position 0 is a prefix test, so Animation1 matches and Idle does not. The
        // frame limit turns a controller that stays in Idle into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 600 && state().rfind("Animation", 0) != 0; ++i) {
            world.Frames(1);
        }
        ASSERT_EQ(state().rfind("Animation", 0), 0u) << state();
    }
};

TEST_F(AnimatorBehaviourTest, Exercise1QueuesAnyOfTheThreeExercisesAndNoneClearsTheQueue) {
    std::set<int> drawn;
    // Each request replaces the one before and the test runs no frame between them, so the value
    // read back is the one just drawn. The set must end up with all three results and nothing
    // else.
    for (int i = 0; i < 300; ++i) {
        logic().SetSpecialAnimation(Special::Exercise1);
        ASSERT_TRUE(logic().IsSpecialAnimation());
        drawn.insert(static_cast<int>(logic().QueuedSpecialAnimation()));
    }
    EXPECT_EQ(drawn, (std::set<int>{4, 5, 6})) << "7 (sleep) is never an exercise";

    for (Special other : {Special::EatApple, Special::Exercise2, Special::Sleep, Special::Laptop}) {
        logic().SetSpecialAnimation(other);
        EXPECT_EQ(logic().QueuedSpecialAnimation(), other) << "queued as it is";
    }
    const int plays = model().PlayCount();
    const std::string before = state();
    logic().SetSpecialAnimation(Special::None);
    EXPECT_FALSE(logic().IsSpecialAnimation());
    EXPECT_EQ(model().PlayCount(), plays) << "None leaves the controller alone";
    EXPECT_EQ(state(), before);
}

TEST_F(AnimatorBehaviourTest, CrossFadeOutsideTheSixIdleVariantsChangesNothing) {
    UntilIdleVariant();
    // Animation0 and Animation7 carry the prefix of an idle variant but lie just outside 1 to 6,
    // so a check of the prefix alone would fail here.
    for (const char* running : {"Special3", "WithChild", "Protoss Warp", "Animation7", "Animation0"}) {
        SCOPED_TRACE(running);
        model().Play(running);
        // Moves off the start of the state, so that a restart would show in NormalizedTime.
        model().Update(0.2f);
        const int plays = model().PlayCount();
        const float t = model().NormalizedTime();
        logic().CrossFade();
        EXPECT_EQ(state(), running);
        EXPECT_EQ(model().PlayCount(), plays);
        EXPECT_FLOAT_EQ(model().NormalizedTime(), t);
    }
    // In an idle variant, but a special animation is queued already: nothing either.
    model().Play(AnimatorBehaviour::IdleVariant(3));
    logic().SetSpecialAnimation(Special::Music);
    // Read after the request, because SetSpecialAnimation can itself hurry the variant and raise
    // the count.
    const int plays = model().PlayCount();
    logic().CrossFade();
    EXPECT_EQ(model().PlayCount(), plays);
}

TEST_F(AnimatorBehaviourTest, AnIdleVariantIsHurriedToItsLastTwoSecondsOnlyWhenItHasMoreLeft) {
    struct Case {
        int variant;
        float leftSeconds;  // of the variant when a special animation is asked for
        bool hurried;
    };
    // 2.05 s and 1.95 s sit on either side of the 2 s limit.
    for (const Case c : {Case{1, 5.5f, true}, Case{2, 2.5f, true}, Case{4, 2.05f, true},
                         Case{2, 1.95f, false}, Case{5, 1.0f, false}, Case{6, 0.1f, false}}) {
        const std::string variant = AnimatorBehaviour::IdleVariant(c.variant);
        SCOPED_TRACE(variant + " with " + std::to_string(c.leftSeconds) + " s left");
        const float length = model().StateLength(variant);
        model().Play(variant);
        // Stops the clock leftSeconds before the end of the variant, whatever its length.
        model().Update(length - c.leftSeconds);
        const int plays = model().PlayCount();
        logic().SetSpecialAnimation(Special::Read);
        EXPECT_EQ(state(), variant);
        if (c.hurried) {
            // Hurrying plays the same state from a later point, so the name stays and only the
            // count and the time give it away. With 5.5 s left the clock jumps 3.5 s ahead.
            EXPECT_EQ(model().PlayCount(), plays + 1);
            EXPECT_NEAR(model().NormalizedTime() * length, length - 2.0f, 1e-4f);
            EXPECT_TRUE(model().IsInTransition());
            // Half of the fade: 0.75 / 1.5 = 0.5.
            model().Update(0.75f);
            EXPECT_NEAR(model().TransitionProgress(), 0.5f, 1e-4f) << "a fade of 1.5 s";
        } else {
            EXPECT_EQ(model().PlayCount(), plays) << "already in its last 2 s: not faded again";
        }
        // A special left in the queue would keep the next case from being hurried at all.
        logic().SetSpecialAnimation(Special::None);
    }
    // Hurried once, asked again at once: it is in its last 2 s now, so nothing more happens.
    model().Play(AnimatorBehaviour::IdleVariant(2));
    logic().CrossFade();
    const int plays = model().PlayCount();
    logic().CrossFade();
    EXPECT_EQ(model().PlayCount(), plays);
}

TEST_F(AnimatorBehaviourTest, ABoughtUpgradesSpecialAnimationPlaysWithinTwoSecondsOnceThenIdleGoesOn) {
    UntilIdleVariant();
    g().GiveEnergy(1e6);
    ASSERT_TRUE(g().Buy(0));  // healthy food: the apple
    float waited = 0.0f;
    // The hurried variant has at most 2 s to run, so the 2.1 s checked below leaves a few frames
    // of slack. The 10 s cap only ends the loop if the special does not start.
    while (state() != "Special1" && waited < 10.0f) {
        world.Frames(1);
        waited += test::TestWorld::kFrame;
    }
    EXPECT_EQ(state(), "Special1");
    EXPECT_LE(waited, 2.1f) << "the idle variant is hurried, not played out";
    EXPECT_FALSE(logic().IsSpecialAnimation()) << "taken from the queue";

    // The special plays once; then the idle variants 1 to 5 take turns, never the sixth.
    std::set<std::string> after;
    for (int i = 0; i < 300 * 60; ++i) {
        world.Frames(1);
        after.insert(state());
    }
    // The special has only just started when the loop begins, so its name gets into the set and
    // must go before the exact comparison, which also rules out a frame of Idle between variants.
    after.erase("Special1");
    EXPECT_EQ(after,
              (std::set<std::string>{"Animation1", "Animation2", "Animation3", "Animation4", "Animation5"}));
}

TEST_F(AnimatorBehaviourTest, TheCopyPlaysTheSameSpecialsAndIdleVariantsAndTheBellyFollowsTheDays) {
    world.Seconds(1.0f);
    EXPECT_EQ(copy().CurrentState().rfind("Animation", 0), 0u) << copy().CurrentState();
    copyLogic().SetSpecialAnimation(Special::Laptop);
    world.Seconds(9.0f);
    EXPECT_FALSE(copyLogic().IsSpecialAnimation()) << "the copy played its queued special";

    g().GiveEnergy(1e6);
    ASSERT_TRUE(g().Buy(0));
    world.Frames(2);
    // On day 0 both sides would be 0 and the comparison would prove nothing. On day 55, for
    // example, the size is 55 / 275 = 0.2.
    ASSERT_GT(g().person().day, 0);
    const float expected = static_cast<float>(g().person().day) / 275.0f;
    EXPECT_FLOAT_EQ(model().GetFloat("BellySize"), expected);
    EXPECT_FLOAT_EQ(copy().GetFloat("BellySize"), expected);
}

TEST_F(AnimatorBehaviourTest, TheFirstAndSecondBabiesAreHeldTheThirdAtWeekFortyIsNot) {
    // The rounds build on each other: NextBaby at the end of one has to raise prestigeLevel for
    // the first assertion of the next.
    for (int prestige = 1; prestige <= 3; ++prestige) {
        SCOPED_TRACE("baby " + std::to_string(prestige));
        ASSERT_EQ(g().person().data.prestigeLevel, prestige);
        world.Seconds(3.0f);
        EXPECT_EQ(state().rfind("Animation", 0), 0u) << "pregnant: idle variants, " << state();
        world.world().GetLog().TakeNew();
        CompleteBaby();
        ASSERT_TRUE(g().person().isComplete);
        ASSERT_EQ(g().weeks().HackWeek, 40);
        const bool held = prestige < 3;
        // everHeld catches a single frame in WithChild, alwaysHeld a single frame out of it. The
        // third baby needs everHeld to stay false, the first two need alwaysHeld to stay true.
        bool everHeld = false, alwaysHeld = true, copyHeld = false;
        for (int i = 0; i < 20 * 60; ++i) {
            world.Frames(1);
            everHeld |= state() == "WithChild";
            alwaysHeld &= state() == "WithChild";
            copyHeld |= copy().CurrentState() == "WithChild";
        }
        EXPECT_EQ(everHeld, held);
        if (held) {
            EXPECT_TRUE(alwaysHeld) << "held through every change of state";
            EXPECT_TRUE(logic().IsCompleteAnimation());
            const auto lines = world.world().GetLog().Lines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), "OnWomanWithChildBeh"), lines.end());
        } else {
            EXPECT_FALSE(logic().IsCompleteAnimation());
        }
        EXPECT_FALSE(copyHeld) << "the copy never holds the baby";
        EXPECT_FLOAT_EQ(model().GetFloat("BellySize"), 0.0f);
        EXPECT_FLOAT_EQ(copy().GetFloat("BellySize"), 0.0f);
        if (prestige < 3) {
            NextBaby();
            // The test runs no frame after NextBaby, so the state and the belly size must already
            // be set when that call returns.
            EXPECT_EQ(state(), "Protoss Warp") << "a new pregnancy starts";
            EXPECT_FALSE(logic().IsCompleteAnimation());
            EXPECT_FLOAT_EQ(model().GetFloat("BellySize"), 0.0f) << "day 0";
        }
    }
}

TEST_F(AnimatorBehaviourTest, AWomanNotOnScreenWaitsInIdleAndChoosesOnceShown) {
    Person& other = *g().game().persons[1];
    ASSERT_NE(other.animator, nullptr);
    // Ample time for a choice, since the same woman makes hers within one second once she is
    // selected below.
    world.Seconds(5.0f);
    EXPECT_EQ(other.animator->CurrentState(), "Idle");
    g().game().SelectPerson(1);
    world.Seconds(1.0f);
    EXPECT_EQ(other.animator->CurrentState().rfind("Animation", 0), 0u) << other.animator->CurrentState();
    world.Seconds(10.0f);
    EXPECT_EQ(g().game().persons[0]->animator->CurrentState(), "Idle")
        << "the one who left plays out her variant and then waits";
}

TEST_F(AnimatorBehaviourTest, TheNameGivenAtTheBirthIsShownUntilTheNextPregnancy) {
    // Held by reference, so the later reads see the live view and not a copy from before the
    // birth.
    const View& tag = g().view(std::string(PresentationViews::kBabyName));
    world.Seconds(0.5f);
    EXPECT_FALSE(tag.active) << "nothing born yet";
    CompleteBaby();
    world.Seconds(0.5f);
    EXPECT_FALSE(tag.active) << "born, not named yet";
    g().view("CongratulationsPanel/inputFieldText").SetText("Mila");
    world.Seconds(0.5f);
    ASSERT_TRUE(g().view("CongratulationsPanel/namedButton").Click());
    world.Seconds(0.5f);
    EXPECT_TRUE(tag.active);
    EXPECT_EQ(tag.text, "Mila");
    // The test does not fix the sex, so the tag is compared with the person instead of a constant.
    EXPECT_EQ(tag.GetBool("IsBoy"), g().person().IsBabyGenderBoy());
    // NextBaby first stores Kim for the baby just born, so a tag still tied to that baby would
    // have a name to show and stay active.
    NextBaby();
    world.Seconds(0.5f);
    EXPECT_FALSE(tag.active) << "the next baby has no name yet";
}

}  // namespace

}  // namespace qv
