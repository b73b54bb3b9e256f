/*
 * Drives the room's shop panel as a player would: picking a category, buying, using or watching a
 * video in a cell, and turning the preview. A click goes through the cell or preview button to the
 * kids manager, and the tests then compare the views with the diamonds, ownership and save. Some
 * results show at once, while button states, badges and texts are read after a frame. Several
 * tests press twice, close the room halfway or make the save fail, because a purchase has to be
 * paid once or leave no trace.
 */
#include <gtest/gtest.h>

#include "localization/LanguageLocalizationBase.h"
#include "progression/FailingStore.h"
#include "rooms/OrbitalCameraHolder.h"
#include "rooms/RoomItemPanel.h"
#include "rooms/RoomsTestSupport.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

using test::kBed;
using test::kCarpet;
using test::kChair;
namespace V = RoomsViews;

// Starts each test with all variants priced out of reach, so what can be bought is what the test
// itself prices.
class RoomUpgradeUITest : public test::RoomsTest {
protected:
    // The base runs first, because r() needs the game it sets up.
    void SetUp() override {
        RoomsTest::SetUp();
        r().PriceEverythingOut();
    }
    // The one of the four states cell i shows.
    std::string CellState(int i) {
        std::string shown;
        for (auto [pattern, name] :
             {std::pair{V::kCellBuyButton, "buy"}, std::pair{V::kCellWatchAdButton, "watch"},
              std::pair{V::kCellUseButton, "use"}, std::pair{V::kCellUsedPanel, "used"}}) {
            if (r().cell(pattern, i).active) {
                shown += shown.empty() ? name : std::string("+") + name;
            }
        }
        return shown;
    }
};

