#include "services/AnalyticsScene.h"

#include "services/AFFEventsManager.h"
#include "services/FBInit.h"
#include "services/MyAppmetrica.h"
#include "services/MyAppsflyer.h"
#include "services/MyNotifications.h"
#include "services/MyZentrelAnalytics.h"

namespace qv {

void AddAnalyticsObjects(Scene& scene) {
    // In the order the services come up: the event service and the product client when created, the
    // social platform when first used, the attribution service on its first frame.
    scene.CreateObject("MyAppmetrica").AddComponent<MyAppmetrica>();
    scene.CreateObject("MyZentrelAnalytics").AddComponent<MyZentrelAnalytics>();
    scene.CreateObject("MyAppsflyer").AddComponent<MyAppsflyer>();
    scene.CreateObject("FBInit").AddComponent<FBInit>();
    scene.CreateObject("AFFEventsManager").AddComponent<AFFEventsManager>();
    scene.CreateObject("MyNotifications").AddComponent<MyNotifications>();
}

}  // namespace qv
