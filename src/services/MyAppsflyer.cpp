#include "services/MyAppsflyer.h"

#include "engine/World.h"
#include "services/AnalyticsKeys.h"
#include "services/AnalyticsReporter.h"

namespace qv {

void MyAppsflyer::Start() {
    // The object lives on the game scene, which stays for the whole run: it needs no move to survive
    // scene changes.
    const bool configured =
        AnalyticsKeys::Configured(world(), "appsflyer_dev_key", kDevKeyLength, "attribution");
    AnalyticsReporter::Started(AnalyticsReporter::kAttribution,
                               {{"configured", configured},
                                {"debug", true},
                                {"app_id", world().GetSettings().GetString("app_id")},
                                {"callbacks", gameObject()->Name()}});
    m_conversionAsked = true;
    world().GetLog().Write("Attribution: conversion data asked for");
}

}  // namespace qv
