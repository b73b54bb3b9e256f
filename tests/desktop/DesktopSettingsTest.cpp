// The window's settings file: what the player set comes back after a restart, and a file that is damaged
// (by hand, by a crash, by another version) never stops the window: each fault is named, the nearest
// sound value stands in, and the file is left byte for byte as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopSettings.h"

namespace qv {
namespace {

// Gives each test an empty folder of its own. It is named after the running test, so two tests of
// this suite running at once do not touch each other's files. The settings file itself does not
// exist until a test calls Save or Write.
class DesktopSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("qv-window-settings-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown. Its leftover settings file would break the
        // test that expects none, and a leftover folder in the temporary file's place would make
        // Save fail.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = DesktopSettings::PathBeside(dir / "save.db");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary here and in Read, so no line ending is translated and the two texts can be compared
    // byte for byte. The unnamed stream closes at the end of the statement, so the text is on disk
    // before Load opens it.
    void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    std::string Read() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir;
    std::filesystem::path path;
};

TEST_F(DesktopSettingsFile, SitsBesideTheSave) {
    // The save's extension is replaced, not added to: save.db gives save.window.json. Only the
    // path is worked out, so no save has to exist.
    EXPECT_EQ(path, dir / "save.window.json");
}

TEST_F(DesktopSettingsFile, WhatThePlayerSetComesBack) {
    // The defaults, both ends of the scale's range (0.75 and 2) and each switch in both states.
    // All the cases go to the same path, so each later Save also has to replace an existing file.
    const DesktopSettings cases[] = {
        {},
        {.interfaceScale = 2.0f, .reducedMotion = true, .palette = Palette::Kind::ColourBlind},
        {.interfaceScale = 0.75f, .reducedMotion = false, .palette = Palette::Kind::ColourBlind},
        {.interfaceScale = 1.25f, .reducedMotion = true, .palette = Palette::Kind::Standard},
    };
    for (const DesktopSettings& settings : cases) {
        ASSERT_EQ(settings.Save(path), "");
        std::vector<std::string> errors;
        EXPECT_EQ(DesktopSettings::Load(path, errors), settings) << Read();
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp")) << "the temporary file is renamed away";
    }
}

TEST_F(DesktopSettingsFile, NoFileIsTheDefaultsWithoutAnError) {
    std::vector<std::string> errors;
    EXPECT_EQ(DesktopSettings::Load(path, errors), DesktopSettings{});
    EXPECT_TRUE(errors.empty());
}

TEST_F(DesktopSettingsFile, ADamagedFileIsNamedTakenIntoRangeAndLeftAsItIs) {
    struct Case {
        std::string text;
        DesktopSettings expected;
        std::string fault;  // a part of the error said
    };
    const DesktopSettings standard{};
    // A fault costs only its own key: with "yes" for reduced_motion the palette beside it is still
    // read. A number out of range goes to the nearer end, 5 to 2 and -1 to 0.75, while a wrong
    // type gives the default. An empty fault, as for 1e999, asks only that some error is reported.
    const std::vector<Case> cases = {
        {"not json", standard, "line 1"},
        {"[1, 2]", standard, "not a JSON object"},
        {R"({"interface_scale": 5})", {.interfaceScale = 2.0f}, "outside 0.75 to 2"},
        {R"({"interface_scale": -1, "reduced_motion": true})",
         {.interfaceScale = 0.75f, .reducedMotion = true},
         "outside 0.75 to 2"},
        {R"({"interface_scale": "big"})", standard, "must be a number"},
        {R"({"interface_scale": 1e999})", standard, ""},
        {R"({"reduced_motion": "yes", "palette": "colour_blind"})",
         {.palette = Palette::Kind::ColourBlind},
         "must be true or false"},
        {R"({"palette": "rainbow"})", standard, "\"standard\" or \"colour_blind\""},
        {R"({"palette": 3, "interface_scale": 1.5})", {.interfaceScale = 1.5f}, "\"palette\""},
        {R"({"interface_scale": 1.5, "font": "huge"})", {.interfaceScale = 1.5f}, "unknown key \"font\""},
        {"{\"a\":" + std::string(20000, ' ') + "1}", standard, "longer"},
        {R"({"a": {"b": {"c": {"d": {"e": 1}}}}})", standard, "deep"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        std::vector<std::string> errors;
        const DesktopSettings loaded = DesktopSettings::Load(path, errors);
        const std::string shown = c.text.substr(0, 60);
        EXPECT_EQ(loaded, c.expected) << shown;
        // Stops the test here, because the next line reads the first error.
        ASSERT_FALSE(errors.empty()) << shown;
        EXPECT_NE(errors.front().find(path.string()), std::string::npos) << errors.front();
        if (!c.fault.empty()) {
            bool named = false;
            for (const std::string& e : errors) {
                named = named || e.find(c.fault) != std::string::npos;
            }
            EXPECT_TRUE(named) << shown << ": " << errors.front();
        }
        EXPECT_EQ(Read(), c.text) << "the file is left as it was";
    }
}

TEST_F(DesktopSettingsFile, AFileThatCannotBeWrittenSaysSoAndLeavesTheOldOne) {
    // A size other than the default, so a lost file, which loads as defaults, cannot pass for the
    // old one.
    const DesktopSettings old{.interfaceScale = 1.5f};
    ASSERT_EQ(old.Save(path), "");
    std::filesystem::create_directory(path.string() + ".tmp");  // in the way of the temporary file
    const DesktopSettings changed{.interfaceScale = 2.0f};
    EXPECT_NE(changed.Save(path), "");
    std::vector<std::string> errors;
    EXPECT_EQ(DesktopSettings::Load(path, errors), old);
    EXPECT_NE(DesktopSettings{}.Save(dir / "no-such-folder" / "x.window.json"), "");
}

TEST(DesktopSettings, TheSizeStepsByAQuarterWithinItsRange) {
    struct Case {
        float from;
        int direction;
        float to;
    };
    // A size between steps goes to the next quarter in the direction asked, so 1.1 up gives 1.25
    // and not 1.35. At either end it stays put.
    const Case cases[] = {
        {1.0f, 1, 1.25f}, {1.0f, -1, 0.75f}, {2.0f, 1, 2.0f},   {0.75f, -1, 0.75f},
        {1.75f, 1, 2.0f}, {1.1f, 1, 1.25f},  {1.9f, -1, 1.75f},  // a hand-written size between steps
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DesktopSettings{.interfaceScale = c.from}.SteppedScale(c.direction), c.to)
            << c.from << " " << c.direction;
    }
}

}  // namespace
}  // namespace qv
