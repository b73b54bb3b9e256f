#include "rewards/InterstitialAdTimer.h"

#include <string>

#include "balance/FirebaseParser.h"
#include "core/CoreSaveKeys.h"
#include "core/GameManager.h"
#include "progression/ProgressionSaveKeys.h"
#include "rewards/ShowAds.h"

namespace qv {

void InterstitialAdTimer::Start() {
    FirebaseParser& balance = FirebaseParser::Require();
    startDelay = balance.adsSettingsData.interstitialStartDelay;
    intervalDelay = balance.adsSettingsData.interstitialIntervalDelay;
}

void InterstitialAdTimer::Update() {
    if (isRequestedInterstitialAd) {
        return;
    }
    timer += world().Time().deltaTime;
    // The start delay is tested first on every frame, also after the first request.
    if (timer > startDelay) {
        RequestInterstitialAd();
        timer = 0.0f;
        isFirstAdRequsted = true;
    } else if (timer > intervalDelay && isFirstAdRequsted) {
        RequestInterstitialAd();
        timer = 0.0f;
    }
}

void InterstitialAdTimer::ShowInterstitialAd() {
    if (!isRequestedInterstitialAd) {
        return;
    }
    ShowAds* ads = ShowAds::Instance();
    if (!ads || !ads->InterstitialAdsIsReady() || !IsWeekGateOpen()) {
        return;  // still due: the next purchase tries again
    }
    ads->ShowInterstitialAd();
}

void InterstitialAdTimer::RequestInterstitialAd() {
    LogDueMark();
    timer = 0.0f;
    isRequestedInterstitialAd = true;
}

void InterstitialAdTimer::InterstitialAdShowed() {
    LogDueMark();
    timer = 0.0f;
    isRequestedInterstitialAd = false;
}

void InterstitialAdTimer::LogDueMark() const {
    world().GetLog().Write(std::string("isRequestedInterstitialAd = ") +
                           (isRequestedInterstitialAd ? "true" : "false") + " !!!!!!!!!!!!!!");
}

bool InterstitialAdTimer::IsWeekGateOpen() const {
    FirebaseParser* balance = FirebaseParser::Instance();
    const int startWeek = balance ? balance->adsSettingsData.interstitialStartShowWeek : 0;
    int week = 0;
    if (currentWeek) {
        week = currentWeek();
    } else if (GameManager* game = GameManager::Instance()) {
        week = game->CurrentHackWeek();
    }
    return IsFeatureUnlocked(startWeek, week);
}

bool InterstitialAdTimer::IsFeatureUnlocked(int startWeek, int shownWeek) {
    if (shownWeek >= startWeek) {
        return true;
    }
    SaveStore& store = World::Current().Store();
    if (store.GetInt(CoreSaveKeys::PersonPrestigeLevel(0), 1) > 1) {
        return true;
    }
    for (int person = 1; person <= 4; ++person) {
        if (store.GetInt(ProgressionSaveKeys::PersonIsUnlock(person), 0) == 1) {
            return true;
        }
    }
    return false;
}

}  // namespace qv
