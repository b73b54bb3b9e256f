// The window's panels against the game: every view and text a panel declares resolves in a booted game
// (a misspelt HUD path fails here), every name a panel looks up while the game is played is one it
// declares, and a stretch of play with the screen drawn asks the catalogue for no entry it lacks.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "PanelContract.h"
#include "PanelRegistry.h"
#include "Screen.h"
#include "balance/FirebaseParser.h"
#include "core/MainData.h"
#include "localization/TextCatalogue.h"
#include "rewards/AddDiamondsBooster.h"
#include "rewards/BonusController.h"
#include "rewards/BonusUI.h"
#include "rooms/RoomsViews.h"
#include "sim/Simulator.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "\n  " + line;
    }
    return out;
}

// Every declared name of a contract as the trace writes it ("Panel: Owner/field").
std::set<std::string> DeclaredNames(const PanelContract& c) {
    std::set<std::string> names;
    const std::string panel = std::string(c.panel) + ": ";
    for (const ViewName& v : c.views) {
        names.insert(panel + std::string(v.path));
    }
    for (const IndexedViewName& l : c.lists) {
        names.insert(panel + std::string(l.pattern));
    }
    for (const ViewFamily& f : c.families) {
        names.insert(panel + std::string(f.prefix) + "…/" + std::string(f.field));
    }
    for (const TextName& t : c.texts) {
        names.insert(panel + std::string(t.entry));
    }
    return names;
}

