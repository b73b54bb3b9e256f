#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "balance/ContentError.h"
#include "balance/FirebaseParser.h"
#include "game/GameScenes.h"
#include "localization/TextCatalogue.h"
#include "progression/SceneContent.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = QV_CONTENT_DIR;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

void WriteJson(const fs::path& file, const nlohmann::json& j) {
    std::ofstream out(file);
    out << j.dump(2);
}

// A copy of the shipped scene content in a folder of its own, to damage.
class SceneContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qv-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* name : {SceneContent::kPersonsFile, SceneContent::kBabiesFile}) {
            fs::copy_file(kContent / "scene" / name, dir / name);
        }
        catalogue.LoadFromDirectory(kContent / "texts");
        balance.LoadFromDirectory(kContent / "balance");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The fault lines of loading the folder; empty when it loads.
    std::vector<std::string> Faults() {
        try {
            SceneContent::Load(dir, &balance, &catalogue);
        } catch (const ContentError& e) {
            return e.Messages();
        }
        return {};
    }

    fs::path dir;
    TextCatalogue catalogue;
    BalanceDatabase balance;
};

TEST_F(SceneContentTest, TheShippedContentHasFivePersonsTheManAndFortyWeeks) {
    const SceneContent content = SceneContent::Load(dir, &balance, &catalogue);
    ASSERT_EQ(content.persons.size(), 5u);
    EXPECT_EQ(content.man.personNum, 2);
    for (const PersonSceneData& p : content.persons) {
        EXPECT_EQ(p.upgrades.size(), 12u) << p.name;
        EXPECT_EQ(p.weekRewardsList.size(), 276u) << p.name;
    }
    EXPECT_EQ(content.newBabySizesData.weightList.size(), 40u);
    EXPECT_EQ(content.newBabySizesData.lengthList.size(), 40u);
    EXPECT_EQ(content.newBabySizesData.weightList.back(), 3462.0f) << "an average baby at 40 weeks";
    EXPECT_EQ(content.newBabySizesData.lengthList.back(), 512.0f);
    EXPECT_NE(content.source.find("BabyCentre"), std::string::npos) << "the size table names its source";
    EXPECT_TRUE(std::is_sorted(content.newBabySizesData.weightList.begin(),
                               content.newBabySizesData.weightList.end()));
    EXPECT_TRUE(std::is_sorted(content.newBabySizesData.lengthList.begin(),
                               content.newBabySizesData.lengthList.end()));
    EXPECT_EQ(content.babyUI.babyEmbrionsPhases.size(), 40u);
    EXPECT_EQ(content.babyInfoPanel.sizeLikeWeekSetting.front(), 1);
    EXPECT_EQ(content.babyInfoPanel.sizeLikeWeekSetting.back(), 40);
}

TEST_F(SceneContentTest, BrokenContentIsRefusedNamingFileAndField) {
    struct Damage {
        const char* file;
        const char* pointer;  // JSON pointer of the damaged member
        nlohmann::json value;
        const char* expected;  // part of the fault line
    };
    const Damage damages[] = {
        {"babies.json", "/newBabySizesData/weightList/3", -1.0,
         "babies.json: newBabySizesData.weightList[3]"},
        {"babies.json", "/newBabySizesData/lengthList", nlohmann::json::array({1, 2}),
         "babies.json: newBabySizesData.lengthList"},
        {"babies.json", "/babyUI/babyEmbrionsPhases/7", 99, "babies.json: babyUI.babyEmbrionsPhases[7]"},
        {"babies.json", "/babyInfoPanel/sizeLikeWeekSetting/0", 41,
         "babies.json: babyInfoPanel.sizeLikeWeekSetting[0]"},
        {"babies.json", "/babyInfoPanel/infoTextData/5", "babyWeekInfo.week_info_99",
         "babies.json: babyInfoPanel.infoTextData[5]: no text entry"},
        {"babies.json", "/source", "", "babies.json: source"},
        {"persons.json", "/persons/1/personNum", 3, "persons.json: persons[1].personNum"},
        {"persons.json", "/persons/0/upgrades/4/upgradeName", "jogging",
         "persons.json: persons[0].upgrades[4].upgradeName"},
        {"persons.json", "/persons/2/upgrades/0/animation", "Dance",
         "persons.json: persons[2].upgrades[0].animation"},
        {"persons.json", "/persons/3/weekRewardsList", nlohmann::json::array({1.0}),
         "persons.json: persons[3].weekRewardsList"},
        {"persons.json", "/man/personNum", 4, "persons.json: man.personNum"},
        {"persons.json", "/man/nameEntry", "womenNames.bob", "persons.json: man.nameEntry: no text entry"},
        {"persons.json", "/personRotation/clampRotate", nlohmann::json::array({30, -30}),
         "persons.json: personRotation.clampRotate"},
        {"persons.json", "/persons/4/colour", "red", "persons.json: persons[4].colour: unknown field"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(std::string(d.file) + " " + d.pointer);
        const fs::path file = dir / d.file;
        const nlohmann::json good = ReadJson(file);
        nlohmann::json bad = good;
        bad[nlohmann::json::json_pointer(d.pointer)] = d.value;
        WriteJson(file, bad);
        const std::vector<std::string> faults = Faults();
        ASSERT_FALSE(faults.empty()) << "accepted";
        bool named = false;
        for (const std::string& line : faults) {
            named = named || line.find(d.expected) != std::string::npos;
        }
        EXPECT_TRUE(named) << "first fault: " << faults.front();
        WriteJson(file, good);
    }
    EXPECT_TRUE(Faults().empty()) << "the undamaged copy loads";
}

TEST_F(SceneContentTest, AFileThatIsNotJsonOrMissingIsNamed) {
    { std::ofstream(dir / SceneContent::kBabiesFile) << "{ \"source\": "; }
    fs::remove(dir / SceneContent::kPersonsFile);
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("persons.json: cannot be read"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("babies.json: not valid JSON"), std::string::npos) << faults[1];
}

TEST_F(SceneContentTest, TheGameDoesNotStartOnBrokenSceneContent) {
    const fs::path content = dir / "content";
    fs::copy(kContent, content, fs::copy_options::recursive);
    nlohmann::json babies = ReadJson(content / "scene" / "babies.json");
    babies["newBabySizesData"]["weightList"].erase(0);
    WriteJson(content / "scene" / "babies.json", babies);

    test::TestWorld world;
    GameOptions options;
    options.contentDir = content.string();
    StartGame(world.world(), options);
    try {
        RunUntilGameScene(world.world(), test::TestWorld::kFrame);
        FAIL() << "the game scene started";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("newBabySizesData.weightList"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qv
