#pragma once

#include <functional>

#include "engine/Singleton.h"
#include "rewards/BonusTypeEnum.h"

namespace qv {

// The features' one road to advertising: rewarded videos by placement and interstitials, through the adapter.
class ShowAds : public Singleton<ShowAds> {
public:
    // Asks for a rewarded video. `_completeCallback` runs once, on a later frame, if the video earns its
    // reward, and never otherwise; there is no failure callback. The request restarts the interstitial clock.
    void ShowRewardAd(BonusTypeEnum bonusTypeEnum, std::function<void()> _completeCallback);
    // Whether a rewarded video can be shown; features poll it to enable their watch buttons.
    bool RewardAdsIsReady();
    void ShowInterstitialAd();
    bool InterstitialAdsIsReady();

private:
    // The social platform's app event ("rewarded_shown", "interstitial_shown").
    static void LogAppEvent(const char* name);
};

}  // namespace qv
