// What the window's clicks reach: a button that is not interactable or not active does nothing, a panel's
// buttons do nothing while it fades out (whatever its logic left them), and a click that closes a panel
// stops the clicks queued after it on that panel in the same frame.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessScreen.h"
#include "PanelContext.h"
#include "Screen.h"
#include "contracts/RewardPopupContract.h"
#include "contracts/TapAreaContract.h"
#include "core/MainData.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(PanelClicks, AClickThatClosesItsPanelStopsTheClicksQueuedAfterItOnThatPanel) {
    test::TestWorld world;
    ViewRegistry& views = world.world().Views();
    View& panel = views.Get("RewardPanel.Test/panelAnimator");
    panel.SetBool("IsOpen", true);
    View& take = views.Get("RewardPanel.Test/closePanelButton");
    View& video = views.Get("RewardPanel.Test/rewardButton");
    View& hud = views.Get("UIManager/openSettingsPanelButton");
    int takes = 0, videos = 0, huds = 0;
    // The take pays and closes the panel, as a reward panel does; the logic leaves both buttons
    // interactable, as the landed game did.
    take.AddListener([&] {
        ++takes;
        panel.SetBool("IsOpen", false);
    });
    video.AddListener([&] { ++videos; });
    hud.AddListener([&] { ++huds; });
    const PanelContext::Gate open = PanelContext::Gate::StateOn(&panel, "IsOpen");
    // A double click and a late video press within one frame, and a button of another panel.
    Screen::RunClicks(
        world.world(),
        {{take.Path(), {open}}, {take.Path(), {open}}, {video.Path(), {open}}, {hud.Path(), {}}});
    EXPECT_EQ(takes, 1);
    EXPECT_EQ(videos, 0);
    EXPECT_EQ(huds, 1) << "a click outside the closed panel still runs";

    // A click that makes another button inactive or not interactable stops a click queued on it.
    panel.SetBool("IsOpen", true);
    take.RemoveAllListeners();
    take.AddListener([&] {
        ++takes;
        video.interactable = false;
        hud.SetActive(false);
    });
    Screen::RunClicks(world.world(), {{take.Path(), {open}}, {video.Path(), {open}}, {hud.Path(), {}}});
    EXPECT_EQ(takes, 2);
    EXPECT_EQ(videos, 0);
    EXPECT_EQ(huds, 1);
}

class ScreenClicks : public ::testing::Test {
protected:
    void SetUp() override {
        world.Boot();
        screen = std::make_unique<test::HeadlessScreen>(world.world());
        world.Frames(10);
    }
    void TearDown() override { screen.reset(); }

    View& view(std::string_view path) {
        View* v = world.world().Views().Find(path);
        EXPECT_NE(v, nullptr) << path;
        return *v;
    }

    test::TestWorld world;
    std::unique_ptr<test::HeadlessScreen> screen;
};

TEST_F(ScreenClicks, ATapAreaThatIsNotInteractableOrNotActiveTakesNoClick) {
    struct Case {
        const char* what;
        bool interactable;
        bool active;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", true, true, 1},
        {"not interactable", false, true, 0},
        {"just made inactive (still fading out on screen)", true, false, 0},
    };
    View& tap = view(tap_area::kTapButton.path);
    int clicks = 0;
    tap.AddListener([&] { ++clicks; });
    for (const Case& c : cases) {
        tap.interactable = true;
        tap.SetActive(true);
        world.Frames(30);
        clicks = 0;
        tap.interactable = c.interactable;
        tap.SetActive(c.active);
        ASSERT_TRUE(screen->Click(world.world(), tap_area::kTapButton.path)) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(ScreenClicks, ARewardPanelFadingOutTakesNoClickEvenWithItsButtonsLeftInteractable) {
    UIManager::Instance()->ShowNextWeekPanel();
    world.Frames(30);
    const bool room = view(reward_popup::kRoomAnimator.path).GetBool("IsOpen");
    const View& animator = view(room ? reward_popup::kRoomAnimator.path : reward_popup::kWeekAnimator.path);
    ASSERT_TRUE(animator.GetBool("IsOpen")) << "a week reward panel is open";
    const ViewName& takeName = room ? reward_popup::kRoomTake : reward_popup::kWeekTake;
    const ViewName& videoName = room ? reward_popup::kRoomVideo : reward_popup::kWeekVideo;
    View& take = view(takeName.path);
    View& video = view(videoName.path);
    int takes = 0, videos = 0;
    take.AddListener([&] { ++takes; });
    video.AddListener([&] { ++videos; });

    ASSERT_TRUE(screen->Click(world.world(), takeName.path));
    EXPECT_EQ(takes, 1);
    EXPECT_FALSE(animator.GetBool("IsOpen"));
    const double energy = MainData::Instance()->energy;
    const double diamonds = MainData::Instance()->diamonds;

    // It is still on screen, fading out. Whatever the panel's logic does with its buttons, a quick second
    // click (or a press on the video button) must not reach them.
    for (View* button : {&take, &video}) {
        button->SetActive(true);
        button->interactable = true;
        ASSERT_NE(screen->OnScreen(button->Path()), nullptr)
            << button->Path() << " is drawn while it fades out";
        ASSERT_TRUE(screen->Click(world.world(), button->Path()));
    }
    EXPECT_EQ(takes, 1);
    EXPECT_EQ(videos, 0);
    EXPECT_EQ(MainData::Instance()->energy, energy);
    EXPECT_EQ(MainData::Instance()->diamonds, diamonds);

    world.Frames(30);
    EXPECT_EQ(screen->OnScreen(takeName.path), nullptr) << "gone once faded out";
}

}  // namespace
}  // namespace qv
