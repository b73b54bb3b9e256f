// The name the player types for a baby, through the booted game's naming panel.
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/CongratulationsPanel.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

// What the player types is stored as well-formed UTF-8: overlong forms, surrogates and code points past
// U+10FFFF are replaced, never stored raw.
TEST(TypedNameTest, TheStoredNameIsWellFormedUtf8) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"Éloïse", "Éloïse"},
        {"a\xC0\xAF", "a" + r + r},
        {"b\xED\xA0\x80", "b" + r + r + r},
        {"c\xF4\x90\x80\x80", "c" + r + r + r + r},
        {"d\xE0\x80\xAF", "d" + r + r + r},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        world.Boot();
        test::GameView g{world.world()};
        Person* p = g.game().persons[1];
        p->data.prestigeLevel = 2;
        g.game().currentPerson = p;
        UIManager::Instance()->ShowCongratulationsPanel();
        ASSERT_TRUE(g.view("CongratulationsPanel/panelAnimator").GetBool("IsOpen"));
        g.view("CongratulationsPanel/inputFieldText").SetText(c.typed);
        world.Frames(1);
        ASSERT_TRUE(g.view("CongratulationsPanel/namedButton").Click());
        const std::string stored = world.store().GetString("Person1Baby2Name");
        EXPECT_EQ(stored, c.stored);
        EXPECT_TRUE(IsWellFormedUtf8(stored));
    }
}

}  // namespace
}  // namespace qv
