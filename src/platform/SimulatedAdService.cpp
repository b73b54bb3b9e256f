#include "platform/SimulatedAdService.h"

#include <algorithm>
#include <cmath>

#include "platform/Settings.h"

namespace qv {

namespace {

// Frame times add up in floats; a video of 5 s ends on the frame that brings it to 5 s.
constexpr double kEpsilon = 1e-6;

using Kind = AdPlayback::Kind;

AdEvent Event(AdEventType type, const std::string& placement = {}) {
    return AdEvent{type, placement, false, {}};
}

AdEvent Failure(AdEventType type, const std::string& placement, int code, std::string description) {
    return AdEvent{type, placement, false, AdError{code, std::move(description)}};
}

double Rate(const Settings& settings, const char* key) {
    double v = settings.GetNumber(key);
    if (!(v >= 0.0 && v <= 1.0)) {
        throw SettingsError(std::string("setting \"") + key + "\" must be a share between 0 and 1");
    }
    return v;
}

double Length(const Settings& settings, const char* key) {
    double v = settings.GetNumber(key);
    if (!(v > 0.0 && v <= 3600.0)) {
        throw SettingsError(std::string("setting \"") + key +
                            "\" must be a number of seconds above 0 (at most 3600)");
    }
    return v;
}

}  // namespace

SimulatedAdService::Options SimulatedAdService::OptionsFromSettings(const Settings& settings) {
    Options o;
    o.appKey = settings.GetString("ads_app_key");
    o.fillRate = Rate(settings, "ads_fill_rate");
    o.failureRate = Rate(settings, "ads_failure_rate");
    o.videoSeconds = Length(settings, "ads_video_seconds");
    o.interstitialSeconds = Length(settings, "ads_interstitial_seconds");
    return o;
}

SimulatedAdService::SimulatedAdService() : SimulatedAdService(Options{}) {}

SimulatedAdService::SimulatedAdService(Options options)
    : m_options(std::move(options)), m_rng(m_options.seed) {
    SetLockstep(m_options.lockstep);
}

SimulatedAdService::~SimulatedAdService() {
    StopDelivery();
}

bool SimulatedAdService::Roll(double rate) {
    if (rate <= 0.0) {
        return false;
    }
    if (rate >= 1.0) {
        return true;
    }
    // The engine's draw over 2^64, written out: the standard libraries' uniform_real_distribution may each
    // turn the same draw into a different double, and the browser build must roll as the native one does.
    double u = static_cast<double>(m_rng()) / 18446744073709551616.0;
    if (u >= 1.0) {
        u = std::nextafter(1.0, 0.0);  // a draw rounded up to 2^64 stays below 1
    }
    return u < rate;
}

AdOutcome SimulatedAdService::TakeOutcome() {
    AdOutcome outcome = m_nextOutcome;
    m_nextOutcome = AdOutcome::Random;
    if (outcome == AdOutcome::Random) {
        outcome = Roll(m_options.failureRate) ? AdOutcome::Fail : AdOutcome::Watch;
    }
    return outcome;
}

void SimulatedAdService::StartLoad(Load& load, double after) {
    load.state = LoadState::Loading;
    load.at = m_now + after;
}

bool SimulatedAdService::Due(const Load& load) const {
    return load.state == LoadState::Loading && m_now + kEpsilon >= load.at;
}

void SimulatedAdService::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    std::lock_guard lock(m_mutex);
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    m_appKey = appKey.empty() ? m_options.appKey : appKey;
    m_hasRewardedUnit = std::find(adUnits.begin(), adUnits.end(), AdUnit::RewardedVideo) != adUnits.end();
    if (m_hasRewardedUnit) {
        StartLoad(m_rewarded, m_options.loadSeconds);
    }
}

void SimulatedAdService::LoadInterstitial() {
    std::vector<AdEvent> out;
    {
        std::lock_guard lock(m_mutex);
        if (!m_initialized) {
            out.push_back(Failure(AdEventType::InterstitialLoadFailed, {}, kNotInitialized,
                                  "Load Fail - the mediation is not initialised"));
        } else if (m_interstitial.state == LoadState::None) {
            StartLoad(m_interstitial, m_options.loadSeconds);
        }
    }
    Emit(std::move(out));
}

bool SimulatedAdService::IsRewardedVideoAvailable() {
    std::lock_guard lock(m_mutex);
    return m_initialized && m_rewarded.state == LoadState::Ready;
}

bool SimulatedAdService::IsInterstitialReady() {
    std::lock_guard lock(m_mutex);
    return m_initialized && m_interstitial.state == LoadState::Ready;
}

