// Every panel drawn with the real fonts cut for the interface size, at the sizes the player may pick: no
// text shows cut off, neither wider than its box at the smallest size it may shrink to nor cut at the side
// by the rectangle it is drawn in.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ErrorScreen.h"
#include "FontSet.h"
#include "Layout.h"
#include "RecoveryScreen.h"
#include "Screen.h"
#include "Shapes.h"
#include "game/GameOptions.h"
#include "game/SaveTransferUI.h"
#include "income/StatisticsUI.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

// Where NoteCut records its findings; while it is null they are dropped. It points at a set local
// to the running test, so each test puts it back to null before that set goes away.
std::set<std::string>* g_cut = nullptr;

// Installed as Shapes::s_textProbe, it has no captures and so reaches the running test's set
// through g_cut. The set keeps one entry for a text and fault reported again on later frames.
void NoteCut(std::string_view text, const char* fault) {
    if (g_cut) {
        g_cut->insert(std::string(text) + ": " + fault);
    }
}

// One row of the panel table. A pop-up is confirmed through UIManager::PanelIsOpen, while a row
// with popUp false can name the view path prefix that must be among the drawn elements.
struct Shown {
    const char* what;
    std::function<void(UIManager&)> open;
    bool popUp = true;          // a pop-up: the game has a panel open
    const char* onScreen = "";  // else the views of it that are on screen
    bool tutorial = false;      // a new player's game, the tutorial's hints over it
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
    {"unlock a woman", [](UIManager& ui) { ui.ShowUnlockPersonPanel(1); }, false, "UnlockPersonPanel/"},
    {"statistics", [](UIManager&) { StatisticsUI::Instance()->OpenPanel(); }},
    {"save export", [](UIManager&) { SaveTransferUI::Instance()->OpenExport(); }},
    {"save import", [](UIManager&) { SaveTransferUI::Instance()->OpenImport(); }},
    {"the tutorial's first hint", [](UIManager&) {}, false, "", true},
};

// The parameter is the interface scale. The two plain TEST cases share just the suite name, not
// this class, so they run once and without a scale.
class LargeScaleText : public ::testing::TestWithParam<float> {};

// Calls FitSize on a text that cannot fit and on one that can, and compares the whole set, so a
// missed fault and a false alarm both fail. Without this, a probe that reported nothing would let
// the panel tests below pass.
TEST(LargeScaleText, TheProbeSeesATextTooWideForItsBox) {
    std::set<std::string> cut;
    g_cut = &cut;
    Shapes::s_textProbe = NoteCut;
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written where the tests run
    ImFont* font = ImGui::GetIO().Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels builds the atlas, which gives the font the glyph widths that measuring
    // needs; the pixels themselves are not used.
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    Shapes::FitSize(font, 20.0f, "a name far too long for the box", 60.0f);
    Shapes::FitSize(font, 20.0f, "fits", 200.0f);
    ImGui::DestroyContext(context);
    Shapes::s_textProbe = nullptr;
    g_cut = nullptr;
    EXPECT_EQ(cut, std::set<std::string>{
                       "a name far too long for the box: wider than its box at the smallest size"});
}

TEST(LargeScaleText, TheProbeSeesAWrappedTextThatDoesNotShowWhole) {
    std::set<std::string> cut;
    g_cut = &cut;
    Shapes::s_textProbe = NoteCut;
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written where the tests run
    io.DisplaySize = ImVec2(540, 960);
    ImFont* font = io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    struct Case {
        const char* text;
        ImVec2 pos;
        float wrap;
        float maxBottom;
        ImRect clip;
        const char* fault;  // none when it shows whole
    };
    const ImRect screen(ImVec2(0, 0), ImVec2(540, 960));
    // The default font is 13 px high and 7 px wide per character. Three lines from y 10 end at 10
    // + 39 = 49, well above 200, but a second line already ends at 36, below a limit of 30. The
    // last text has 30 characters, so it runs from x 10 to 220: within its wrap width of 300, yet
    // past the clip's edge at 100.
    const Case cases[] = {
        {"a few words that wrap into three short lines", ImVec2(10, 10), 120.0f, 200.0f, screen, nullptr},
        {"a few words that wrap past the bottom of the card", ImVec2(10, 10), 120.0f, 30.0f, screen,
         "runs past the bottom of its box"},
        {"a few words that wrap past the bottom of the clip", ImVec2(10, 10), 120.0f, FLT_MAX,
         ImRect(ImVec2(0, 0), ImVec2(540, 30)), "runs past the bottom of its box"},
        {"a wrapped text cut at the side", ImVec2(10, 10), 300.0f, FLT_MAX,
         ImRect(ImVec2(0, 0), ImVec2(100, 960)), "cut at the side by its clip rectangle"},
    };
    ImGui::NewFrame();
    ImGui::Begin("probe");
    ImDrawList* dl = ImGui::GetWindowDrawList();
    for (const Case& c : cases) {
        cut.clear();
        // False keeps this rectangle from being intersected with the window's own clip, so the
        // case's limits apply as written.
        dl->PushClipRect(c.clip.Min, c.clip.Max, false);
        Shapes::WrappedText(dl, font, font->FontSize, c.pos, IM_COL32_WHITE, c.text, c.wrap, c.maxBottom);
        dl->PopClipRect();
        EXPECT_EQ(cut, c.fault ? std::set<std::string>{std::string(c.text) + ": " + c.fault}
                               : std::set<std::string>{})
            << c.text;
    }
    ImGui::End();
    ImGui::EndFrame();
    ImGui::DestroyContext(context);
    Shapes::s_textProbe = nullptr;
    g_cut = nullptr;
}

