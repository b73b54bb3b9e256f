// The game from the keyboard alone, on the real panels drawn without a window: Space taps, Tab walks the
// buttons (only the top pop-up's while one is open) and Enter presses the one in focus, Escape closes the
// pop-up on top, the number keys pick the buy amount; and reduced motion stops the list's glide.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "DesktopSettings.h"
#include "HeadlessScreen.h"
#include "KeyboardControl.h"
#include "Motion.h"
#include "contracts/MainButtonsContract.h"
#include "contracts/PersonUpgradesContract.h"
#include "contracts/SettingsContract.h"
#include "contracts/TapAreaContract.h"
#include "core/MainData.h"
#include "panels/ScrollList.h"
#include "progression/PersonUpgrades.h"
#include "progression/PersonUpgradesUI.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

using Key = KeyboardControl::Key;

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        world.Boot();
        screen = std::make_unique<test::HeadlessScreen>(world.world());
        screen->screen().SetDesktopSettings(&settings);
        world.Frames(30);
    }
    void TearDown() override { screen.reset(); }

    // The keys, played at the start of a frame as the window does, then a few frames.
    void Keys(std::initializer_list<Key> keys, int frames = 2) {
        for (Key k : keys) {
            keyboard.Press(k);
        }
        keyboard.Apply(world.world(), screen->screen().Shown());
        world.Frames(frames);
    }
    bool Open(const ViewName& panel) {
        const View* v = world.world().Views().Find(panel.path);
        return v && v->GetBool("IsOpen");
    }
    // Tab until `path` has the focus; false when a whole round did not reach it.
    bool TabTo(std::string_view path) {
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) {
            Keys({Key::Tab}, 1);
            if (keyboard.Focused() == path) {
                return true;
            }
            if (!seen.insert(keyboard.Focused()).second) {
                return false;
            }
        }
        return false;
    }

    test::TestWorld world;
    std::unique_ptr<test::HeadlessScreen> screen;
    DesktopSettings settings;
    KeyboardControl keyboard;
};

TEST_F(Keyboard, SpaceTapsThePadOnceAPressAndNotUnderAPopUp) {
    int taps = 0;
    world.world().Views().Find(tap_area::kTapButton.path)->AddListener([&] { ++taps; });
    Keys({Key::Space, Key::Space, Key::Space});
    EXPECT_EQ(taps, 3);

    ASSERT_TRUE(TabTo(main_buttons::kOpenSettings.path));
    Keys({Key::Enter}, 30);
    ASSERT_TRUE(Open(settings::kPanel));
    Keys({Key::Space});
    EXPECT_EQ(taps, 3) << "the pad is behind the settings";
}

TEST_F(Keyboard, TabReachesOnlyThePopUpOnTopAndEscapeClosesIt) {
    ASSERT_TRUE(TabTo(main_buttons::kOpenSettings.path)) << "the settings button is reachable";
    Keys({Key::Enter}, 30);
    ASSERT_TRUE(Open(settings::kPanel));

    // A whole round of Tab: the settings' own buttons and the window's rows, nothing behind them.
    std::set<std::string> reached;
    for (int i = 0; i < 60; ++i) {
        Keys({Key::Tab}, 1);
        reached.insert(keyboard.Focused());
    }
    EXPECT_TRUE(reached.count(std::string(settings::kClose.path)));
    EXPECT_TRUE(reached.count(std::string(settings::kNext.path)));
    EXPECT_TRUE(reached.count("Window/reducedMotion"));
    EXPECT_FALSE(reached.count(std::string(tap_area::kTapButton.path)));
    EXPECT_FALSE(reached.count(std::string(main_buttons::kOpenSettings.path)));
    // Back-tab walks the same round the other way.
    const std::string at = keyboard.Focused();
    Keys({Key::Tab, Key::BackTab}, 1);
    EXPECT_EQ(keyboard.Focused(), at);

    Keys({Key::Escape}, 30);
    EXPECT_FALSE(Open(settings::kPanel));
    Keys({Key::Escape}, 2);  // nothing is open: nothing to close, nothing breaks
    EXPECT_FALSE(Open(settings::kPanel));
}

TEST_F(Keyboard, EnterOnTheWindowsOwnRowsChangesItsSettings) {
    ASSERT_TRUE(TabTo(main_buttons::kOpenSettings.path));
    Keys({Key::Enter}, 30);
    ASSERT_TRUE(Open(settings::kPanel));
    struct Case {
        const char* row;
        DesktopSettings after;
    };
    const Case cases[] = {
        {"Window/interfaceLarger", {.interfaceScale = 1.25f}},
        {"Window/reducedMotion", {.interfaceScale = 1.25f, .reducedMotion = true}},
        {"Window/colourBlindPalette",
         {.interfaceScale = 1.25f, .reducedMotion = true, .palette = Palette::Kind::ColourBlind}},
        {"Window/interfaceSmaller",
         {.interfaceScale = 1.0f, .reducedMotion = true, .palette = Palette::Kind::ColourBlind}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TabTo(c.row)) << c.row;
        Keys({Key::Enter});
        EXPECT_EQ(settings, c.after) << c.row;
    }
}

