#pragma once

#include <string>

#include "platform/Analytics.h"

namespace qv {

// Hands analytics events to the game's sinks: the event-analytics service gets almost every event,
// the hosted suite's client the start and milestone events.
class AnalyticsReporter {
public:
    static constexpr const char* kEvents = "appmetrica";
    static constexpr const char* kSuite = "firebase";
    static constexpr const char* kAttribution = "appsflyer";
    static constexpr const char* kSocial = "facebook";

    static void Report(const std::string& name, AnalyticsParams params);
    static void ReportSuite(const std::string& name, AnalyticsParams params = {});
    static void ReportTo(const std::string& sink, const std::string& name, AnalyticsParams params = {});
};

}  // namespace qv
