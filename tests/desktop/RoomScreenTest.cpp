// Room mode on the window's screen, without a window: the room's sheet shows the categories and the cells
// the person is offered, the buy button follows the diamonds while the sheet stays open, the preview opens
// from a cell and turns when the pointer drags over it, and the way back closes it all.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "HeadlessScreen.h"
#include "contracts/RoomPreviewContract.h"
#include "contracts/RoomShopContract.h"
#include "core/MainData.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomUpgradeUI.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RoomScreen : public ::testing::Test {
protected:
    void SetUp() override {
        world.Boot();
        screen = std::make_unique<test::HeadlessScreen>(world.world());
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.world().Frame(kFrame);
        }
    }

    // From the room button on the main screen, which the game shows from the room week on.
    void EnterRoomMode() {
        world.world().Views().Get(RoomsViews::kRoomButton).SetActive(true);
        Run(20);
        ASSERT_TRUE(screen->Click(world.world(), std::string(RoomsViews::kRoomButton)));
        Run(30);  // the sheet rises
        ASSERT_TRUE(RoomKidsManager::Instance()->isOpened);
    }

    double Diamonds() { return MainData::Instance()->StoredDiamonds(); }
    const HitMap::Element* OnScreen(const std::string& path) { return screen->OnScreen(path); }

    test::TestWorld world;
    std::unique_ptr<test::HeadlessScreen> screen;
};

TEST_F(RoomScreen, TheSheetShowsTheCategoriesAndOnlyTheOfferedCells) {
    EXPECT_EQ(OnScreen(std::string(room_shop::kBackButton.path)), nullptr) << "not before room mode";
    EnterRoomMode();
    ASSERT_NE(OnScreen(std::string(room_shop::kBackButton.path)), nullptr);
    for (int c = 0; c < RoomsViews::kCategories; ++c) {
        EXPECT_NE(OnScreen(room_shop::kCategoryButtons.At(c)), nullptr) << "category " << c;
    }
    // The chair category, by its button on screen.
    ASSERT_TRUE(screen->Click(world.world(), room_shop::kCategoryButtons.At(3)));
    Run(10);
    EXPECT_EQ(RoomUpgradeUI::Instance()->categoryId, 3);
    // Scrolled through from the top to the bottom, a cell is on screen exactly when the person is offered it.
    View* container = world.world().Views().Find(room_shop::kItemsContainer.path);
    ASSERT_NE(container, nullptr);
    RoomKidsManager* kids = RoomKidsManager::Instance();
    std::set<int> seen;
    for (float position : {1.0f, 0.5f, 0.0f}) {
        container->scrollPosition = position;
        Run(40);
        for (int i = 0; i < RoomsViews::kVariants; ++i) {
            for (const IndexedViewName* button :
                 {&room_shop::kCellBuy, &room_shop::kCellWatch, &room_shop::kCellUse}) {
                if (OnScreen(button->At(i))) {
                    seen.insert(i);
                }
            }
        }
    }
    for (int i = 0; i < RoomsViews::kVariants; ++i) {
        EXPECT_EQ(seen.count(i) == 1, kids->IsOffered(i)) << "cell " << i;
    }
}

TEST_F(RoomScreen, TheBuyButtonTakesAClickOnceTheDiamondsCoverThePriceWithoutReopening) {
    EnterRoomMode();
    ASSERT_TRUE(screen->Click(world.world(), room_shop::kCategoryButtons.At(0)));
    Run(10);
    RoomKidsManager* kids = RoomKidsManager::Instance();
    const RoomItemData* bed = kids->Item(RoomItemType::BedKey, 0);
    ASSERT_NE(bed, nullptr);
    ASSERT_EQ(bed->adWatchToOpen, 0);
    const std::string buy = room_shop::kCellBuy.At(0);
    // Ten diamonds short: the button is on screen, and a press on it buys nothing.
    MainData::Instance()->AddDiamonds(bed->price - 10.0 - Diamonds(), true);
    Run(5);
    ASSERT_NE(OnScreen(buy), nullptr);
    EXPECT_TRUE(screen->Click(world.world(), buy));
    Run(5);
    EXPECT_FALSE(kids->IsBuyed(RoomItemType::BedKey, 0));
    EXPECT_DOUBLE_EQ(Diamonds(), bed->price - 10.0);
    // The ten come in while the sheet stays open: the same press now buys it, once, and puts it in the room.
    MainData::Instance()->AddDiamonds(10.0, true);
    Run(5);
    EXPECT_TRUE(screen->Click(world.world(), buy));
    Run(5);
    EXPECT_TRUE(kids->IsBuyed(RoomItemType::BedKey, 0));
    EXPECT_DOUBLE_EQ(Diamonds(), 0.0);
    EXPECT_EQ(kids->CurrentSelected(RoomItemType::BedKey), 0);
    EXPECT_EQ(OnScreen(buy), nullptr) << "the cell shows it in use now";
    EXPECT_NE(world.world().Views().Find(room_shop::kCellUsed.At(0)), nullptr);
}

TEST_F(RoomScreen, ThePreviewOpensFromACellTurnsWithTheDragAndCloses) {
    EnterRoomMode();
    ASSERT_TRUE(screen->Click(world.world(), room_shop::kCategoryButtons.At(0)));
    Run(10);
    ASSERT_TRUE(screen->Click(world.world(), room_shop::kCellPreview.At(1)));
    Run(20);
    const HitMap::Element* area = OnScreen(std::string(room_preview::kDragArea.path));
    ASSERT_NE(area, nullptr) << "the preview's stage is on screen";
    View* rig = world.world().Views().Find(room_preview::kRigs.At(0));
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->active);
    const Vec3 before = rig->transform.rotation;

    // A press on the stage, then the pointer held and moving to the right and down for a few frames: the
    // window hands the game the names under the pointer, the stage's on top.
    Input& input = world.world().GetInput();
    const ImVec2 at = area->Center();
    input.elementsUnderPointer = screen->screen().Shown().NamesAt(at);
    ASSERT_FALSE(input.elementsUnderPointer.empty());
    EXPECT_EQ(input.elementsUnderPointer.front(), room_preview::kDragArea.path);
    input.pointerDown = input.pointerHeld = true;
    world.world().Frame(kFrame);
    for (int i = 0; i < 10; ++i) {
        input.pointerHeld = true;
        input.deltaX = 12.0f;
        input.deltaY = 4.0f;
        world.world().Frame(kFrame);
    }
    input.pointerHeld = false;
    input.pointerUp = true;
    world.world().Frame(kFrame);
    EXPECT_NE(rig->transform.rotation.y, before.y) << "the drag turned the piece";
    EXPECT_GE(rig->transform.rotation.x, 0.0f);
    EXPECT_LE(rig->transform.rotation.x, 75.0f);

    ASSERT_TRUE(screen->Click(world.world(), std::string(room_preview::kClose.path)));
    Run(20);
    EXPECT_EQ(OnScreen(std::string(room_preview::kDragArea.path)), nullptr);
    // The sheet is back under the pointer, and the way back leaves room mode.
    ASSERT_TRUE(screen->Click(world.world(), std::string(room_shop::kBackButton.path)));
    Run(30);
    EXPECT_EQ(OnScreen(std::string(room_shop::kBackButton.path)), nullptr);
    EXPECT_FALSE(RoomKidsManager::Instance()->isOpened);
}

}  // namespace
}  // namespace qv
