#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "FrameWaker.h"
#include "engine/World.h"

namespace qv {
namespace {

class FrameWakerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

// A video's end arrives on the ad service's thread while the quiet window waits for input: the wait ends
// with the wake (the bound only keeps a broken wake from hanging the suite), the wake is not taken for the
// player's input, and the reward is there in the frame that follows.
TEST_F(FrameWakerTest, WorkPostedFromAnotherThreadEndsTheWindowsWait) {
    FrameWaker waker;
    ASSERT_TRUE(waker.Register());
    World world(PlatformServices::WithMemoryStore());
    world.Dispatcher().SetWaker([&] { waker.Wake(); });
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    bool rewarded = false;
    std::thread adThread([&] { world.Dispatcher().Post([&] { rewarded = true; }); });
    SDL_Event e{};
    const int got = SDL_WaitEventTimeout(&e, 20000);
    adThread.join();
    ASSERT_EQ(got, 1) << "the wait ran out: nothing woke it";
    EXPECT_TRUE(waker.IsWake(e));
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(rewarded);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(waker.IsWake(key));
    world.Dispatcher().SetWaker(nullptr);
}

TEST_F(FrameWakerTest, AWakerNeverRegisteredPushesNothing) {
    FrameWaker waker;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    waker.Wake();
    SDL_Event e{};
    EXPECT_EQ(SDL_PollEvent(&e), 0);
    EXPECT_FALSE(waker.IsWake(e));
}

}  // namespace
}  // namespace qv
