#include "FrameLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

// The window's loops as the desktop runs them: a loop awaiting another one goes on with its exit code in
// the same call, frames never suspend, and what escapes an inner loop reaches the caller of the outer one.
FrameLoop CountFrames(int frames, std::vector<int>& seen, bool fail) {
    for (int frame = 0; frame < frames; co_await FrameLoop::NextFrame()) {
        seen.push_back(frame++);
    }
    if (fail) {
        throw std::runtime_error("the inner loop failed");
    }
    co_return frames * 10;
}

FrameLoop Outer(int frames, std::vector<int>& seen, bool fail) {
    const int inner = co_await CountFrames(frames, seen, fail);
    seen.push_back(-1);  // the outer loop went on after the inner one
    co_return inner + 1;
}

TEST(FrameLoop, InTheDesktopWindowALoopRunsToItsEndInOneStartAndPassesItsCodeOn) {
    EXPECT_FALSE(FrameLoop::Suspends());
    for (int frames : {0, 1, 5}) {
        std::vector<int> seen;
        FrameLoop run = Outer(frames, seen, false);
        EXPECT_TRUE(seen.empty()) << "nothing runs before Start";
        run.Start();
        ASSERT_TRUE(run.Done()) << frames;
        EXPECT_EQ(run.Result(), frames * 10 + 1);
        std::vector<int> expected;
        for (int i = 0; i < frames; ++i) {
            expected.push_back(i);
        }
        expected.push_back(-1);
        EXPECT_EQ(seen, expected);
        EXPECT_FALSE(FrameLoop::ResumeParked()) << "no frame is left waiting";
    }
}

TEST(FrameLoop, WhatEscapesAnInnerLoopIsRethrownByTheOuterLoopsResult) {
    std::vector<int> seen;
    FrameLoop run = Outer(2, seen, true);
    run.Start();
    ASSERT_TRUE(run.Done());
    EXPECT_THROW(run.Result(), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));  // the outer loop did not go on
}

}  // namespace
}  // namespace qv
