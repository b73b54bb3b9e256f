// The settings' sound controls: the switch and the volume steps work only while the settings are open,
// each press is one stored value, the ends hold, a damaged value is read safely and left in the save.
#include <gtest/gtest.h>

#include <string>

#include "support/TestWorld.h"
#include "ui/SettingsPanel.h"
#include "ui/SettingsScene.h"
#include "ui/SoundSetting.h"
#include "ui/UiSaveKeys.h"

namespace qv {
namespace {

// Boots a world of its own for each test and runs two frames, so a test starts from a running game
// whose save no earlier test has touched.
class SoundSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Boot();
        world.Frames(2);
    }
    View& view(const std::string& path) { return world.world().Views().Get(path); }
    // A failed ASSERT leaves this helper but not the test that called it. The frame between the
    // click and the check gives the panel time to come up.
    void OpenSettings() {
        ASSERT_TRUE(view("UIManager/openSettingsPanelButton").Click());
        world.Frames(1);
        ASSERT_TRUE(SettingsPanel::Instance()->IsShown());
    }
    nlohmann::json State() { return SettingsStateJson(world.world()); }

    test::TestWorld world;
};

TEST_F(SoundSettingTest, TheControlsAreDeadWhileTheSettingsAreClosed) {
    EXPECT_FALSE(view("SoundSetting/muteButton").Click());
    EXPECT_FALSE(view("SoundSetting/volumeDownButton").Click());
    // A refused press must not write even the value already in force. The defaults reported below
    // therefore come from absent keys, and reading them stores nothing.
    EXPECT_FALSE(world.store().HasKey(UiSaveKeys::Sound));
    EXPECT_FALSE(world.store().HasKey(UiSaveKeys::SoundVolume));
    EXPECT_TRUE(State()["sound"].get<bool>());
    EXPECT_EQ(State()["volume"].get<int>(), SoundSetting::kDefaultVolume);
}

TEST_F(SoundSettingTest, TheSwitchAndTheStepsChangeTheStoredChoice) {
    OpenSettings();
    View& mute = view("SoundSetting/muteButton");
    ASSERT_TRUE(mute.Click());
    // The fallback of -1 is neither on nor off, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(world.store().GetInt(UiSaveKeys::Sound, -1), 0);
    EXPECT_FALSE(mute.GetBool("IsOn"));
    EXPECT_FALSE(State()["sound"].get<bool>());
    ASSERT_TRUE(mute.Click());
    EXPECT_TRUE(mute.GetBool("IsOn"));

    struct Step {
        const char* button;
        int presses;
        int volume;
        bool downLive, upLive;
    };
    // The rows build on each other and start from the untouched default. Two presses up reach 90
    // and one more reaches 100, so a press is worth 10 and the start is 70. Three down give 70
    // again, and seven more give 0. At 100 the up button is dead, at 0 the down button.
    const Step steps[] = {
        {"SoundSetting/volumeUpButton", 2, 90, true, true},
        {"SoundSetting/volumeUpButton", 1, 100, true, false},
        {"SoundSetting/volumeDownButton", 3, 70, true, true},
        {"SoundSetting/volumeDownButton", 7, 0, false, true},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.presses; ++i) {
            // Each press must be accepted, so a button that dies before the end of the range fails
            // at that press.
            ASSERT_TRUE(view(s.button).Click()) << s.button << " press " << i;
            world.Frames(1);
        }
        EXPECT_EQ(world.store().GetInt(UiSaveKeys::SoundVolume, -1), s.volume);
        EXPECT_FLOAT_EQ(view("SoundSetting/volume").fill, static_cast<float>(s.volume) / 100.0f);
        EXPECT_EQ(view("SoundSetting/volume").text, std::to_string(s.volume) + "%");
        EXPECT_EQ(view("SoundSetting/volumeDownButton").interactable, s.downLive) << s.volume;
        EXPECT_EQ(view("SoundSetting/volumeUpButton").interactable, s.upLive) << s.volume;
        EXPECT_EQ(State()["volume"].get<int>(), s.volume);
    }
}

// Uses no fixture, because the damaged values have to be in the store before Boot and the fixture
// boots in SetUp.
TEST(SoundSettingSave, DamagedValuesAreReadSafelyWithAnErrorAndStayInTheSave) {
    struct Case {
        int sound, volume;
        bool on;
        float fill;
        const char* key;
    };
    // Each row damages one value and keeps the other in range. A switch of 5 reads as on, 250 is
    // held to a full bar and -30 to an empty one.
    const Case cases[] = {
        {5, 70, true, 0.7f, "s_sound"},
        {1, 250, true, 1.0f, "s_soundVolume"},
        {0, -30, false, 0.0f, "s_soundVolume"},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        world.store().SetInt(UiSaveKeys::Sound, c.sound);
        world.store().SetInt(UiSaveKeys::SoundVolume, c.volume);
        world.Boot();
        world.Frames(1);
        const View& mute = world.world().Views().Get("SoundSetting/muteButton");
        EXPECT_EQ(mute.GetBool("IsOn"), c.on) << c.key;
        EXPECT_FLOAT_EQ(world.world().Views().Get("SoundSetting/volume").fill, c.fill) << c.key;
        EXPECT_EQ(world.store().GetInt(UiSaveKeys::Sound, 99), c.sound) << "left as it is";
        EXPECT_EQ(world.store().GetInt(UiSaveKeys::SoundVolume, 99), c.volume) << "left as it is";
        bool logged = false;
        // Both marks must be in the same line. The quotes around the key matter: s_sound is also
        // the beginning of s_soundVolume, and the closing quote keeps an error about one from
        // counting for the other.
        for (const std::string& line : world.world().GetLog().TakeNew()) {
            logged = logged || (line.find("ERROR") != std::string::npos &&
                                line.find(std::string("\"") + c.key + "\"") != std::string::npos);
        }
        EXPECT_TRUE(logged) << c.key;
    }
}

}  // namespace
}  // namespace qv