TEST_F(Keyboard, TheNumberKeysPickTheBuyAmountWhateverItShowsNow) {
    const View* label = world.world().Views().Find(person_upgrades::kBuyAmountText.path);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(screen->OnScreen(person_upgrades::kBuyAmountButton.path), nullptr) << "the list is on screen";
    struct Case {
        Key key;
        const char* shown;
    };
    const Case cases[] = {{Key::AmountMax, "Max"}, {Key::Amount10, "x10"},  {Key::Amount10, "x10"},
                          {Key::Amount1, "x1"},    {Key::AmountMax, "Max"}, {Key::Amount1, "x1"}};
    for (const Case& c : cases) {
        Keys({c.key});
        EXPECT_EQ(label->text, c.shown);
    }
}

TEST_F(Keyboard, ArrowsMoveTheFocusToAButtonThatWay) {
    ASSERT_TRUE(TabTo(main_buttons::kOpenSettings.path));
    const HitMap::Element* from = screen->OnScreen(keyboard.Focused());
    ASSERT_NE(from, nullptr);
    const float x = from->Center().x;
    Keys({Key::Left}, 1);
    const HitMap::Element* to = screen->OnScreen(keyboard.Focused());
    ASSERT_NE(to, nullptr);
    EXPECT_LT(to->Center().x, x) << keyboard.Focused();
    Keys({Key::Right}, 1);
    EXPECT_EQ(keyboard.Focused(), main_buttons::kOpenSettings.path) << "and back";
}

TEST_F(Keyboard, TabReachesARowScrolledOutOfViewBringsItInAndEnterBuysIt) {
    // Every row open (each short of its cap, past every requirement) and energy for any of them: the list
    // is longer than its place, so the last rows start out of view.
    const std::vector<PersonUpgradeData>& upgrades = PersonUpgrades::Instance()->Current().personUpgradesData;
    std::vector<PersonUpgradeState>& levels = PersonUpgrades::Instance()->CurrentState().upgrades;
    for (size_t t = 0; t < upgrades.size(); ++t) {
        levels[t].currentLevel = std::min(25, upgrades[t].LevelCap() - 1);
    }
    MainData::Instance()->AddEnergy(1e30, false, false);
    PersonUpgradesUI::Instance()->RefreshInfo();
    world.Frames(60);
    const int last = static_cast<int>(upgrades.size()) - 1;
    const std::string row = person_upgrades::kButtons.At(last);
    ASSERT_NE(screen->OnScreen(person_upgrades::kButtons.At(0)), nullptr) << "the list is at its top";
    ASSERT_EQ(screen->OnScreen(row), nullptr) << "the last row starts out of view";

    ASSERT_TRUE(TabTo(row)) << "Tab reaches the row out of view";
    world.Frames(60);  // the list glides to it
    const HitMap::Element* shown = screen->OnScreen(row);
    ASSERT_NE(shown, nullptr) << "the row is brought into view";
    EXPECT_GT(shown->max.y - shown->min.y, 40.0f) << "its button whole, not a sliver at the edge";
    EXPECT_EQ(screen->OnScreen(person_upgrades::kButtons.At(0)), nullptr) << "the list moved";

    const int before = levels[static_cast<size_t>(last)].currentLevel;
    Keys({Key::Enter}, 3);
    EXPECT_EQ(levels[static_cast<size_t>(last)].currentLevel, before + 1) << "Enter bought it";

    // Shift+Tab back to the first row scrolls the list back up to it.
    ASSERT_TRUE(TabTo(person_upgrades::kButtons.At(0)));
    world.Frames(60);
    EXPECT_NE(screen->OnScreen(person_upgrades::kButtons.At(0)), nullptr);
    EXPECT_EQ(screen->OnScreen(row), nullptr);
}

TEST_F(Keyboard, WithReducedMotionAListJumpsWhereItGoesInsteadOfGliding) {
    struct Case {
        bool reduced;
        bool there;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        Motion::SetReduced(c.reduced);
        ScrollList list;
        HitMap hits;
        Transitions transitions;
        FontSet fonts;
        const Layout layout = Layout::Compute(ImVec2(540, 960));
        ImGuiContext* context = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;  // nothing written where the tests run
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(540, 960);
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        float offset = -1.0f;
        for (int frame = 0; frame < 2; ++frame) {
            ImGui::NewFrame();
            ImGui::Begin("list");
            PanelContext ctx(world.world(), layout, transitions, hits, fonts);
            ctx.draw = ImGui::GetWindowDrawList();
            ctx.dt = 1.0f / 60.0f;
            offset = list.Begin(ctx, ImRect(ImVec2(0, 0), ImVec2(540, 400)), 4000.0f, nullptr);
            list.End(ctx, 1.0f);
            if (frame == 0) {
                list.ScrollTo(1000.0f);
            }
            ImGui::End();
            ImGui::Render();
        }
        ImGui::DestroyContext(context);
        EXPECT_EQ(offset == 1000.0f, c.there) << "reduced " << c.reduced << ": " << offset;
    }
    Motion::SetReduced(false);
}

}  // namespace
}  // namespace qv
