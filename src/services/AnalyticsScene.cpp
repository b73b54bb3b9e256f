#include "services/AnalyticsScene.h"

#include "services/AFFEventsManager.h"
#include "services/FBInit.h"
#include "services/MyNotifications.h"

namespace qv {

void AddAnalyticsObjects(Scene& scene) {
    scene.CreateObject("FBInit").AddComponent<FBInit>();
    scene.CreateObject("AFFEventsManager").AddComponent<AFFEventsManager>();
    scene.CreateObject("MyNotifications").AddComponent<MyNotifications>();
}

}  // namespace qv
