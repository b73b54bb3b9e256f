// The window's pacing: quiet screens wait, input and motion bring the full rate back, and whatever the
// waits, the game is handed the wall time whole (and a stall only up to its limit).
#include "FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/MainData.h"
#include "progression/PersonUpgrades.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

// Runs the pacer as the window does for `seconds` of wall time: wait as told, start a frame, build it
// (`changed` says whether its picture differs). Returns the game time handed out.
struct Loop {
    Loop() { pacer.FrameSeconds(0.0); }  // the window's first frame, at the start

    FramePacer pacer;
    double now = 0.0;
    double gameTime = 0.0;
    int frames = 0;
    int steps = 0;

    void Run(double seconds, bool changed) {
        const double end = now + seconds;
        while (now < end) {
            now += std::max(pacer.WaitSeconds(now), 1e-4);
            const double dt = pacer.FrameSeconds(now);
            gameTime += dt;
            steps += FramePacer::Steps(dt);
            ++frames;
            pacer.OnFrameBuilt(now, changed);
        }
    }
};

TEST(FramePacer, TheFrameRateFollowsInputAndMotion) {
    struct Case {
        const char* what;
        bool input;     // the player keeps acting
        bool changed;   // each frame's picture differs
        double settle;  // seconds after the last input before measuring
        double minFps, maxFps;
    };
    const Case cases[] = {
        {"the player acts", true, false, 1.0, 55.0, 61.0},
        {"something moves, the player just left", false, true, 2.5, 28.0, 31.0},
        {"something moves in a window left alone", false, true, 11.0, 9.5, 10.5},
        {"nothing moves", false, false, 2.5, 3.5, 4.5},
    };
    for (const Case& c : cases) {
        Loop loop;
        loop.pacer.OnInput(0.0);
        loop.Run(c.settle, c.changed);
        const int before = loop.frames;
        const double from = loop.now;
        while (loop.now < from + 5.0) {
            if (c.input) {
                loop.pacer.OnInput(loop.now);
            }
            loop.Run(0.05, c.changed);
        }
        const double fps = (loop.frames - before) / (loop.now - from);
        EXPECT_GE(fps, c.minFps) << c.what;
        EXPECT_LE(fps, c.maxFps) << c.what;
    }
}

TEST(FramePacer, InputDuringAQuietWaitIsAnsweredAtOnceAndAtTheFullRate) {
    Loop loop;
    loop.Run(5.0, false);
    ASSERT_TRUE(loop.pacer.Idle(loop.now));
    EXPECT_GT(loop.pacer.WaitSeconds(loop.now), 0.1) << "a quiet screen waits";
    // The event itself ends the wait (SDL_WaitEventTimeout); the frames after it come at 60 a second.
    loop.now += 0.05;
    loop.pacer.OnInput(loop.now);
    const double dt = loop.pacer.FrameSeconds(loop.now);
    EXPECT_NEAR(dt, 0.05, 1e-9) << "the time since the last frame, however it was cut short";
    loop.pacer.OnFrameBuilt(loop.now, false);
    EXPECT_LE(loop.pacer.WaitSeconds(loop.now), FramePacer::kFrameSeconds + 1e-9);
    EXPECT_FALSE(loop.pacer.Idle(loop.now));
}

TEST(FramePacer, LongQuietWaitsHandTheGameTheWholeWallTimeInFrameSizedSteps) {
    for (bool changed : {false, true}) {
        Loop loop;
        loop.Run(600.0, changed);  // ten minutes with nobody at the window
        EXPECT_NEAR(loop.gameTime, loop.now, 0.02) << "no game time lost or made up, changed=" << changed;
        // Played in steps of at most one normal frame: as many as sixty frames a second would make.
        EXPECT_NEAR(loop.steps, loop.now * 60.0, loop.frames * 1.0 + 2.0);
        EXPECT_LT(loop.frames, loop.now * 31.0);
    }
}

TEST(FramePacer, AStallIsCutToThePlannedWaitAndItsLimit) {
    struct Case {
        const char* what;
        bool quiet;
        double stall;
        double expected;
    };
    const Case cases[] = {
        {"a dragged window at the full rate", false, 5.0,
         FramePacer::kFrameSeconds + FramePacer::kStallSeconds},
        {"a dragged window while quiet", true, 5.0, FramePacer::kIdleSeconds + FramePacer::kStallSeconds},
        {"a quiet wait a little long", true, 0.3, 0.3},
    };
    for (const Case& c : cases) {
        Loop loop;
        loop.Run(5.0, false);
        if (!c.quiet) {
            loop.pacer.OnInput(loop.now);
        }
        loop.pacer.OnFrameBuilt(loop.now, false);
        loop.now += c.stall;
        EXPECT_NEAR(loop.pacer.FrameSeconds(loop.now), c.expected, 1e-9) << c.what;
    }
}

TEST(FramePacer, StepsCutAFrameIntoNormalFrames) {
    struct Case {
        double seconds;
        int steps;
    };
    const Case cases[] = {{0.0, 1},  {1.0 / 60.0, 1}, {1.0 / 60.0 * 1.0005, 1},
                          {0.02, 2}, {0.25, 15},      {0.35, 21},
                          {-1.0, 1}, {NAN, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::Steps(c.seconds), c.steps) << c.seconds;
    }
}

// The game's own clocks over the window's steps: income is paid once a second of game time through a
// delayed action that re-arms itself, so quarter-second frames in one piece would pay late every time.
TEST(FramePacer, TheGamesIncomeCountsTheSameOverQuietWaitsAsAtSixtyFrames) {
    auto earned = [](bool paced) {
        test::TestWorld world;
        world.Boot();
        PersonUpgrades::Instance()->CurrentState().upgrades[0].currentLevel = 5;
        world.Frames(120);
        FramePacer pacer;
        double now = 0.0;
        pacer.FrameSeconds(now);
        const double energy0 = MainData::Instance()->energy;
        while (now < 60.0) {
            const double wait = paced ? std::max(pacer.WaitSeconds(now), 1e-4) : 1.0 / 60.0;
            now += wait;
            const double dt = paced ? pacer.FrameSeconds(now) : wait;
            const int steps = paced ? FramePacer::Steps(dt) : 1;
            for (int i = 0; i < steps; ++i) {
                world.world().Frame(static_cast<float>(dt / steps));
            }
            pacer.OnFrameBuilt(now, false);
        }
        return MainData::Instance()->energy - energy0;
    };
    const double sixty = earned(false);
    const double quiet = earned(true);
    ASSERT_GT(sixty, 0.0) << "the game earns while nobody taps";
    EXPECT_NEAR(quiet, sixty, sixty * 0.02);
}

}  // namespace
}  // namespace qv
