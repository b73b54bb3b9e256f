/*
 * Feeds settings text through Settings::FromFile by way of a real file and checks which values
 * come back and which are refused. The first test walks a table of broken files and looks for the
 * path and a reason in each SettingsError. The second checks the edges of the timeout range, the
 * built-in value and Set, which refuses an out-of-range number just as loading does.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Settings.h"

namespace qv {
namespace {

// The process id keeps parallel runs apart. Within one run the path stays the same, so each call
// overwrites the file written before it, and a caller must load it before writing the next.
std::string WriteSettings(const std::string& text) {
    auto dir = std::filesystem::temp_directory_path() / ("qv-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "settings.json").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A settings file that cannot stand is refused with the file, the member and why; nothing of it is used.
TEST(SettingsTest, ABrokenSettingsFileIsRefusedByFileAndMember) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // The reason is a fragment searched for in the message. 60001 is one past the upper bound, 100
    // brackets exceed the depth of 64, and 5u << 20 makes a value of 5 MiB.
    const Case cases[] = {
        {R"({"remote_config_timeout_ms": 1e300})",
         "\"remote_config_timeout_ms\" must be a whole number from 1 to 60000"},
        {R"({"remote_config_timeout_ms": -5})", "remote_config_timeout_ms"},
        {R"({"remote_config_timeout_ms": 0})", "remote_config_timeout_ms"},
        {R"({"remote_config_timeout_ms": 2500.5})", "remote_config_timeout_ms"},
        {R"({"remote_config_timeout_ms": 60001})", "remote_config_timeout_ms"},
        {R"({"geolocation_timeout_ms": 9.3e18})", "geolocation_timeout_ms"},
        {R"({"remote_config_timeout_ms": 1e400})", "is not JSON"},
        {R"({"remote_config_timeout_ms": "soon"})", "must be a number"},
        {R"({"log_file": )" + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper than 64"},
        {"{\"ads_app_key\": \"" + std::string(5u << 20, 'k') + "\"}", "longer than"},
        {R"({"remote_config_url": "x",})", "is not JSON"},
        {R"([1])", "is not a JSON object"},
        {R"({"speed": 3})", "unknown setting \"speed\""},
    };
    for (const Case& c : cases) {
        const std::string path = WriteSettings(c.text);
        try {
            Settings::FromFile(path);
            // Cut to 80 characters so that the 5 MiB case does not flood the output.
            ADD_FAILURE() << c.text.substr(0, 80) << " was taken";
        } catch (const SettingsError& e) {
            const std::string why = e.what();
            EXPECT_NE(why.find(path), std::string::npos) << why;
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
}

TEST(SettingsTest, TimeoutsWithinTheirBoundsAreTaken) {
    const Settings s = Settings::FromFile(
        WriteSettings(R"({"remote_config_timeout_ms": 60000, "geolocation_timeout_ms": 1.0})"));
    EXPECT_EQ(s.GetNumber("remote_config_timeout_ms"), 60000);
    EXPECT_EQ(s.GetNumber("geolocation_timeout_ms"), 1);
    EXPECT_EQ(Settings().GetNumber("remote_config_timeout_ms"), 5000) << "the built-in value";

    // A fresh object starts from the built-in 5000, so the refused 1e300 can be seen to leave that
    // value in place.
    Settings set;
    EXPECT_THROW(set.Set("remote_config_timeout_ms", 1e300), SettingsError);
    EXPECT_EQ(set.GetNumber("remote_config_timeout_ms"), 5000) << "a refused value changes nothing";
    set.Set("remote_config_timeout_ms", 250);
    EXPECT_EQ(set.GetNumber("remote_config_timeout_ms"), 250);
}

}  // namespace
}  // namespace qv
