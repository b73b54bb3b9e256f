#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CacheUtil.h"
#include "core/Utility.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

// The HUD counters keep the cached balance by reference and look it up again only after the cache
// changed: every way the cache changes must still reach the readout.
class HudCounterTest : public ::testing::Test {
protected:
    void SetUp() override { world.Boot(); }
    std::string Shown(const char* key) {
        return world.world().Views().Get(std::string("UIManager/") + key + "Text").text;
    }
    static double Displayed(const std::string& key) {
        return key == "energy" ? UIManager::Instance()->DisplayedEnergy()
                               : UIManager::Instance()->DisplayedDiamonds();
    }
    static std::string FormatK(double v) { return Utility::FormatK(v).value_or(""); }
    test::TestWorld world;
};

TEST_F(HudCounterTest, EveryChangeOfTheCachedBalanceReachesItsCounter) {
    struct Case {
        const char* what;
        const char* key;
        void (*change)(test::TestWorld&, const char* key);
        double expected;
    };
    const Case cases[] = {
        {"the cache set", "energy",
         [](test::TestWorld&, const char* key) { CacheUtil::Set(key, std::string_view("2500")); }, 2500},
        {"the cache set again, to less", "energy",
         [](test::TestWorld&, const char* key) { CacheUtil::Set(key, std::string_view("40")); }, 40},
        {"the cache forgotten and the save changed: read again from the save", "energy",
         [](test::TestWorld& w, const char* key) {
             w.store().SetString(key, "777");
             CacheUtil::Forget(key);
         },
         777},
        {"diamonds set", "diamonds",
         [](test::TestWorld&, const char* key) { CacheUtil::Set(key, std::string_view("15")); }, 15},
        {"diamonds forgotten and changed", "diamonds",
         [](test::TestWorld& w, const char* key) {
             w.store().SetString(key, "3");
             CacheUtil::Forget(key);
         },
         3},
        {"another key of the cache changed: the counter stays", "diamonds",
         [](test::TestWorld&, const char*) { CacheUtil::Set("PassiveEnergy", std::string_view("9")); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.Seconds(3.0f);
        const double before = Displayed(c.key);
        c.change(world, c.key);
        world.Frames(1);
        if (before != c.expected) {
            EXPECT_LT(std::abs(Displayed(c.key) - c.expected), std::abs(before - c.expected))
                << "the very next frame eases toward the new balance";
        }
        world.Seconds(3.0f);
        EXPECT_EQ(Shown(c.key), FormatK(c.expected));
    }
}

}  // namespace
}  // namespace qv
