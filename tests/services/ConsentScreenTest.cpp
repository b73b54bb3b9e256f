/*
 * Runs starts of the app on an SQLite save file and checks when the consent screen holds back the
 * loading of the game. An AppStart is one start: it builds a World with a fake clock and a fake
 * country lookup, and a second AppStart on the same path plays the next start of the same player.
 * The tests open the game, step it frame by frame, click views by path, and then look at the
 * active scene, the stored keys and the consent flag of the ads. A first start must be closed
 * before the next one opens the file, hence the inner blocks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/World.h"
#include "game/GameOptions.h"
#include "game/GameScenes.h"
#include "platform/Clock.h"
#include "platform/GeolocationService.h"
#include "platform/SqliteSaveStore.h"
#include "services/ServicesSaveKeys.h"
#include "support/TempDir.h"

namespace qv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One start of the app on a save that outlives it, with a country lookup the test steers.
class AppStart {
public:
    AppStart(const std::filesystem::path& save, const std::string& country, bool online = true) {
        PlatformServices services;
        services.store = std::make_unique<SqliteSaveStore>(save.string());
        services.clock = std::make_unique<FakeClock>();
        auto geo = std::make_unique<FakeGeolocationService>(country);
        // The pointer is kept before ownership goes to the services and on to the World, so a test
        // can steer the lookup afterwards.
        m_geo = geo.get();
        services.geolocation = std::move(geo);
        auto device = std::make_unique<Device>();
        // Set before the World exists, so the start never sees another network state.
        device->SetReachable(online);
        services.device = std::move(device);
        m_world = std::make_unique<World>(std::move(services), 7);
        m_scope = std::make_unique<World::Scope>(*m_world);
    }

    // Past the tutorial, as a player who went through it: these tests open the settings.
    void Open() {
        GameOptions options;
        options.startPastTutorial = true;
        StartGame(*m_world, options);
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the
        // division lands just below a whole number. Half a second gives 30 frames, and
        // Seconds(kFrame) gives exactly one.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            m_world->Frame(kFrame);
        }
    }
    // The Game scene being active is not enough: the Loading scene must be gone too, so a
    // changeover still under way counts as not in the game. With no active scene the answer is
    // false.
    bool InGame() const {
        const Scene* active = m_world->ActiveScene();
        return active && active->Name() == "Game" && !m_world->GetScene("Loading");
    }
    bool ScreenShown() { return ConsentIsAsked(*m_world); }
    View& view(const std::string& path) { return m_world->Views().Get(path); }
    World& world() { return *m_world; }
    FakeGeolocationService& geo() { return *m_geo; }
    SaveStore& store() { return m_world->Store(); }

private:
    // Owned by m_world through its services, so it is valid only as long as that world.
    FakeGeolocationService* m_geo = nullptr;
    std::unique_ptr<World> m_world;
    // Declared after m_world so that it is destroyed first, while the world it refers to still
    // exists.
    std::unique_ptr<World::Scope> m_scope;
};

// The first start decides by the country and by when its answer comes: within 5 s outside the consent
// countries the game loads; in them, offline, without an answer, or with one after 5 s the screen asks.
TEST(ConsentScreen, FirstStartAsksInTheConsentCountriesOfflineOrWithoutATimelyAnswer) {
    struct Case {
        const char* name;
        std::string country;
        bool online;
        float answerAfter;  // seconds the answer is held; 0 = at once
        bool fails;
        bool asks;
        std::string storedCode;
    };
    // Answers after 4 s and 6 s lie either side of the 5 s limit. Canada after 6 s asks and stores
    // no code, because the answer came too late; Canada offline asks although its code is stored.
    // The lower-case code is stored as it came and still matches the list.
    const Case cases[] = {
        {"Germany", "DE", true, 0.0f, false, true, "DE"},
        {"Germany written in lower case", "de", true, 0.0f, false, true, "de"},
        {"the United Kingdom", "GB", true, 0.0f, false, true, "GB"},
        {"Portugal, answered after 4 s", "PT", true, 4.0f, false, true, "PT"},
        {"Canada", "CA", true, 0.0f, false, false, "CA"},
        {"Canada, answered after 4 s", "CA", true, 4.0f, false, false, "CA"},
        {"Canada, answered after 6 s", "CA", true, 6.0f, false, true, ""},
        {"Canada, offline", "CA", false, 0.0f, false, true, "CA"},
        {"a lookup that fails", "", true, 0.0f, true, true, ""},
        {"Switzerland (not in the list)", "CH", true, 0.0f, false, false, "CH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case gives each an empty save, so every case is a first start.
        test::TempDir dir;
        AppStart app(dir.File("save.db"), c.country, c.online);
        if (c.fails) {
            app.geo().FailWith("no route to host");
        }
        // Failure and hold are set before Open(), so that the lookup made by this start already
        // meets them.
        app.geo().Hold(c.answerAfter > 0.0f);
        app.Open();
        if (c.answerAfter > 0.0f) {
            app.Seconds(c.answerAfter);
            EXPECT_TRUE(app.geo().Release());
        }
        // 8 s outlasts the 5 s limit even when no answer comes, and leaves the game time to load
        // where nothing is asked.
        app.Seconds(8.0f);
        EXPECT_EQ(app.ScreenShown(), c.asks);
        EXPECT_EQ(app.view("GDPRManager/gdprPanel").active, c.asks);
        EXPECT_EQ(app.view("GDPRManager/gdprBackgound").active, c.asks);
        EXPECT_EQ(app.InGame(), !c.asks) << "the loading waits for the player exactly while the screen asks";
        EXPECT_EQ(app.store().GetString(ServicesSaveKeys::CountryCode), c.storedCode);
        // Neither showing the screen nor passing it by counts as an answer, so the key must not
        // exist at all, not even as 0.
        EXPECT_FALSE(app.store().HasKey(ServicesSaveKeys::GdprAccepted));
    }
}

TEST(ConsentScreen, OkNeedsTheToggleThenLoadsAndLaterStartsSkipTheScreen) {
    test::TempDir dir;
    {
        // Accepts the terms in a first start, in a block of its own so that the app is gone before
        // the second start opens the same save.
        AppStart app(dir.File("save.db"), "DE");
        app.Open();
        app.Seconds(1.0f);
        ASSERT_TRUE(app.ScreenShown());
        View& ok = app.view("GDPRManager/okButton");
        View& toggle = app.view("GDPRManager/acceptToggle");
        EXPECT_FALSE(ok.interactable);
        EXPECT_FALSE(ok.Click()) << "OK is dead while the terms are not accepted";
        // With the second before it this makes 4 s, and the loading still waits for the player.
        app.Seconds(3.0f);
        EXPECT_FALSE(app.InGame());

        ASSERT_TRUE(app.view("GDPRManager/acceptButton").Click());
        EXPECT_TRUE(toggle.GetBool("IsOn"));
        // The click flips the toggle at once, but OK follows only when a frame runs, so each click
        // is followed by one frame before OK is checked.
        app.Seconds(kFrame);
        EXPECT_TRUE(ok.interactable);
        ASSERT_TRUE(app.view("GDPRManager/acceptButton").Click());
        app.Seconds(kFrame);
        EXPECT_FALSE(ok.interactable) << "the toggle flips back and OK follows it";
        // The third click leaves the toggle on again: on, off, on. OK needs that to take the click
        // below.
        ASSERT_TRUE(app.view("GDPRManager/acceptButton").Click());
        app.Seconds(kFrame);

        // Checked just before OK, to show that the toggle alone gives the ads no consent.
        EXPECT_FALSE(app.world().Ads().ConsentGiven());
        ASSERT_TRUE(ok.Click());
        EXPECT_FALSE(ok.Click()) << "one acceptance per showing";
        EXPECT_EQ(app.store().GetInt(ServicesSaveKeys::GdprAccepted, 0), 1);
        EXPECT_TRUE(app.world().Ads().ConsentGiven());
        EXPECT_FALSE(app.view("GDPRManager/gdprPanel").active);
        EXPECT_TRUE(RunUntilGameScene(app.world(), kFrame));
    }
    {
        // DE is a consent country, so only the stored acceptance can let this start through
        // without the screen.
        AppStart later(dir.File("save.db"), "DE");
        later.geo().Hold(true);  // even a lookup that never answers does not hold up a player who accepted
        later.Open();
        EXPECT_TRUE(RunUntilGameScene(later.world(), kFrame));
        EXPECT_FALSE(later.view("GDPRManager/gdprPanel").active);
    }
}

TEST(ConsentScreen, TheLinksOpenTheMakersPagesFromTheSettings) {
    test::TempDir dir;
    AppStart app(dir.File("save.db"), "FR");
    app.Open();
    app.Seconds(1.0f);
    ASSERT_TRUE(app.ScreenShown());
    ASSERT_TRUE(app.view("GDPRManager/termsOfUseLinkButton").Click());
    ASSERT_TRUE(app.view("GDPRManager/privacyPolicyLinkButton").Click());
    const Settings& settings = app.world().GetSettings();
    // ASSERT, because the next lines index the list. The addresses are kept in the order of the
    // clicks, terms first and privacy second.
    ASSERT_EQ(app.world().GetDevice().OpenedUrls().size(), 2u);
    EXPECT_EQ(app.world().GetDevice().OpenedUrls()[0], settings.GetString("terms_of_use_url"));
    EXPECT_EQ(app.world().GetDevice().OpenedUrls()[1], settings.GetString("privacy_policy_url"));
    EXPECT_FALSE(app.InGame()) << "reading the terms accepts nothing";
}

// A player who withdraws in the settings is asked again at the next start, in a listed country.
TEST(ConsentScreen, WithdrawingInTheSettingsMakesTheNextStartCheckTheCountryAgain) {
    test::TempDir dir;
    {
        AppStart app(dir.File("save.db"), "IT");
        app.Open();
        app.Seconds(1.0f);
        ASSERT_TRUE(app.view("GDPRManager/acceptButton").Click());
        app.Seconds(kFrame);
        ASSERT_TRUE(app.view("GDPRManager/okButton").Click());
        // The settings button belongs to the running game, so the loading has to finish before the
        // withdrawal can begin.
        ASSERT_TRUE(RunUntilGameScene(app.world(), kFrame));

        ASSERT_TRUE(app.view("UIManager/openSettingsPanelButton").Click());
        app.Seconds(0.5f);
        ASSERT_TRUE(app.view("SettingsPanel/panel").GetBool("IsOpen"));
        ASSERT_TRUE(app.view("SettingsPanel/gdprOpenPanelButton").active) << "Italy is a consent country";
        ASSERT_TRUE(app.view("SettingsPanel/gdprOpenPanelButton").Click());
        EXPECT_TRUE(app.view("GDPRInGameManager/gdprPanel").active);
        EXPECT_TRUE(app.view("GDPRInGameManager/acceptToggle").GetBool("IsOn"));
        ASSERT_TRUE(app.view("GDPRInGameManager/acceptButton").Click());
        // The default -1 tells a stored 0 from a missing key. No frame has run since the click, so
        // the write is part of the click itself.
        EXPECT_EQ(app.store().GetInt(ServicesSaveKeys::GdprAccepted, -1), 0) << "stored at once";
        app.Seconds(kFrame);
        EXPECT_FALSE(app.view("GDPRInGameManager/okButton").interactable);
        // The panel is left by its close button, with OK dead, and the withdrawal stands all the
        // same.
        ASSERT_TRUE(app.view("GDPRInGameManager/closeButton").Click());
        EXPECT_FALSE(app.view("GDPRInGameManager/gdprPanel").active);
        EXPECT_TRUE(app.view("SettingsPanel/panel").GetBool("IsOpen")) << "back on the settings";
    }
    {
        // The stored 0 is treated like no acceptance: the country is looked up again, and Italy
        // brings the screen back.
        AppStart next(dir.File("save.db"), "IT");
        next.Open();
        next.Seconds(1.0f);
        EXPECT_TRUE(next.ScreenShown());
        EXPECT_FALSE(next.InGame());
    }
}

TEST(ConsentScreen, TheBootStopsAtOnceWhenTheScreenAsks) {
    test::TempDir dir;
    AppStart app(dir.File("save.db"), "AT");
    app.Open();
    // RunUntilGameScene() returns false here because the player has to answer first;
    // ConsentIsAsked() gives the caller the reason.
    EXPECT_FALSE(RunUntilGameScene(app.world(), kFrame));
    EXPECT_TRUE(ConsentIsAsked(app.world()));
    // 60 frames of kFrame are one second of game time, so the boot must give up within the first
    // second.
    EXPECT_LT(app.world().Time().frameCount, 60) << "the boot gives back the screen, not its whole time";
}

}  // namespace
}  // namespace qv