TEST_F(RoomUpgradeUITest, ACategoryShowsOneCellPerOfferedVariant) {
    r().kids().awailableDecorIndexes[0] = {0, 2, 5};
    ASSERT_TRUE(r().EnterRoom());
    r().view(V::kCategoryButton, 6).Click();
    int shown = 0;
    for (int i = 0; i < RoomsViews::kVariants; ++i) {
        const bool offered = i == 0 || i == 2 || i == 5;
        EXPECT_EQ(r().cell(V::kCellPanel, i).active, offered) << i;
        // Adds the flag as 0 or 1, giving the number of visible cells.
        shown += r().cell(V::kCellPanel, i).active;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(r().room().categoryId, 6);
    for (int c = 0; c < RoomsViews::kCategories; ++c) {
        EXPECT_EQ(r().view(V::kCategoryButton, c).sprite, c == 6 ? V::kCategoryOn : V::kCategoryOff) << c;
    }
    // Choosing a category puts the list back at its beginning.
    EXPECT_FLOAT_EQ(r().view(V::kItemsContainer).scrollPosition, RoomUpgradeUI::roomItemsContainerBeginPos);
}

TEST_F(RoomUpgradeUITest, EachCellShowsExactlyOneOfItsFourStatesWithItsTexts) {
    r().Item(kBed, 0, 50, 5);
    r().Item(kBed, 1, 12.5, 1.4);
    r().Item(kBed, 2, 70, 2, 3);
    r().Item(kBed, 3, 1, 1);
    r().Item(kBed, 4, 1, 1);
    // Pays for beds 3 and 4 at 1 each and leaves nothing, so cell 0 also shows that a variant too
    // dear still has its buy button.
    r().SetDiamonds(2);
    // A person without an entry in the list has no restriction, which makes all the cells
    // available.
    r().kids().awailableDecorIndexes.erase(0);  // she is offered every variant
    ASSERT_TRUE(r().kids().TryBuyDecor(kBed, 3));
    ASSERT_TRUE(r().kids().TryBuyDecor(kBed, 4));
    ASSERT_TRUE(r().kids().TryActivateDecor(kBed, 4));
    ASSERT_TRUE(r().EnterRoom());
    r().room().SelectCategory(0);
    EXPECT_EQ(CellState(0), "buy");
    EXPECT_EQ(r().cell(V::kCellPriceText, 0).text, "50");
    // The fraction of a price is kept, while a whole price such as 50 shows no decimals.
    EXPECT_EQ(r().cell(V::kCellPriceText, 1).text, "12.5");
    EXPECT_EQ(CellState(2), "watch");
    EXPECT_EQ(r().cell(V::kCellWatchAdText, 2).text, "0/3");
    EXPECT_EQ(CellState(3), "use");
    EXPECT_EQ(CellState(4), "used");
    EXPECT_EQ(r().cell(V::kCellNameText, 0).text, "Bed Azure");
    EXPECT_EQ(r().cell(V::kCellNameText, 14).text, "Bed Tender");
    EXPECT_EQ(r().cell(V::kCellIpsText, 0).text, "+5%/sec");
    EXPECT_EQ(r().cell(V::kCellIconImage, 0).sprite, r().g().balance().roomItemDatas[0].array[0].sprite);

    LanguageLocalizationBase::currentLanguage(Language::German);
    world.Frames(1);
    EXPECT_EQ(r().cell(V::kCellNameText, 0).text, "Bettchen Azur") << "rebuilt when the language changes";

    // Selecting bed 3 must also rebuild cell 4, whose state goes from used to use without a frame
    // in between.
    ASSERT_TRUE(r().cell(V::kCellUseButton, 3).Click());
    EXPECT_EQ(CellState(3), "used");
    EXPECT_EQ(CellState(4), "use") << "one selection per category";
}

// The buy button follows the diamonds every frame, without the panel being opened again.
TEST_F(RoomUpgradeUITest, ABuyButtonTurnsOnWhenTheDiamondsReachThePrice) {
    // 40 + 9 = 49 is one short of the price and one more reaches it, so both sides of the limit
    // are tested.
    r().Item(kCarpet, 1, 50, 2);
    r().SetDiamonds(40);
    ASSERT_TRUE(r().EnterRoom());
    r().view(V::kCategoryButton, 2).Click();
    View& buy = r().cell(V::kCellBuyButton, 1);
    // Too few diamonds leave the button visible but not interactable, so a click on it returns
    // false.
    ASSERT_TRUE(buy.active);
    EXPECT_FALSE(buy.interactable);
    EXPECT_FALSE(buy.Click());
    r().g().data().AddDiamonds(9, true);
    world.Frames(1);
    EXPECT_FALSE(buy.interactable) << "49 do not cover 50";
    r().g().data().AddDiamonds(1, true);
    world.Frames(1);
    EXPECT_TRUE(buy.interactable);
    // Spends the whole 50 and activates the carpet in the same click.
    ASSERT_TRUE(buy.Click());
    EXPECT_DOUBLE_EQ(r().g().data().diamonds, 0);
    EXPECT_TRUE(r().kids().IsCurrentSelectedDecor(kCarpet, 1)) << "a bought variant is selected at once";
    EXPECT_EQ(CellState(1), "used");
}

// However the buy is pressed in one frame, the price is taken once; and a save that refuses the change
// grants nothing and keeps the diamonds.
TEST_F(RoomUpgradeUITest, ABuyNeverSpendsTwiceNorGrantsWithoutPayment) {
    r().Item(kBed, 5, 30, 2);
    r().SetDiamonds(100);
    ASSERT_TRUE(r().EnterRoom());
    r().room().SelectCategory(0);
    View& buy = r().cell(V::kCellBuyButton, 5);
    world.Frames(1);
    // No frame passes between the two clicks and the direct call to the panel, so the repeats
    // cannot rely on a refreshed button. One price is taken: 100 - 30 = 70.
    buy.Click();
    buy.Click();
    r().room().roomItemPanels[5]->BuyItem();
    EXPECT_DOUBLE_EQ(r().g().data().diamonds, 70);
    // Compares the stored balance with the one in memory, which must not drift apart.
    EXPECT_DOUBLE_EQ(r().g().data().StoredDiamonds(), 70);
    EXPECT_EQ(r().Events("item_unlock"), 1);
    ASSERT_TRUE(r().LeaveRoom());
    EXPECT_EQ(r().Events("item_select"), 1) << "one selection, recorded once";
    EXPECT_FALSE(buy.Click()) << "a closed room's buttons are dead";
    // Calls the panel directly, past its button; the balance must still be 70.
    r().room().roomItemPanels[6]->BuyItem();
    EXPECT_DOUBLE_EQ(r().g().data().diamonds, 70);
}

TEST(RoomPurchaseSave, ASaveThatRefusesThePurchaseLeavesDiamondsAndItemAsBefore) {
    auto store = std::make_unique<test::FailingStore>();
    // Taken before the store is moved into the world, so the test can make it fail and heal later.
    test::FailingStore& save = *store;
    test::TestWorld world(7, std::move(store));
    world.Boot();
    test::RoomsGame rooms(world);
    rooms.Item(kBed, 5, 30, 2);
    rooms.SetDiamonds(100);
    ASSERT_TRUE(rooms.EnterRoom());
    rooms.room().SelectCategory(0);
    world.Frames(1);
    // Taken after the setup and a frame, so any difference later can come from the purchase alone.
    const auto before = save.Contents();
    // Set just before the click so that entering the room is saved normally. The failure reaches
    // the caller as an exception.
    save.FailAtCommit();
    EXPECT_ANY_THROW(rooms.cell(V::kCellBuyButton, 5).Click());
    // Healed before the checks, so the save works again for the comparison and the retry.
    save.Heal();
    EXPECT_EQ(save.Contents(), before) << "nothing of the purchase reached the save";
    EXPECT_DOUBLE_EQ(rooms.g().data().diamonds, 100);
    EXPECT_FALSE(rooms.kids().IsBuyed(kBed, 5));
    EXPECT_EQ(rooms.kids().CurrentSelected(kBed), -1);
    // Also shows that the failed attempt left behind no block against a second press.
    ASSERT_TRUE(rooms.cell(V::kCellBuyButton, 5).Click()) << "the next try goes through";
    EXPECT_DOUBLE_EQ(rooms.g().data().diamonds, 70);
    EXPECT_TRUE(rooms.kids().IsBuyed(kBed, 5));
}

// A video counts once, and only while the room it was asked from is open.
TEST_F(RoomUpgradeUITest, AVideoCountsOnceAndNotAfterTheRoomClosed) {
    r().Item(kBed, 2, 70, 2, 3);
    ASSERT_TRUE(r().EnterRoom());
    r().room().SelectCategory(0);
    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    // The outcome is set and time passes before each new request, so the requests do not run into
    // each other.
    world.Seconds(2.0f);
    View& watch = r().cell(V::kCellWatchAdButton, 2);
    ASSERT_TRUE(watch.Click());
    watch.Click();  // a second press while the first video is asked for
    // Two presses but one video played out, so the count is 1 and not 2.
    r().PlayOutVideo();
    EXPECT_EQ(r().kids().AdWatched(kBed, 2), 1);

    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    world.Seconds(2.0f);
    ASSERT_TRUE(watch.Click());
    // The request is made in one visit and answered after it, so the count must stay at 1 even
    // though the video was watched to its end.
    ASSERT_TRUE(r().LeaveRoom());  // the room closes while the video plays
    r().PlayOutVideo();
    EXPECT_EQ(r().kids().AdWatched(kBed, 2), 1) << "a video that ends after the room closed counts nothing";

    ASSERT_TRUE(r().EnterRoom());
    world.world().Ads().SetNextOutcome(AdOutcome::Skip);
    world.Seconds(2.0f);
    ASSERT_TRUE(watch.Click());
    r().PlayOutVideo();
    EXPECT_EQ(r().kids().AdWatched(kBed, 2), 1) << "a skipped video counts nothing";
    world.world().Ads().SetNextOutcome(AdOutcome::Watch);
    world.Seconds(2.0f);
    ASSERT_TRUE(watch.Click()) << "and does not block the next one";
    r().PlayOutVideo();
    EXPECT_EQ(r().kids().AdWatched(kBed, 2), 2);
    // The save must hold the same count as memory: two counted videos out of four requested.
    EXPECT_EQ(world.store().GetInt(RoomsSaveKeys::kCategories[0].isAdWatched(2)), 2);
}

TEST_F(RoomUpgradeUITest, ACategoryBadgeShowsWhatCanBeBoughtThereForDiamonds) {
    r().Item(kBed, 1, 20, 1);
    r().Item(kCarpet, 1, 20, 1, 3);  // a video variant
    // Affordable at 20 like the bed, yet the loop below expects no badge besides the one for
    // category 0.
    r().Item(RoomItemType::WindowKey, 1, 20, 1);
    r().SetDiamonds(20);
    ASSERT_TRUE(r().EnterRoom());
    world.Frames(1);
    // Badges have their own numbering; kBadgeCategories turns a badge number into its category.
    for (int b = 0; b < RoomsViews::kBadges; ++b) {
        const int category = RoomsViews::kBadgeCategories[b];
        EXPECT_EQ(r().view(V::kCategoryBadge, b).active, category == 0) << "badge " << b;
    }
    // Spends the last 20 diamonds on the bed, so neither ownership nor balance leaves anything to
    // offer there.
    ASSERT_TRUE(r().kids().TryBuyDecor(kBed, 1));
    world.Frames(1);
    EXPECT_FALSE(r().view(V::kCategoryBadge, 0).active);
}

// Selecting the first chair widens the room view to frame it; another chair keeps the view; clearing the
// chair brings the close view back.
TEST_F(RoomUpgradeUITest, TheRoomCameraFramesTheChairOnceOneIsChosen) {
    RoomKidsManager& kids = r().kids();
    RoomRender& camera = *kids.roomRender;
    r().Item(kChair, 3, 1, 1);
    r().Item(kChair, 5, 1, 1);
    r().SetDiamonds(2);
    ASSERT_TRUE(kids.TryBuyDecor(kChair, 3));
    ASSERT_TRUE(kids.TryBuyDecor(kChair, 5));
    ASSERT_TRUE(r().EnterRoom());
    // Lets any movement from entering finish, so the starting view is at rest.
    world.Seconds(2.0f);
    View& cam = r().view(V::kRoomCamera);
    EXPECT_FALSE(camera.TargetIsWithChair()) << "the first baby, no chair: the close view";
    // The camera view's fill runs from 0 for the close view to 1 for the wide one.
    EXPECT_FLOAT_EQ(cam.fill, 0.0f);

    // A chair to select, with the expected target and whether the camera has to travel to it.
    struct Step {
        int chair;
        bool wide;
        bool moves;
    };
    // The order matters, since each step starts where the last one ended: 3 widens the view, 5
    // finds it wide already, and -1 goes back.
    for (const Step& s : {Step{3, true, true}, Step{5, true, false}, Step{-1, false, true}}) {
        SCOPED_TRACE(s.chair);
        ASSERT_TRUE(kids.TryActivateDecor(kChair, s.chair));
        EXPECT_EQ(camera.TargetIsWithChair(), s.wide);
        // Asked before any frame runs, so the movement must start with the selection itself.
        EXPECT_EQ(camera.IsMoving(), s.moves);
        float last = cam.fill;
        world.Frames(1);
        // One frame must land strictly between the two ends; a jump straight to the target would
        // fail.
        if (s.moves) {
            EXPECT_NE(cam.fill, last) << "it glides, frame by frame";
            EXPECT_GT(cam.fill, 0.0f);
            EXPECT_LT(cam.fill, 1.0f);
        }
        world.Seconds(2.0f);
        // The end is checked with a small tolerance, while IsMoving must report that the glide is
        // over.
        EXPECT_NEAR(cam.fill, s.wide ? 1.0f : 0.0f, 0.02f);
        EXPECT_FALSE(camera.IsMoving());
    }
}

// Dragging turns the preview; its vertical angle stays within 0 to 75 degrees however far the drag goes.
TEST_F(RoomUpgradeUITest, ThePreviewTurnsByDraggingWithinItsVerticalLimits) {
    r().Item(kBed, 0, 1, 1);
    ASSERT_TRUE(r().EnterRoom());
    r().room().SelectCategory(0);
    ASSERT_TRUE(r().cell(V::kCellPreviewButton, 0).Click());
    View& rig = r().view(V::kRig, 0);
    ASSERT_TRUE(rig.active);
    ASSERT_TRUE(r().view(V::kPreviewPanel).GetBool("IsOpen"));
    EXPECT_FLOAT_EQ(rig.transform.rotation.x, OrbitalCameraHolder::kStartAngle);
    Input& input = world.world().GetInput();
    // Plays a whole gesture: a frame with the press on the drag area, the moves, a frame with the
    // release, then a second for the turn to run out.
    auto drag = [&](float dx, float dy, int frames) {
        input.pointerDown = true;
        input.pointerHeld = true;
        input.elementsUnderPointer = {std::string(V::kPreviewDragArea)};
        world.Frames(1);
        for (int f = 0; f < frames; ++f) {
            input.pointerHeld = true;
            input.deltaX = dx;
            input.deltaY = dy;
            world.Frames(1);
        }
        input.pointerHeld = false;
        input.pointerUp = true;
        world.Frames(1);
        world.Seconds(1.0f);
    };
    // Start beyond any possible angle, so the first drag replaces both.
    float minSeen = 1e9f, maxSeen = -1e9f;
    // Both directions, first moderate and then ten times larger, held for 120 frames each, so the
    // angle is pushed well past both limits.
    for (float dy : {-400.0f, 400.0f, -4000.0f, 4000.0f}) {
        drag(30.0f, dy, 120);
        minSeen = std::min(minSeen, rig.transform.rotation.x);
        maxSeen = std::max(maxSeen, rig.transform.rotation.x);
        EXPECT_GE(rig.transform.rotation.x, 0.0f);
        EXPECT_LE(rig.transform.rotation.x, 75.0f);
    }
    // Staying within the range would also hold for a rig that barely moves, so both limits must
    // actually be reached.
    EXPECT_FLOAT_EQ(minSeen, 0.0f) << "dragged to the lower limit";
    EXPECT_FLOAT_EQ(maxSeen, 75.0f) << "and to the upper one";
    EXPECT_NE(rig.transform.rotation.y, OrbitalCameraHolder::kStartAngle)
        << "a sideways drag turns it around";
    // Taken after the release and its second of waiting; another second may change the angle by
    // half a degree at most.
    const float resting = rig.transform.rotation.y;
    world.Seconds(1.0f);
    EXPECT_NEAR(rig.transform.rotation.y, resting, 0.5f) << "the turn runs out once the finger is gone";
}

TEST_F(RoomUpgradeUITest, ClosingThePreviewOfAnotherVariantShowsTheSelectedOneAgain) {
    r().Item(kBed, 1, 1, 1);
    r().Item(kBed, 7, 40, 4);
    r().SetDiamonds(1);
    ASSERT_TRUE(r().kids().TryBuyDecor(kBed, 1));
    ASSERT_TRUE(r().kids().TryActivateDecor(kBed, 1));
    ASSERT_TRUE(r().EnterRoom());
    r().room().SelectCategory(0);
    // Bed 1 is owned and selected, bed 7 is the one merely looked at. The test follows which of
    // the two stands in the room.
    View& selected = r().view(V::kVariantObject, 0, 1);
    View& other = r().view(V::kVariantObject, 0, 7);
    EXPECT_TRUE(selected.active);
    ASSERT_TRUE(r().cell(V::kCellPreviewButton, 7).Click());
    EXPECT_TRUE(other.active);
    // A previewed variant that is not selected moves to layer 29, and closing must put it back on
    // 30.
    EXPECT_EQ(other.layer, 29) << "previewed while another is selected";
    EXPECT_FALSE(r().view(V::kPreviewBuyButton).interactable) << "1 diamond does not cover 40";
    EXPECT_EQ(r().view(V::kPreviewPriceText).text, "40");
    EXPECT_EQ(r().view(V::kPreviewMultiText).text, "+4%");
    EXPECT_EQ(r().view(V::kPreviewRoomName).text, "Lollipop");
    // A refused press must leave the preview open, as the close button still works on the next
    // line.
    EXPECT_FALSE(r().view(V::kPreviewBuyButton).Click());
    ASSERT_TRUE(r().view(V::kPreviewCloseButton).Click());
    EXPECT_FALSE(r().view(V::kPreviewPanel).GetBool("IsOpen"));
    EXPECT_FALSE(other.active);
    EXPECT_EQ(other.layer, 30);
    EXPECT_TRUE(selected.active);
    EXPECT_FALSE(r().view(V::kRig, 0).active);
    EXPECT_FALSE(r().view(V::kPreviewCloseButton).Click()) << "a closed preview's buttons are dead";

    // Bought from the preview: paid once, selected, and the preview closes on it.
    r().SetDiamonds(40);
    // The price is now covered exactly, and the frame after it lets the preview's buy button
    // follow the new balance.
    ASSERT_TRUE(r().cell(V::kCellPreviewButton, 7).Click());
    world.Frames(1);
    ASSERT_TRUE(r().view(V::kPreviewBuyButton).interactable);
    ASSERT_TRUE(r().view(V::kPreviewBuyButton).Click());
    // A second press after the purchase; the balance ends at 40 - 40 = 0 and the result of the
    // click is not checked.
    r().view(V::kPreviewBuyButton).Click();
    EXPECT_DOUBLE_EQ(r().g().data().diamonds, 0);
    EXPECT_TRUE(r().kids().IsCurrentSelectedDecor(kBed, 7));
    EXPECT_FALSE(r().view(V::kPreviewPanel).GetBool("IsOpen"));
    // Closing normally hides the previewed bed, but this one is now selected, so it stays and bed
    // 1 goes.
    EXPECT_TRUE(other.active);
    EXPECT_FALSE(selected.active);
}

}  // namespace
}  // namespace qv
