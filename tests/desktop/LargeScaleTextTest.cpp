// Every panel drawn with the real fonts cut for the interface size, at the sizes the player may pick: no
// text shows cut off, neither wider than its box at the smallest size it may shrink to nor cut at the side
// by the rectangle it is drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FontSet.h"
#include "Layout.h"
#include "Screen.h"
#include "Shapes.h"
#include "game/GameOptions.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

std::set<std::string>* g_cut = nullptr;

void NoteCut(std::string_view text, const char* fault) {
    if (g_cut) {
        g_cut->insert(std::string(text) + ": " + fault);
    }
}

struct Shown {
    const char* what;
    std::function<void(UIManager&)> open;
    bool popUp = true;          // a pop-up: the game has a panel open
    const char* onScreen = "";  // else the views of it that are on screen
};

const Shown kPanels[] = {
    {"the game screen", [](UIManager&) {}, false},
    {"settings", [](UIManager& ui) { ui.ShowSettingsPanel(); }},
    {"general upgrades", [](UIManager& ui) { ui.ShowGeneralUpgradesPanel(); }, false, "GeneralUpgradesUI/"},
    {"baby info", [](UIManager& ui) { ui.OpenBabyInfoPanel(); }},
    {"next week", [](UIManager& ui) { ui.ShowNextWeekPanel(); }},
    {"offline reward", [](UIManager& ui) { ui.OpenOfflineRewardPanel(12345.0); }},
    {"daily reward", [](UIManager& ui) { ui.ShowDailyRewardPanelPanel(); }},
    {"gift reward", [](UIManager& ui) { ui.ShowGiftRewardPanelPanel(); }},
    {"new baby", [](UIManager& ui) { ui.ShowNewBabyPanel(); }},
    {"congratulations", [](UIManager& ui) { ui.ShowCongratulationsPanel(); }},
};

class LargeScaleText : public ::testing::TestWithParam<float> {};

TEST(LargeScaleText, TheProbeSeesATextTooWideForItsBox) {
    std::set<std::string> cut;
    g_cut = &cut;
    Shapes::s_textProbe = NoteCut;
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written where the tests run
    ImFont* font = ImGui::GetIO().Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    Shapes::FitSize(font, 20.0f, "a name far too long for the box", 60.0f);
    Shapes::FitSize(font, 20.0f, "fits", 200.0f);
    ImGui::DestroyContext(context);
    Shapes::s_textProbe = nullptr;
    g_cut = nullptr;
    EXPECT_EQ(cut, std::set<std::string>{
                       "a name far too long for the box: wider than its box at the smallest size"});
}

TEST_P(LargeScaleText, NoPanelShowsTextCutOff) {
    const float scale = GetParam();
    FontSet fonts;
    fonts.StartLoading(std::filesystem::path(GameOptions{}.contentDir) / "texts", scale);
    ImGuiContext* context = ImGui::CreateContext(fonts.Finish());
    ImGui::GetIO().IniFilename = nullptr;  // nothing written where the tests run
    const ImVec2 size(Layout::kDesignWidth * scale, Layout::kDesignHeight * scale);
    std::set<std::string> cut;
    g_cut = &cut;
    Shapes::s_textProbe = NoteCut;
    for (const Shown& shown : kPanels) {
        test::TestWorld world;
        world.Boot();
        Screen screen;
        DesktopSettings settings;
        screen.SetDesktopSettings(&settings);
        double time = 0.0;
        int frame = 0;
        world.world().SetDrawCallback([&] {
            ImGuiIO& io = ImGui::GetIO();
            io.DisplaySize = size;
            io.DeltaTime = 1.0f / 60.0f;
            time += io.DeltaTime;
            ImGui::NewFrame();
            // Only a panel that has come to rest counts: mid-way through its fade it is drawn small.
            g_cut = ++frame > 40 ? &cut : nullptr;
            screen.Build(world.world(), fonts, size, io.DeltaTime, time, false);
            ImGui::Render();
            screen.EndFrame();
        });
        {
            World::Scope scope(world.world());
            shown.open(*UIManager::Instance());
        }
        world.Frames(45);
        world.world().SetDrawCallback(nullptr);
        const std::vector<HitMap::Element>& drawn = screen.Shown().Elements();
        EXPECT_TRUE(
            std::any_of(drawn.begin(), drawn.end(),
                        [&](const HitMap::Element& e) { return e.viewPath.rfind(shown.onScreen, 0) == 0; }))
            << shown.what << " is drawn";
        if (shown.popUp) {
            World::Scope scope(world.world());
            EXPECT_TRUE(UIManager::PanelIsOpen()) << shown.what << " is on screen";
        }
        for (const std::string& c : cut) {
            ADD_FAILURE() << shown.what << " at " << scale << "x: " << c;
        }
        cut.clear();
    }
    Shapes::s_textProbe = nullptr;
    g_cut = nullptr;
    ImGui::DestroyContext(context);
}

INSTANTIATE_TEST_SUITE_P(InterfaceSizes, LargeScaleText, ::testing::Values(1.0f, 2.0f, 0.75f));

}  // namespace
}  // namespace qv
