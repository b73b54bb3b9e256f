#pragma once

#include <memory>
#include <string>
#include <vector>

#include "balance/FirebaseParser.h"
#include "platform/ScriptedAdService.h"
#include "rewards/InterstitialAdTimer.h"
#include "rewards/MyIronSource.h"
#include "rewards/ShowAds.h"
#include "support/TestWorld.h"

namespace qv::test {

// Ad settings of the balance with these interstitial delays and start week.
AdsSettingsData AdsDelays(float start, float interval, int startShowWeek = 0);

// A world whose one scene holds the ad managers, the balance holder and the delayed-action service, over the
// scripted ad service (or the one given). The interstitial delays are 240 s and 120 s unless set otherwise.
class AdsScene {
public:
    explicit AdsScene(std::unique_ptr<AdService> service = nullptr,
                      AdsSettingsData ads = AdsDelays(240.0f, 120.0f));

    World& world() { return m_world.world(); }
    TestWorld& testWorld() { return m_world; }
    // The scripted service; only when no other one was given.
    ScriptedAdService& scripted() { return *m_scripted; }
    MyIronSource& adapter() { return *MyIronSource::Instance(); }
    ShowAds& showAds() { return *ShowAds::Instance(); }
    InterstitialAdTimer& timer() { return *InterstitialAdTimer::Instance(); }

    void Frame(float dt = TestWorld::kFrame) { world().Frame(dt); }
    float GameTime() { return static_cast<float>(world().Time().time); }
    float TimeScale() { return world().Time().timeScale; }

    // The event-analytics events since the last call; names only, or whole.
    std::vector<std::string> TakeEventNames();
    std::vector<AnalyticsEvent> TakeEvents();
    int SocialCount(const std::string& name);

private:
    TestWorld m_world;
    ScriptedAdService* m_scripted = nullptr;
};

}  // namespace qv::test
