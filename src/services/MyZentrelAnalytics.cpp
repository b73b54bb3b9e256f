/*
 * Turns lifecycle calls into session_start and session_stop events for the product-analytics
 * target. Session compares the wanted state with m_running and drops repeats, so starts and stops
 * alternate.
 */
#include "services/MyZentrelAnalytics.h"

#include "engine/World.h"
#include "services/AnalyticsKeys.h"
#include "services/AnalyticsReporter.h"

namespace qv {

void MyZentrelAnalytics::Awake() {
    const bool configured =
        AnalyticsKeys::Configured(world(), "zentrel_android_key", kKeyLength, "product-analytics");
    AnalyticsReporter::Started(AnalyticsReporter::kProduct,
                               {{"configured", configured}, {"logging", true}, {"auto_tracking", true}});
    Session(true);
}

void MyZentrelAnalytics::OnApplicationPause(bool paused) {
    Session(!paused);
}

void MyZentrelAnalytics::OnApplicationQuit() {
    // After a pause the session is already stopped, so quitting from the background reports
    // nothing more.
    Session(false);
}

void MyZentrelAnalytics::Session(bool running) {
    // A pause reported twice is one session stop.
    if (running == m_running) {
        return;
    }
    m_running = running;
    AnalyticsReporter::ReportTo(AnalyticsReporter::kProduct, running ? "session_start" : "session_stop");
}

}  // namespace qv
