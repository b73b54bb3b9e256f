/*
 * Checks the text catalogue, the choice of language and the labels that views get from both.
 * TextCatalogue loads a directory of JSON files, one group to a file, and refuses a broken one
 * with a ContentError. The game localization binds views to entries and rewrites their texts in
 * the current language. The language and the catalogue in use are reached through static calls, so
 * a test that asks for them creates its TestWorld first. Tests that read views boot that world as
 * well, while the choice of language is tested without a boot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "balance/ContentError.h"
#include "localization/LanguageLocalizationBase.h"
#include "localization/LanguageLocalizationGame.h"
#include "localization/TextCatalogue.h"
#include "platform/Log.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

const std::filesystem::path kTexts = std::filesystem::path(QV_CONTENT_DIR) / "texts";

// Steps two characters past each hit, the length of the marker, so "%@ of %@" counts 2.
int Placeholders(const std::string& text) {
    int n = 0;
    for (size_t i = text.find("%@"); i != std::string::npos; i = text.find("%@", i + 2)) {
        ++n;
    }
    return n;
}

TEST(TextCatalogueTest, EveryEntryHasEightTextsWithTheSamePlaceholders) {
    test::TestWorld world;
    TextCatalogue catalogue;
    catalogue.LoadFromDirectory(kTexts);
    // Guards the loop below, which would pass with nothing checked if the directory came out
    // empty.
    ASSERT_GT(catalogue.Size(), 200u);
    for (const auto& entry : catalogue.EntryNames()) {
        const auto& texts = *catalogue.Find(entry);
        for (int l = 0; l < kLanguageCount; ++l) {
            EXPECT_FALSE(texts[static_cast<size_t>(l)].empty()) << entry << " language " << l;
            // Language 0 is the reference. A translation with a marker too few would drop its
            // value, one too many would print it twice.
            EXPECT_EQ(Placeholders(texts[static_cast<size_t>(l)]), Placeholders(texts[0]))
                << entry << " language " << l;
        }
    }
    for (const char* entry :
         {"womanUpgrades.food", "inPanels.week", "global.sec", "babyWeekInfo.week_info_40",
          "babySizeCompare.size_compare_12", "roomTitle.tender", "womenNames.nick"}) {
        EXPECT_TRUE(catalogue.Has(entry)) << entry;
    }
}

TEST(TextCatalogueTest, BrokenTextFilesNameTheFileAndTheEntry) {
    struct Case {
        const char* file;
        const char* body;
        const char* expected;
    };
    // In turn: seven texts where eight are due, an empty fifth text named by its zero-based index
    // 4, JSON that breaks off, and a group that differs from the file's name.
    const Case cases[] = {
        {"short.json", R"({"group":"short","entries":{"hello":["a","b","c","d","e","f","g"]}})",
         "entries.hello"},
        {"blank.json", R"({"group":"blank","entries":{"hi":["a","b","c","d","","f","g","h"]}})",
         "entries.hi[4]"},
        {"bad.json", R"({"group":"bad", "entries": )", "not valid JSON"},
        {"named.json", R"({"group":"other","entries":{}})", "does not match the file name"},
    };
    for (const Case& c : cases) {
        auto dir = std::filesystem::temp_directory_path() / ("qv-texts-" + std::string(c.file));
        // FAIL leaves the test before the cleanup at the end of the loop, so a folder left by an
        // earlier run is cleared up front. One folder per case keeps the broken files apart.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when the catalogue reads it.
        std::ofstream(dir / c.file) << c.body;
        TextCatalogue catalogue;
        try {
            catalogue.LoadFromDirectory(dir);
            FAIL() << c.file << " loaded";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.file), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
        std::filesystem::remove_all(dir);
    }
}

TEST(LanguageChoiceTest, SystemLanguageDecidesUntilThePlayerPicksOne) {
    struct Case {
        const char* locale;
        Language expected;
    };
    // The language part of the locale decides, whatever the region or encoding: zh_CN and zh_TW
    // both give Chinese. A language without texts of its own, such as it_IT, falls back to
    // English.
    for (Case c :
         {Case{"pt_BR.UTF-8", Language::Portuguese}, Case{"it_IT", Language::English},
          Case{"ja_JP", Language::English}, Case{"ru_RU.UTF-8", Language::Russian},
          Case{"zh_CN", Language::Chinese}, Case{"zh_TW", Language::Chinese}, Case{"de", Language::German},
          Case{"fr_CA", Language::French}, Case{"es_MX", Language::Spanish}, Case{"C", Language::English}}) {
        test::TestWorld world;
        world.world().GetDevice().SetSystemLanguage(c.locale);
        EXPECT_EQ(LanguageLocalizationBase::currentLanguage(), c.expected) << c.locale;
    }
    // A choice made in the settings survives a restart on another system language.
    MemorySaveStore* shared = nullptr;
    auto store = std::make_unique<MemorySaveStore>();
    // The store is about to move into the first world. This pointer is good as long as that world
    // lives, which is why the second one is built inside the same block.
    shared = store.get();
    {
        test::TestWorld first(1, std::move(store));
        first.world().GetDevice().SetSystemLanguage("en_US");
        LanguageLocalizationBase::currentLanguage(Language::French);
        // Saved along with the language to mark it as the player's own choice. The second world
        // receives both through the copied store.
        first.store().SetInt("SetLanguageInSettings", 1);
        EXPECT_EQ(LanguageLocalizationBase::currentLanguage(), Language::French);
        auto copy = std::make_unique<MemorySaveStore>(*shared);
        test::TestWorld second(1, std::move(copy));
        second.world().GetDevice().SetSystemLanguage("ru_RU");
        EXPECT_EQ(LanguageLocalizationBase::currentLanguage(), Language::French);
    }
}

class GameLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { world.Boot(); }
    test::TestWorld world;
};

TEST_F(GameLocalizationTest, TemplatesKeepPrefixAndPostfixAndReplaceEveryPlaceholder) {
    LanguageLocalizationGame& game = *LLG::Instance();
    View& week = world.world().Views().Get("UIManager/currentWeekText");
    ASSERT_TRUE(game.IsRegistered(week));
    // The prefix and postfix stay with the view: GetText below puts them around the value without
    // being given them again.
    game.Localize(week, "<", ">");
    EXPECT_EQ(week.text, "<Week %@>");
    EXPECT_EQ(game.GetText(week, "12"), "<Week 12>");
    EXPECT_EQ(ReplacePlaceholder("%@ of %@", "3"), "3 of 3");
    View& loose = world.world().Views().Get("Nowhere/text");
    // An unregistered view has no template, so the result is empty with or without a value.
    EXPECT_EQ(game.GetText(loose), "");
    EXPECT_EQ(game.GetText(loose, "5"), "");
    EXPECT_EQ(LLG::Get("global.claim"), "Claim");
}

TEST_F(GameLocalizationTest, AnUnknownEntryIsLoggedAsAnErrorNamingItOnce) {
    Log& log = world.world().GetLog();
    // Empties the log of what the boot wrote, so that the comparison below sees this test's lines
    // alone.
    log.TakeNew();
    EXPECT_EQ(LLG::Get("no.such"), "");
    EXPECT_EQ(LLG::Get("no.such"), "");  // asked every frame by a panel: one line, not sixty a second
    EXPECT_EQ(LLG::Get("global.claimm"), "");
    EXPECT_EQ(LLG::Get("global.claim"), "Claim");
    const std::vector<std::string> lines = log.TakeNew();
    EXPECT_EQ(lines, (std::vector<std::string>{"ERROR: unknown text entry \"no.such\"",
                                               "ERROR: unknown text entry \"global.claimm\""}));
    // Three failed requests leave two names: a repeated one is remembered once, which is what
    // keeps the log to one line per name.
    EXPECT_EQ(TextCatalogue::Current().UnknownEntries().size(), 2u);
}

TEST_F(GameLocalizationTest, ChangingTheLanguageRelabelsEveryRegisteredViewEvenHiddenOnes) {
    LanguageLocalizationGame& game = *LLG::Instance();
    View& week = world.world().Views().Get("UIManager/currentWeekText");
    // Hidden on purpose: a relabelling that went through active views alone would leave the old
    // language here, to appear when the view is shown again.
    week.SetActive(false);
    LanguageLocalizationBase::currentLanguage(Language::German);
    game.TestLocalization();
    EXPECT_EQ(week.text, "Woche %@");
    for (int l = 0; l < kLanguageCount; ++l) {
        LanguageLocalizationBase::currentLanguage(static_cast<Language>(l));
        game.TestLocalization();
        // The dictionary holds the registered views, so a binding whose entry is missing in some
        // language shows up here with the view's path.
        for (const auto& [view, binding] : game.Dictionary()) {
            EXPECT_FALSE(view->text.empty()) << view->Path() << " language " << l;
        }
    }
}

TEST(LoadingTitleTest, TheTitleIsQuivantaInEveryLanguage) {
    for (const char* locale : {"en", "zh", "ru"}) {
        test::TestWorld world;
        // The system language has to be in place before Boot, which fills the loading title.
        world.world().GetDevice().SetSystemLanguage(locale);
        world.Boot();
        EXPECT_EQ(world.world().Views().Get("LanguageLocalizationLoading/gameName/0").text, "Quivanta")
            << locale;
    }
}

}  // namespace
}  // namespace qv