TEST(PanelContracts, EveryPanelDeclaresItsNamesAndTheyResolveInABootedGame) {
    test::TestWorld world;
    world.Boot();
    Screen screen;
    const std::vector<PanelRegistry::Entry> registered = PanelRegistry::Instance().Sorted();
    ASSERT_EQ(screen.Panels().size(), registered.size());
    std::vector<std::string> faults;
    size_t names = 0;
    for (size_t i = 0; i < registered.size(); ++i) {
        const PanelContract& contract = screen.Panels()[i]->Contract();
        EXPECT_EQ(contract.panel, registered[i].name) << "a contract names the panel it belongs to";
        names += contract.Names();
        for (const std::string& fault :
             CheckContract(contract, world.world().Views(), TextCatalogue::Current())) {
            faults.push_back(fault);
        }
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_GT(names, 100u) << "the panels' contracts declare the names they draw";
}

// Each kind of name that does not match the game is a fault naming the panel and the name.
TEST(PanelContracts, ANameThatDoesNotMatchTheGameIsAFault) {
    test::TestWorld world;
    world.Boot();
    constexpr ViewName kMisspelt[] = {{"UIManager/energyTxt"}};
    constexpr ViewName kPendingThatExists[] = {{"UIManager/energyText", ViewUse::Read, ViewStatus::Pending}};
    constexpr IndexedViewName kTooFew[] = {{"UIManager/floatingText/{}", {9, 12}}};
    constexpr IndexedViewName kTooMany[] = {{"UIManager/floatingText/{}", {4, 4}}};
    constexpr IndexedViewName kInnerTooMany[] = {
        {"PersonUpgradesUI/requirementsTexts/{}/{}/tag", {12, 12}, {1, 1}}};
    constexpr ViewFamily kNoFamily[] = {{"Person.", "modell"}};
    constexpr TextName kMisspeltText[] = {{"global.claimm"}};
    struct Case {
        PanelContract contract;
        const char* expected;
    };
    const Case cases[] = {
        {{"Misspelt", kMisspelt}, "Misspelt: view \"UIManager/energyTxt\" does not exist"},
        {{"Pending", kPendingThatExists}, "view \"UIManager/energyText\" exists now: declare it as required"},
        {{"TooFew", {}, kTooFew}, "view \"UIManager/floatingText/8\" does not exist"},
        {{"TooMany", {}, kTooMany},
         "view \"UIManager/floatingText/4\" exists, but the panel looks at 4 at most"},
        {{"InnerTooMany", {}, kInnerTooMany}, "\"PersonUpgradesUI/requirementsTexts/0/1/tag\" exists"},
        {{"NoFamily", {}, {}, kNoFamily}, "0 found, 1 expected at least"},
        {{"MisspeltText", {}, {}, {}, kMisspeltText}, "text entry \"global.claimm\" is not in the catalogue"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults =
            CheckContract(c.contract, world.world().Views(), TextCatalogue::Current());
        ASSERT_EQ(faults.size(), 1u) << c.contract.panel << Lines(faults);
        EXPECT_NE(faults[0].find(c.expected), std::string::npos) << faults[0];
    }
}

// Clicks `path` and runs `frames` frames.
void ClickAndRun(World& world, const char* path, int frames) {
    World::Scope scope(world);
    View* view = world.Views().Find(path);
    ASSERT_NE(view, nullptr) << path;
    EXPECT_TRUE(view->Click()) << path;
    for (int i = 0; i < frames; ++i) {
        world.Frame(1.0f / 60.0f);
    }
}

// The bot plays the first woman's first two babies with every video watched and breaks between the
// sessions (week, room and offline rewards, the naming, the next baby), with the screen drawn as the
// window draws it (once a second of play); the baby info, a locked woman's unlock panel and the upgrades
// list scrolled to its groups are opened on the way.
TEST(PanelContracts, APlayedGameDrawnOnScreenLooksUpOnlyDeclaredNamesAndKnownTexts) {
    SimOptions options;
    options.SetUntil("0:2");
    options.videos = SimVideos::All;
    // The test presses the baby info and the women's buttons at once, which the tutorial's first step holds.
    options.startPastTutorial = true;
    Simulator sim(options);
    sim.Boot();
    World& world = sim.GetWorld();
    PanelContext::Trace trace;
    {
        test::HeadlessScreen screen(world, 60);
        screen.screen().SetTrace(&trace);
        // The baby info, and a locked woman's unlock panel before going back to the first woman.
        for (const char* button :
             {"UIManager/openBabyInfoPanelButton", "BabyInfoPanel/infoButton", "BabyInfoPanel/closeButton",
              "SelectPerson/selectButtons/1", "SelectPerson/selectButtons/0"}) {
            ClickAndRun(world, button, 60);
        }
        sim.Run();
        ASSERT_TRUE(sim.Finished());
        ClickAndRun(world, "UIManager/openGeneralUpgradesPanelButton", 60);
        // The player scrolls the list down to the groups, a row at a time.
        for (float position = 1.0f; position >= 0.0f; position -= 0.25f) {
            world.Views().Find("GeneralUpgradesUI/panel")->scrollPosition = position;
            for (int i = 0; i < 30; ++i) {
                world.Frame(1.0f / 60.0f);
            }
        }
        EXPECT_GT(screen.Drawn(), 1000);
    }
    // The boosters, in a game of their own so the play above stays as it was: autoclick and energy x2
    // granted for a few seconds (their countdowns), then each offer shown, opened and declined (the first
    // try has no close button on screen, so it is declined as that button would).
    {
        Simulator boosterSim(options);
        boosterSim.Boot();
        World& boosterWorld = boosterSim.GetWorld();
        test::HeadlessScreen screen(boosterWorld, 60);
        screen.screen().SetTrace(&trace);
        {
            World::Scope scope(boosterWorld);
            BonusController* boosters = boosterWorld.FindObjectOfType<BonusController>();
            AddDiamondsBooster* diamonds = boosterWorld.FindObjectOfType<AddDiamondsBooster>();
            ASSERT_NE(boosters, nullptr);
            ASSERT_NE(diamonds, nullptr);
            boosters->autoClickBonus->AddWorkTime(4.0f);
            boosters->energyX2Bonus->AddWorkTime(4.0f);
            for (int i = 0; i < 120; ++i) {
                boosterWorld.Frame(1.0f / 60.0f);
            }
            const std::pair<const char*, std::function<void()>> offers[] = {
                {"BonusUI.AutoClick", [&] { boosters->autoClickBonus->CloseBonusPanel(true); }},
                {"BonusUI.EnergyX2", [&] { boosters->energyX2Bonus->CloseBonusPanel(true); }},
                {"BonusUI.AddEnergy", [&] { boosters->addEnergyBonus->CloseBonusPanel(true); }},
                {"AddDiamondsBooster", [&] { diamonds->CloseBonusPanel(true); }},
            };
            for (BonusUI* bonus :
                 {boosters->autoClickBonus, boosters->energyX2Bonus, boosters->addEnergyBonus}) {
                bonus->ShowOpenBonusPanelButton();
            }
            diamonds->ShowOpenBonusPanelButton();
            for (const auto& [owner, decline] : offers) {
                ClickAndRun(boosterWorld, (std::string(owner) + "/openBonusPanelButton").c_str(), 90);
                decline();
                for (int i = 0; i < 30; ++i) {
                    boosterWorld.Frame(1.0f / 60.0f);
                }
            }
        }
    }
    // The roulette, in a game of its own: opened from its icon, spun, its prize taken, and closed.
    {
        Simulator rouletteSim(options);
        rouletteSim.Boot();
        World& rouletteWorld = rouletteSim.GetWorld();
        test::HeadlessScreen screen(rouletteWorld, 60);
        screen.screen().SetTrace(&trace);
        {
            World::Scope scope(rouletteWorld);
            FirebaseParser::Instance()->rouletteData.weekToShow = 1;
            for (int i = 0; i < 30; ++i) {
                rouletteWorld.Frame(1.0f / 60.0f);  // its icon shows
            }
        }
        for (const auto& [button, frames] : {std::pair{"RouletteManager/rouletteOpenButton", 120},
                                             {"RouletteManager/rouletteSpinButton", 900},
                                             {"RouletteManager/rouletteTakeRewardButton", 120},
                                             {"RouletteManager/rouletteCloseButton", 60}}) {
            ClickAndRun(rouletteWorld, button, frames);
        }
    }
    // Room mode, in a game of its own: entered from the room button as the room week shows it, every
    // category chosen, a bed bought, the next one bought too (the first is then to use again), and a video
    // variant previewed.
    {
        test::TestWorld game;
        game.Boot();
        World& roomWorld = game.world();
        test::HeadlessScreen screen(roomWorld);
        screen.screen().SetTrace(&trace);
        roomWorld.Views().Get(RoomsViews::kRoomButton).SetActive(true);
        game.Frames(20);
        ASSERT_TRUE(screen.Click(roomWorld, std::string(RoomsViews::kRoomButton)));
        game.Frames(30);
        for (int c = RoomsViews::kCategories - 1; c >= 0; --c) {
            ASSERT_TRUE(screen.Click(roomWorld, fmt::format(fmt::runtime(RoomsViews::kCategoryButton), c)));
            game.Frames(10);
        }
        MainData::Instance()->AddDiamonds(200.0, true);
        game.Frames(5);
        for (int cell : {0, 1}) {
            ASSERT_TRUE(screen.Click(roomWorld, fmt::format(fmt::runtime(RoomsViews::kCellBuyButton), cell)));
            game.Frames(10);
        }
        ASSERT_TRUE(screen.Click(roomWorld, fmt::format(fmt::runtime(RoomsViews::kCellPreviewButton), 2)));
        game.Frames(30);
        ASSERT_TRUE(screen.Click(roomWorld, std::string(RoomsViews::kPreviewCloseButton)));
        game.Frames(30);
        ASSERT_TRUE(screen.Click(roomWorld, std::string(RoomsViews::kBackButton)));
        game.Frames(30);
    }
    // The daily calendar and the gift chain, in a game of their own: each opened from its icon, its prize
    // taken, opened again to its countdown, and closed.
    {
        test::TestWorld game;
        game.Boot();
        World& gameWorld = game.world();
        test::HeadlessScreen screen(gameWorld);
        screen.screen().SetTrace(&trace);
        FirebaseParser& balance = *FirebaseParser::Instance();
        balance.dailyData.weekToShow = 1;
        balance.giftData.weekToShow = 1;
        balance.giftData.gifts[0].waitMinutes = 0;
        game.Frames(30);
        for (const auto& [button, frames] : {std::pair{"UIManager/openDailyRewardPanelButton", 200},
                                             {"DailyRewardPanel/getRewardButton", 30},
                                             {"UIManager/openDailyRewardPanelButton", 30},
                                             {"DailyRewardPanel/closeButton", 30},
                                             {"UIManager/openGiftRewardPanelButton", 200},
                                             {"GiftRewardPanel/getRewardButton", 30},
                                             {"UIManager/openGiftRewardPanelButton", 30},
                                             {"GiftRewardPanel/closeButton", 30}}) {
            ASSERT_TRUE(screen.Click(gameWorld, button)) << button;
            game.Frames(frames);
        }
    }
    // The statistics, opened from the settings and closed by their cross.
    {
        test::TestWorld game;
        game.Boot();
        World& statsWorld = game.world();
        test::HeadlessScreen screen(statsWorld);
        screen.screen().SetTrace(&trace);
        game.Frames(20);
        for (const auto& [button, frames] : {std::pair{"UIManager/openSettingsPanelButton", 30},
                                             {"StatisticsUI/openButton", 30},
                                             {"StatisticsUI/closeButton", 30}}) {
            ASSERT_TRUE(screen.Click(statsWorld, button)) << button;
            game.Frames(frames);
        }
    }
    // The save's export and import, opened from the settings: the import with nothing pasted, the export
    // and its copy, then the import again with the copied code pasted (what it holds shown).
    {
        test::TestWorld game;
        game.Boot();
        World& transferWorld = game.world();
        test::HeadlessScreen screen(transferWorld);
        screen.screen().SetTrace(&trace);
        game.Frames(20);
        for (const auto& [button, frames] : {std::pair{"UIManager/openSettingsPanelButton", 30},
                                             {"SaveTransferUI/importButton", 30},
                                             {"SaveTransferUI/importCloseButton", 30},
                                             {"UIManager/openSettingsPanelButton", 30},
                                             {"SaveTransferUI/exportButton", 30},
                                             {"SaveTransferUI/copyButton", 30},
                                             {"SaveTransferUI/exportCloseButton", 30},
                                             {"UIManager/openSettingsPanelButton", 30},
                                             {"SaveTransferUI/importButton", 30},
                                             {"SaveTransferUI/pasteButton", 30},
                                             {"SaveTransferUI/importCloseButton", 30}}) {
            ASSERT_TRUE(screen.Click(transferWorld, button)) << button;
            game.Frames(frames);
        }
    }
    EXPECT_TRUE(trace.undeclared.empty()) << "looked up without being declared in the panel's contract:"
                                          << Lines({trace.undeclared.begin(), trace.undeclared.end()});

    World::Scope scope(world);
    const TextCatalogue& catalogue = TextCatalogue::Current();
    std::vector<std::string> unknown(catalogue.UnknownEntries().begin(), catalogue.UnknownEntries().end());
    std::sort(unknown.begin(), unknown.end());
    EXPECT_TRUE(unknown.empty()) << "text entries asked for that the catalogue lacks:" << Lines(unknown);
    EXPECT_FALSE(world.GetLog().Contains(TextCatalogue::kUnknownEntry));

    // And nothing a contract declares is left unread by its panel over the whole stretch (a stale name).
    Screen panels;
    std::vector<std::string> unread;
    for (const auto& panel : panels.Panels()) {
        for (const std::string& name : DeclaredNames(panel->Contract())) {
            if (!trace.looked.count(name)) {
                unread.push_back(name);
            }
        }
        for (const std::string& fault : CheckContract(panel->Contract(), world.Views(), catalogue)) {
            ADD_FAILURE() << "after play: " << fault;
        }
    }
    EXPECT_TRUE(unread.empty()) << "declared but never looked up:" << Lines(unread);
}

}  // namespace
}  // namespace qv
