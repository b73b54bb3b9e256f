/*
 * Compares the energy and diamond counters of a booted game with the balances behind them. The
 * fixture reads a counter both as the text of its view and as the number UIManager is easing, so a
 * late number and a stale text can be told apart. One test changes balances through the cache,
 * another through MainData, and both then run frames to let the counters ease. A test without a
 * world checks the property of FormatK that lets a counter keep its text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/CacheUtil.h"
#include "core/MainData.h"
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
    // The cases share one world and run in order: the last one expects the 3 that the case before
    // it left, so moving or removing a case can change what another starts from.
    const Case cases[] = {
        {"the cache set", "energy",
         [](test::TestWorld&, const char* key) { CacheUtil::Set(key, std::string_view("2500")); }, 2500},
        {"the cache set again, to less", "energy",
         [](test::TestWorld&, const char* key) { CacheUtil::Set(key, std::string_view("40")); }, 40},
        {"the cache forgotten and the save changed: read again from the save", "energy",
         [](test::TestWorld& w, const char* key) {
             // The save is written directly and the key then forgotten, so 777 has to reach the
             // counter by a fresh read of the save.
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
        // A case that keeps the balance has no distance to shrink: 3 to 3 would ask for 0 < 0.
        // From 2500 to 40 the distance starts at 2460 and must be smaller after one frame.
        if (before != c.expected) {
            EXPECT_LT(std::abs(Displayed(c.key) - c.expected), std::abs(before - c.expected))
                << "the very next frame eases toward the new balance";
        }
        world.Seconds(3.0f);
        EXPECT_EQ(Shown(c.key), FormatK(c.expected));
    }
}

// The counters skip formatting while the balance they ease to has the text already shown, which holds only
// if each text stands for one unbroken range of numbers: two numbers with the same text have it for every
// number between them.
TEST(HudCounterText, EveryTextOfANumberCoversOneUnbrokenRange) {
    std::vector<double> points = {0.0, 0.4, 0.5, 0.6, 1.0};
    for (double decade = 1.0; decade < 1e33; decade *= 10.0) {
        for (double m : {0.9995, 0.99949, 0.9999, 1.0, 1.004, 1.005, 1.5, 9.994, 9.995, 9.9951, 99.94, 99.95,
                         99.96, 999.4, 999.5, 999.6}) {
            points.push_back(m * decade);
            // The nearest doubles on both sides go in as well, so a text that changes right at a
            // point is tried on either side of the change.
            points.push_back(std::nextafter(m * decade, 0.0));
            points.push_back(std::nextafter(m * decade, 1e300));
        }
    }
    std::sort(points.begin(), points.end());
    for (Language language : {Language::English, Language::German, Language::Russian, Language::Chinese}) {
        std::map<std::string, size_t> lastSeen;
        std::vector<std::string> texts;
        for (double p : points) {
            texts.push_back(Utility::FormatK(p, "N0", 1000, 1000, false, true, language).value_or("(none)"));
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            auto [it, fresh] = lastSeen.emplace(texts[i], i);
            if (!fresh) {
                // A text seen before must have been seen at the previous point. For the texts A,
                // A, B, A the last A finds index 1 where 2 is needed, and the test stops. A repeat
                // implies that i is at least 1, so i - 1 cannot wrap.
                ASSERT_EQ(it->second, i - 1)
                    << "\"" << texts[i] << "\" comes back at " << points[i] << " after " << texts[i - 1]
                    << " (language " << static_cast<int>(language) << ")";
                it->second = i;
            }
        }
    }
}

TEST_F(HudCounterTest, TheReadoutShowsTheEasedNumberInEveryFrame) {
    struct Case {
        const char* what;
        double from;
        double change;
    };
    const Case cases[] = {
        {"a tap on a large balance: the text stays", 1'500'000, 100},
        {"a large gain: the text runs up", 1'500, 998'500},
        {"a purchase: the text runs down", 2'000'000, -1'250'000},
        {"across the thousands' suffix", 999'000, 2'000},
        {"small numbers, every one shown", 0, 37},
        {"back down to nothing", 37, -37},
    };
    MainData& data = *MainData::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying first makes the balance exactly `from`, whatever the last case left.
        data.AddEnergy(-data.energy, false, false);
        data.AddEnergy(c.from, false, false);
        world.Seconds(5.0f);
        ASSERT_EQ(UIManager::Instance()->DisplayedEnergy(), c.from);
        data.AddEnergy(c.change, false, false);
        // The text is compared with the number of the same frame, not with the final balance, so
        // formatting skipped once too often fails at the frame where it happens.
        for (int frame = 0; frame < 240; ++frame) {
            world.Frames(1);
            ASSERT_EQ(Shown("energy"), FormatK(UIManager::Instance()->DisplayedEnergy()))
                << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace qv
