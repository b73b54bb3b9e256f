#include "rewards/ShowAds.h"

#include "rewards/InterstitialAdTimer.h"
#include "rewards/MyIronSource.h"
#include "services/AnalyticsReporter.h"

namespace qv {

void ShowAds::ShowRewardAd(BonusTypeEnum bonusTypeEnum, std::function<void()> _completeCallback) {
    // A rewarded request counts as an ad shown, whether or not a video comes.
    if (InterstitialAdTimer* timer = InterstitialAdTimer::Instance()) {
        timer->InterstitialAdShowed();
    }
    MyIronSource::Require().ShowRewardedVideo(bonusTypeEnum, std::move(_completeCallback));
    LogAppEvent("rewarded_shown");
}

bool ShowAds::RewardAdsIsReady() {
    MyIronSource* adapter = MyIronSource::Instance();
    return adapter && adapter->IsVideoReady();
}

void ShowAds::ShowInterstitialAd() {
    if (MyIronSource* adapter = MyIronSource::Instance()) {
        adapter->ShowInterstitial();
    }
    LogAppEvent("interstitial_shown");
}

bool ShowAds::InterstitialAdsIsReady() {
    MyIronSource* adapter = MyIronSource::Instance();
    return adapter && adapter->IsInterstitialReady();
}

void ShowAds::LogAppEvent(const char* name) {
    AnalyticsReporter::ReportTo(AnalyticsReporter::kSocial, name);
}

}  // namespace qv
