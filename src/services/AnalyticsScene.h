#pragma once

#include "engine/Scene.h"

namespace qv {

// Adds the analytics milestones, the social platform's events and the reminders to the game scene. Call
// after the ad adapter (MyIronSource) exists: its ad requests are counted.
void AddAnalyticsObjects(Scene& scene);

}  // namespace qv
