/*
 * Stamps each event and each service start with the current world's clock, in Unix milliseconds,
 * and hands it to that world's analytics under a sink name. Report and ReportSuite only pick the
 * sink and go through ReportTo.
 */
#include "services/AnalyticsReporter.h"

#include "engine/World.h"

namespace qv {

void AnalyticsReporter::Report(const std::string& name, AnalyticsParams params) {
    ReportTo(kEvents, name, std::move(params));
}

void AnalyticsReporter::ReportSuite(const std::string& name, AnalyticsParams params) {
    ReportTo(kSuite, name, std::move(params));
}

void AnalyticsReporter::ReportTo(const std::string& sink, const std::string& name, AnalyticsParams params) {
    World& world = World::Current();
    world.GetAnalytics().Report(sink, name, std::move(params), world.Clock().NowUnixMs());
}

void AnalyticsReporter::Started(const std::string& sink, AnalyticsParams setup) {
    World& world = World::Current();
    world.GetAnalytics().Start(sink, std::move(setup), world.Clock().NowUnixMs());
}

}  // namespace qv
