#include <gtest/gtest.h>

#include "balance/FirebaseParser.h"
#include "core/CoroutineActions.h"
#include "rewards/NoThanksDelay.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

// A reward panel with a close button, the balance's no-thanks delay of 1.5 s, and frames of 0.1 s.
class NoThanksDelayTest : public ::testing::Test {
protected:
    NoThanksDelayTest() {
        world.world().RegisterScene("S", [this](Scene& s) {
            s.CreateObject("CoroutineActions").AddComponent<CoroutineActions>();
            s.CreateObject("FirebaseParser").AddComponent<FirebaseParser>().noThanksDelay = 1.5f;
            delay = &s.CreateObject("RewardPanel").AddComponent<NoThanksDelay>();
        });
        world.world().LoadSceneNow("S");
        button = &world.world().Views().Get("RewardPanel", "closePanelButton");
        delay->closePanelButtonGO = button;
    }
    void Seconds(float seconds) { world.Seconds(seconds, 0.1f); }

    test::TestWorld world;
    NoThanksDelay* delay = nullptr;
    View* button = nullptr;
};

TEST_F(NoThanksDelayTest, TheCloseButtonComesBackAfterTheBalanceDelay) {
    delay->NoThanksDelayShow();
    EXPECT_FALSE(button->active);
    EXPECT_EQ(delay->noThanksDelay, 1.5f);
    Seconds(1.4f);
    EXPECT_FALSE(button->active);
    Seconds(0.2f);
    EXPECT_TRUE(button->active);
}

TEST_F(NoThanksDelayTest, AFreeFirstTryShowsTheButtonOnlyAfterTheSecondCall) {
    delay->shouldOpen = false;
    delay->NoThanksDelayShow();
    Seconds(10.0f);
    EXPECT_FALSE(button->active);
    EXPECT_TRUE(delay->shouldOpen);
    delay->NoThanksDelayShow();
    EXPECT_FALSE(button->active);
    Seconds(1.6f);
    EXPECT_TRUE(button->active);
}

TEST_F(NoThanksDelayTest, TheDelayIsGameTimeAndARefreshStartsItAgain) {
    delay->NoThanksDelayShow();
    world.world().Time().timeScale = 0.0f;  // a video is on screen
    Seconds(10.0f);
    EXPECT_FALSE(button->active);
    world.world().Time().timeScale = 1.0f;
    Seconds(1.0f);
    delay->NoThanksDelayShow();  // the panel refreshes its offer
    Seconds(1.0f);
    EXPECT_FALSE(button->active) << "the first show must not bring the button back early";
    Seconds(0.6f);
    EXPECT_TRUE(button->active);
}

TEST_F(NoThanksDelayTest, APanelWithoutACloseButtonIsLeftAlone) {
    delay->closePanelButtonGO = nullptr;
    delay->shouldOpen = false;
    delay->noThanksDelay = 3.0f;
    delay->NoThanksDelayShow();
    Seconds(5.0f);
    EXPECT_FALSE(delay->shouldOpen);
    EXPECT_EQ(delay->noThanksDelay, 3.0f);
    EXPECT_TRUE(button->active);
}

}  // namespace
}  // namespace qv
