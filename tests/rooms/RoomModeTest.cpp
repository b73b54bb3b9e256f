/*
 * Checks how the game switches between the main screen and the room: what entering hides, what
 * leaving restores, when entry is refused and what a visit remembers. EnterRoom and LeaveRoom
 * drive the visits, and the tests compare the views, the covering panel state and the analytics on
 * both sides. Choices made during a visit are collected in selectedItems, which entering empties
 * and leaving reports, so the order of activation and entry matters. The category chosen last is
 * kept from one visit to the next, even when the person changes.
 */
#include <gtest/gtest.h>

#include "rewards/RewardPanel.h"
#include "rooms/RoomMode.h"
#include "rooms/RoomsTestSupport.h"

namespace qv {
namespace {

using test::kBed;
using test::kChair;
namespace V = RoomsViews;

class RoomModeTest : public test::RoomsTest {};

TEST_F(RoomModeTest, EnteringCoversTheGameWithTheRoomAndLeavingPutsTheScreenBack) {
    test::RoomsGame& rooms = r();
    // A view and the value it must have in the room; outside the room it must have the opposite.
    struct Expect {
        std::string_view path;
        const char* state;  // a bool state, or null for `active`
        bool inRoom;
    };
    const Expect views[] = {
        {V::kRoomPanel, "IsShow", true},
        {V::kBottomPanel, "IsShow", false},
        {"UIManager/mainPanelsAnimtor", "IsShow", false},
        {"UIManager/bonusesButtonsPanel", "IsShow", false},
        {"UIManager/giftRouletteOpenButtons", "IsShow", false},
        {"UIManager/dailyOpenOverAnimator", "IsShow", false},
        {V::kFog, nullptr, false},
        {V::kPersonView, nullptr, false},
        {V::kWomanCamera, nullptr, false},
        {V::kAnyRoomObject, nullptr, true},
        {V::kRaycastCamera, nullptr, true},
    };
    // One table serves both directions. The fog, for example, is listed as false, so it must be
    // inactive in the room and active again after leaving.
    auto check = [&](bool inRoom) {
        for (const Expect& e : views) {
            View& v = rooms.view(e.path);
            EXPECT_EQ(e.state ? v.GetBool(e.state) : v.active, inRoom ? e.inRoom : !e.inRoom)
                << e.path << (inRoom ? " in the room" : " after it");
        }
    };
    ASSERT_TRUE(rooms.EnterRoom());
    check(true);
    EXPECT_TRUE(UIManager::PanelIsOpen());
    EXPECT_TRUE(rooms.room().ButtonsLive());
    EXPECT_TRUE(rooms.view("UIManager/diamondsPanel").GetBool("IsShow")) << "the diamonds show in the room";
    EXPECT_EQ(rooms.Events("room_open"), 1);
    // Pressed while already inside. The result of the click is not checked; what matters is that
    // no second visit is reported.
    rooms.view(V::kRoomButton).Click();
    EXPECT_EQ(rooms.Events("room_open"), 1) << "entered once";

    ASSERT_TRUE(rooms.LeaveRoom());
    check(false);
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_FALSE(rooms.room().ButtonsLive());
    EXPECT_TRUE(PersonUpgradesUI::Instance()->panelIsOpen) << "her upgrade list is back";
    EXPECT_EQ(rooms.Events("room_close"), 1);
    // Click returns false when the press has no effect, so a late press cannot report a second
    // closing.
    EXPECT_FALSE(rooms.view(V::kBackButton).Click()) << "the back button of a closed room is dead";
    EXPECT_EQ(rooms.Events("room_close"), 1);
}

// Before her room week the first woman's first baby has no room button, so no room; a covering panel keeps
// the room shut as well.
TEST_F(RoomModeTest, TheRoomOpensOnlyFromItsButtonOnAFreeScreen) {
    test::RoomsGame& rooms = r();
    View& button = rooms.view(V::kRoomButton);
    ASSERT_FALSE(button.active) << "a new player, before the room week";
    EXPECT_FALSE(button.Click());
    // Goes past the button and asks for the room directly, which must be refused as well.
    UIManager::Instance()->SwitchRoomUpgradeMode(true);
    EXPECT_FALSE(rooms.kids().isOpened);

    // The room week reached: the week reward shows the button.
    world.world().RemoteConfig().SetDefaults({{"open_room_week", int64_t{1}}});
    UIManager::Instance()->ShowNextWeekPanel();
    world.Frames(1);
    EXPECT_TRUE(button.active);
    EXPECT_TRUE(rooms.view(V::kDecorPanel).active) << "with the decor readout";
    ASSERT_TRUE(UIManager::PanelIsOpen()) << "the week reward covers the game";
    // The button itself takes the click. The refusal comes from the covering panel, as the closed
    // room shows.
    EXPECT_TRUE(button.Click());
    EXPECT_FALSE(rooms.kids().isOpened) << "not over a covering panel";
    // Taking the reward closes the panel, and the frames after it let the screen become free
    // before the next press.
    rooms.g().TakeWeekReward();
    world.Frames(3);
    ASSERT_FALSE(UIManager::PanelIsOpen());
    ASSERT_TRUE(button.Click());
    EXPECT_TRUE(rooms.kids().isOpened);
}

TEST_F(RoomModeTest, LeavingReselectsThePersonAndSendsTheRecordedChoicesOnce) {
    test::RoomsGame& rooms = r();
    RoomKidsManager& kids = rooms.kids();
    rooms.Item(kBed, 1, 1, 1);
    rooms.Item(kBed, 2, 1, 1, 0);
    rooms.Item(kChair, 4, 1, 1);
    rooms.SetDiamonds(3);
    // The three purchases are made before the visit and use up all 3 diamonds, so the visit holds
    // selections alone.
    ASSERT_TRUE(kids.TryBuyDecor(kBed, 1));
    ASSERT_TRUE(kids.TryBuyDecor(kBed, 2));
    ASSERT_TRUE(kids.TryBuyDecor(kChair, 4));
    ASSERT_TRUE(kids.TryActivateDecor(kBed, 1));  // outside the room: not a choice of a visit
    ASSERT_TRUE(rooms.EnterRoom());
    EXPECT_TRUE(kids.selectedItems.empty()) << "the record starts with the visit";
    ASSERT_TRUE(kids.TryActivateDecor(kBed, 2));
    ASSERT_TRUE(kids.TryActivateDecor(kChair, 4));
    ASSERT_TRUE(kids.TryActivateDecor(kChair, -1));  // cleared again: no choice to report
    ASSERT_TRUE(kids.TryActivateDecor(kBed, 1));
    // Read after the activations and before leaving, so the difference of 3 shows that the events
    // are sent on leaving and not at each selection.
    const int selectionsBefore = rooms.Events("item_select");
    ASSERT_TRUE(rooms.LeaveRoom());
    EXPECT_EQ(rooms.Events("item_select") - selectionsBefore, 3);
    std::vector<std::string> names;
    // Collects from the whole session, so an event for the selection made before the visit would
    // show up here too.
    for (const AnalyticsEvent& e : world.world().GetAnalytics().Events()) {
        if (e.name == "item_select") {
            names.push_back(std::get<std::string>(e.params.at("item_category")) + " " +
                            std::get<std::string>(e.params.at("item_name")));
        }
    }
    // Bed 2, chair 4, bed 1. The first bed is reported although another replaced it, and the chair
    // is reported once although it was cleared afterwards.
    EXPECT_EQ(names, (std::vector<std::string>{"Bed Caramel", "Chair Grotto", "Bed Berry"})) << "in order";
    EXPECT_EQ(kids.CurrentPersonNumber(), 0);
    EXPECT_TRUE(PersonUpgradesUI::Instance()->panelIsOpen) << "reselected: her list shows";
    // A record kept from the first visit would be sent again here.
    ASSERT_TRUE(rooms.EnterRoom());
    ASSERT_TRUE(rooms.LeaveRoom());
    EXPECT_EQ(rooms.Events("item_select") - selectionsBefore, 3) << "a visit without choices sends none";
    EXPECT_FALSE(rooms.view(V::kRoomBadge).active) << "leaving hides the badge";
}

TEST_F(RoomModeTest, EnteringShowsTheCurrentPersonsRoomAndTheLastCategory) {
    test::RoomsGame& rooms = r();
    RoomKidsManager& kids = rooms.kids();
    rooms.Item(kBed, 8, 1, 1);
    rooms.SetDiamonds(1);
    ASSERT_TRUE(kids.TryBuyDecor(kBed, 8));
    ASSERT_TRUE(kids.TryActivateDecor(kBed, 8));
    // Clears the room's objects first, so the bed seen after entering must have been put there by
    // entering.
    kids.HideAllNewRoom();
    ASSERT_TRUE(rooms.EnterRoom());
    EXPECT_TRUE(rooms.view(V::kVariantObject, 0, 8).active) << "her bed stands in her room";
    EXPECT_FALSE(rooms.view(V::kStartBed).active);
    // Category 3 is picked by the first woman and must still be chosen when the second one enters.
    rooms.view(V::kCategoryButton, 3).Click();
    ASSERT_TRUE(rooms.LeaveRoom());
    rooms.g().game().SelectPerson(1);
    world.Frames(2);
    ASSERT_TRUE(rooms.EnterRoom());
    // The selection belongs to the person, so her room must not keep the first woman's bed.
    EXPECT_FALSE(rooms.view(V::kVariantObject, 0, 8).active) << "the second woman's room has no bed chosen";
    EXPECT_EQ(rooms.room().categoryId, 3) << "the last category is chosen again";
    EXPECT_EQ(rooms.view(V::kCategoryButton, 3).sprite, V::kCategoryOn);
}

}  // namespace
}  // namespace qv
