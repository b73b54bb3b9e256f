/*
 * Reports the event service as started even when its key is missing or has the wrong length;
 * "configured" tells which.
 */
#include "services/MyAppmetrica.h"

#include "engine/World.h"
#include "services/AnalyticsKeys.h"
#include "services/AnalyticsReporter.h"

namespace qv {

void MyAppmetrica::Awake() {
    const bool configured =
        AnalyticsKeys::Configured(world(), "appmetrica_api_key", kApiKeyLength, "event-analytics");
    AnalyticsReporter::Started(AnalyticsReporter::kEvents, {{"configured", configured}});
}

}  // namespace qv
