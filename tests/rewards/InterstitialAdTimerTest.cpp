#include <gtest/gtest.h>

#include <string>

#include "rewards/AdsScene.h"

namespace qv {
namespace {

using test::AdsScene;

constexpr float kDt = 0.5f;

// Runs frames until an interstitial is due; the game seconds that took.
float SecondsUntilDue(AdsScene& ads) {
    const float from = ads.GameTime();
    for (int i = 0; i < 10000 && !ads.timer().isRequestedInterstitialAd; ++i) {
        ads.Frame(kDt);
    }
    EXPECT_TRUE(ads.timer().isRequestedInterstitialAd);
    return ads.GameTime() - from;
}

// An upgrade purchase shows the due interstitial; the player watches it and closes it.
void ShowAndClose(AdsScene& ads) {
    ads.timer().ShowInterstitialAd();
    ads.scripted().Send(
        {AdEvent{AdEventType::InterstitialOpened}, AdEvent{AdEventType::InterstitialShowSucceeded}});
    for (int i = 0; i < 10; ++i) {
        ads.Frame(kDt);
    }
    ads.scripted().Send({AdEvent{AdEventType::InterstitialClosed}});
    ads.Frame(kDt);
}

TEST(InterstitialAdTimerTest, TheFirstFallsDueAfterTheStartDelayAndTheNextOnesAfterTheShorterDelay) {
    struct Case {
        float startDelay, intervalDelay;
        float firstDue, laterDue;
    };
    for (Case c : {Case{240.0f, 120.0f, 240.0f, 120.0f}, Case{240.0f, 300.0f, 240.0f, 240.0f}}) {
        SCOPED_TRACE(std::to_string(c.startDelay) + "/" + std::to_string(c.intervalDelay));
        AdsScene ads(nullptr, test::AdsDelays(c.startDelay, c.intervalDelay));
        const float first = SecondsUntilDue(ads);
        EXPECT_GT(first, c.firstDue);
        EXPECT_LE(first, c.firstDue + kDt);
        EXPECT_EQ(ads.timer().startDelay, c.startDelay) << "taken from the balance on the first frame";
        for (int round = 1; round <= 3; ++round) {
            for (int i = 0; i < 100; ++i) {
                ads.Frame(kDt);
            }
            EXPECT_EQ(ads.timer().timer, 0.0f) << "a due interstitial stops the clock";
            ShowAndClose(ads);
            ASSERT_EQ(ads.scripted().CallCount("ShowInterstitial"), round);
            EXPECT_FALSE(ads.timer().isRequestedInterstitialAd);
            const float later = SecondsUntilDue(ads);
            EXPECT_GT(later, c.laterDue) << "round " << round;
            EXPECT_LE(later, c.laterDue + kDt) << "round " << round;
        }
    }
}

TEST(InterstitialAdTimerTest, AnInterstitialNotReadyStaysDueForTheNextPurchase) {
    AdsScene ads;
    ads.timer().ShowInterstitialAd();
    EXPECT_EQ(ads.scripted().CallCount("ShowInterstitial"), 0) << "nothing is due";

    ads.timer().RequestInterstitialAd();
    ads.scripted().interstitialReady = false;
    ads.timer().ShowInterstitialAd();
    EXPECT_EQ(ads.scripted().CallCount("ShowInterstitial"), 0);
    EXPECT_TRUE(ads.timer().isRequestedInterstitialAd);

    ads.scripted().interstitialReady = true;
    ads.timer().ShowInterstitialAd();
    EXPECT_EQ(ads.scripted().CallCount("ShowInterstitial"), 1);
}

TEST(InterstitialAdTimerTest, ThePlayerMustBeFarEnoughIntoTheGame) {
    struct Case {
        const char* name;
        int shownWeek;
        int firstPersonPrestige;
        int unlockedPerson;  // -1: none besides the first
        bool shown;
    };
    const int startShowWeek = 5;
    for (Case c : {Case{"before the start week, first person, first baby", 4, 1, -1, false},
                   Case{"the first person's own unlock does not count", 4, 1, 0, false},
                   Case{"at the start week", 5, 1, -1, true},
                   Case{"the first person on her second baby", 1, 2, -1, true},
                   Case{"another person unlocked", 1, 1, 4, true}}) {
        SCOPED_TRACE(c.name);
        AdsScene ads(nullptr, test::AdsDelays(20.0f, 10.0f, startShowWeek));
        SaveStore& store = ads.world().Store();
        store.SetInt("Person0PrestigeLevel", c.firstPersonPrestige);
        if (c.unlockedPerson >= 0) {
            store.SetInt("Person" + std::to_string(c.unlockedPerson) + "IsUnlock", 1);
        }
        ads.timer().currentWeek = [week = c.shownWeek] { return week; };
        // Ten minutes of play with a purchase every five seconds.
        for (int purchase = 0; purchase < 120; ++purchase) {
            for (int i = 0; i < 10; ++i) {
                ads.Frame(kDt);
            }
            ads.timer().ShowInterstitialAd();
            if (c.shown && ads.scripted().CallCount("ShowInterstitial") > 0) {
                break;
            }
        }
        EXPECT_TRUE(ads.timer().isRequestedInterstitialAd) << "it falls due either way";
        EXPECT_EQ(ads.scripted().CallCount("ShowInterstitial"), c.shown ? 1 : 0);
    }
}

}  // namespace
}  // namespace qv