void SimulatedAdService::StartShow(Kind kind, const std::string& placement, double length,
                                   std::vector<AdEvent>& out) {
    const AdEventType failed = kind == Kind::Rewarded     ? AdEventType::RewardedVideoShowFailed
                               : kind == Kind::DemandOnly ? AdEventType::DemandOnlyRewardedShowFailed
                                                          : AdEventType::InterstitialShowFailed;
    Load* load = kind == Kind::Rewarded       ? &m_rewarded
                 : kind == Kind::Interstitial ? &m_interstitial
                                              : nullptr;
    if (kind == Kind::DemandOnly) {
        load = &m_demandOnly[placement];
    }
    if (!m_initialized) {
        out.push_back(
            Failure(failed, placement, kNotInitialized, "Show Fail - the mediation is not initialised"));
        return;
    }
    if (m_show) {
        out.push_back(Failure(failed, placement, kAlreadyShowing, "Show Fail - another ad is on screen"));
        return;
    }
    if (load->state != LoadState::Ready) {
        out.push_back(Failure(failed, placement, kNoFill, "Show Fail - No ads to show"));
        return;
    }
    AdOutcome outcome = TakeOutcome();
    if (outcome == AdOutcome::Fail) {
        // The network gave up on this video: it is gone, a fresh one loads.
        out.push_back(
            Failure(failed, placement, kPlaybackFailed, "Show Fail - the video could not be played"));
        if (kind == Kind::Rewarded) {
            out.push_back(AdEvent{AdEventType::RewardedVideoAvailabilityChanged, placement, false, {}});
            StartLoad(m_rewarded, m_options.loadSeconds);
        } else if (kind == Kind::DemandOnly) {
            load->state = LoadState::None;
        }
        return;
    }
    load->state = LoadState::None;
    m_show = Show{kind, placement, 0.0, length, outcome == AdOutcome::Skip ? length / 2 : length, outcome};
    switch (kind) {
        case Kind::Rewarded:
            out.push_back(AdEvent{AdEventType::RewardedVideoAvailabilityChanged, placement, false, {}});
            out.push_back(Event(AdEventType::RewardedVideoOpened, placement));
            out.push_back(Event(AdEventType::RewardedVideoStarted, placement));
            break;
        case Kind::DemandOnly:
            out.push_back(Event(AdEventType::DemandOnlyRewardedOpened, placement));
            break;
        case Kind::Interstitial:
            out.push_back(Event(AdEventType::InterstitialOpened));
            out.push_back(Event(AdEventType::InterstitialShowSucceeded));
            break;
        case Kind::None:
            break;
    }
}

void SimulatedAdService::EndShow(bool closedEarly, std::vector<AdEvent>& out) {
    Show show = *m_show;
    m_show.reset();
    const bool rewarded = show.outcome == AdOutcome::Watch && !closedEarly;
    switch (show.kind) {
        case Kind::Rewarded: {
            AdEvent closed = Event(AdEventType::RewardedVideoClosed, show.placement);
            if (rewarded) {
                out.push_back(Event(AdEventType::RewardedVideoEnded, show.placement));
                AdEvent reward = Event(AdEventType::RewardedVideoRewarded, show.placement);
                if (Roll(m_options.lateRewardRate)) {
                    out.push_back(closed);
                    out.push_back(reward);
                } else {
                    out.push_back(reward);
                    out.push_back(closed);
                }
            } else {
                out.push_back(closed);
            }
            StartLoad(m_rewarded, m_options.loadSeconds);
            break;
        }
        case Kind::DemandOnly:
            if (rewarded) {
                out.push_back(Event(AdEventType::DemandOnlyRewardedRewarded, show.placement));
            }
            out.push_back(Event(AdEventType::DemandOnlyRewardedClosed, show.placement));
            break;
        case Kind::Interstitial:
            out.push_back(Event(AdEventType::InterstitialClosed));
            break;
        case Kind::None:
            break;
    }
}

void SimulatedAdService::ShowRewardedVideo(const std::string& placementName) {
    std::vector<AdEvent> out;
    {
        std::lock_guard lock(m_mutex);
        StartShow(Kind::Rewarded, placementName, m_options.videoSeconds, out);
    }
    Emit(std::move(out));
}

void SimulatedAdService::ShowInterstitial() {
    std::vector<AdEvent> out;
    {
        std::lock_guard lock(m_mutex);
        StartShow(Kind::Interstitial, {}, m_options.interstitialSeconds, out);
    }
    Emit(std::move(out));
}

void SimulatedAdService::LoadISDemandOnlyRewardedVideo(const std::string& instanceId) {
    std::vector<AdEvent> out;
    {
        std::lock_guard lock(m_mutex);
        if (!m_initialized) {
            out.push_back(Failure(AdEventType::DemandOnlyRewardedLoadFailed, instanceId, kNotInitialized,
                                  "Load Fail - the mediation is not initialised"));
        } else if (Load& load = m_demandOnly[instanceId]; load.state == LoadState::None) {
            StartLoad(load, m_options.loadSeconds);
        }
    }
    Emit(std::move(out));
}

