// The save carried out and in through the settings' panels: what one game exports another takes in whole,
// and a bad code is refused with its reason before anything is written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "game/SaveExport.h"
#include "game/SaveTransferUI.h"
#include "platform/SaveBackups.h"
#include "platform/SqliteSaveStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"

namespace qv {
namespace {

// One game on a save file of its own in `dir`, with its backups beside it.
struct Game {
    Game(const test::TempDir& dir, const std::string& name)
        : save(dir.File(name)),
          world(std::make_unique<test::TestWorld>(7, std::make_unique<SqliteSaveStore>(save))) {
        world->world().Services().backups = std::make_unique<SaveBackups>(save);
        world->Boot();
    }
    View& V(const std::string& path) { return world->world().Views().Get(path); }
    // Through the settings, as the player gets there.
    void Open(const char* button) {
        V("UIManager/openSettingsPanelButton").Click();
        world->Frames(2);
        V(std::string("SaveTransferUI/") + button).Click();
    }

    std::filesystem::path save;
    std::unique_ptr<test::TestWorld> world;
};

void Play(Game& game) {
    for (int i = 0; i < 30; ++i) {
        game.V("UIManager/energyEarnButton").Click();
    }
    for (int i = 0; i < 4; ++i) {
        game.V("PersonUpgradesUI/upgradeButtons/0").Click();
    }
    game.world->Seconds(15);
}

TEST(SaveTransferUITest, AGameExportedThroughThePanelIsTakenInWholeByAnotherAndPlayedOnFromThere) {
    test::TempDir dir;
    nlohmann::json exportedState;
    std::string code;
    {
        Game played(dir, "played.db");
        Play(played);
        played.Open("exportButton");
        ASSERT_TRUE(played.V("SaveTransferUI/exportPanel").GetBool("IsOpen"));
        EXPECT_FALSE(SettingsPanel::Instance()->IsShown()) << "the settings made way";
        code = played.V("SaveTransferUI/exportCodeText").text;
        EXPECT_EQ(SaveExport::Decode(code), SaveExport::Decode(SaveExport::Export(played.world->store())));
        // The copy button hands the code to the clipboard; the file beside the save holds it too.
        played.V("SaveTransferUI/copyButton").Click();
        EXPECT_EQ(SaveTransferUI::CurrentClipboard(played.world->world()).Last(), code);
        EXPECT_TRUE(played.V("SaveTransferUI/copyButton").GetBool("Copied"));
        EXPECT_EQ(played.V("SaveTransferUI/exportFileText").text, "played.code.txt");
        EXPECT_EQ(test::ReadBytes(dir.File("played.code.txt")), code + "\n");
        played.V("SaveTransferUI/exportCloseButton").Click();
        EXPECT_FALSE(played.V("SaveTransferUI/exportPanel").GetBool("IsOpen"));
        EXPECT_FALSE(UIManager::PanelIsOpen());
        exportedState = GameStateJson(played.world->world());
        played.world->world().Quit();
    }

    {
        Game fresh(dir, "fresh.db");
        fresh.Open("importButton");
        ASSERT_TRUE(fresh.V("SaveTransferUI/importPanel").GetBool("IsOpen"));
        EXPECT_FALSE(fresh.V("SaveTransferUI/confirmButton").interactable) << "nothing pasted yet";
        // Pasted from a mail, broken into lines.
        std::string pasted;
        for (size_t i = 0; i < code.size(); i += 64) {
            pasted += code.substr(i, 64) + "\n";
        }
        SaveTransferUI::CurrentClipboard(fresh.world->world()).SetText(pasted);
        fresh.V("SaveTransferUI/pasteButton").Click();
        EXPECT_EQ(fresh.V("SaveTransferUI/importCodeField").text, pasted);
        fresh.world->Frames(1);
        const SaveSummary s = SaveSummary::FromValues(SaveExport::Decode(code));
        EXPECT_TRUE(fresh.V("SaveTransferUI/importFigureTexts/0").active);
        EXPECT_EQ(fresh.V("SaveTransferUI/importFigureTexts/1").text, std::to_string(s.baby));
        EXPECT_EQ(fresh.V("SaveTransferUI/importFigureTexts/2").text, std::to_string(s.week));
        EXPECT_FALSE(fresh.V("SaveTransferUI/importFigureTexts/3").text.empty());
        EXPECT_TRUE(fresh.V("SaveTransferUI/importMessageText").text.empty());
        ASSERT_TRUE(fresh.V("SaveTransferUI/confirmButton").interactable);
        EXPECT_FALSE(SaveTransferUI::RestartAsked(fresh.world->world()));
        const std::string freshBefore = test::ReadBytes(fresh.save);

        fresh.V("SaveTransferUI/confirmButton").Click();
        fresh.V("SaveTransferUI/confirmButton").Click();  // a double click imports once
        EXPECT_TRUE(SaveTransferUI::RestartAsked(fresh.world->world()));
        EXPECT_FALSE(fresh.V("SaveTransferUI/importPanel").GetBool("IsOpen"));
        EXPECT_EQ(SaveExport::Decode(SaveExport::Export(fresh.world->store())), SaveExport::Decode(code));
        // The fresh game as it was went to a backup first.
        const std::vector<SaveBackup> backups = fresh.world->world().Services().backups->List();
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_TRUE(backups[0].good);
        EXPECT_NE(SaveBackups::ReadValues(backups[0].path), SaveExport::Decode(code));
        EXPECT_FALSE(freshBefore.empty());
        // Ended without its quit calls, as the front end does on a restart.
    }

    // The game started again on the imported save stands where the exported one stood.
    Game again(dir, "fresh.db");
    const nlohmann::json state = GameStateJson(again.world->world());
    for (const char* field : {"energy", "diamonds", "currentPerson", "week"}) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(exportedState.contains(field));
        EXPECT_EQ(state[field], exportedState[field]);
    }
}

TEST(SaveTransferUITest, ABadCodeIsRefusedWithItsReasonAndNothingIsWritten) {
    test::TempDir dir;
    Game game(dir, "save.db");
    Play(game);
    const std::string good = SaveExport::Export(game.world->store());

    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x04);
    std::vector<SavedValue> outOfRange = SaveExport::Decode(good);
    outOfRange.push_back({"CurrentPerson", int32_t{99}});
    std::string garbage(1 << 20, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    struct Case {
        const char* what;
        std::string code;
        const char* says;
    };
    const Case cases[] = {
        {"a flipped bit", flipped, ""},
        {"a newer version", "QVNT-2-" + good.substr(7), "version 2"},
        {"a value out of range", SaveExport::Encode(outOfRange), "outside 0 to 4"},
        {"a megabyte of garbage", garbage, "long"},
    };
    game.Open("importButton");
    ASSERT_TRUE(game.V("SaveTransferUI/importPanel").GetBool("IsOpen"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto files = test::Snapshot(dir.Path());
        game.V("SaveTransferUI/importCodeField").SetText(c.code);
        game.V("SaveTransferUI/confirmButton").Click();  // pressed at once, before a frame shows the refusal
        EXPECT_EQ(test::Snapshot(dir.Path()), files)
            << "the save and its folder are byte for byte as they were";
        EXPECT_FALSE(SaveTransferUI::RestartAsked(game.world->world()));
        game.world->Frames(1);
        const std::string& message = game.V("SaveTransferUI/importMessageText").text;
        EXPECT_NE(message.find("nothing was changed"), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_FALSE(game.V("SaveTransferUI/confirmButton").interactable);
        EXPECT_FALSE(game.V("SaveTransferUI/importFigureTexts/0").active);
        EXPECT_TRUE(game.V("SaveTransferUI/importPanel").GetBool("IsOpen")) << "the player may paste another";
    }
    EXPECT_TRUE(game.world->world().Services().backups->List().empty());
}

TEST(SaveTransferUITest, ThePanelsOpenOnlyFromTheSettingsWithNothingElseOverThemAndAreDeadOnceClosed) {
    test::TempDir dir;
    Game game(dir, "save.db");
    Play(game);
    const std::string code = SaveExport::Export(game.world->store());
    World& world = game.world->world();

    // The settings closed: their buttons lead nowhere.
    for (const char* button : {"exportButton", "importButton"}) {
        SCOPED_TRACE(button);
        game.V(std::string("SaveTransferUI/") + button).Click();
        EXPECT_FALSE(game.V("SaveTransferUI/exportPanel").GetBool("IsOpen"));
        EXPECT_FALSE(game.V("SaveTransferUI/importPanel").GetBool("IsOpen"));
        EXPECT_FALSE(UIManager::PanelIsOpen());
    }
    // Another panel holding the game: neither opens over it, and the flag stays with that panel.
    UIManager::PanelIsOpen(true);
    SaveTransferUI::Instance()->OpenExport();
    SaveTransferUI::Instance()->OpenImport();
    EXPECT_FALSE(SaveTransferUI::Instance()->IsExportShown());
    EXPECT_FALSE(SaveTransferUI::Instance()->IsImportShown());
    SaveTransferUI::Instance()->CloseImport();
    EXPECT_TRUE(UIManager::PanelIsOpen());
    UIManager::PanelIsOpen(false);

    // A good code waiting, then the panel closed: its confirm does nothing.
    game.Open("importButton");
    game.V("SaveTransferUI/importCodeField").SetText(code);
    game.world->Frames(1);
    ASSERT_TRUE(game.V("SaveTransferUI/confirmButton").interactable);
    game.V("SaveTransferUI/importCloseButton").Click();
    EXPECT_FALSE(UIManager::PanelIsOpen());
    const auto files = test::Snapshot(dir.Path());
    game.V("SaveTransferUI/confirmButton").Click();
    EXPECT_FALSE(SaveTransferUI::RestartAsked(world));
    EXPECT_EQ(test::Snapshot(dir.Path()), files);
    // Opened again, the old code is gone: the player pastes afresh.
    game.Open("importButton");
    EXPECT_TRUE(game.V("SaveTransferUI/importCodeField").text.empty());
    EXPECT_FALSE(game.V("SaveTransferUI/confirmButton").interactable);
    game.V("SaveTransferUI/importCloseButton").Click();

    // The export's copy button is dead once its panel closed.
    game.Open("exportButton");
    game.V("SaveTransferUI/exportCloseButton").Click();
    game.V("SaveTransferUI/copyButton").Click();
    EXPECT_TRUE(SaveTransferUI::CurrentClipboard(world).Last().empty());
}

}  // namespace
}  // namespace qv
