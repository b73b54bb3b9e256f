#include "rewards/AdsScene.h"

#include "core/CoroutineActions.h"
#include "services/AnalyticsReporter.h"

namespace qv::test {

AdsSettingsData AdsDelays(float start, float interval, int startShowWeek) {
    AdsSettingsData ads;
    ads.interstitialStartDelay = start;
    ads.interstitialIntervalDelay = interval;
    ads.interstitialStartShowWeek = startShowWeek;
    return ads;
}

AdsScene::AdsScene(std::unique_ptr<AdService> service, AdsSettingsData ads) {
    if (!service) {
        auto scripted = std::make_unique<ScriptedAdService>();
        m_scripted = scripted.get();
        service = std::move(scripted);
    }
    world().Services().ads = std::move(service);
    world().RegisterScene("Ads", [ads](Scene& s) {
        s.CreateObject("CoroutineActions").AddComponent<CoroutineActions>();
        s.CreateObject("FirebaseParser").AddComponent<FirebaseParser>().adsSettingsData = ads;
        s.CreateObject("ShowAds").AddComponent<ShowAds>();
        s.CreateObject("MyIronSource").AddComponent<MyIronSource>();
        s.CreateObject("InterstitialAdTimer").AddComponent<InterstitialAdTimer>();
    });
    world().LoadSceneNow("Ads");
}

std::vector<AnalyticsEvent> AdsScene::TakeEvents() {
    std::vector<AnalyticsEvent> events;
    for (auto& e : world().GetAnalytics().TakeNew()) {
        if (e.sink == AnalyticsReporter::kEvents) {
            events.push_back(std::move(e));
        }
    }
    return events;
}

std::vector<std::string> AdsScene::TakeEventNames() {
    std::vector<std::string> names;
    for (const auto& e : TakeEvents()) {
        names.push_back(e.name);
    }
    return names;
}

int AdsScene::SocialCount(const std::string& name) {
    int n = 0;
    for (const auto& e : world().GetAnalytics().Events()) {
        n += e.sink == AnalyticsReporter::kSocial && e.name == name;
    }
    return n;
}

}  // namespace qv::test
