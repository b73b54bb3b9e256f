#pragma once

#include <string>
#include <vector>

#include "platform/AdService.h"

namespace qv {

// An ad service for tests: it answers what the test sets, records every call it gets, and delivers the events
// the test sends from its own delivery thread, like a real mediation. Set and read it on the test's (main)
// thread.
class ScriptedAdService : public AdService {
public:
    // In lockstep Send returns once the events are handed over; otherwise they arrive while frames run.
    explicit ScriptedAdService(bool lockstep = true);
    ~ScriptedAdService() override;

    bool rewardedAvailable = true;
    bool interstitialReady = true;
    bool demandOnlyAvailable = true;

    // Every call, in order, as "Name" or "Name argument" (e.g. "ShowRewardedVideo DefaultRewardedVideo").
    std::vector<std::string> calls;
    std::string appKey;
    std::vector<AdUnit> adUnits;
    std::vector<bool> pauses;
    int rewardedAvailabilityQueries = 0;

    // Delivers the events, in order, from the delivery thread.
    void Send(std::vector<AdEvent> events) { Emit(std::move(events)); }
    int CallCount(const std::string& call) const;

    void Init(const std::string& key, const std::vector<AdUnit>& units) override;
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    void ShouldTrackNetworkState(bool track) override;
    void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
    void SetAdaptersDebug(bool enabled) override;
    bool IsRewardedVideoAvailable() override;
    bool IsInterstitialReady() override;
    void ShowRewardedVideo(const std::string& placementName) override;
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void LoadISDemandOnlyRewardedVideo(const std::string& instanceId) override;
    bool IsISDemandOnlyRewardedVideoAvailable(const std::string& instanceId) override;
    void ShowISDemandOnlyRewardedVideo(const std::string& instanceId) override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace qv
