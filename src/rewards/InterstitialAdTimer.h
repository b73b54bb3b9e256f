#pragma once

#include <functional>

#include "engine/Singleton.h"

namespace qv {

// The interstitial clock: counts game time until an interstitial is due, and shows the due one after an
// upgrade purchase once the service has it ready and the player is far enough into the game. Nothing of it is
// saved.
class InterstitialAdTimer : public Singleton<InterstitialAdTimer> {
public:
    float timer = 0.0f;         // game seconds since the last request or show
    float startDelay = 240.0f;  // replaced on the first frame by the balance
    float intervalDelay = 120.0f;
    bool isFirstAdRequsted = false;
    bool isRequestedInterstitialAd = false;  // the due mark; while set the clock stands still

    // The shown pregnancy week of the current person, for the gate. Empty: GameManager's.
    std::function<int()> currentWeek;

    void Start() override;
    void Update() override;

    // Called right after every successful person or group upgrade purchase: shows an interstitial if one is
    // due, ready and allowed by the week; otherwise does nothing.
    void ShowInterstitialAd();
    // Marks an interstitial as due.
    void RequestInterstitialAd();
    // Clears the due mark and restarts the clock (an interstitial closed, or a rewarded video was asked for).
    void InterstitialAdShowed();

    // The week part of the gate: the feature unlock test for the balance's interstitial start week.
    bool IsWeekGateOpen() const;
    // A feature with this start week is available: the shown week has reached it, the first person is past
    // her first baby (stored prestige level above 1), or one of persons 1 to 4 is unlocked.
    static bool IsFeatureUnlocked(int startWeek, int shownWeek);

private:
    // The due mark's value before a change.
    void LogDueMark() const;
};

}  // namespace qv
