/*
 * Turns moments of the game into named events for the social sink. Initialize activates the
 * platform, Update counts down once to the start event, and a pause sends the end event while a
 * resume activates again. LogEvent is static and looks up the instance itself, so callers need no
 * reference; without an initialised one it drops the event.
 */
#include "services/FBInit.h"

#include <fmt/format.h>

#include "services/AnalyticsReporter.h"

namespace qv {

void FBInit::Initialize() {
    Activate();
}

void FBInit::Activate() {
    // The platform stands behind our own sink, which is ready at once: initialising completes here.
    if (!m_initialized) {
        // Set once, so a resume logs the activation again without reporting the service as started
        // a second time.
        m_initialized = true;
        world().GetLog().Write("Social platform initialised");
        AnalyticsReporter::Started(AnalyticsReporter::kSocial, {});
    }
    world().GetLog().Write("Social platform app activated");
}

void FBInit::Update() {
    if (m_startLogged) {
        return;
    }
    // Real seconds: a video at the start does not hold the start event back.
    m_startTimer -= world().Time().unscaledDeltaTime;
    if (m_startTimer <= 0.0f) {
        // The flag stops the countdown for good: a resume does not send game_start again.
        m_startLogged = true;
        LogEvent(GPGevent::game_start);
    }
}

void FBInit::OnApplicationPause(bool paused) {
    if (paused) {
        LogEvent(GPGevent::game_end);
    } else {
        Activate();
    }
}

void FBInit::LogEvent(GPGevent event, int value) {
    FBInit* self = InstanceIfInitialized();
    if (!self || !self->m_initialized) {
        return;
    }
    // Only level_complete uses the value, so 3 gives "level_complete 3"; the other events ignore
    // it.
    const std::string name = event == GPGevent::level_complete ? fmt::format("{} {}", Name(event), value)
                                                               : std::string(Name(event));
    AnalyticsReporter::ReportTo(AnalyticsReporter::kSocial, name);
}

const char* FBInit::Name(GPGevent event) {
    switch (event) {
        case GPGevent::game_start:
            return "game_start";
        case GPGevent::game_end:
            return "game_end";
        case GPGevent::game_end_endless:
            return "game_end_endless";
        case GPGevent::game_end_levels:
            return "game_end_levels";
        case GPGevent::level_complete:
            return "level_complete";
        case GPGevent::interstitial_shown:
            return "interstitial_shown";
        case GPGevent::rewarded_shown:
            return "rewarded_shown";
        case GPGevent::banner_shown:
            return "banner_shown";
        case GPGevent::skin_bought:
            return "skin_bought";
        case GPGevent::player_died:
            return "player_died";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

}  // namespace qv
