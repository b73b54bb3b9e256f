/*
 * Drives the settings panel and the vibration drop-down by clicking their views, then reads the
 * result from the views, the save and the fake device services. The tests of the panel write the
 * language and device locale into the world before it boots, open the panel through the main
 * screen's button and run a frame or more where an effect is due later than the click. The modal
 * flag of UIManager is shared by the settings, other panels and room mode, so several tests follow
 * who holds it and who may release it. The last tests check how the vibration preference is
 * stored, shown and read when its value is damaged.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localization/LanguageLocalizationBase.h"
#include "localization/LocalizationSaveKeys.h"
#include "platform/GeolocationService.h"
#include "progression/ProgressionTestSupport.h"
#include "rewards/RewardsSaveKeys.h"
#include "rooms/RoomMode.h"
#include "rooms/RoomsViews.h"
#include "services/GDPRInGameManager.h"
#include "services/ServicesSaveKeys.h"
#include "ui/HapticSetting.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"
#include "ui/UiSaveKeys.h"

namespace qv {
namespace {

using L = Language;

TEST(SettingsLanguageArrows, StepOverItalianBothWaysAndWrapAtTheEnds) {
    EXPECT_EQ(SettingsPanel::Next(L::German), L::Russian);
    EXPECT_EQ(SettingsPanel::Prev(L::Russian), L::German);
    EXPECT_EQ(SettingsPanel::Next(L::Portuguese), L::English);
    EXPECT_EQ(SettingsPanel::Prev(L::English), L::Portuguese);
    // From every language the arrows reach, one step back undoes one step on; seven steps come round and
    // pass every language but Italian.
    for (bool forward : {true, false}) {
        // The set collects the language after each step, so English enters it only with the step
        // that returns there. Seven entries after seven steps, ending at English, mean that no
        // language came twice on the way round.
        std::set<L> seen;
        L at = L::English;
        for (int i = 0; i < 7; ++i) {
            const L next = forward ? SettingsPanel::Next(at) : SettingsPanel::Prev(at);
            EXPECT_EQ(forward ? SettingsPanel::Prev(next) : SettingsPanel::Next(next), at);
            seen.insert(next);
            at = next;
        }
        EXPECT_EQ(at, L::English);
        EXPECT_EQ(seen.size(), 7u);
        EXPECT_FALSE(seen.contains(L::Italian));
    }
}

// The settings of a game booted with a language and a device language of the test's choosing.
class SettingsPanelTest : public ::testing::Test {
protected:
    // Saved values, locale and the country answer are set before the world boots, so the start
    // already finds them. The mark SetLanguageInSettings is the one a press of a language arrow
    // writes, so the game starts as if the player had chosen the language.
    void Boot(L language, const std::string& systemLocale, const std::string& country = "US") {
        World& w = world.world();
        w.GetDevice().SetSystemLanguage(systemLocale);
        w.Store().SetInt(LocalizationSaveKeys::LanguageValue, static_cast<int>(language));
        w.Store().SetInt(LocalizationSaveKeys::SetLanguageInSettings, 1);
        geo().AnswerWith(country);
        w.Store().SetInt(ServicesSaveKeys::GdprAccepted, 1);  // accepted at an earlier start
        world.Boot();
        world.Frames(2);  // the panel's own lookup comes back
    }
    // The cast is to a reference, so a world with another geolocation service would end the test
    // with std::bad_cast instead of handing out a null pointer.
    FakeGeolocationService& geo() {
        return dynamic_cast<FakeGeolocationService&>(world.world().Geolocation());
    }
    View& view(const std::string& path) { return world.world().Views().Get(path); }
    SettingsPanel& panel() { return *SettingsPanel::Instance(); }
    // The click only asks for the panel; it is expected on screen after the next frame. A failed
    // ASSERT leaves this helper but not the test that called it, so later failures in the same
    // test may only follow from this one.
    void OpenSettings() {
        ASSERT_TRUE(view("UIManager/openSettingsPanelButton").Click());
        world.Frames(1);
        ASSERT_TRUE(view("SettingsPanel/panel").GetBool("IsOpen"));
    }

    test::TestWorld world;
};

TEST_F(SettingsPanelTest, TheArrowsRelabelAtOnceAndTheChoiceIsOneSaveChange) {
    Boot(L::German, "de_DE.UTF-8");
    OpenSettings();
    EXPECT_EQ(view("SettingsPanel/currentLanguage").text, "DEUTSCHE");
    const std::string germanWeek = view("UIManager/currentWeekText").text;
    const int selections = world.world().GetAnalytics().Count("character_select");
    // Boot has already set this mark to 1. Clearing it makes the 1 read after the click proof that
    // the arrow wrote it.
    world.store().SetInt(LocalizationSaveKeys::SetLanguageInSettings, 0);

    // No frame runs between the click and the checks, so the label, the week text, the save and
    // the repeated selection must all be done inside the click.
    ASSERT_TRUE(view("SettingsPanel/nextLanguageButton").Click());
    EXPECT_EQ(view("SettingsPanel/currentLanguage").text, "РУССКИЙ");
    EXPECT_EQ(LanguageLocalizationBase::currentLanguage(), L::Russian);
    EXPECT_EQ(world.store().GetInt(LocalizationSaveKeys::LanguageValue, -1), static_cast<int>(L::Russian));
    EXPECT_EQ(world.store().GetInt(LocalizationSaveKeys::SetLanguageInSettings, 0), 1);
    EXPECT_NE(view("UIManager/currentWeekText").text, germanWeek) << "the week readout is relabelled at once";
    EXPECT_EQ(world.world().GetAnalytics().Count("character_select"), selections + 1)
        << "she is selected again";

    ASSERT_TRUE(view("SettingsPanel/prevLanguageButton").Click());
    EXPECT_EQ(view("SettingsPanel/currentLanguage").text, "DEUTSCHE");
    EXPECT_EQ(view("UIManager/currentWeekText").text, germanWeek);
}

// Click returns false when a press is not handled. The language, the opened addresses and the
// modal flag are checked too, since each would show a press that had an effect after all.
TEST_F(SettingsPanelTest, ClosedPanelsArrowsAndButtonsDoNothing) {
    Boot(L::French, "fr_FR");
    for (const char* button : {"nextLanguageButton", "prevLanguageButton", "rateUsOpenPanelButton",
                               "contactUsButton", "gdprOpenPanelButton", "closeSettingsPanelButton"}) {
        EXPECT_FALSE(view(std::string("SettingsPanel/") + button).Click()) << button;
    }
    EXPECT_EQ(LanguageLocalizationBase::currentLanguage(), L::French);
    EXPECT_TRUE(world.world().GetDevice().OpenedUrls().empty());
    EXPECT_FALSE(UIManager::PanelIsOpen());
}

// The rate button: never in Italian, in English only on an English device, and not once the player has
// rated or refused for good; the star shows whether it can be pressed.
TEST_F(SettingsPanelTest, TheRateButtonFollowsTheLanguageTheDeviceAndTheRateMark) {
    struct Case {
        L language;
        const char* locale;
        int firstShow;
        bool rate;
    };
    // The rate mark is the third value: 0 and 1 leave the button usable, 2 turns it off, as the
    // two German cases on de_DE show. The device language matters for English alone: German on
    // en_US can rate, while English on de_DE cannot.
    const Case cases[] = {
        {L::English, "en_GB.UTF-8", 0, true},  {L::English, "de_DE.UTF-8", 0, false},
        {L::English, "ja_JP.UTF-8", 0, false}, {L::German, "en_US", 0, true},
        {L::German, "de_DE", 0, true},         {L::German, "de_DE", 2, false},
        {L::Italian, "en_US", 0, false},       {L::Italian, "it_IT", 0, false},
        {L::Chinese, "zh_CN", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LanguageCode(c.language)) + " on " + c.locale);
        // Each case boots a world of its own, because the language and the rate mark have to be in
        // the save before the start. The fixture's world stays unbooted in this test.
        test::TestWorld fresh;
        World& w = fresh.world();
        w.GetDevice().SetSystemLanguage(c.locale);
        w.Store().SetInt(LocalizationSaveKeys::LanguageValue, static_cast<int>(c.language));
        w.Store().SetInt(LocalizationSaveKeys::SetLanguageInSettings, 1);
        w.Store().SetInt(RewardsSaveKeys::FirstShow, c.firstShow);
        fresh.Boot();
        ASSERT_TRUE(w.Views().Get("UIManager/openSettingsPanelButton").Click());
        fresh.Frames(2);
        View& rate = w.Views().Get("SettingsPanel/rateUsOpenPanelButton");
        EXPECT_EQ(rate.interactable, c.rate);
        EXPECT_EQ(w.Views().Get("SettingsPanel/starImage").sprite, c.rate ? "starOn" : "starOff");
    }
}

TEST_F(SettingsPanelTest, TheRateButtonClosesTheSettingsAndOpensTheChosenDialog) {
    Boot(L::English, "en_US");
    OpenSettings();
    ASSERT_TRUE(view("SettingsPanel/rateUsOpenPanelButton").Click());
    EXPECT_FALSE(view("SettingsPanel/panel").GetBool("IsOpen"));
    EXPECT_FALSE(UIManager::PanelIsOpen());
    world.Frames(2);
    // The dialog number comes from the remote configuration, and the expectations follow it. With
    // 2, rateUsPanel2 must be open and one request and one store opening counted; with a number
    // outside 1 to 3, both counts must stay 0.
    const int64_t variant = world.world().RemoteConfig().GetLong("which_rate_to_use");
    if (variant >= 1 && variant <= 3) {
        EXPECT_TRUE(view("UIManager/rateUsPanel" + std::to_string(variant)).GetBool("IsOpen"));
    }
    EXPECT_EQ(world.world().GetRateDialog().Requests(), variant >= 1 && variant <= 3 ? 1 : 0);
    EXPECT_EQ(world.world().GetRateDialog().StoreOpens(), variant >= 1 && variant <= 3 ? 1 : 0)
        << "the player asked to rate: the store page opens where there is no dialog";
}

// Outside the consent countries the button goes once the country is known online, and comes back as soon as
// the device is offline; back online, the country is looked up again.
TEST_F(SettingsPanelTest, TheConsentButtonFollowsTheCountryOnlineAndShowsOffline) {
    Boot(L::English, "en_US", "CA");
    EXPECT_FALSE(view("SettingsPanel/gdprOpenPanelButton").active) << "Canada: no consent button";
    EXPECT_EQ(world.store().GetString(ServicesSaveKeys::CountryCode), "CA");
    OpenSettings();
    world.world().GetDevice().SetReachable(false);
    world.Frames(1);
    EXPECT_TRUE(view("SettingsPanel/gdprOpenPanelButton").active) << "offline the button is always offered";

    const int lookups = geo().Lookups();
    // The new answer is set while the device is still offline, because coming online is what
    // starts the lookup. Set later, it could miss that lookup, which would then still answer CA.
    geo().AnswerWith("ES");
    world.world().GetDevice().SetReachable(true);
    // Three frames pass online but the count may rise by one only, so the lookup belongs to the
    // change of state and is not repeated in every frame.
    world.Frames(3);
    EXPECT_EQ(geo().Lookups(), lookups + 1) << "one new lookup for the new online period";
    EXPECT_TRUE(view("SettingsPanel/gdprOpenPanelButton").active) << "Spain: offered";
    EXPECT_EQ(world.store().GetString(ServicesSaveKeys::CountryCode), "ES");

    // Another spell offline is needed before the failure can be seen, since a lookup is made once
    // per online period. The button was shown while offline and ES was saved, and the failed
    // lookup must change neither.
    geo().FailWith("timed out");
    world.world().GetDevice().SetReachable(false);
    world.Frames(1);
    world.world().GetDevice().SetReachable(true);
    world.Frames(3);
    EXPECT_TRUE(view("SettingsPanel/gdprOpenPanelButton").active) << "a failed lookup leaves it as it was";
    EXPECT_EQ(world.store().GetString(ServicesSaveKeys::CountryCode), "ES") << "and keeps the country";
}

TEST_F(SettingsPanelTest, TheConsentPanelIsWithdrawnWhenItsButtonGoes) {
    Boot(L::English, "en_US", "NL");
    OpenSettings();
    ASSERT_TRUE(view("SettingsPanel/gdprOpenPanelButton").Click());
    ASSERT_TRUE(view("GDPRInGameManager/gdprPanel").active);

    // The country changes from one with a consent button to one without, while the consent panel
    // is open. Going offline and online again forces the lookup that brings the change.
    geo().AnswerWith("US");
    world.world().GetDevice().SetReachable(false);
    world.Frames(1);
    world.world().GetDevice().SetReachable(true);
    world.Frames(3);
    EXPECT_FALSE(view("SettingsPanel/gdprOpenPanelButton").active);
    EXPECT_FALSE(view("GDPRInGameManager/gdprPanel").active);
    // Boot stored 1 and the fallback here is -1, so a 0 means that the acceptance was really
    // written back as refused, not merely removed from the save.
    EXPECT_EQ(world.store().GetInt(ServicesSaveKeys::GdprAccepted, -1), 0);
    EXPECT_FALSE(view("GDPRInGameManager/acceptToggle").GetBool("IsOn"));
}

TEST_F(SettingsPanelTest, TheSettingsWaitForAnOpenPanelButNotForRoomMode) {
    Boot(L::English, "en_US");
    UIManager& ui = *UIManager::Instance();
    // Setting the shared flag by hand stands in for a panel in front, so no real panel has to be
    // opened. The click below is still accepted, but the opening is held back until the flag is
    // cleared, and then needs no second click.
    UIManager::PanelIsOpen(true);  // another panel covers the game
    ASSERT_TRUE(view("UIManager/openSettingsPanelButton").Click());
    world.Frames(3);
    EXPECT_FALSE(view("SettingsPanel/panel").GetBool("IsOpen")) << "waits for the panel in front";
    UIManager::PanelIsOpen(false);
    world.Frames(1);
    EXPECT_TRUE(view("SettingsPanel/panel").GetBool("IsOpen"));
    EXPECT_TRUE(panel().panelIsOpen);
    ASSERT_TRUE(view("SettingsPanel/closeSettingsPanelButton").Click());
    EXPECT_FALSE(UIManager::PanelIsOpen());
    EXPECT_FALSE(panel().panelIsOpen);

    // Room mode holds the modal flag; the settings open over it and leave the flag to it when they close.
    world.world().Views().Get(RoomsViews::kRoomButton).SetActive(true);  // past the room week
    ASSERT_TRUE(world.world().Views().Get(RoomsViews::kRoomButton).Click());
    ASSERT_TRUE(RoomMode::IsOpen());
    ASSERT_TRUE(UIManager::PanelIsOpen());
    ASSERT_TRUE(view("UIManager/openSettingsPanelButton").Click());
    world.Frames(1);
    EXPECT_TRUE(view("SettingsPanel/panel").GetBool("IsOpen")) << "over room mode";
    EXPECT_FALSE(panel().panelIsOpen) << "not counted as open while room mode is on";
    // Closing the settings must not clear the shared flag here, or another panel could open over
    // the room. Compare the close above, without room mode, which does free the screen.
    ASSERT_TRUE(view("SettingsPanel/closeSettingsPanelButton").Click());
    EXPECT_FALSE(view("SettingsPanel/panel").GetBool("IsOpen"));
    EXPECT_TRUE(RoomMode::IsOpen());
    EXPECT_TRUE(UIManager::PanelIsOpen()) << "room mode still covers the game";
    ui.SwitchRoomUpgradeMode(false);
    EXPECT_FALSE(UIManager::PanelIsOpen()) << "leaving the room frees the screen";
}

TEST_F(SettingsPanelTest, AStrayCloseOfAnotherPanelDoesNotLetAQueuedPanelOverTheSettings) {
    Boot(L::English, "en_US");
    OpenSettings();
    // The same call releases the flag when the settings are closed, as in the test before this
    // one. While they are open it must have no effect, because a queued panel waits for this flag.
    UIManager::PanelIsOpen(false);  // another panel closing late
    EXPECT_TRUE(UIManager::PanelIsOpen()) << "the settings still cover the game";
}

class HapticSettingTest : public test::BootedGame {
protected:
    View& view(const std::string& path) { return g().view(path); }
};

TEST_F(HapticSettingTest, TheToggleFlipsTheStoredPreferenceAndClosesItsDropDown) {
    SaveStore& store = world.store();
    // The fallback -1 cannot be mistaken for a stored preference, so reading 1 shows that the
    // value was written, not just assumed.
    EXPECT_EQ(store.GetInt(UiSaveKeys::Vibration, -1), 1) << "written as on at the first frame";
    View& open = view("HapticSetting/openSettingButton");
    View& toggle = view("HapticSetting/toggleButton");
    EXPECT_EQ(toggle.sprite, "vibrationOn");
    EXPECT_FALSE(toggle.Click()) << "the toggle is dead while its drop-down is closed";

    // The main screen has a vibration setting of its own in GameManager. Its value is kept here to
    // show that the toggle changes the stored preference alone.
    const bool mainButton = GameManager::Instance()->isVibration;
    const int64_t successes = world.world().GetHaptics().Count(HapticStrength::Success);
    ASSERT_TRUE(open.Click());
    EXPECT_TRUE(open.GetBool("IsShow"));
    ASSERT_TRUE(toggle.Click());
    EXPECT_EQ(store.GetInt(UiSaveKeys::Vibration, -1), 0);
    EXPECT_EQ(toggle.sprite, "vibrationOff");
    EXPECT_FALSE(open.GetBool("IsShow"));
    EXPECT_FALSE(toggle.interactable);
    EXPECT_EQ(world.world().GetHaptics().Count(HapticStrength::Success), successes + 1);
    EXPECT_EQ(GameManager::Instance()->isVibration, mainButton) << "the main screen's button keeps its own";

    // The first press of the toggle closed the drop-down and made the toggle inactive, so it has
    // to be opened again before the second press can count.
    ASSERT_TRUE(open.Click());
    ASSERT_TRUE(toggle.Click());
    EXPECT_EQ(store.GetInt(UiSaveKeys::Vibration, -1), 1);
    ASSERT_TRUE(open.Click());
    ASSERT_TRUE(open.Click());
    EXPECT_FALSE(open.GetBool("IsShow")) << "the opening button closes it again";
}

TEST(HapticSettingSave, ADamagedPreferenceReadsAsOnWithAnErrorAndStaysInTheSave) {
    test::TestWorld world;
    // The preference is stored as 0 or 1, so 7 is neither. It has to be in the save before the
    // start, and it must still be 7 afterwards: the game falls back to on without overwriting what
    // it found.
    world.store().SetInt(UiSaveKeys::Vibration, 7);
    world.Boot();
    world.Frames(1);
    EXPECT_EQ(world.world().Views().Get("HapticSetting/toggleButton").sprite, "vibrationOn");
    EXPECT_EQ(world.store().GetInt(UiSaveKeys::Vibration, 0), 7);
    bool logged = false;
    // Both words must stand in the same line, so an unrelated error does not count. Once a line
    // has matched, the flag stays set for the rest of the log.
    for (const std::string& line : world.world().GetLog().TakeNew()) {
        logged = logged ||
                 (line.find("ERROR") != std::string::npos && line.find("s_vibration") != std::string::npos);
    }
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace qv
