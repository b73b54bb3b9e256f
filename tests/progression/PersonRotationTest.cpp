#include <gtest/gtest.h>

#include "progression/PersonRotation.h"
#include "progression/ProgressionTestSupport.h"

namespace qv {
namespace {

using test::BootedGame;

class PersonRotationTest : public BootedGame {
protected:
    PersonRotation& rotation() { return *g().person().rotation; }
    Input& input() { return world.world().GetInput(); }
    void Press(float x, std::vector<std::string> under) {
        input().pointerDown = input().pointerHeld = true;
        input().x = x;
        input().elementsUnderPointer = std::move(under);
        world.Frames(1);
    }
    void Drag(float x) {
        input().x = x;
        world.Frames(1);
    }
    void Release() {
        input().pointerHeld = false;
        input().pointerUp = true;
        world.Frames(1);
    }
};

TEST_F(PersonRotationTest, PressesOnTheInterfaceDoNotTurnTheModel) {
    struct Case {
        std::vector<std::string> under;  // topmost first
        bool blocked;
    };
    const Case cases[] = {
        {{"RendRoomWomanOnlyPanel"}, false},
        {{"Text", "RendRoomWomanOnlyPanel", "Panel"}, false},
        {{"Panel", "RendRoomWomanOnlyPanel"}, true},
        {{"GiftImage", "RendRoomWomanOnlyPanel"}, true},
        {{"OpenRoomUpgradeModeButton"}, true},
        {{"FloatingEnergyText", "RendRoomWomanOnlyPanel"}, true},  // named in IgnoreName
        {{"Text"}, true},
        {{}, true},
    };
    for (const Case& c : cases) {
        input().elementsUnderPointer = c.under;
        EXPECT_EQ(rotation().IsPressBlocked(), c.blocked)
            << (c.under.empty() ? "(nothing)" : c.under.front());
    }
}

TEST_F(PersonRotationTest, DraggingTurnsTheModelWithinItsClamp) {
    View& model = *g().person().model;
    const float sensitivity = rotation().sensitivity;
    Press(100, {"RendRoomWomanOnlyPanel"});
    EXPECT_TRUE(rotation().IsDragging());
    Drag(120);
    EXPECT_FLOAT_EQ(model.transform.rotation.y, -20 * sensitivity);
    Drag(100000);
    EXPECT_FLOAT_EQ(model.transform.rotation.y, rotation().clampMin);
    Drag(-100000);
    EXPECT_FLOAT_EQ(model.transform.rotation.y, rotation().clampMax);
    Release();
    EXPECT_FALSE(rotation().IsDragging());
    const float angle = model.transform.rotation.y;
    Drag(500);
    EXPECT_EQ(model.transform.rotation.y, angle) << "no drag after the release";

    Press(0, {"Panel", "RendRoomWomanOnlyPanel"});
    Drag(50);
    EXPECT_EQ(model.transform.rotation.y, angle) << "a press on a panel does not turn her";
    Release();

    // Choosing another person and coming back shows her as she started.
    ASSERT_TRUE(g().view("SelectPerson/selectButtons/1").Click());
    ASSERT_TRUE(g().view("SelectPerson/selectButtons/0").Click());
    EXPECT_EQ(model.transform.rotation.y, 0.0f);
}

TEST_F(PersonRotationTest, PointerOverAnElementIgnoresTheIgnoredNames) {
    input().elementsUnderPointer = {"FloatingEnergyText", "GiftImage"};
    EXPECT_TRUE(rotation().IsPointerOverUIObject("GiftImage"));
    EXPECT_FALSE(rotation().IsPointerOverUIObject("FloatingEnergyText"));
    EXPECT_FALSE(rotation().IsPointerOverUIObject("Panel"));
}

}  // namespace
}  // namespace qv