bool SimulatedAdService::IsISDemandOnlyRewardedVideoAvailable(const std::string& instanceId) {
    std::lock_guard lock(m_mutex);
    auto it = m_demandOnly.find(instanceId);
    return m_initialized && it != m_demandOnly.end() && it->second.state == LoadState::Ready;
}

void SimulatedAdService::ShowISDemandOnlyRewardedVideo(const std::string& instanceId) {
    std::vector<AdEvent> out;
    {
        std::lock_guard lock(m_mutex);
        StartShow(Kind::DemandOnly, instanceId, m_options.videoSeconds, out);
    }
    Emit(std::move(out));
}

void SimulatedAdService::OnApplicationPause(bool paused) {
    std::lock_guard lock(m_mutex);
    m_paused = paused;
}

void SimulatedAdService::Advance(double unscaledSeconds) {
    std::vector<AdEvent> out;
    {
        std::lock_guard lock(m_mutex);
        // In the background nothing plays and nothing loads.
        if (!m_initialized || m_paused || !(unscaledSeconds > 0.0)) {
            return;
        }
        m_now += unscaledSeconds;
        if (m_show) {
            m_show->elapsed += unscaledSeconds;
            if (m_show->elapsed + kEpsilon >= m_show->closeAt) {
                EndShow(m_show->outcome == AdOutcome::Skip, out);
            }
        }
        if (Due(m_rewarded)) {
            if (Roll(m_options.fillRate)) {
                m_rewarded.state = LoadState::Ready;
                out.push_back(AdEvent{AdEventType::RewardedVideoAvailabilityChanged, {}, true, {}});
            } else {
                m_rewarded.at = m_now + m_options.retrySeconds;
            }
        }
        if (Due(m_interstitial)) {
            if (Roll(m_options.fillRate)) {
                m_interstitial.state = LoadState::Ready;
                out.push_back(Event(AdEventType::InterstitialReady));
            } else {
                m_interstitial.state = LoadState::None;
                out.push_back(
                    Failure(AdEventType::InterstitialLoadFailed, {}, kNoFill, "Load Fail - No Fill"));
            }
        }
        for (auto& [instanceId, load] : m_demandOnly) {
            if (!Due(load)) {
                continue;
            }
            if (Roll(m_options.fillRate)) {
                load.state = LoadState::Ready;
                out.push_back(Event(AdEventType::DemandOnlyRewardedLoaded, instanceId));
            } else {
                load.state = LoadState::None;
                out.push_back(Failure(AdEventType::DemandOnlyRewardedLoadFailed, instanceId, kNoFill,
                                      "Load Fail - No Fill"));
            }
        }
    }
    Emit(std::move(out));
}

AdPlayback SimulatedAdService::Playback() const {
    std::lock_guard lock(m_mutex);
    if (!m_show) {
        return {};
    }
    return AdPlayback{m_show->kind, m_show->placement, m_show->elapsed, m_show->length};
}

bool SimulatedAdService::ClosePlayback() {
    std::vector<AdEvent> out;
    {
        std::lock_guard lock(m_mutex);
        if (!m_show) {
            return false;
        }
        EndShow(m_show->elapsed + kEpsilon < m_show->length, out);
    }
    Emit(std::move(out));
    return true;
}

bool SimulatedAdService::SetNextOutcome(AdOutcome outcome) {
    std::vector<AdEvent> out;
    {
        std::lock_guard lock(m_mutex);
        m_nextOutcome = outcome;
        if (outcome != AdOutcome::Random && m_initialized) {
            if (m_hasRewardedUnit && m_rewarded.state != LoadState::Ready &&
                !(m_show && m_show->kind == Kind::Rewarded)) {
                m_rewarded.state = LoadState::Ready;
                out.push_back(AdEvent{AdEventType::RewardedVideoAvailabilityChanged, {}, true, {}});
            }
            if (m_interstitial.state != LoadState::Ready && !(m_show && m_show->kind == Kind::Interstitial)) {
                m_interstitial.state = LoadState::Ready;
                out.push_back(Event(AdEventType::InterstitialReady));
            }
        }
    }
    Emit(std::move(out));
    return true;
}

std::string SimulatedAdService::AppKey() const {
    std::lock_guard lock(m_mutex);
    return m_appKey;
}

AdOutcome SimulatedAdService::NextOutcome() const {
    std::lock_guard lock(m_mutex);
    return m_nextOutcome;
}

}  // namespace qv
