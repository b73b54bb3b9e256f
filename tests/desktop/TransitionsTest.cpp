#include "Transitions.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr float kFrame = 0.05f;

TEST(TransitionsVisibility, StartsAtItsTargetThenFadesAtTheGivenSpeed) {
    Transitions t;
    t.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(t.Visibility("A/panel", true, 0.2f), 1.0f);  // nothing fades in at start-up
    EXPECT_FLOAT_EQ(t.Visibility("B/panel", false, 0.2f), 0.0f);
    // Hiding A: a quarter of the way per 0.05 s frame, and asking twice in a frame moves it once.
    t.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(t.Visibility("A/panel", false, 0.2f), 0.75f);
    EXPECT_FLOAT_EQ(t.Visibility("A/panel", false, 0.2f), 0.75f);
    t.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(t.Visibility("A/panel", false, 0.2f), 0.5f);
    // Shown again half-way: it turns back from where it is, and stops at 1.
    for (int i = 0; i < 4; ++i) {
        t.BeginFrame(kFrame);
        t.Visibility("A/panel", true, 0.2f);
    }
    t.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(t.Visibility("A/panel", true, 0.2f), 1.0f);
}

TEST(TransitionsPulse, AgesFromEachRiseOfTheTriggerCount) {
    Transitions t;
    t.BeginFrame(kFrame);
    // Fired before the window's first frame (a script): not replayed.
    EXPECT_EQ(t.SincePulse("UIManager/floatingText/0#IsPlay", 3), Transitions::kNever);
    EXPECT_EQ(t.SincePulse("UIManager/energyCoffeePS#IsPlay", 0), Transitions::kNever);
    t.BeginFrame(kFrame);
    EXPECT_EQ(t.SincePulse("UIManager/floatingText/0#IsPlay", 3), Transitions::kNever);
    EXPECT_FLOAT_EQ(t.SincePulse("UIManager/energyCoffeePS#IsPlay", 1), 0.0f);
    t.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(t.SincePulse("UIManager/energyCoffeePS#IsPlay", 1), kFrame);
    EXPECT_FLOAT_EQ(t.SincePulse("UIManager/energyCoffeePS#IsPlay", 1), kFrame);  // one step per frame
    t.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(t.SincePulse("UIManager/floatingText/0#IsPlay", 4), 0.0f);
    EXPECT_FLOAT_EQ(t.SincePulse("UIManager/energyCoffeePS#IsPlay", 1), 2 * kFrame);
    // A view first seen later with a count already up has just fired (views made on first use).
    EXPECT_FLOAT_EQ(t.SincePulse("Late/view#IsPlay", 1), 0.0f);
}

TEST(TransitionsFollow, GlidesTowardTheTargetAndLandsOnIt) {
    Transitions t;
    t.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(t.Follow("bar#fill", 0.2f, 10.0f), 0.2f);
    t.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(t.Follow("bar#fill", 1.0f, 10.0f), 0.6f);  // half the gap at 10/s over 0.05 s
    for (int i = 0; i < 200; ++i) {
        t.BeginFrame(kFrame);
        t.Follow("bar#fill", 1.0f, 10.0f);
    }
    t.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(t.Follow("bar#fill", 1.0f, 10.0f), 1.0f);
}

}  // namespace
}  // namespace qv