TEST_P(LargeScaleText, TheErrorAndRecoveryScreensShowTheirTextsWhole) {
    const float scale = GetParam();
    FontSet fonts;
    fonts.StartLoading(std::filesystem::path(GameOptions{}.contentDir) / "texts", scale);
    // The atlas from Finish is shared with the context, not owned by it, so fonts is declared
    // first and the context is destroyed while fonts still lives.
    ImGuiContext* context = ImGui::CreateContext(fonts.Finish());
    ImGui::GetIO().IniFilename = nullptr;  // nothing written where the tests run
    // The window grows with the same scale the fonts were cut for, so texts and boxes are compared
    // at matching sizes.
    const ImVec2 size(Layout::kDesignWidth * scale, Layout::kDesignHeight * scale);
    const Layout layout = Layout::Compute(size);
    std::set<std::string> cut;
    g_cut = &cut;
    Shapes::s_textProbe = NoteCut;
    // What a damaged save says, and its backups as the recovery lists them.
    const std::string detail =
        "/home/player/.local/share/quivanta/save.db: file is not a database. The save is damaged or is not a "
        "Quivanta save; it was not changed.";
    std::vector<RecoveryScreen::Row> rows;
    for (int n = 1; n <= 3; ++n) {
        // Row 2 is the one with false and the damage message, so a single list covers both kinds
        // of line.
        rows.push_back({n, 1798000000000 + n * 600000, n != 2,
                        n != 2 ? "Woman 2  \xC2\xB7  baby 14  \xC2\xB7  week 38  \xC2\xB7  451.23M energy"
                               : "Damaged: database disk image is malformed"});
    }
    ErrorScreen error("The save cannot be opened", detail);
    RecoveryScreen recovery("The save cannot be opened", detail, rows);
    recovery.SetProblem("The backup could not be restored: the disk is full. Nothing was changed.");
    for (int screen = 0; screen < 2; ++screen) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = size;
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        if (screen == 0) {
            error.Draw(layout, fonts);
        } else {
            recovery.Draw(layout, fonts, 0, 0);
        }
        ImGui::Render();
    }
    for (const std::string& c : cut) {
        ADD_FAILURE() << "at " << scale << "x: " << c;
    }
    Shapes::s_textProbe = nullptr;
    g_cut = nullptr;
    ImGui::DestroyContext(context);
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
    // Each panel gets a new world, so nothing left open by one row shows under the next, while the
    // fonts and the ImGui context are shared by the rows.
    for (const Shown& shown : kPanels) {
        test::TestWorld world;
        if (shown.tutorial) {
            world.BootWithTutorial();
        } else {
            world.Boot();
        }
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
        // Must stay above the 40 draws that go unrecorded; otherwise cut would stay empty and the
        // panel would pass without having been checked.
        world.Frames(45);
        // The callback captures screen, time and frame by reference, and these are destroyed
        // before world, which was declared earlier.
        world.world().SetDrawCallback(nullptr);
        const std::vector<HitMap::Element>& drawn = screen.Shown().Elements();
        // rfind at position 0 is a prefix test, and an empty onScreen matches any path. Rows that
        // leave it empty prove here merely that something was drawn; pop-ups get the stricter
        // check below.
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
        // Keeps one panel's faults from being reported again under the next panel's name.
        cut.clear();
    }
    Shapes::s_textProbe = nullptr;
    g_cut = nullptr;
    ImGui::DestroyContext(context);
}

INSTANTIATE_TEST_SUITE_P(InterfaceSizes, LargeScaleText, ::testing::Values(1.0f, 2.0f, 0.75f));

}  // namespace
}  // namespace qv
