#include <gtest/gtest.h>

#include <vector>

#include "core/CoroutineActions.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

class CoroutineActionsTest : public ::testing::Test {
protected:
    CoroutineActionsTest() {
        world.world().RegisterScene("S",
                                    [](Scene& s) { s.CreateObject("C").AddComponent<CoroutineActions>(); });
        world.world().LoadSceneNow("S");
    }
    void Frame(float dt = 0.1f) { world.world().Frame(dt); }
    test::TestWorld world;
};

TEST_F(CoroutineActionsTest, ExecuteActionWaitsGameTimeAndNeverRunsInsideTheCall) {
    struct Case {
        float delay;
        int framesBeforeRun;  // frames of 0.1 s that pass without the action
    };
    for (Case c : {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.25f, 2}, Case{1.0f, 9}}) {
        int calls = 0;
        CoroutineActions::ExecuteAction(c.delay, [&] { ++calls; });
        EXPECT_EQ(calls, 0) << "delay " << c.delay;
        for (int i = 0; i < c.framesBeforeRun; ++i) {
            Frame();
            EXPECT_EQ(calls, 0) << "delay " << c.delay << " frame " << i;
        }
        Frame();
        EXPECT_EQ(calls, 1) << "delay " << c.delay;
        Frame();
        EXPECT_EQ(calls, 1) << "runs once";
    }
}

TEST_F(CoroutineActionsTest, FrozenGameTimeHoldsDelayedActionsUntilPlayResumes) {
    int calls = 0;
    CoroutineActions::ExecuteAction(1.0f, [&] { ++calls; });
    Frame(0.5f);
    world.world().Time().timeScale = 0.0f;  // an ad is on screen
    for (int i = 0; i < 100; ++i) {
        Frame(0.5f);
    }
    EXPECT_EQ(calls, 0);
    world.world().Time().timeScale = 1.0f;
    Frame(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineActionsTest, WaitForConditionRunsAtOnceOrAtTheFirstEndOfFrameThatHolds) {
    int calls = 0;
    CoroutineActions::WaitForConditionAndDoAction([] { return true; }, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "an already true condition acts before the call returns";

    bool open = true;
    std::vector<int> order;
    CoroutineActions::WaitForConditionAndDoAction([&] { return !open; },
                                                  [&] {
                                                      order.push_back(1);
                                                      open = true;
                                                  });
    CoroutineActions::WaitForConditionAndDoAction([&] { return !open; },
                                                  [&] {
                                                      order.push_back(2);
                                                      open = true;
                                                  });
    Frame();
    EXPECT_TRUE(order.empty());
    open = false;  // becomes true during the frame's updates: seen at the end of that same frame
    Frame();
    EXPECT_EQ(order, std::vector<int>{1})
        << "the first action closes the door again; the second keeps waiting";
    open = false;
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(CoroutineActionsTest, RepeatWhileHoldsAndEndActionOnlyWhenTheConditionEndsIt) {
    int calls = 0, ends = 0;
    CoroutineActions::DoActionUntilConditionIsTrue([] { return false; }, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "false at the start never calls the action";

    int left = 3;
    CoroutineActions::DoActionUntilConditionIsTrue([&] { return left > 0; },
                                                   [&] {
                                                       ++calls;
                                                       --left;
                                                   },
                                                   [&] { ++ends; });
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ends, 1);

    int stoppedCalls = 0, stoppedEnds = 0;
    auto handle = CoroutineActions::DoActionUntilConditionIsTrue([] { return true; }, [&] { ++stoppedCalls; },
                                                                 [&] { ++stoppedEnds; });
    Frame();
    CoroutineActions::Stop(handle);
    int before = stoppedCalls;
    Frame();
    Frame();
    EXPECT_EQ(stoppedCalls, before);
    EXPECT_EQ(stoppedEnds, 0) << "a stopped run does not call its end action";
    CoroutineActions::Stop(CoroutineHandle{});  // an empty handle is ignored
}

TEST_F(CoroutineActionsTest, ChangeFloatStartsAtFromEndsExactlyAtToAndSkipsToForZeroTime) {
    std::vector<float> values;
    CoroutineActions::ChangeFloat([&](float v) { values.push_back(v); }, 10.0f, 20.0f, 0.0f, 0.4f, true);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 10.0f) << "isInstaSet delivers from at once";
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    ASSERT_GE(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[1], 10.0f);
    EXPECT_FLOAT_EQ(values.back(), 20.0f);
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]);
    }

    std::vector<float> instant;
    CoroutineActions::ChangeFloat([&](float v) { instant.push_back(v); }, 1.0f, 5.0f, 0.0f, 0.0f, false);
    Frame();
    Frame();
    EXPECT_EQ(instant, std::vector<float>{5.0f});
}

TEST_F(CoroutineActionsTest, EndlessRunCallsEveryFrameTheConditionHoldsUntilStopped) {
    bool on = true;
    int calls = 0;
    auto handle = CoroutineActions::OnValueChangeEndless([&] { return on; }, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Frame();
    on = false;
    Frame();
    on = true;
    Frame();
    EXPECT_EQ(calls, 3);
    CoroutineActions::Stop(handle);
    Frame();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(CoroutineActions::Instance()->RunningCount(), 0u);
}

TEST_F(CoroutineActionsTest, RunsStartedDuringLoadingLiveOnAfterTheSceneIsUnloaded) {
    test::TestWorld other;
    World& w = other.world();
    w.RegisterScene("Loading", [](Scene& s) {
        SceneObject& o = s.CreateObject("CoroutineActions");
        o.AddComponent<CoroutineActions>();
        s.GetWorld().DontDestroyOnLoad(o);
    });
    w.LoadSceneNow("Loading");
    int calls = 0;
    CoroutineActions::ExecuteAction(0.5f, [&] { ++calls; });
    w.UnloadSceneAsync("Loading");
    other.Seconds(1.0f);
    EXPECT_EQ(w.GetScene("Loading"), nullptr);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace qv
