// The texts that reach the game from outside, through the booted game: content files, remote values and
// the kept remote file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "balance/ContentError.h"
#include "game/GameOptions.h"
#include "game/GameScenes.h"
#include "platform/JsonText.h"
#include "support/TestWorld.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

fs::path ScratchDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("qv-outside-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Every content file read at start, made too deep or too long: the game does not start, and the error
// names the file and why.
TEST(OutsideTextTest, ADeepOrHugeContentFileIsRefusedByName) {
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    };
    const std::string huge(JsonLimits::kMaxBytes + 1, ' ');
    const Case cases[] = {
        {"balance/persons.json", "{\"personPricesDatas\": " + Nested(70'000) + "}", "nested deeper than 64"},
        {"balance/upgrades.json", "{\"generalUpgradesData\": " + Nested(200) + "}", "nested deeper than 64"},
        {"scene/babies.json", "{\"newBabySizesData\": " + Nested(70'000) + "}", "nested deeper than 64"},
        {"scene/persons.json", huge, "bytes"},
        {"texts/energy.json", "{\"group\": \"energy\", \"entries\": " + Nested(70'000) + "}",
         "not valid JSON: arrays and objects nested deeper than 64"},
        {"texts/bindings.json", "{\"bindings\": " + Nested(70'000) + "}", ""},  // named, the reason not told
    };
    for (const Case& c : cases) {
        const fs::path content = ScratchDir("content");
        fs::copy(QV_CONTENT_DIR, content, fs::copy_options::recursive);
        std::ofstream(content / c.file, std::ios::binary | std::ios::trunc) << c.text;
        test::TestWorld world;
        GameOptions options;
        options.contentDir = content.string();
        try {
            StartGame(world.world(), options);
            RunUntilGameScene(world.world(), test::TestWorld::kFrame, 5.0f);
            ADD_FAILURE() << c.file << ": the game started on it";
        } catch (const ContentError& e) {
            std::string all;
            for (const std::string& m : e.Messages()) {
                all += m + "\n";
            }
            EXPECT_NE(all.find(c.file), std::string::npos) << c.file << ": " << all;
            EXPECT_NE(all.find(c.reason), std::string::npos) << c.file << ": " << all;
        }
    }
}

class RemoteTextTest : public ::testing::Test {
protected:
    void Boot(std::unique_ptr<RemoteConfigService> service) {
        world.world().Services().remoteConfig = std::move(service);
        world.Boot();
    }
    Log& log() { return world.world().GetLog(); }
    test::TestWorld world;
};

TEST_F(RemoteTextTest, ADeepRemoteConfigIsRefusedWithItsReasonAndTheGameStarts) {
    const fs::path file = ScratchDir("deep") / "remote.json";
    std::ofstream(file) << "{\"open_room_week\": 2, \"boosters\": " << Nested(70'000) << "}";
    Boot(std::make_unique<FileRemoteConfigService>(file.string()));
    EXPECT_TRUE(log().Contains("Fetch failed for unknown reason"));
    EXPECT_TRUE(log().Contains("Fetch error: " + file.string())) << "the source is named";
    EXPECT_TRUE(log().Contains("nested deeper than 64 levels at line 1"));
    EXPECT_EQ(world.world().RemoteConfig().GetLong("open_room_week"), 9) << "the defaults stay";
}

TEST_F(RemoteTextTest, AMalformedRemoteConfigLogsTheParseError) {
    const fs::path file = ScratchDir("malformed") / "remote.json";
    std::ofstream(file) << "{\"open_room_week\": 2,\n \"boosters\" {}}";
    Boot(std::make_unique<FileRemoteConfigService>(file.string()));
    EXPECT_TRUE(log().Contains("Fetch error: " + file.string() + ": the remote configuration"));
    EXPECT_TRUE(log().Contains("line 2, column")) << "where the text breaks";
}

TEST_F(RemoteTextTest, ADamagedKeptFileIsLoggedAndTheDefaultsApply) {
    const fs::path kept = ScratchDir("kept") / "save.db.remote.json";
    std::ofstream(kept) << "{\"open_room_week\": 2, \"boosters\": " << Nested(70'000) << "}";
    // No URL: the game plays on kept values and defaults only.
    Boot(std::make_unique<HttpRemoteConfigService>("", 2000, kept.string()));
    EXPECT_TRUE(log().Contains("ERROR: the kept remote values " + kept.string() + " are not used"));
    EXPECT_TRUE(log().Contains("nested deeper"));
    EXPECT_EQ(world.world().RemoteConfig().GetLong("open_room_week"), 9);
}

}  // namespace
}  // namespace qv
