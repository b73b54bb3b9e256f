#include "platform/ScriptedAdService.h"

#include <algorithm>

namespace qv {

ScriptedAdService::ScriptedAdService(bool lockstep) {
    SetLockstep(lockstep);
}

ScriptedAdService::~ScriptedAdService() {
    StopDelivery();
}

int ScriptedAdService::CallCount(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ScriptedAdService::Init(const std::string& key, const std::vector<AdUnit>& units) {
    calls.push_back("Init");
    appKey = key;
    adUnits = units;
}

void ScriptedAdService::ShouldTrackNetworkState(bool track) {
    calls.push_back(std::string("ShouldTrackNetworkState ") + (track ? "true" : "false"));
}

void ScriptedAdService::SetAdaptersDebug(bool enabled) {
    calls.push_back(std::string("SetAdaptersDebug ") + (enabled ? "true" : "false"));
}

bool ScriptedAdService::IsRewardedVideoAvailable() {
    ++rewardedAvailabilityQueries;
    return rewardedAvailable;
}

bool ScriptedAdService::IsInterstitialReady() {
    return interstitialReady;
}

void ScriptedAdService::ShowRewardedVideo(const std::string& placementName) {
    calls.push_back("ShowRewardedVideo " + placementName);
}

void ScriptedAdService::LoadISDemandOnlyRewardedVideo(const std::string& instanceId) {
    calls.push_back("LoadISDemandOnlyRewardedVideo " + instanceId);
}

bool ScriptedAdService::IsISDemandOnlyRewardedVideoAvailable(const std::string& /*instanceId*/) {
    return demandOnlyAvailable;
}

void ScriptedAdService::ShowISDemandOnlyRewardedVideo(const std::string& instanceId) {
    calls.push_back("ShowISDemandOnlyRewardedVideo " + instanceId);
}

void ScriptedAdService::OnApplicationPause(bool paused) {
    pauses.push_back(paused);
}

}  // namespace qv
