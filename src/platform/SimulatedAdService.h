#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/AdService.h"

namespace qv {

class Settings;

// The ad network of the desktop, the console and the simulator: a video "plays" for a set number of wall
// seconds (the time given to Advance), a share of loads finds no fill, a share of shows fails, and the events
// come from the service's own thread in the order a mediation sends them.
class SimulatedAdService : public AdService {
public:
    struct Options {
        std::string appKey;                // used when the game initialises with an empty key
        double fillRate = 0.9;             // share of loads that find a video
        double videoSeconds = 5.0;         // length of a rewarded video
        double failureRate = 0.05;         // share of shows that fail
        double interstitialSeconds = 3.0;  // length of an interstitial
        double loadSeconds = 1.0;          // a load answers after this long
        double retrySeconds = 5.0;         // the next rewarded load after one without fill
        double lateRewardRate = 0.0;       // share of watched videos whose "rewarded" comes after "closed"
        uint64_t seed = 1;
        bool lockstep = true;  // see AdService::Emit
    };
    // Options from the settings "ads_app_key", "ads_fill_rate", "ads_video_seconds", "ads_failure_rate" and
    // "ads_interstitial_seconds". Throws SettingsError naming the setting when a value is out of range.
    static Options OptionsFromSettings(const Settings& settings);

    // Error codes of the simulated network.
    static constexpr int kNotInitialized = 508;
    static constexpr int kNoFill = 509;
    static constexpr int kPlaybackFailed = 520;
    static constexpr int kAlreadyShowing = 1022;

    SimulatedAdService();
    explicit SimulatedAdService(Options options);
    ~SimulatedAdService() override;

    void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) override;
    void LoadInterstitial() override;
    // The simulation has no network to watch and no adapters: these three do nothing.
    void ShouldTrackNetworkState(bool /*track*/) override {}
    void ValidateIntegration() override {}
    void SetAdaptersDebug(bool /*enabled*/) override {}
    bool IsRewardedVideoAvailable() override;
    bool IsInterstitialReady() override;
    void ShowRewardedVideo(const std::string& placementName) override;
    void ShowInterstitial() override;
    void LoadISDemandOnlyRewardedVideo(const std::string& instanceId) override;
    bool IsISDemandOnlyRewardedVideoAvailable(const std::string& instanceId) override;
    void ShowISDemandOnlyRewardedVideo(const std::string& instanceId) override;
    void OnApplicationPause(bool paused) override;

    void Advance(double unscaledSeconds) override;
    AdPlayback Playback() const override;
    bool ClosePlayback() override;
    // A decided outcome also fills both ad units at once, so the next request finds a video to end that way.
    bool SetNextOutcome(AdOutcome outcome) override;

    std::string AppKey() const;
    AdOutcome NextOutcome() const;

private:
    enum class LoadState { None, Loading, Ready };
    struct Load {
        LoadState state = LoadState::None;
        double at = 0.0;  // when a load answers
    };
    struct Show {
        AdPlayback::Kind kind = AdPlayback::Kind::None;
        std::string placement;
        double elapsed = 0.0;
        double length = 0.0;
        double closeAt = 0.0;  // a skipped video closes half way
        AdOutcome outcome = AdOutcome::Watch;
    };

    bool Roll(double rate);
    AdOutcome TakeOutcome();
    void StartLoad(Load& load, double after);
    // Starts a show, or puts the failure into `out` when it cannot play.
    void StartShow(AdPlayback::Kind kind, const std::string& placement, double length,
                   std::vector<AdEvent>& out);
    void EndShow(bool closedEarly, std::vector<AdEvent>& out);
    bool Due(const Load& load) const;

    mutable std::mutex m_mutex;
    Options m_options;
    std::mt19937_64 m_rng;
    bool m_initialized = false;
    std::string m_appKey;
    bool m_hasRewardedUnit = false;
    bool m_paused = false;
    double m_now = 0.0;
    Load m_rewarded;
    Load m_interstitial;
    std::map<std::string, Load> m_demandOnly;
    std::optional<Show> m_show;
    AdOutcome m_nextOutcome = AdOutcome::Random;
};

}  // namespace qv
