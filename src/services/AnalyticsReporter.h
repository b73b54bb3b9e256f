#pragma once

#include <string>

#include "platform/Analytics.h"

namespace qv {

// Hands analytics events to the game's sinks: the event-analytics service gets almost every event,
// the hosted suite's client the start and milestone events, the attribution service the milestones, the
// social platform its app events and the product-analytics client only its own session start and stop.
class AnalyticsReporter {
public:
    static constexpr const char* kEvents = "appmetrica";
    static constexpr const char* kSuite = "firebase";
    static constexpr const char* kAttribution = "appsflyer";
    static constexpr const char* kSocial = "facebook";
    static constexpr const char* kProduct = "zentrel";

    static void Report(const std::string& name, AnalyticsParams params);
    static void ReportSuite(const std::string& name, AnalyticsParams params = {});
    static void ReportTo(const std::string& sink, const std::string& name, AnalyticsParams params = {});
    // The service behind `sink` has come up, set up as `setup` says.
    static void Started(const std::string& sink, AnalyticsParams setup);
};

}  // namespace qv
